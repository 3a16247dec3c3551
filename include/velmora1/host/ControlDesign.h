#pragma once
// A control's design: the child surfaces and timers a host creates with
// every instance. Positions in twips, as a form designer stores them.
#include <array>
#include <cstdint>

namespace velmora::host {

struct SurfaceDesign {
    const char* name;
    int parent;  // index of the parent surface, or -1 for the control itself
    int32_t leftTwips, topTwips, widthTwips, heightTwips;
    int16_t borderStyle;
};

struct TimerDesign {
    const char* name;
    int32_t intervalMs;
};

constexpr int DesignSurfaceCount = 4;
constexpr int DesignTimerCount = 7;

struct ControlDesign {
    int32_t widthTwips, heightTwips;
    std::array<SurfaceDesign, DesignSurfaceCount> surfaces;
    std::array<TimerDesign, DesignTimerCount> timers;
};

}  // namespace velmora::host
