#pragma once
// The bookkeeping of a Bar: every entry into the control (a notification
// from the host, a change from the program) runs as a step. Steps nest (a
// handler may change the bar); when the outermost one returns, the value is
// kept by the rule and the events it raised are handed to the callbacks.
#include <functional>
#include <vector>

#include <velmora1/Bar.h>

namespace velmora::app {

// Whether a step is one that moves Value on purpose (the user's interaction
// that raised an event, an assignment, a load) or one after which a kept
// value is put back (a resize, a new range, a new picture, a repaint).
enum class StepKind { MovesValue, KeepsValue };

class BarSteps {
public:
    struct Callbacks {
        std::function<double()> currentValue;
        // Puts a kept value back, clamped; returns the value it assigned.
        std::function<double(double kept)> restore;
        std::function<void(BarEvent, double value)> deliver;
        std::function<void(double value)> valueChanged;
    };

    BarSteps(Callbacks callbacks, ValueRule rule) : callbacks_(std::move(callbacks)), rule_(rule) {}

    // Runs `step`; when it is the outermost, finishes it. A step that throws
    // is finished without putting a value back, and the error goes on. A
    // template rather than a std::function, so that a mouse move or a tick
    // allocates nothing.
    template <class Step>
    void Run(StepKind kind, Step&& step) {
        Begin(kind);
        try {
            step();
        } catch (...) {
            End(false);
            throw;
        }
        End(true);
    }

    // Called from inside a step when the control raises an event: the step
    // moved the value.
    void EventRaised(BarEvent event);

    // The value the bar holds on to, and the last one reported.
    void Settle(double value) { kept_ = reported_ = settled_ = value; }
    double Kept() const { return kept_; }

    ValueRule Rule() const { return rule_; }
    void SetRule(ValueRule rule) { rule_ = rule; }
    // Until the bar is laid out, a value is kept whatever the rule.
    void SetLaidOut(bool laidOut) { laidOut_ = laidOut; }
    bool LaidOut() const { return laidOut_; }

private:
    void Begin(StepKind kind);
    void End(bool completed);
    void Finish(bool completed);

    Callbacks callbacks_;
    ValueRule rule_;
    bool laidOut_ = true;
    int depth_ = 0;
    bool moved_ = false;
    std::vector<BarEvent> raised_;
    std::vector<BarEvent> delivering_;  // kept for its capacity
    double kept_ = 0;
    double reported_ = 0;
    double settled_ = 0;  // the value when the last step finished
};

}  // namespace velmora::app
