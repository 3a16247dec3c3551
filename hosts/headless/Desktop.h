#pragma once
// The headless window system: a tree of windows on a virtual screen, a
// virtual pointer with the host's mouse routing rules, and timers on a
// virtual clock. Nothing here sleeps or reads real time.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <velmora1/hostkit/ControlPlace.h>
#include "hostkit/DoubleClickRule.h"
#include "hostkit/QuietTicks.h"
#include "hostkit/TimerQueue.h"
#include "hostkit/WindowTree.h"
#include <velmora1/host/WindowSystem.h>
#include "hostkit/FaultInjector.h"
#include "raster/DrawingContexts.h"
#include "raster/PixelImage.h"
#include "raster/SystemColors.h"

namespace velmora::headless {

class HeadlessSite;
class HeadlessSurface;

// A window of the desktop's tree; its children are Windows too.
struct Window : host::TreeWindow {
    uint32_t fillRgb = 0;  // drawn where no surface paints
    HeadlessSurface* surface = nullptr;
    HeadlessSite* site = nullptr;  // set on the control's surfaces
    int surfaceIndex = -1;

    Window* Parent() const { return static_cast<Window*>(parent); }
};

class Desktop final : public host::WindowSystem, public host::ControlHost {
public:
    static constexpr int32_t ScreenWidth = 4096, ScreenHeight = 4096;

    // Replay fits the virtual clock: nothing is late on it. A host that
    // moves the clock to times a real clock reports coalesces instead.
    explicit Desktop(host::OverdueTicks overdue = host::OverdueTicks::Replay);
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // A HeadlessSite in a form window of its own.
    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                    int32_t clientHeightPx) override;

    // ---- window tree
    Window& Root() { return *root_; }
    Window& CreateWindow(Window& parent, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fillRgb);
    void DestroyWindow(Window& window);  // and its children
    void SetParent(Window& window, Window& parent);  // becomes the topmost child
    void BringToTop(Window& window);
    // Clamped to the 32-bit range: surfaces may lie a billion pixels out,
    // and nested ones add up beyond it.
    host::POINT ScreenOrigin(const Window& window) const;
    bool IsShowing(const Window& window) const;  // it and all its ancestors visible
    // A top-level window over everything else (a dialog opened over the control).
    Window& OpenCoveringWindow(int32_t screenX, int32_t screenY, int32_t width, int32_t height);

    // ---- window-system calls
    int32_t DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) override;
    int32_t GetCursorPos(host::POINT& point) override;
    host::HWND WindowFromPoint(host::POINT point) override;
    host::HDC RegisterDrawingContext(HeadlessSurface& surface);
    void UnregisterDrawingContext(host::HDC hdc);

    // ---- pointer and buttons, in screen pixels
    host::POINT Pointer() const { return pointer_; }
    void MovePointer(int32_t screenX, int32_t screenY);
    void PressButton(int16_t button);
    void ReleaseButton(int16_t button);
    int16_t HeldButtons() const { return heldButtons_; }
    // The system colours its surfaces draw in (the classic scheme until
    // given others); a change shows at the control's next repaint.
    const raster::SystemScheme& Scheme() const { return scheme_; }
    void SetScheme(const raster::SystemScheme& scheme);
    // The window system took the pointer away from the capturing window (it
    // was hidden or disabled, or another grabbed the pointer): the buttons
    // are let go and the window that held them gets a release of no button,
    // which ends a hold or a drag without the step a release makes.
    void LoseCapture();
    // A turn of the wheel (notches positive down or right, the platform's
    // lines per notch) for the place under the pointer; with a button held
    // it is left alone. It is no press: a click on either side of it may
    // still be a double-click.
    void TurnWheel(int notches, int linesPerNotch);
    Window* Capture() const { return capture_; }

    // ---- virtual clock
    int64_t NowMs() const { return nowMs_; }
    // Moves the clock on by ms and fires the ticks due by then, as the
    // timer queue's policy says (hostkit/TimerQueue.h); under Replay each at
    // its own time. A tick's handler may enable or disable any timer.
    void Advance(int64_t ms);
    // The earliest tick still to fire, if any timer runs; with quiet ticks
    // skipped, a hover watch over a resting pointer does not count.
    std::optional<int64_t> NextDueMs() const;
    // Leaves hover-watch ticks that would change nothing unfired
    // (hostkit/QuietTicks.h). Off by default, so that every tick fires.
    void SetSkipQuietTicks(bool skip);
    host::TimerQueue& Timers() { return timers_; }
    // A pointer or window event; the window tree and the pointer report their
    // own, a host reports any other that changes what the probe finds (a
    // window it shows or hides).
    void WindowsChanged() { world_.Changed(); }
    const host::PointerWorld& World() const { return world_; }

    FaultInjector& Faults() { return faults_; }

    // The pixels of a window and everything above it inside it.
    raster::PixelImage Compose(const Window& window) const;
    // The same into an image of the window's size, reusing its buffer.
    void ComposeInto(raster::PixelImage& target, const Window& window) const;
    // Only the pixels of `rect` (the window's coordinates), into the top
    // left of `target`, as far as it reaches.
    void ComposeRect(raster::PixelImage& target, const Window& window, const host::RECT& rect) const;

private:
    // Positions are summed and compared in 64 bits: a window's place is any
    // 32-bit number, and so is the pointer's.
    struct Point64 {
        int64_t x, y;
    };
    Point64 Origin(const Window& window) const;
    // The topmost visible window at a screen point, kept as the last probe's.
    Window* DeepestAt(int32_t screenX, int32_t screenY);
    // The window-system calls while a fault is armed, and a probe whose
    // answer is not the kept one.
    [[gnu::noinline, gnu::cold]] int32_t DrawEdgeArmed(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags);
    [[gnu::noinline, gnu::cold]] int32_t GetCursorPosArmed(host::POINT& point);
    [[gnu::noinline, gnu::cold]] host::HWND WindowFromPointArmed(host::POINT point);
    [[gnu::noinline]] host::HWND HitAnew(host::POINT point);
    void ComposeInto(raster::PixelImage& target, const Window& window, int64_t originX, int64_t originY,
                     const host::RECT& clip) const;
    host::POINT LocalPoint(const Window& window) const;
    void ForgetWindow(Window& window);

    std::vector<std::unique_ptr<Window>> windows_;
    Window* root_;
    host::HWND nextHwnd_ = 0x10;
    raster::DrawingContexts contexts_;

    host::POINT pointer_{0, 0};
    int16_t heldButtons_ = 0;
    Window* capture_ = nullptr;
    host::DoubleClickRule doubleClick_;
    raster::SystemScheme scheme_ = raster::detail::ClassicScheme;

    int64_t nowMs_ = 0;
    host::PointerWorld world_;
    // The last hit test, for as long as no pointer or window event came since.
    struct Probe {
        uint64_t generation = 0;
        int32_t x = 0, y = 0;
        Window* hit = nullptr;
    } probe_;
    host::TimerQueue timers_;
    FaultInjector faults_;
};

}  // namespace velmora::headless
