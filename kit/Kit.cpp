/*
 * Keeps the call record and the event queue behind one mutex, and turns script lines into events.
 * note() adds a line to the record, while post() makes sure the frame handler exists and then
 * queues a closure. At the start of a frame deliverQueuedEvents() takes the whole queue and runs
 * it. queueEventFromText() picks a parser by the first word, and that parser builds the event and
 * hands it to AdMob or Facebook.
 */
#include "kit/Kit.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "kit/AdMob.h"
#include "kit/Facebook.h"
#include "engine/scene/Director.h"

namespace kit {

namespace {

// The mutex guards the other three members. It is held only to read or change them, never while a
// listener, the Director, the trace or a module reset runs.
struct Shared {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> queue;
    bool handlerRegistered = false;
};

// Never freed: listeners in static storage may still reach the kit while the process exits.
Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}

}  // namespace

namespace detail {
void ensurePump() {
    Shared& s = shared();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Testing and setting the flag under one lock keeps two threads from both registering.
        // reset() leaves the flag set, since the handler stays with the Director.
        if (s.handlerRegistered) return;
        s.handlerRegistered = true;
    }
    // Director::reset() keeps frame-begin handlers, so one registration serves the whole process.
    tw::Director::getInstance()->addFrameBeginHandler([] { deliverQueuedEvents(); });
}
}  // namespace detail

std::vector<std::string> record() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

void clearRecord() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

void reset() {
    {
        Shared& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.calls.clear();
        s.queue.clear();
    }
    // Runs after the lock is released: the mutex is not recursive, so a module reset that called
    // note() or post() under it would deadlock.
    detail::resetAdMob();
    detail::resetFacebook();
}

void deliverQueuedEvents() {
    std::vector<std::function<void()>> batch;
    {
        Shared& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Swapping empties the queue and lets the batch run unlocked, so a listener may call back
        // into the kit without deadlocking or changing the vector being walked.
        batch.swap(s.queue);
    }
    // Events queued by a listener while this batch runs wait for the next frame.
    for (auto& deliver : batch) deliver();
}

std::size_t queuedEventCount() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        // Trailing spaces leave i and j equal at the end of the line, so no empty word is stored:
        // "a  b " gives "a" and "b".
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The words from `from` on, joined by single spaces.
std::string rest(const std::vector<std::string>& w, std::size_t from) {
    std::string out;
    // A start at or past the end gives an empty string, which is how a left-out message is read.
    for (std::size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

// Accepts exactly "0" or "1"; for other words *out stays untouched.
bool flag(const std::string& w, bool* out) {
    if (w != "0" && w != "1") return false;
    *out = w == "1";
    return true;
}

bool queueAdMob(const std::vector<std::string>& w) {
    if (w.size() < 3) return false;
    const std::string& kind = w[1];
    const std::string& p = w[2];
    if (kind == "reward") {
        // The count must be exact, so a currency of two words is refused.
        if (w.size() != 5) return false;
        char* end = nullptr;
        const double amount = std::strtod(w[4].c_str(), &end);
        // Refuses a word with no number at its start or with anything after it: "2.5" passes,
        // "2.5x" and "x" do not.
        if (end == w[4].c_str() || *end) return false;
        AdMob::queueEvent(AdMobEvent::reward(p, w[3], amount));
        return true;
    }
    if (kind == "received") AdMob::queueEvent(AdMobEvent::received(p));
    else if (kind == "failedToReceive") AdMob::queueEvent(AdMobEvent::failedToReceive(p, rest(w, 3)));
    else if (kind == "willPresent") AdMob::queueEvent(AdMobEvent::willPresent(p));
    else if (kind == "willDismiss") AdMob::queueEvent(AdMobEvent::willDismiss(p));
    else if (kind == "didDismiss") AdMob::queueEvent(AdMobEvent::didDismiss(p));
    else if (kind == "willLeaveApplication") AdMob::queueEvent(AdMobEvent::willLeaveApplication(p));
    else if (kind == "failedToPresent") AdMob::queueEvent(AdMobEvent::failedToPresent(p, rest(w, 3)));
    else return false;
    return true;
}

bool queueFacebook(const std::vector<std::string>& w) {
    if (w.size() < 2) return false;
    const std::string& kind = w[1];
    using E = FacebookEvent;
    // The comma runs the queueing call first and then returns true.
    if (kind == "shareSucceeded") return Facebook::queueEvent(E::shareSucceeded(rest(w, 2))), true;
    if (kind == "shareFailed") return Facebook::queueEvent(E::shareFailed(rest(w, 2))), true;
    if (kind == "shareCancelled") return Facebook::queueEvent(E::shareCancelled()), true;
    if (kind == "invitableFriends") return Facebook::queueEvent(E::invitableFriends(rest(w, 2))), true;
    if (kind == "graph") {
        if (w.size() < 3) return false;
        Facebook::queueEvent(E::graph(w[2], rest(w, 3)));
        return true;
    }
    bool ok = false;
    // The kinds handled above carry no flag; from here on the third word must be one.
    if (w.size() < 3 || !flag(w[2], &ok)) return false;
    if (kind == "friends") {
        std::vector<FacebookUser> friends;
        for (std::size_t i = 3; i < w.size(); ++i) {
            const std::size_t colon = w[i].find(':');
            // The first colon splits the word, so "12:Ann" gives id "12" and name "Ann". One entry
            // without an id or a colon refuses the whole line, and nothing is queued because
            // queueing waits for the loop to end.
            if (colon == 0 || colon == std::string::npos) return false;
            friends.push_back({w[i].substr(0, colon), w[i].substr(colon + 1), "", false});
        }
        Facebook::queueEvent(E::friendsFetched(ok, std::move(friends)));
        return true;
    }
    const std::string m = rest(w, 3);
    if (kind == "login") Facebook::queueEvent(E::login(ok, m));
    else if (kind == "permission") Facebook::queueEvent(E::permission(ok, m));
    else if (kind == "inviteByIds") Facebook::queueEvent(E::inviteByIds(ok, m));
    else if (kind == "invite") Facebook::queueEvent(E::invite(ok, m));
    else if (kind == "giftRequest") Facebook::queueEvent(E::giftRequest(ok, m));
    else if (kind == "giftSent") Facebook::queueEvent(E::giftSent(ok, m));
    else if (kind == "gameRequest") Facebook::queueEvent(E::gameRequest(ok, m));
    else return false;
    return true;
}

}  // namespace

bool queueEventFromText(const std::string& line) {
    const std::vector<std::string> w = words(line);
    bool queued = false;
    if (!w.empty() && w[0] == "admob") queued = queueAdMob(w);
    if (!w.empty() && w[0] == "facebook") queued = queueFacebook(w);
    if (!queued) TW_LOGW("kit", "cannot read the event \"%s\"", line.c_str());
    return queued;
}

namespace detail {

void note(const std::string& call, const std::string& args) {
    std::string line = args.empty() ? call : call + " " + args;
    {
        Shared& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.calls.push_back(line);
    }
    tw::Trace::emit("kit", line);
}

void post(std::function<void()> delivery) {
    // Must come before the lock below, because ensurePump() locks the same mutex itself.
    ensurePump();
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(delivery));
}

void traceEvent(const std::string& text) { tw::Trace::emit("kit", "event " + text); }

}  // namespace detail

}  // namespace kit
