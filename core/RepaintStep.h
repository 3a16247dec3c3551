#pragma once
// The repaint's error policy: each step runs on its own, and a step that the
// host fails (a HostError) is abandoned silently so that the next one still
// runs. Any other exception is a fault in the control and goes on up.
#include <velmora1/host/HostError.h>

namespace velmora {

template <class Step>
inline void RunStep(Step&& step) {
    try {
        step();
    } catch (const host::HostError&) {
        // Abandoned on purpose: the repaint reports nothing and goes on.
    }
}

// A test whose evaluation the host fails counts as holding.
template <class Test>
inline bool TestHolds(Test&& test) {
    try {
        return test();
    } catch (const host::HostError&) {
        return true;
    }
}

}  // namespace velmora
