/*
 * Serves HTTP on a loopback port that the kernel picks. The constructor binds the socket and
 * starts an acceptor thread, which polls the listening socket and gives each accepted connection
 * its own thread. That thread reads one request head and body, records it under lock_, and answers
 * from a handler, a fixed route or a default 404. Routes and handlers may change while the server
 * runs, since serve copies the match under the same lock. stop, also run by the destructor, joins
 * the acceptor, then every connection thread, then closes the listening socket.
 */
#include "support/core/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vornabel::test {

namespace {

// Reason phrase for the status line; any code not listed gets the generic word "Status".
const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 401: return "Unauthorized";
        case 503: return "Service Unavailable";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL keeps a peer that already closed from raising SIGPIPE in the test process.
        // An error or a zero-byte send abandons the rest.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trim(std::string text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

std::optional<std::string> LoopbackHttpServer::Request::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(std::string(name))) return v;
    return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds lifetime, int maxRequests) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads which one it picked.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind or listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The deadline is fixed here, so lifetime counts from construction, not from the first
    // request.
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    acceptor_ = std::thread([this, deadline, maxRequests] { acceptLoop(deadline, maxRequests); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::stop() {
    // Set before joining, so the acceptor leaves its loop within one 50 ms poll.
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard guard(lock_);
        // Swapped out under the lock so the joins run without holding lock_, which serve takes.
        // The acceptor is already joined, so no thread can be added meanwhile.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard guard(lock_);
    routes_[path] = std::move(reply);
}

void LoopbackHttpServer::handle(const std::string& path, std::function<Reply(const Request&)> handler) {
    std::lock_guard guard(lock_);
    handlers_[path] = std::move(handler);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::received() const {
    std::lock_guard guard(lock_);
    return received_;
}

int LoopbackHttpServer::count(std::string_view path) const {
    std::lock_guard guard(lock_);
    int n = 0;
    // Matches the stored paths, which have their query already stripped.
    for (const auto& r : requests_) n += r == path ? 1 : 0;
    return n;
}

void LoopbackHttpServer::acceptLoop(std::chrono::steady_clock::time_point deadline, int maxRequests) {
    int served = 0;
    // served counts accepted connections, each carrying one request, so maxRequests caps
    // connections.
    while (!stopping_ && served < maxRequests && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms timeout lets stopping_ and the deadline be rechecked even when no one
        // connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++served;
        std::lock_guard guard(lock_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    // A five-second receive timeout stops a silent client from holding its thread, and with it
    // stop, for long.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string head;
    char buffer[1024];
    // Reads until the blank line that ends the head, or until 8192 bytes, a close or the timeout.
    // Bytes past the head go to rest below.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    Request request;
    const auto headEnd = head.find("\r\n\r\n");
    std::string rest = headEnd == std::string::npos ? std::string() : head.substr(headEnd + 4);
    // With no blank line found, headEnd is npos and the whole buffer is parsed as the head.
    head.resize(std::min(head.size(), headEnd));
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    // For "GET /a?b=1 HTTP/1.1" this gives method "GET" and target "/a?b=1"; a line without two
    // spaces leaves both empty.
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
        request.method = requestLine.substr(0, firstSpace);
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    }
    // Each pass takes the text from after the previous CRLF up to the next one; lines without a
    // colon are skipped.
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
    }
    std::size_t length = 0;
    // The body length comes only from Content-Length; without it the body is whatever arrived with
    // the head.
    if (const auto value = request.header("Content-Length")) length = std::stoul(*value);
    // Capped at 64 MiB (64 << 20 bytes).
    length = std::min<std::size_t>(length, 64u << 20);
    while (rest.size() < length) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        rest.append(buffer, static_cast<std::size_t>(n));
    }
    request.body = std::move(rest);
    std::string path = request.target;
    const auto query = path.find('?');
    // "/a?b=1" becomes "/a", the key for routes, handlers, requests() and count().
    if (query != std::string::npos) path.resize(query);
    request.path = path;
    Reply reply{404, "not found", {}, true};
    std::function<Reply(const Request&)> handler;
    {
        std::lock_guard guard(lock_);
        requests_.push_back(path);
        received_.push_back(request);
        // When both exist for a path, the handler wins, since its reply replaces the route's
        // below.
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        if (auto it = handlers_.find(path); it != handlers_.end()) handler = it->second;
    }
    // Runs outside lock_, so a handler may itself call route, handle or requests.
    if (handler) reply = handler(request);
    // The request is already recorded, so it shows in requests() while the client still waits.
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    // Without Content-Length, the client learns the body's end from the shutdown of the write side
    // after it.
    if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    sendAll(fd, out);
    sendAll(fd, reply.body);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace vornabel::test
