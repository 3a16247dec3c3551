#pragma once
// The headless host, as an application or a test uses it: a virtual screen,
// pointer and clock, so that nothing waits and nothing needs a display. Give
// it to velmora::Bar (`velmora::Bar bar(host, options)`), or make places for
// a control of your own; then drive the pointer in a place's client pixels,
// advance the clock, and read back what a place shows.
//
// Every place lies in a form window of its own, at the same spot of the
// screen; pointing into one brings its form to the front, as a person would
// raise a window before clicking in it. Places must go before their host.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <velmora1/host/HostedControl.h>
#include <velmora1/host/Types.h>
#include <velmora1/hostkit/ControlPlace.h>

namespace velmora::headless {

// A place's client area as its surfaces compose it, 0x00RRGGBB, row by row.
struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// A rectangle in a place's client pixels.
struct Area {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class HeadlessHost final : public host::ControlHost {
public:
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // HostError 380 for a size below 0 or beyond 16384.
    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                    int32_t clientHeightPx) override;

    // Every call below that names a place throws HostError 5 for one this
    // host did not make, or that is gone.

    // ---- the virtual pointer. A press captures it until the last button is
    // released, so moves outside the place still reach the pressed part.
    void MovePointer(const host::ControlPlace& place, int32_t x, int32_t y);
    void PressButton(int16_t button = host::MouseButton::Left);
    void ReleaseButton(int16_t button = host::MouseButton::Left);
    // A press and a release where the pointer is.
    void Click(int16_t button = host::MouseButton::Left);
    // Notches of the wheel for the place under the pointer, forward (down or
    // right) where positive; one step by SmallChange each.
    void TurnWheel(int notches);

    // ---- the virtual clock, in milliseconds from 0
    int64_t NowMs() const;
    // Fires every tick due up to now + ms, in time order.
    void Advance(int64_t ms);
    // The earliest tick still to fire; none while no timer runs.
    std::optional<int64_t> NextDueMs() const;

    // ---- what a place shows
    // Where one of the place's surfaces lies in its client area (for the
    // control: the arrows are Picture1 and Picture3, the thumb Picture2).
    Area SurfaceArea(const host::ControlPlace& place, host::SurfaceIndex surface) const;
    Pixels Screenshot(const host::ControlPlace& place) const;
    // The same, as the bytes of a PNG file.
    std::vector<uint8_t> ScreenshotPng(const host::ControlPlace& place) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmora::headless
