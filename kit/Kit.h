#pragma once
// What the AdMob and Facebook modules share: the record of every call made into the kit, and the
// queue of events waiting for the main thread.
//
// On this machine the kit reaches no network. Each call is recorded as one "CALL ARGS" line (and
// traced as kind "kit"); events are queued by a test or a script and delivered at the start of the
// next frame, from one Director frame-begin handler, so a listener never runs inside the call that
// caused its event and always runs on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace kit {

// Every call into the kit since the last clearRecord(), oldest first.
std::vector<std::string> record();
void clearRecord();

// Forgets everything: the record, queued events, both modules' state and listeners. For tests.
void reset();

// Delivers the events queued so far, now. The frame-begin handler calls it; tests may too.
void deliverQueuedEvents();
// How many events wait for delivery.
std::size_t queuedEventCount();

// Queues an event written as text, for scripts. One line, words separated by spaces:
//   admob received|failedToReceive|willPresent|willDismiss|didDismiss|willLeaveApplication|failedToPresent PLACEMENT [TEXT...]
//   admob reward PLACEMENT CURRENCY AMOUNT
//   facebook login|permission|inviteByIds|invite|giftRequest|giftSent|gameRequest 0|1 [MESSAGE...]
//   facebook shareSucceeded|shareFailed|shareCancelled|invitableFriends [TEXT...]
//   facebook graph TAG JSON...
//   facebook friends 0|1 [ID:NAME ...]
// False (and nothing queued, after a warning) for a line it cannot read.
bool queueEventFromText(const std::string& line);

namespace detail {
// Appends "call args" (or "call" when args is empty) to the record and the trace.
void note(const std::string& call, const std::string& args = "");
// Registers the frame-begin handler (once per process). Module init calls it on the main thread.
void ensurePump();
// Queues a delivery for the start of the next frame (thread-safe); registers the frame handler once.
void post(std::function<void()> delivery);
void traceEvent(const std::string& text);
// Module resets called by kit::reset().
void resetAdMob();
void resetFacebook();
}  // namespace detail

}  // namespace kit
