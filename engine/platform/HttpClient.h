#pragma once
// HTTP requests performed on one worker thread; every reply reaches its callback on the main
// thread at the start of a frame. Only http and https addresses are accepted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace tw {

struct HttpResponse {
    bool succeed = false;      // transport OK and an HTTP 2xx status
    long responseCode = 0;     // 0 when no reply came
    std::vector<char> data;    // body bytes (capped)
    std::string errorBuffer;   // what went wrong, when it did
    std::string tag;
};

class HttpRequest {
public:
    enum class Type { Get, Post };
    Type type = Type::Get;
    std::string url;
    std::string tag;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    // Requests with the same non-null owner can be cancelled together (a screen that goes away).
    const void* owner = nullptr;
    std::function<void(const HttpResponse&)> callback;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Queues a request; returns false (and calls nothing) for an address that is not http(s).
    bool send(HttpRequest request);
    // Drops queued and in-flight requests: their callbacks never run.
    void cancelByTag(const std::string& tag);
    void cancelByOwner(const void* owner);
    void setTimeouts(int connectSeconds, int totalSeconds);
    void setMaxReplyBytes(std::size_t bytes);
    // Stops the worker, dropping what is pending. Called at exit; send() restarts it.
    void shutdown();
    // Delivers finished replies now (the director calls this at the start of each frame).
    void dispatchReplies();
    std::size_t pendingCount() const;

    // Answers every request in this process instead of over the network (tests, fuzzing): the
    // reply reaches its callback at the next dispatchReplies(), as a network reply would, and the
    // reply cap applies to it. An empty responder restores the network.
    using Responder = std::function<HttpResponse(const HttpRequest&)>;
    static void setResponder(Responder responder);
};

}  // namespace tw
