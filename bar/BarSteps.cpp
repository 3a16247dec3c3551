#include "bar/BarSteps.h"

#include <utility>

namespace velmora::app {

void BarSteps::Begin(StepKind kind) {
    // A value the program gave the control directly, between steps, is
    // taken as the one to keep.
    if (depth_ == 0 && callbacks_.currentValue() != settled_) kept_ = callbacks_.currentValue();
    ++depth_;
    if (kind == StepKind::MovesValue) moved_ = true;
}

void BarSteps::End(bool completed) {
    if (--depth_ == 0) Finish(completed);
}

void BarSteps::EventRaised(BarEvent event) {
    moved_ = true;
    raised_.push_back(event);
}

void BarSteps::Finish(bool completed) {
    const bool moved = std::exchange(moved_, false);
    // The events of this step; a callback's own step collects its own.
    std::vector<BarEvent> raised;
    raised.swap(delivering_);
    raised.swap(raised_);
    const bool keep = rule_ == ValueRule::Kept || !laidOut_;
    if (moved) {
        kept_ = callbacks_.currentValue();
    } else if (keep && completed) {
        // The value kept is the one asked for (clamped), not the one the
        // control shows after it, so that it does not creep by rounding.
        kept_ = callbacks_.restore(kept_);
    } else if (!keep) {
        kept_ = callbacks_.currentValue();
    }
    // Each callback reads the value afresh: an earlier one may have changed
    // it (its change runs as a step of its own, finished before the next).
    for (BarEvent event : raised) callbacks_.deliver(event, callbacks_.currentValue());
    raised.clear();
    if (delivering_.capacity() < raised.capacity()) delivering_.swap(raised);
    const double now = callbacks_.currentValue();
    settled_ = now;
    if (now != reported_) {
        reported_ = now;
        callbacks_.valueChanged(now);
    }
}

}  // namespace velmora::app
