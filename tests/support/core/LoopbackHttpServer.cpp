#include "support/core/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vornabel::test {

namespace {

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds lifetime, int maxRequests) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind or listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    acceptor_ = std::thread([this, deadline, maxRequests] { acceptLoop(deadline, maxRequests); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::stop() {
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard guard(lock_);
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

std::string LoopbackHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

int LoopbackHttpServer::count(std::string_view path) const {
    std::lock_guard guard(lock_);
    int n = 0;
    for (const auto& r : requests_) n += r == path ? 1 : 0;
    return n;
}

void LoopbackHttpServer::acceptLoop(std::chrono::steady_clock::time_point deadline, int maxRequests) {
    int served = 0;
    while (!stopping_ && served < maxRequests && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++served;
        std::lock_guard guard(lock_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    std::string path;
    if (head.rfind("GET ", 0) == 0) {
        const auto end = head.find(' ', 4);
        if (end != std::string::npos) path = head.substr(4, end - 4);
    }
    const auto query = path.find('?');
    if (query != std::string::npos) path.resize(query);
    Reply reply{404, "not found", {}, true};
    {
        std::lock_guard guard(lock_);
        requests_.push_back(path);
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    sendAll(fd, out);
    sendAll(fd, reply.body);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace vornabel::test
