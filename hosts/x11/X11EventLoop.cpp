// The event loop: X events and timer ticks, one at a time. The only wait is
// one poll on the connection, bounded by the next timer deadline; a quiet
// hover-watch tick sets no deadline.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include <velmora1/x11/X11Host.h>
#include "hosts/x11/X11HostState.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

int64_t X11Host::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// A timer fires at most once per pass (the queue coalesces), so a 1 ms timer
// cannot starve the X events; what each tick changed is pushed at once.
void X11Host::FireDueTimers() { state_->timers_.FireDue(NowMs(), {}, [this] { PresentAll(); }); }

// The deadline on the clock, or its end for a tick beyond what it can hold;
// a frame that waits comes first when it is sooner.
std::optional<Clock::time_point> X11Host::NextDeadline() const {
    std::optional<Clock::time_point> tick = NextTickDeadline();
    if (!state_->framePending_) return tick;
    const Clock::time_point frame = state_->lastFrame_ + state_->frameInterval_;
    return tick ? std::min(*tick, frame) : frame;
}

std::optional<Clock::time_point> X11Host::NextTickDeadline() const {
    const std::optional<int64_t> dueMs = state_->timers_.NextDueMs();
    if (!dueMs) return std::nullopt;
    using std::chrono::milliseconds;
    const int64_t lastMs = std::chrono::duration_cast<milliseconds>(Clock::duration::max()).count();
    const int64_t firstMs = std::chrono::duration_cast<milliseconds>(Clock::duration::min()).count();
    if (*dueMs >= lastMs) return Clock::time_point::max();
    if (*dueMs <= firstMs) return Clock::time_point::min();
    return Clock::time_point(milliseconds(*dueMs));
}

void X11Host::Iterate(Clock::time_point limit, bool wait) {
    DispatchQueued();
    FireDueTimers();
    PresentAll();
    // Handlers make round trips, and a round trip reads whatever events the
    // server sent meanwhile into Xlib's queue, where poll cannot see them.
    if (!wait || XEventsQueued(state_->display_, QueuedAlready) > 0) {
        XFlush(state_->display_);
        return;
    }
    const Clock::time_point deadline = std::min(limit, NextDeadline().value_or(limit));
    const Clock::time_point now = Clock::now();
    int timeoutMs = 0;
    if (deadline > now) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
        timeoutMs = int(std::min<int64_t>((us + 999) / 1000, 60'000));
    }
    XFlush(state_->display_);
    pollfd fd{ConnectionNumber(state_->display_), POLLIN, 0};
    const int ready = poll(&fd, 1, timeoutMs);
    // A hang-up is left to Xlib's next read, which reports the lost connection.
    (void)ready;
}

void X11Host::Run() {
    state_->quit_ = false;
    while (!state_->quit_) Iterate(Clock::time_point::max(), true);
}

void X11Host::ProcessPending() {
    XSync(state_->display_, 0);
    Iterate(Clock::now(), false);
    PresentNow();
    XFlush(state_->display_);
}

void X11Host::RunFor(std::chrono::milliseconds span) {
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end) Iterate(end, true);
    Iterate(end, false);
}

bool X11Host::RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds span) {
    const Clock::time_point end = Clock::now() + span;
    while (!condition()) {
        if (Clock::now() >= end) return condition();
        // A short bound, so that the condition is looked at often.
        Iterate(std::min(end, Clock::now() + std::chrono::milliseconds(5)), true);
    }
    return true;
}

}  // namespace velmora::x11
