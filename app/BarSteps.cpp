#include "app/BarSteps.h"

#include <utility>

namespace velmora::app {

void BarSteps::Run(StepKind kind, const std::function<void()>& step) {
    // A value the program gave the control directly, between steps, is
    // taken as the one to keep.
    if (depth_ == 0 && callbacks_.currentValue() != settled_) kept_ = callbacks_.currentValue();
    ++depth_;
    if (kind == StepKind::MovesValue) moved_ = true;
    try {
        step();
    } catch (...) {
        if (--depth_ == 0) Finish(false);
        throw;
    }
    if (--depth_ == 0) Finish(true);
}

void BarSteps::EventRaised(BarEvent event) {
    moved_ = true;
    raised_.push_back(event);
}

void BarSteps::Finish(bool completed) {
    const bool moved = std::exchange(moved_, false);
    std::vector<BarEvent> raised = std::exchange(raised_, {});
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
    const double now = callbacks_.currentValue();
    settled_ = now;
    if (now != reported_) {
        reported_ = now;
        callbacks_.valueChanged(now);
    }
}

}  // namespace velmora::app
