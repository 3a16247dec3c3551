#pragma once
// A stand-in for a hosted control that only writes down what the host
// delivers, so host tests can check routing without a scrollbar's own rules.
// Also a small design whose surfaces do not overlap, to place it on.
#include <functional>
#include <string>
#include <vector>

#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/HostedControl.h>

namespace velmora::testing {

// A vertical bar of 20 x 100 pixels: an arrow at each end, the track between
// them and a thumb at (0, 10) inside the track. No borders.
inline constexpr host::ControlDesign RecordingDesign{
    20 * 15,
    100 * 15,
    {{
        {"Picture1", -1, 0, 0, 20 * 15, 20 * 15, 0},
        {"Picture2", 3, 0, 10 * 15, 20 * 15, 20 * 15, 0},
        {"Picture3", -1, 0, 80 * 15, 20 * 15, 20 * 15, 0},
        {"Picture4", -1, 0, 20 * 15, 20 * 15, 60 * 15, 0},
    }},
    {{
        {"tmUp", 100},
        {"tmDn", 100},
        {"tmUp2", 100},
        {"tmDn2", 100},
        {"Tracking1", 1},
        {"Tracking2", 1},
        {"Tracking3", 1},
    }},
};

struct Delivery {
    std::string what;  // "MouseDown", "MouseMove", "MouseUp", "DblClick", "Tick", "Resize"
    int surface = -1;  // SurfaceIndex, or TimerIndex for a tick
    int16_t button = 0;
    float x = 0, y = 0;
    bool operator==(const Delivery&) const = default;
};

class RecordingControl final : public host::HostedControl {
public:
    std::vector<Delivery> log;
    // Runs inside a tick, after it is written down.
    std::function<void(host::TimerIndex)> onTick;

    void Initialize() override {}
    void InitProperties() override {}
    void ReadProperties(host::PropertyBag&) override {}
    void WriteProperties(host::PropertyBag&) override {}
    void Resize() override { log.push_back({"Resize"}); }
    void Show() override {}
    void AmbientChanged(const std::string&) override {}

    void MouseDown(host::SurfaceIndex s, int16_t button, int16_t, host::Single x, host::Single y) override {
        log.push_back({"MouseDown", int(s), button, x, y});
    }
    void MouseMove(host::SurfaceIndex s, int16_t buttons, int16_t, host::Single x, host::Single y) override {
        log.push_back({"MouseMove", int(s), buttons, x, y});
    }
    void MouseUp(host::SurfaceIndex s, int16_t button, int16_t, host::Single x, host::Single y) override {
        log.push_back({"MouseUp", int(s), button, x, y});
    }
    void DblClick(host::SurfaceIndex s) override { log.push_back({"DblClick", int(s)}); }

    void TimerTick(host::TimerIndex t) override {
        log.push_back({"Tick", int(t)});
        if (onTick) onTick(t);
    }

    // The kinds of delivery, in order ("MouseDown", "DblClick", ...).
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Delivery& d : log) kinds.push_back(d.what);
        return kinds;
    }
};

}  // namespace velmora::testing
