#pragma once
// A host timer on a TimerQueue's clock. The first tick comes one interval
// after enabling; enabling a running timer changes nothing. An interval of 0
// never ticks; one below 0 is refused with HostError 380 and leaves the timer
// as it was, as the form runtime's timers refuse it. When the ticks come,
// and which are passed over, is the queue's to decide (hostkit/TimerQueue.h).
#include <cstdint>
#include <functional>
#include <string>

#include <velmora1/host/HostedControl.h>
#include <velmora1/host/Timer.h>
#include "hostkit/QuietTicks.h"

namespace velmora::host {

class TimerQueue;

class HostTimer final : public Timer {
public:
    // Disabled; HostError 380 for an interval below 0.
    HostTimer(TimerQueue& queue, TimerIndex index, std::string name, int32_t intervalMs,
              std::function<void()> onTick);
    ~HostTimer() override;
    HostTimer(const HostTimer&) = delete;
    HostTimer& operator=(const HostTimer&) = delete;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int32_t Interval() const override { return intervalMs_; }
    void SetInterval(int32_t intervalMs) override;

    const std::string& Name() const { return name_; }
    bool Armed() const { return enabled_ && intervalMs_ > 0; }
    // On the queue's clock.
    int64_t DueMs() const { return dueMs_; }
    // Ticks so far, the quiet ones passed over included: each of them
    // happened, with nothing to show for it.
    uint64_t TickCount() const { return ticks_; }
    // Ticks whose handler ran.
    uint64_t FiredCount() const { return fired_; }

private:
    friend class TimerQueue;

    TimerQueue& queue_;
    std::string name_;
    int32_t intervalMs_;
    bool enabled_ = false;
    int64_t dueMs_ = 0;
    uint64_t sequence_ = 0;  // when it was last enabled, for ties
    uint64_t ticks_ = 0;
    uint64_t fired_ = 0;
    std::function<void()> onTick_;
    QuietTickState quiet_;
};

}  // namespace velmora::host
