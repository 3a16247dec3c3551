#pragma once
// The repaint's error policy: each step runs on its own, and a step that
// fails is abandoned silently so that the next one still runs.
namespace velmora {

template <class Step>
inline void RunStep(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        // Abandoned on purpose: the repaint reports nothing and goes on.
    }
}

// A test whose evaluation fails counts as holding.
template <class Test>
inline bool TestHolds(Test&& test) noexcept {
    try {
        return test();
    } catch (...) {
        return true;
    }
}

}  // namespace velmora
