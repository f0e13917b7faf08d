// A tiny HTTP/1.1 server on 127.0.0.1 for transfer tests. It answers any method
// from a table of routes by path, records each request whole (method, target,
// headers, body), serves one connection per thread, and stops by itself after
// its lifetime or its request budget, whichever comes first.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vornabel::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool sendLength = true;  // false: the body ends when the connection closes
        std::chrono::milliseconds delay{0};  // wait this long before answering
    };
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;  // in order, as sent
        std::string body;
        // The first value of a header, its name in any case.
        [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    };

    explicit LoopbackHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(120), int maxRequests = 500);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void route(const std::string& path, Reply reply);
    // Answers the path from the request itself (called on the connection's thread).
    void handle(const std::string& path, std::function<Reply(const Request&)> handler);
    // "http://127.0.0.1:port" + path
    [[nodiscard]] std::string url(std::string_view path) const;
    [[nodiscard]] int port() const { return port_; }
    // Paths of the requests answered so far, in order.
    [[nodiscard]] std::vector<std::string> requests() const;
    [[nodiscard]] int count(std::string_view path) const;
    // Every request answered so far, whole.
    [[nodiscard]] std::vector<Request> received() const;
    void stop();

private:
    void acceptLoop(std::chrono::steady_clock::time_point deadline, int maxRequests);
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, std::function<Reply(const Request&)>> handlers_;
    std::vector<std::string> requests_;
    std::vector<Request> received_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace vornabel::test
