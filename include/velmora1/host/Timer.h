#pragma once
// A host timer. The first tick comes one interval after it is enabled;
// enabling a running timer changes nothing.
#include <cstdint>

namespace velmora::host {

class Timer {
public:
    virtual ~Timer() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int32_t Interval() const = 0;  // milliseconds
    virtual void SetInterval(int32_t intervalMs) = 0;
};

}  // namespace velmora::host
