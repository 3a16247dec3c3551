// The event loop: X events and timer ticks, one at a time. The only wait is
// one poll on the connection, bounded by the next timer deadline; a quiet
// hover-watch tick sets no deadline.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include <velmora1/x11/X11Host.h>
#include "hosts/x11/X11HostState.h"
#include "hosts/x11/X11Timer.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

void X11Host::RegisterTimer(X11Timer& timer) { state_->timers_.push_back(&timer); }

void X11Host::UnregisterTimer(X11Timer& timer) {
    state_->timers_.erase(std::remove(state_->timers_.begin(), state_->timers_.end(), &timer), state_->timers_.end());
}

bool X11Host::Skips(const X11Timer& timer) const { return state_->skipQuietTicks_ && timer.Quiet(state_->world_); }

void X11Host::PassOverQuietTicks(Clock::time_point now) {
    for (X11Timer* t : state_->timers_)
        if (t->Armed() && Skips(*t)) t->PassOver(now);
}

// Ticks due now fire in due order; a tick's handler may enable or disable
// any timer, so the next one is chosen afresh each time. A timer fires at
// most once per pass, so a 1 ms timer cannot starve the X events. A quiet
// tick is passed over rather than fired; a tick before it may make it
// count again, so the choice is made afresh too.
void X11Host::FireDueTimers() {
    const Clock::time_point now = Clock::now();
    std::vector<X11Timer*> fired;
    for (;;) {
        X11Timer* next = nullptr;
        for (X11Timer* t : state_->timers_) {
            if (!t->Armed() || t->Due() > now || std::find(fired.begin(), fired.end(), t) != fired.end()) continue;
            if (!next || t->Due() < next->Due() || (t->Due() == next->Due() && t->Sequence() < next->Sequence()))
                next = t;
        }
        if (!next) break;
        fired.push_back(next);
        if (Skips(*next)) {
            next->PassOver(now);
            continue;
        }
        next->Fire(now);
        PresentAll();
    }
}

std::optional<Clock::time_point> X11Host::NextDeadline() const {
    std::optional<Clock::time_point> deadline;
    for (const X11Timer* t : state_->timers_)
        if (t->Armed() && !Skips(*t) && (!deadline || t->Due() < *deadline)) deadline = t->Due();
    return deadline;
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
