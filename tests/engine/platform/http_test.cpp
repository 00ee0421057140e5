// The HTTP client against a small local server: replies on the main thread, failures as values,
// caps, timeouts, refused schemes, cancellation and shutdown with work in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "support/http_server.h"

using tw::HttpClient;
using tw::HttpRequest;
using tw::HttpResponse;
using twtest::HttpServer;
using twtest::HttpServerReply;
using twtest::HttpServerRequest;
using Clock = std::chrono::steady_clock;

namespace {

// Drives the HTTP client against a small local server whose replies this function picks by path,
// and once against an in-process responder. Tests queue requests with send() and then run frames
// until the callbacks have filled their optionals; one that stays empty shows that no callback
// came. The client and the Director are singletons, so setup resets the Director, and setup and
// teardown both restore the client's timeouts and reply cap. Teardown shuts the client down before
// it stops the server, so no request is left talking to it.
HttpServerReply route(const HttpServerRequest& r) {
    HttpServerReply out;
    const std::string& t = r.target;
    if (t == "/hello") {
        out.body = r.method == "GET" ? "hello" : "wrong method";
        out.status = r.method == "GET" ? 200 : 400;
    } else if (t == "/post") {
        // The test sends "X-Test"; the lower-case lookup relies on the server folding header
        // names.
        auto h = r.headers.find("x-test");
        bool ok = r.method == "POST" && r.body == "a=1&b='2';" && h != r.headers.end() && h->second == "yes";
        out.status = ok ? 201 : 400;
        out.body = ok ? "created" : "bad";
    } else if (t == "/empty-post") {
        out.status = r.method == "POST" && r.body.empty() ? 200 : 400;
    } else if (t == "/fail") {
        out.status = 500;
        out.body = "server broke";
    } else if (t == "/big") {
        out.body = std::string(5000, 'b');
    } else if (t == "/big-unsized") {
        out.body = std::string(5000, 'b');
        // Without a declared length the client cannot turn the reply down from its headers and has
        // to count the bytes as they come.
        out.noContentLength = true;
    } else if (t == "/hang") {
        // The connection is held without a reply, which gives the timeout, cancel and shutdown
        // tests a request that stays in flight.
        out.neverAnswer = true;
    } else if (t == "/redirect") {
        out.status = 302;
        out.headers = {"Location: /hello"};
    } else if (t == "/redirect-file") {
        out.status = 302;
        out.headers = {"Location: file:///etc/passwd"};
    } else if (t.rfind("/loop", 0) == 0) {
        // /loop0 leads to /loop1, that to /loop2 and so on without end, so the chain stops only
        // when the client gives up.
        int n = std::stoi(t.substr(5));
        out.status = 302;
        out.headers = {"Location: /loop" + std::to_string(n + 1)};
    } else {
        out.status = 404;
    }
    return out;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Director::getInstance()->reset();
        http = HttpClient::getInstance();
        http->setTimeouts(10, 30);
        http->setMaxReplyBytes(4u << 20);
        server = std::make_unique<HttpServer>(route);
        ASSERT_GT(server->port(), 0);
    }
    void TearDown() override {
        // A responder may capture a test's local variables, so it is removed before anything else
        // happens here.
        HttpClient::setResponder(nullptr);
        http->shutdown();
        http->setTimeouts(10, 30);
        http->setMaxReplyBytes(4u << 20);
        server->stop();
        tw::Trace::setSink(nullptr);
    }
    // Sends a request whose reply lands in `slot`, checking it arrives on this thread.
    bool get(const std::string& url, std::optional<HttpResponse>& slot, const std::string& tag = "t",
             const void* owner = nullptr) {
        HttpRequest r;
        r.url = url;
        r.tag = tag;
        r.owner = owner;
        // The slot is captured by reference, so the caller's optional has to live until the reply
        // is delivered or the request is dropped.
        r.callback = [this, &slot](const HttpResponse& resp) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            slot = resp;
        };
        // False means the client refused the request, and then the callback does not run.
        return http->send(std::move(r));
    }
    // Runs frames until `done` or the deadline; returns done().
    bool pump(const std::function<bool()>& done, double seconds = 5.0) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all.
        while (!done() && Clock::now() < end) {
            // Replies are delivered from inside this call, on the thread that makes it; the short
            // sleep leaves the network time to move without a busy loop.
            tw::Director::getInstance()->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void pumpFor(double seconds) {
        // The condition is never true, so frames run for the whole time. Tests use this to show
        // that nothing more arrives.
        pump([] { return false; }, seconds);
    }
    static std::string text(const HttpResponse& r) { return std::string(r.data.begin(), r.data.end()); }

    HttpClient* http = nullptr;
    std::unique_ptr<HttpServer> server;
    // Taken when the fixture is constructed, on the thread that goes on to run the test and its
    // frames.
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

TEST_F(HttpTest, GetDeliversOnTheMainThreadAtFrameStart) {
    std::vector<std::string> traces;
    tw::Trace::setSink([&](const std::string& k, const std::string& d) {
        if (k == "http") traces.push_back(d);
    });
    std::optional<HttpResponse> reply;
    ASSERT_TRUE(get(server->base() + "/hello", reply, "greeting"));
    // A request counts as pending until its reply has been delivered, not merely received.
    EXPECT_EQ(http->pendingCount(), 1u);
    // Nothing is delivered without a frame, however long the reply has been there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(reply);
    ASSERT_TRUE(pump([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->responseCode, 200);
    EXPECT_EQ(text(*reply), "hello");
    EXPECT_EQ(reply->tag, "greeting");
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_EQ(traces, (std::vector<std::string>{"GET " + server->base() + "/hello"}));
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].method, "GET");
}

TEST_F(HttpTest, PostCarriesHeadersAndBody) {
    std::optional<HttpResponse> reply, empty;
    HttpRequest r;
    r.type = HttpRequest::Type::Post;
    r.url = server->base() + "/post";
    r.headers = {"X-Test: yes"};
    r.body = "a=1&b='2';";
    r.callback = [&](const HttpResponse& resp) { reply = resp; };
    ASSERT_TRUE(http->send(r));
    HttpRequest e;
    // An empty body must still go out as a POST; the route answers 400 to any other method.
    e.type = HttpRequest::Type::Post;
    e.url = server->base() + "/empty-post";
    e.callback = [&](const HttpResponse& resp) { empty = resp; };
    ASSERT_TRUE(http->send(e));
    // The two replies may come in either order, so the wait is for both.
    ASSERT_TRUE(pump([&] { return reply && empty; }));
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->responseCode, 201);
    EXPECT_EQ(text(*reply), "created");
    EXPECT_TRUE(empty->succeed);
}

