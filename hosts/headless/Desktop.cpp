#include "hosts/headless/Desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <velmora1/host/HostError.h>
#include "hosts/headless/HeadlessSite.h"
#include "hosts/headless/HeadlessSurface.h"
#include "hostkit/SaturatingMs.h"
#include "raster/Raster.h"
#include "raster/SystemColors.h"

namespace velmora::headless {

namespace {
constexpr uint32_t DesktopRgb = raster::Rgb(58, 110, 165);
constexpr uint32_t CoveringRgb = raster::Rgb(255, 255, 225);

// Every window of the desktop's tree is one the desktop made.
Window& AsWindow(host::TreeWindow& window) { return static_cast<Window&>(window); }
const Window& AsWindow(const host::TreeWindow& window) { return static_cast<const Window&>(window); }
}  // namespace

Desktop::Desktop(host::OverdueTicks overdue) : timers_(overdue, world_, [this] { return nowMs_; }) {
    auto root = std::make_unique<Window>();
    root->hwnd = nextHwnd_++;
    root->width = ScreenWidth;
    root->height = ScreenHeight;
    root->fillRgb = DesktopRgb;
    root_ = root.get();
    windows_.push_back(std::move(root));
}

Desktop::~Desktop() = default;

std::unique_ptr<host::ControlPlace> Desktop::CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                         int32_t clientHeightPx) {
    return std::make_unique<HeadlessSite>(*this, design, clientWidthPx, clientHeightPx);
}

Window& Desktop::CreateWindow(Window& parent, int32_t x, int32_t y, int32_t width, int32_t height,
                              uint32_t fillRgb) {
    auto window = std::make_unique<Window>();
    window->hwnd = nextHwnd_++;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->fillRgb = fillRgb;
    host::StackOnTop(*window, parent);
    windows_.push_back(std::move(window));
    WindowsChanged();
    return *windows_.back();
}

void Desktop::ForgetWindow(Window& window) {
    for (host::TreeWindow* child : window.children) ForgetWindow(AsWindow(*child));
    if (capture_ == &window) capture_ = nullptr;
    doubleClick_.Forget(reinterpret_cast<uintptr_t>(&window));
}

void Desktop::DestroyWindow(Window& window) {
    if (&window == root_) return;
    ForgetWindow(window);
    // Children first, so that none points at a destroyed parent.
    for (host::TreeWindow* child : std::vector<host::TreeWindow*>(window.children)) DestroyWindow(AsWindow(*child));
    host::Detach(window);
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const std::unique_ptr<Window>& w) { return w.get() == &window; }),
                   windows_.end());
    WindowsChanged();
}

void Desktop::SetParent(Window& window, Window& parent) {
    host::StackOnTop(window, parent);
    WindowsChanged();
}

void Desktop::BringToTop(Window& window) {
    if (window.parent) SetParent(window, AsWindow(*window.parent));
}

