/*
 * Runs a small HTTP server on a loopback port for tests. One thread accepts connections and starts
 * a worker for each, which reads a single request, logs it, asks the handler for a reply, sends it
 * and closes. The log, the open descriptors and the worker list are shared under one mutex.
 * Blocking waits are cut into 20 ms polls so that threads notice the stop flag, and stop() joins
 * them all before it returns.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace twtest {

namespace {

// Returns -1 on failure and leaves *port untouched, so the caller's initial value stands.
int listenOn(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() below reads back which it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into a
// false result instead of a SIGPIPE that would end the process.
bool sendAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += static_cast<std::size_t>(n);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

HttpServer::HttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = listenOn(&port_);
    // Started only after port_ is set, and not at all if listening failed.
    if (listenFd_ >= 0) acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() { stop(); }

std::string HttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<HttpServerRequest> HttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void HttpServer::stop() {
    // The exchange lets the first call do the work and makes later ones, such as the destructor's
    // after an explicit stop(), return at once.
    if (stop_.exchange(true)) return;
    // The accept thread goes first: once it has ended, no new worker can be added behind the swap
    // below.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : clientFds_) ::shutdown(fd, SHUT_RDWR);
        workers.swap(workers_);
    }
    // Joined without the lock, because each worker takes the mutex to remove its descriptor before
    // it ends.
    for (auto& t : workers) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void HttpServer::acceptLoop() {
    while (!stop_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        // Held across both additions, so stop() cannot see a descriptor whose worker is not yet in
        // the list.
        std::lock_guard<std::mutex> lock(mutex_);
        clientFds_.push_back(fd);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpServer::serve(int fd) {
    std::string in;
    char buf[4096];
    // Appends what has arrived to the buffer. False means stop, error or a closed peer, and the
    // request is then given up without being logged.
    auto readMore = [&]() -> bool {
        for (;;) {
            if (stop_.load()) return false;
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 20);
            if (r == 0) continue;
            if (r < 0) return false;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            in.append(buf, static_cast<std::size_t>(n));
            return true;
        }
    };
    HttpServerRequest req;
    std::size_t headEnd;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) goto done;
    {
        std::string head = in.substr(0, headEnd);
        std::size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        // The target lies between the first and the last space: "POST /check?p=x HTTP/1.1" gives
        // "/check?p=x". With fewer than two spaces it is empty.
        std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
        req.method = first.substr(0, sp1);
        req.target = sp2 > sp1 ? first.substr(sp1 + 1, sp2 - sp1 - 1) : "";
        std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            std::size_t e = head.find("\r\n", pos);
            if (e == std::string::npos) e = head.size();
            std::string line = head.substr(pos, e - pos);
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // Header names are case-insensitive, so they are stored in lower case for the
                // lookups below. A repeated header keeps its last value.
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                req.headers[name] = value;
            }
            pos = e + 2;
        }
        std::size_t length = 0;
        if (auto it = req.headers.find("content-length"); it != req.headers.end()) length = std::stoul(it->second);
        // A client that sends this header may hold its body back until it gets the interim reply.
        if (auto it = req.headers.find("expect"); it != req.headers.end() && it->second == "100-continue")
            sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        // Only body bytes remain in the buffer now, possibly some that came in with the head.
        in.erase(0, headEnd + 4);
        while (in.size() < length)
            if (!readMore()) goto done;
        req.body = in.substr(0, length);
    }
    {
        {
            // Logged before the handler runs, so a test can count a request that is never
            // answered. The lock is released first, which lets the handler call requests().
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        HttpServerReply reply = handler_(req);
        if (reply.neverAnswer) {
            // Hold the connection until the peer goes away or the server stops.
            while (!stop_.load()) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                    if (n <= 0) {
                        ++peerClosed_;
                        break;
                    }
                }
            }
            goto done;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        // Without the length, the client has to take the closing of the connection as the end of
        // the body.
        if (!reply.noContentLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        for (auto& h : reply.headers) out += h + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        sendAll(fd, out);
    }
done:
    ::shutdown(fd, SHUT_WR);
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed from the list before it is closed, under the lock, so stop() cannot shut down a
    // number the system has already reused.
    clientFds_.erase(std::remove(clientFds_.begin(), clientFds_.end(), fd), clientFds_.end());
    ::close(fd);
}

// Binds a port, notes its number and closes it again, which leaves an address with no listener of
// ours. Gives 0 if binding failed.
int unusedPort() {
    int port = 0;
    int fd = listenOn(&port);
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace twtest