TEST_F(HttpTest, ServerErrorIsAFailureWithItsCode) {
    std::optional<HttpResponse> reply;
    get(server->base() + "/fail", reply);
    ASSERT_TRUE(pump([&] { return reply.has_value(); }));
    // The exchange itself worked, but a 500 counts as failure. Code and body are still passed on
    // so the caller can see what the server said.
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->responseCode, 500);
    EXPECT_EQ(text(*reply), "server broke");
    EXPECT_NE(reply->errorBuffer.find("500"), std::string::npos);
}

TEST_F(HttpTest, ReplyOverTheCapFails) {
    http->setMaxReplyBytes(1000);
    std::optional<HttpResponse> sized, unsized, fits;
    get(server->base() + "/big", sized);
    get(server->base() + "/big-unsized", unsized);
    get(server->base() + "/hello", fits);
    // Both 5000-byte bodies break the cap of 1000, one with a declared length and one without,
    // while the 5 bytes of "hello" fit.
    ASSERT_TRUE(pump([&] { return sized && unsized && fits; }));
    for (auto* r : {&sized, &unsized}) {
        EXPECT_FALSE((*r)->succeed);
        // A reply over the cap hands over no partial body.
        EXPECT_TRUE((*r)->data.empty());
        EXPECT_NE((*r)->errorBuffer.find("cap of 1000 bytes"), std::string::npos) << (*r)->errorBuffer;
    }
    EXPECT_TRUE(fits->succeed);
}