namespace {
int32_t Clamp32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

Desktop::Point64 Desktop::Origin(const Window& window) const {
    Point64 p{0, 0};
    for (const host::TreeWindow* w = &window; w; w = w->parent) {
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

host::POINT Desktop::ScreenOrigin(const Window& window) const {
    const Point64 p = Origin(window);
    return {Clamp32(p.x), Clamp32(p.y)};
}

bool Desktop::IsShowing(const Window& window) const {
    for (const host::TreeWindow* w = &window; w; w = w->parent)
        if (!w->visible) return false;
    return true;
}

Window& Desktop::OpenCoveringWindow(int32_t screenX, int32_t screenY, int32_t width, int32_t height) {
    return CreateWindow(*root_, screenX, screenY, width, height, CoveringRgb);
}

// ---- window-system calls ---------------------------------------------------

// The window-system calls run on every repaint and probe; the look-up of a
// fault by name is only needed while one is armed. Each usual path ends in
// at most a jump, so that it needs no frame of its own.
int32_t Desktop::DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) {
    if (faults_.Armed()) [[unlikely]]
        return DrawEdgeArmed(hdc, rect, edge, flags);
    return contexts_.DrawEdge(hdc, rect, edge, flags);
}

int32_t Desktop::DrawEdgeArmed(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) {
    if (faults_.ShouldFail("DrawEdge")) return 0;
    return contexts_.DrawEdge(hdc, rect, edge, flags);
}

int32_t Desktop::GetCursorPos(host::POINT& point) {
    if (faults_.Armed()) [[unlikely]]
        return GetCursorPosArmed(point);
    point = pointer_;
    return 1;
}

int32_t Desktop::GetCursorPosArmed(host::POINT& point) {
    if (faults_.ShouldFail("GetCursorPos")) return 0;
    point = pointer_;
    return 1;
}

// A repaint probes the point under the pointer several times over with
// nothing moved in between: the kept answer is tested here without a call.
host::HWND Desktop::WindowFromPoint(host::POINT point) {
    if (faults_.Armed()) [[unlikely]]
        return WindowFromPointArmed(point);
    if (probe_.generation == world_.Generation() && probe_.x == point.x && probe_.y == point.y) [[likely]]
        return probe_.hit ? probe_.hit->hwnd : 0;
    return HitAnew(point);
}

host::HWND Desktop::WindowFromPointArmed(host::POINT point) {
    // Like the system call, a failure answers "no window" rather than throwing.
    if (faults_.ShouldFail("WindowFromPoint")) return 0;
    return HitAnew(point);
}

host::HWND Desktop::HitAnew(host::POINT point) {
    const Window* w = DeepestAt(point.x, point.y);
    return w ? w->hwnd : 0;
}

// The answer is kept until the next pointer or window event.
Window* Desktop::DeepestAt(int32_t screenX, int32_t screenY) {
    if (probe_.generation == world_.Generation() && probe_.x == screenX && probe_.y == screenY) return probe_.hit;
    host::TreeWindow* hit = host::DeepestAt(*root_, screenX, screenY);
    probe_ = {world_.Generation(), screenX, screenY, hit ? &AsWindow(*hit) : nullptr};
    return probe_.hit;
}

host::HDC Desktop::RegisterDrawingContext(HeadlessSurface& surface) { return contexts_.Register(surface); }

void Desktop::UnregisterDrawingContext(host::HDC hdc) { contexts_.Unregister(hdc); }

// ---- mouse ----------------------------------------------------------------

// The pointer in the window's drawing area: a surface's mouse coordinates
// start inside its border.
host::POINT Desktop::LocalPoint(const Window& window) const {
    const Point64 origin = Origin(window);
    const int64_t border = window.surface ? window.surface->BorderPx() : 0;
    return {Clamp32(pointer_.x - origin.x - border), Clamp32(pointer_.y - origin.y - border)};
}

void Desktop::MovePointer(int32_t screenX, int32_t screenY) {
    pointer_ = {screenX, screenY};
    WindowsChanged();
    Window* target = capture_ ? capture_ : DeepestAt(screenX, screenY);
    if (!target || !target->site) return;
    const host::POINT local = LocalPoint(*target);
    target->site->DeliverMouseMove(target->surfaceIndex, heldButtons_, 0, float(local.x), float(local.y));
}

void Desktop::PressButton(int16_t button) {
    if (heldButtons_ & button) return;
    WindowsChanged();
    Window* target = capture_ ? capture_ : DeepestAt(pointer_.x, pointer_.y);
    heldButtons_ = int16_t(heldButtons_ | button);
    if (!target || !target->site) {
        doubleClick_.Reset();
        return;
    }
    capture_ = target;
    if (doubleClick_.Press(button, nowMs_, pointer_.x, pointer_.y, reinterpret_cast<uintptr_t>(target))) {
        target->site->DeliverDblClick(target->surfaceIndex);
        return;
    }
    const host::POINT local = LocalPoint(*target);
    target->site->DeliverMouseDown(target->surfaceIndex, button, 0, float(local.x), float(local.y));
}

void Desktop::ReleaseButton(int16_t button) {
    if (!(heldButtons_ & button)) return;
    WindowsChanged();
    heldButtons_ = int16_t(heldButtons_ & ~button);
    Window* target = capture_ ? capture_ : DeepestAt(pointer_.x, pointer_.y);
    if (heldButtons_ == 0) capture_ = nullptr;
    if (!target || !target->site) return;
    const host::POINT local = LocalPoint(*target);
    target->site->DeliverMouseUp(target->surfaceIndex, button, 0, float(local.x), float(local.y));
}

void Desktop::SetScheme(const raster::SystemScheme& scheme) {
    // The surfaces draw in this very scheme: what they show keeps its
    // colours until they draw again.
    contexts_.SchemeChanging();
    scheme_ = scheme;
    contexts_.UseScheme(scheme_);
}

void Desktop::LoseCapture() {
    if (heldButtons_ == 0) return;
    WindowsChanged();
    heldButtons_ = 0;
    Window* target = capture_;
    capture_ = nullptr;
    doubleClick_.Reset();
    if (!target || !target->site) return;
    const host::POINT local = LocalPoint(*target);
    target->site->DeliverMouseUp(target->surfaceIndex, host::MouseButton::None, 0, float(local.x), float(local.y));
}

// A turn goes where a press would go without a capture, to the window under
// the pointer; while a button is held it could end a hold or a drag, so it
// is left alone, as the X11 host leaves it.
void Desktop::TurnWheel(int notches, int linesPerNotch) {
    if (heldButtons_ || notches == 0) return;
    Window* target = DeepestAt(pointer_.x, pointer_.y);
    if (!target || !target->site) return;
    WindowsChanged();
    target->site->DeliverWheel(notches, linesPerNotch);
}

// ---- clock ----------------------------------------------------------------

void Desktop::SetSkipQuietTicks(bool skip) {
    timers_.SetSkipQuietTicks(skip);
    // The tree is here: the window under the pointer costs one hit test.
    world_.KnowWindowUnderPointer([this] {
        const Window* w = DeepestAt(pointer_.x, pointer_.y);
        return w ? w->hwnd : host::HWND{0};
    });
}

std::optional<int64_t> Desktop::NextDueMs() const { return timers_.NextDueMs(); }

void Desktop::Advance(int64_t ms) {
    const int64_t target = host::AddSaturating(nowMs_, std::max<int64_t>(ms, 0));
    timers_.FireDue(target, [this](int64_t tickMs) { nowMs_ = std::max(nowMs_, tickMs); });
    // A handler that waited inside a tick (a nested Advance) may already have
    // taken the clock past the target; time never runs back.
    nowMs_ = std::max(nowMs_, target);
}

// ---- composition ----------------------------------------------------------

raster::PixelImage Desktop::Compose(const Window& window) const {
    raster::PixelImage image;
    ComposeInto(image, window);
    return image;
}

void Desktop::ComposeRect(raster::PixelImage& target, const Window& window, const host::RECT& rect) const {
    const host::RECT inside{0, 0, std::min(target.width, rect.right - rect.left),
                            std::min(target.height, rect.bottom - rect.top)};
    ComposeInto(target, window, -rect.left, -rect.top, inside);
}

void Desktop::ComposeInto(raster::PixelImage& target, const Window& window) const {
    target.width = window.width;
    target.height = window.height;
    const size_t size = static_cast<size_t>(window.width) * static_cast<size_t>(window.height);
    // A hidden window shows its fill; a shown one paints every pixel itself.
    if (window.visible) target.pixels.resize(size);
    else target.pixels.assign(size, window.fillRgb);
    const host::RECT clip{0, 0, window.width, window.height};
    ComposeInto(target, window, 0, 0, clip);
}

void Desktop::ComposeInto(raster::PixelImage& target, const Window& window, int64_t originX, int64_t originY,
                          const host::RECT& clip) const {
    if (!window.visible) return;
    const host::RECT own{int32_t(std::clamp<int64_t>(originX, clip.left, clip.right)),
                         int32_t(std::clamp<int64_t>(originY, clip.top, clip.bottom)),
                         int32_t(std::clamp<int64_t>(originX + window.width, clip.left, clip.right)),
                         int32_t(std::clamp<int64_t>(originY + window.height, clip.top, clip.bottom))};
    if (own.left >= own.right || own.top >= own.bottom) return;
    // The window meets the clip, so its origin lies within a window's
    // length of it and fits 32 bits.
    if (window.surface) {
        window.surface->CopyInto(target, int32_t(originX), int32_t(originY), own);
    } else {
        raster::FillRect(target, own.left, own.top, own.right, own.bottom, window.fillRgb);
    }
    for (const host::TreeWindow* child : window.children)
        ComposeInto(target, AsWindow(*child), originX + child->x, originY + child->y, own);
}

}  // namespace velmora::headless
