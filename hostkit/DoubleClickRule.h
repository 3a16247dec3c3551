#pragma once
// When a press is the second press of a double-click: the same button on the
// same window within 500 ms and 4 pixels of the press before it. A press that
// completes a double-click is not the first press of another: a third press
// starts over. Every host delivers double-clicks by this one rule.
#include <cstdint>
#include <cstdlib>

namespace velmora::host {

class DoubleClickRule {
public:
    static constexpr int64_t TimeMs = 500;
    static constexpr int32_t DistancePx = 4;

    // A press at (x, y) in screen pixels; true when it is the second press of
    // a double-click. `window` is the host's identity of the pressed window.
    bool Press(int16_t button, int64_t timeMs, int32_t x, int32_t y, uintptr_t window) {
        const bool second = last_.valid && last_.button == button && last_.window == window &&
                            timeMs - last_.timeMs <= TimeMs && std::abs(x - last_.x) <= DistancePx &&
                            std::abs(y - last_.y) <= DistancePx;
        if (second) last_.valid = false;
        else last_ = {button, timeMs, x, y, window, true};
        return second;
    }

    // A press elsewhere, or the window going away, ends any pending first press.
    void Reset() { last_.valid = false; }
    void Forget(uintptr_t window) {
        if (last_.window == window) last_ = {};
    }

private:
    struct PressRecord {
        int16_t button = 0;
        int64_t timeMs = 0;
        int32_t x = 0, y = 0;
        uintptr_t window = 0;
        bool valid = false;
    } last_;
};

}  // namespace velmora::host
