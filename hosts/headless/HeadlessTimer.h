#pragma once
// A timer on the desktop's virtual clock.
#include <cstdint>
#include <functional>
#include <string>

#include <velmora1/host/HostedControl.h>
#include "hostkit/QuietTicks.h"
#include <velmora1/host/Timer.h>

namespace velmora::headless {

class Desktop;

class HeadlessTimer final : public host::Timer {
public:
    HeadlessTimer(Desktop& desktop, host::TimerIndex index, std::string name, int32_t intervalMs,
                  std::function<void()> onTick);
    ~HeadlessTimer() override;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int32_t Interval() const override { return intervalMs_; }
    void SetInterval(int32_t intervalMs) override;

    const std::string& Name() const { return name_; }
    int64_t DueMs() const { return dueMs_; }
    uint64_t Sequence() const { return sequence_; }
    bool Armed() const { return enabled_ && intervalMs_ > 0; }
    // Called by the desktop at the due time.
    void Fire();
    // Whether the tick due now would change nothing (hostkit/QuietTicks.h).
    bool Quiet(const host::PointerWorld& world) const { return quiet_.Quiet(world); }
    // Passes over a quiet tick, keeping the phase; with no other tick to come
    // before `untilMs`, over every one up to it at once.
    void SkipQuietTicks(const host::PointerWorld& world, int64_t untilMs);
    uint64_t TickCount() const { return ticks_; }

private:
    Desktop& desktop_;
    std::string name_;
    int32_t intervalMs_;
    bool enabled_ = false;
    int64_t dueMs_ = 0;
    uint64_t sequence_ = 0;
    uint64_t ticks_ = 0;
    std::function<void()> onTick_;
    host::QuietTickState quiet_;
};

}  // namespace velmora::headless