TEST_F(HttpTest, SilentServerTimesOut) {
    http->setTimeouts(1, 1);
    std::optional<HttpResponse> reply;
    auto start = Clock::now();
    get(server->base() + "/hang", reply);
    ASSERT_TRUE(pump([&] { return reply.has_value(); }, 5.0));
    // The one-second limits have to end the request well within four seconds. The bound lies below
    // the five seconds pump() allows, so it measures the client and not the wait.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(reply->succeed);
    // Code 0 stands for a request that never received an HTTP status.
    EXPECT_EQ(reply->responseCode, 0);
    EXPECT_FALSE(reply->errorBuffer.empty());
}

// Nothing listens on the chosen port, so the connection itself fails, unlike /hang, where it is
// accepted and then left without an answer.
TEST_F(HttpTest, RefusedConnectionFails) {
    std::optional<HttpResponse> reply;
    get("http://127.0.0.1:" + std::to_string(twtest::unusedPort()) + "/x", reply);
    ASSERT_TRUE(pump([&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->responseCode, 0);
    EXPECT_FALSE(reply->errorBuffer.empty());
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreAccepted) {
    std::optional<HttpResponse> reply;
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://x", "", "127.0.0.1/x",
                            "javascript:alert(1)", "httpx://a"}) {
        EXPECT_FALSE(get(url, reply)) << url;
    }
    EXPECT_EQ(http->pendingCount(), 0u);
    // Frames are run to show that a refusal comes from send() alone and is not followed by a
    // callback.
    pumpFor(0.1);
    EXPECT_FALSE(reply);
    // The scheme is compared without regard to case.
    EXPECT_TRUE(get("HTTP://127.0.0.1:" + std::to_string(server->port()) + "/hello", reply));
    ASSERT_TRUE(pump([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->succeed);
}

TEST_F(HttpTest, RedirectsAreFollowedWithinLimits) {
    std::optional<HttpResponse> ok, file, loop;
    get(server->base() + "/redirect", ok);
    get(server->base() + "/redirect-file", file);
    get(server->base() + "/loop0", loop);
    ASSERT_TRUE(pump([&] { return ok && file && loop; }));
    EXPECT_TRUE(ok->succeed);
    EXPECT_EQ(text(*ok), "hello");
    // The first URL was accepted, so the scheme has to be checked again at the redirect.
    EXPECT_FALSE(file->succeed);
    EXPECT_FALSE(loop->succeed);
    int loops = 0;
    // rfind() with position 0 is a prefix test, and each match adds one.
    for (auto& r : server->requests()) loops += r.target.rfind("/loop", 0) == 0;
    // /loop0 to /loop5 reach the server; the redirect to /loop6 is not followed.
    EXPECT_EQ(loops, 6);  // the first request and five redirects
}

TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
    int owner = 0;
    std::optional<HttpResponse> byTag, byOwner, kept, finished;
    get(server->base() + "/hang", byTag, "screen-a");
    get(server->base() + "/hang", byOwner, "other", &owner);
    get(server->base() + "/hello", kept, "keep");
    get(server->base() + "/hello", finished, "late");
    // Let the requests reach the server (in flight) and the "late" reply finish.
    auto deadline = Clock::now() + std::chrono::seconds(3);
    while (server->requests().size() < 4 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    http->cancelByTag("screen-a");
    http->cancelByOwner(&owner);
    http->cancelByTag("late");  // finished but not yet delivered
    // Cancelled requests leave the count at once. The one still counted is "keep", whose reply may
    // have come but waits for a frame.
    EXPECT_EQ(http->pendingCount(), 1u);
    ASSERT_TRUE(pump([&] { return kept.has_value(); }));
    // The held connections are dropped by the client.
    EXPECT_TRUE(pump([&] { return server->peerClosed() == 2; }, 3.0));
    // More frames give a callback that was wrongly kept the chance to show itself.
    pumpFor(0.1);
    EXPECT_FALSE(byTag);
    EXPECT_FALSE(byOwner);
    EXPECT_FALSE(finished);
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(HttpTest, ShutdownWithRequestsInFlight) {
    std::vector<std::optional<HttpResponse>> replies(8);
    for (int i = 0; i < 8; ++i) get(server->base() + (i % 2 ? "/hang" : "/hello"), replies[i]);
    auto deadline = Clock::now() + std::chrono::seconds(3);
    // Four connections are enough to have work in flight, so the test does not wait for all eight.
    while (server->connections() < 4 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto start = Clock::now();
    http->shutdown();
    // The /hang requests would otherwise last until their timeout, so finishing within a second
    // shows that shutdown() breaks them off.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(http->pendingCount(), 0u);
    pumpFor(0.2);
    // The /hello requests stay silent too. No frame ran before the shutdown, so even replies that
    // had already arrived are dropped undelivered.
    for (auto& r : replies) EXPECT_FALSE(r);
    // send() starts the worker again.
    std::optional<HttpResponse> again;
    get(server->base() + "/hello", again);
    ASSERT_TRUE(pump([&] { return again.has_value(); }));
    EXPECT_TRUE(again->succeed);
    // Shutting down twice, or with nothing running, is harmless.
    http->shutdown();
    http->shutdown();
}

TEST_F(HttpTest, CallbacksMaySendAndCancel) {
    std::optional<HttpResponse> second, cancelled;
    bool firstDone = false;
    HttpRequest r;
    r.url = server->base() + "/hello";
    // This runs while the client is delivering replies, and it both cancels a request and adds
    // one. Delivery has to cope with its set of requests changing under it.
    r.callback = [&](const HttpResponse&) {
        firstDone = true;
        http->cancelByTag("victim");
        get(server->base() + "/hello", second, "second");
    };
    get(server->base() + "/hang", cancelled, "victim");
    ASSERT_TRUE(http->send(r));
    ASSERT_TRUE(pump([&] { return firstDone && second.has_value(); }));
    EXPECT_TRUE(second->succeed);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(HttpTest, DispatchRepliesDirectly) {
    std::optional<HttpResponse> reply;
    get(server->base() + "/hello", reply);
    auto end = Clock::now() + std::chrono::seconds(5);
    while (!reply && Clock::now() < end) {
        // Called without the Director, so this shows that delivery needs only this call and not a
        // whole frame.
        http->dispatchReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeed);
}

TEST_F(HttpTest, AResponderAnswersInProcessAtTheNextFrame) {
    std::vector<std::string> asked;
    // The responder takes the place of the network: the host names below cannot resolve, and the
    // server must see no request.
    HttpClient::setResponder([&](const tw::HttpRequest& r) {
        asked.push_back(r.url);
        HttpResponse out;
        out.succeed = true;
        out.responseCode = 200;
        const std::string body = r.url.find("/big") != std::string::npos ? std::string(2000, 'x') : "local";
        out.data.assign(body.begin(), body.end());
        return out;
    });
    // The cap applies to responder replies as well: 2000 bytes fail against 1000, although the
    // responder reported success.
    http->setMaxReplyBytes(1000);
    std::optional<HttpResponse> small, big, cancelled;
    get("http://nowhere.invalid/a", small, "small");
    get("http://nowhere.invalid/big", big, "big");
    get("http://nowhere.invalid/c", cancelled, "gone");
    http->cancelByTag("gone");
    EXPECT_FALSE(small);  // never inside the call that sent it
    // A single frame is enough, with no waiting, because no network is involved.
    tw::Director::getInstance()->mainLoop();
    ASSERT_TRUE(small && big);
    EXPECT_EQ(text(*small), "local");
    EXPECT_EQ(small->tag, "small");
    EXPECT_FALSE(big->succeed);
    EXPECT_TRUE(big->data.empty());
    EXPECT_FALSE(cancelled);
    // Three means that the responder was asked for the cancelled request too; cancelling holds
    // back the callback, not the question.
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(http->pendingCount(), 0u);
}
