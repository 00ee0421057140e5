/*
 * Carries HTTP requests from the main thread to the network and back. send() checks the address,
 * gives the request an id and queues it; the worker turns it into a curl transfer and files the
 * outcome under the same id; dispatchReplies() looks that id up and runs the callback. One mutex
 * guards the lists both threads use, and it is released around network work and callbacks. With a
 * responder set, send() files the answer itself and the worker is not involved.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"

// One worker thread drives a curl multi handle (a few transfers at once). Callbacks never leave
// the main thread: send() keeps them in `live`, the worker only sees the address, headers and
// body, and dispatchReplies() pairs each finished reply with its callback. Cancelling removes the
// callback at once (so it can never run), drops the queued job, and flags an in-flight transfer,
// which the progress callback aborts; curl_multi_wakeup makes the worker notice immediately.
namespace tw {

namespace {

const char* kTag = "http";
constexpr std::size_t kMaxConcurrent = 6;

struct Job {
    uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
    long connectMs = 10000;
    long totalMs = 30000;
    std::size_t maxBytes = 4u << 20;
};

// curl holds raw pointers into this object (body, error buffer, callback data), so it must keep
// its address until the easy handle is cleaned up. That is why `active` stores unique_ptrs.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<char> data;
    bool overCap = false;
    // Atomic because onProgress() reads it on the worker without taking the mutex.
    std::atomic<bool> abort{false};
    char error[CURL_ERROR_SIZE] = {0};
};

struct Done {
    uint64_t id;
    HttpResponse response;
};

struct Live {
    std::string tag;
    const void* owner;
    std::function<void(const HttpResponse&)> callback;
};

struct State {
    mutable std::mutex mutex;
    // Worker side (guarded by mutex where the main thread looks at them).
    std::deque<Job> queue;
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<Done> done;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread worker;
    // Main side.
    std::map<uint64_t, Live> live;
    // Ids are not reused, so a late reply cannot reach the callback of a newer request.
    uint64_t nextId = 1;
    int connectSeconds = 10;
    int totalSeconds = 30;
    std::size_t maxBytes = 4u << 20;
    bool frameHandler = false;
    HttpClient::Responder responder;
};

State& state() {
    static State* s = new State();  // never freed: safe from exit paths
    return *s;
}

size_t onWrite(char* ptr, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    // A body of exactly maxBytes passes. With a cap of 10 and 8 bytes held, a chunk of 3 is
    // refused whole.
    if (t->data.size() + bytes > t->job.maxBytes) {
        t->overCap = true;
        return 0;  // makes curl fail the transfer with a write error
    }
    t->data.insert(t->data.end(), ptr, ptr + bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->abort.load() ? 1 : 0;
}

std::unique_ptr<Transfer> makeTransfer(Job job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    CURL* e = curl_easy_init();
    t->easy = e;
    if (!e) return t;
    const Job& j = t->job;
    curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // schemeAllowed() sees only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not work well with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, j.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, j.totalMs);
    // Lets curl refuse a reply by its announced size; onWrite() catches those that announce none.
    // Zero means no limit to curl here, yet onWrite() then still refuses the first body byte.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // curl calls the progress function only when this is off; without it an abort flag would go
    // unseen during a transfer.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& h : j.headers) t->headerList = curl_slist_append(t->headerList, h.c_str());
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    if (j.type == HttpRequest::Type::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; otherwise curl would measure it with
        // strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        // curl does not copy these bytes, so they must come from the job stored in the transfer,
        // not from a local.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, j.body.c_str());
    }
    return t;
}

// Must run before a Transfer is destroyed, since its destructor releases nothing of curl's. The
// handle leaves the multi before cleanup, and the header list goes last because the handle refers
// to it.
void freeTransfer(State& s, Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(s.multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
}

HttpResponse finish(Transfer& t, CURLcode rc) {
    HttpResponse r;
    r.tag = t.job.tag;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode = code;
    // An oversized reply is reported without its body, while the other failures below keep
    // whatever arrived. The status can still be 200 when succeed is false, for example after a
    // timeout midway through the body.
    if (t.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        r.succeed = false;
        r.errorBuffer = "reply larger than the cap of " + std::to_string(t.job.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        r.succeed = false;
        r.errorBuffer = t.error[0] ? t.error : curl_easy_strerror(rc);
        r.data = std::move(t.data);
    } else {
        r.succeed = code >= 200 && code < 300;
        if (!r.succeed) r.errorBuffer = "HTTP status " + std::to_string(code);
        r.data = std::move(t.data);
    }
    return r;
}

void workerLoop(State& s) {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stop) break;
            // Drop cancelled transfers, start queued ones.
            for (auto it = s.active.begin(); it != s.active.end();) {
                if ((*it)->abort.load()) {
                    freeTransfer(s, **it);
                    it = s.active.erase(it);
                } else {
                    ++it;
                }
            }
            while (!s.queue.empty() && s.active.size() < kMaxConcurrent) {
                auto t = makeTransfer(std::move(s.queue.front()));
                s.queue.pop_front();
                // A request that cannot start still yields a failed reply, so its callback runs
                // through dispatchReplies() like any other.
                if (!t->easy || curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) {
                    HttpResponse r;
                    r.tag = t->job.tag;
                    r.errorBuffer = "cannot start the request";
                    s.done.push_back({t->job.id, std::move(r)});
                    freeTransfer(s, *t);
                    continue;
                }
                s.active.push_back(std::move(t));
            }
        }
        int running = 0;
        // Runs without the mutex, so send() and cancels on the main thread do not wait for the
        // network.
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Copied now because the message is no longer valid once its handle is removed from
            // the multi.
            CURLcode rc = msg->data.result;
            std::lock_guard<std::mutex> lock(s.mutex);
            auto it = std::find_if(s.active.begin(), s.active.end(), [t](const auto& p) { return p.get() == t; });
            if (it == s.active.end()) continue;
            if (!t->abort.load()) s.done.push_back({t->job.id, finish(*t, rc)});
            freeTransfer(s, *t);
            s.active.erase(it);
        }
        // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
        // before this call is remembered, so a job queued just earlier does not wait.
        curl_multi_poll(s.multi, nullptr, 0, 1000, nullptr);
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& t : s.active) freeTransfer(s, *t);
    s.active.clear();
}

// Stops and joins the worker; leaves callbacks alone.
void stopWorker(State& s) {
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.worker.joinable()) return;
        s.stop = true;
        // Makes curl give up running transfers at their next progress call, which shortens the
        // join.
        for (auto& t : s.active) t->abort = true;
    }
    curl_multi_wakeup(s.multi);
    // Joined without the lock, because the worker needs the mutex to see `stop` and to free its
    // transfers. Those must be gone before the multi is cleaned up below.
    s.worker.join();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.clear();
    s.done.clear();
    curl_multi_cleanup(s.multi);
    s.multi = nullptr;
    s.stop = false;
}

void atExit() { stopWorker(state()); }

// send() calls this with the mutex held, so the new thread waits at its first lock until the job
// is fully queued.
void startWorker(State& s) {
    if (s.worker.joinable()) return;
    s.multi = curl_multi_init();
    s.stop = false;
    s.worker = std::thread([&s] { workerLoop(s); });
}

bool schemeAllowed(const std::string& url) {
    auto lower = [&](std::size_t n) {
        // substr() clips at the end of the string, so a short address simply fails to match.
        // Capitals in the scheme are accepted.
        std::string p = url.substr(0, n);
        for (auto& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return p;
    };
    return lower(7) == "http://" || lower(8) == "https://";
}

// Removes live entries matching `pred` and drops their queued and in-flight work.
template <typename Pred>
void cancelWhere(Pred pred) {
    State& s = state();
    // Destroying a callback can run destructors of what it captured, and these may call back into
    // the client; under this non-recursive mutex that would deadlock.
    std::vector<std::function<void(const HttpResponse&)>> dropped;  // destroyed after unlocking
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto it = s.live.begin(); it != s.live.end();) {
            if (!pred(it->second)) {
                ++it;
                continue;
            }
            const uint64_t id = it->first;
            dropped.push_back(std::move(it->second.callback));
            it = s.live.erase(it);
            s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [id](const Job& j) { return j.id == id; }),
                          s.queue.end());
            s.done.erase(std::remove_if(s.done.begin(), s.done.end(), [id](const Done& d) { return d.id == id; }),
                         s.done.end());
            for (auto& t : s.active)
                if (t->job.id == id) {
                    // Only flagged here, since the curl handle belongs to the worker, which frees
                    // it on its next round.
                    t->abort = true;
                    wake = true;
                }
        }
    }
    if (wake && s.multi) curl_multi_wakeup(s.multi);
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::atexit(atExit);
        return new HttpClient();
    }();
    return instance;
}

bool HttpClient::send(HttpRequest request) {
    State& s = state();
    const char* method = request.type == HttpRequest::Type::Post ? "POST" : "GET";
    if (!schemeAllowed(request.url)) {
        TW_LOGW(kTag, "refused %s %s: only http and https addresses are allowed", method, request.url.c_str());
        return false;
    }
    // The flag stays set across shutdown(), so a later send() does not register a second handler.
    if (!s.frameHandler) {
        s.frameHandler = true;
        Director::getInstance()->addFrameBeginHandler([] { HttpClient::getInstance()->dispatchReplies(); });
    }
    Trace::emit("http", std::string(method) + " " + request.url);
    if (s.responder) {
        // Called without the lock, so a responder may use the client itself.
        HttpResponse reply = s.responder(request);
        reply.tag = request.tag;
        std::lock_guard<std::mutex> lock(s.mutex);
        if (reply.data.size() > s.maxBytes) {
            reply.succeed = false;
            reply.data.clear();
            reply.errorBuffer = "reply larger than the cap of " + std::to_string(s.maxBytes) + " bytes";
        }
        const uint64_t id = s.nextId++;
        s.live[id] = Live{request.tag, request.owner, std::move(request.callback)};
        s.done.push_back({id, std::move(reply)});
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        Job job;
        job.id = s.nextId++;
        job.type = request.type;
        job.url = request.url;
        job.headers = std::move(request.headers);
        job.body = std::move(request.body);
        job.tag = request.tag;
        // Limits are copied into the job, so later changes to timeouts or the cap affect only
        // requests sent afterwards.
        job.connectMs = static_cast<long>(s.connectSeconds) * 1000;
        job.totalMs = static_cast<long>(s.totalSeconds) * 1000;
        job.maxBytes = s.maxBytes;
        s.live[job.id] = Live{request.tag, request.owner, std::move(request.callback)};
        s.queue.push_back(std::move(job));
        startWorker(s);
    }
    curl_multi_wakeup(s.multi);
    return true;
}

void HttpClient::cancelByTag(const std::string& tag) {
    cancelWhere([&](const Live& l) { return l.tag == tag; });
}

void HttpClient::cancelByOwner(const void* owner) {
    // Null is the default owner; without this check it would cancel every request that has none.
    if (!owner) return;
    cancelWhere([&](const Live& l) { return l.owner == owner; });
}

void HttpClient::setTimeouts(int connectSeconds, int totalSeconds) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // At least one second, because curl reads a total timeout of zero as no limit.
    s.connectSeconds = std::max(1, connectSeconds);
    s.totalSeconds = std::max(1, totalSeconds);
}

void HttpClient::setMaxReplyBytes(std::size_t bytes) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.maxBytes = bytes;
}

void HttpClient::shutdown() {
    State& s = state();
    stopWorker(s);
    // Declared outside the locked block so the callbacks are destroyed after the mutex is
    // released.
    std::map<uint64_t, Live> dropped;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        dropped.swap(s.live);
    }
}

void HttpClient::dispatchReplies() {
    State& s = state();
    std::vector<Done> ready;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Taking the whole batch lets callbacks run unlocked. A reply filed while they run waits
        // for the next dispatch.
        ready.swap(s.done);
    }
    for (auto& d : ready) {
        std::function<void(const HttpResponse&)> callback;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            auto it = s.live.find(d.id);
            if (it == s.live.end()) continue;  // cancelled (also from an earlier callback)
            // Moved out and erased before the call, so the callback can send or cancel freely and
            // its own request no longer counts as pending.
            callback = std::move(it->second.callback);
            s.live.erase(it);
        }
        if (callback) callback(d.response);
    }
}

// Affects later sends only; requests already queued still go to the network.
void HttpClient::setResponder(Responder responder) { state().responder = std::move(responder); }

std::size_t HttpClient::pendingCount() const {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Includes finished replies not yet dispatched; cancelled requests no longer count, even if
    // their transfer is still being stopped.
    return s.live.size();
}

}  // namespace tw
