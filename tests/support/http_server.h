#pragma once
// A tiny threaded HTTP/1.1 server on 127.0.0.1 for tests: an ephemeral port, one thread per
// connection, every reply closes its connection. The handler decides the reply; a reply can
// also never come (the connection is held open until the server stops).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace twtest {

struct HttpServerRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

struct HttpServerReply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra "Name: value" lines
    bool neverAnswer = false;          // hold the connection open without replying
    bool noContentLength = false;      // body ends when the connection closes
};

class HttpServer {
public:
    using Handler = std::function<HttpServerReply(const HttpServerRequest&)>;
    explicit HttpServer(Handler handler);
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string base() const;
    // Requests received so far (complete ones) and connections accepted.
    std::vector<HttpServerRequest> requests() const;
    int connections() const { return connections_.load(); }
    // Connections whose peer has closed while the server held them (neverAnswer).
    int peerClosed() const { return peerClosed_.load(); }
    void stop();

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> peerClosed_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<int> clientFds_;
    std::vector<HttpServerRequest> requests_;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int unusedPort();

}  // namespace twtest
