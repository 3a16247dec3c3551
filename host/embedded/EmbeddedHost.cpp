#include "velmora1/embedded/EmbeddedHost.h"

#include <algorithm>

#include "host/HostError.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"

namespace velmora::embedded {

namespace {
using headless::HeadlessSite;

// Where the pointer goes when it leaves: the bare desktop, off every window.
constexpr host::POINT Elsewhere{0, 0};
}  // namespace

struct EmbeddedHost::State {
    headless::Desktop desktop;
    std::unique_ptr<HeadlessSite> site;
    int64_t originMs = 0;  // the application's time at the desktop's 0
    std::vector<headless::Window*> covering;

    raster::PixelImage image;    // as composed last
    raster::PixelImage shown;    // as the application last took it
    uint64_t composedWorld = 0;  // the pointer world's generation at that compose
    bool everComposed = false;

    host::POINT Screen(int32_t x, int32_t y) const {
        return {HeadlessSite::ClientScreenX + x, HeadlessSite::ClientScreenY + y};
    }

    // Anything drawn or moved since the last compose.
    bool Stale() {
        bool stale = !everComposed || composedWorld != desktop.World().Generation();
        for (int i = 0; i < host::DesignSurfaceCount; ++i)
            stale |= site->Surface(static_cast<host::SurfaceIndex>(i)).TakePixelsChanged();
        return stale;
    }
};

EmbeddedHost::EmbeddedHost(const host::ControlDesign& design, int32_t widthPx, int32_t heightPx, int64_t nowMs)
    : state_(std::make_unique<State>()) {
    if (widthPx < 0 || heightPx < 0)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: control size");
    state_->desktop.SetSkipQuietTicks(true);
    state_->originMs = nowMs;
    // The design's own size is taken for 0; an empty bar is sized after.
    state_->site = std::make_unique<HeadlessSite>(state_->desktop, design, std::max(widthPx, 1), std::max(heightPx, 1));
    if (widthPx == 0 || heightPx == 0) state_->site->ResizeClient(widthPx, heightPx);
    state_->site->onEvent = [this](host::ControlEvent event) {
        if (onEvent) onEvent(event);
    };
    state_->site->onPropertyChanged = [this](const std::string& name) {
        if (onPropertyChanged) onPropertyChanged(name);
    };
    state_->desktop.MovePointer(Elsewhere.x, Elsewhere.y);
}

EmbeddedHost::~EmbeddedHost() {
    state_->site->Attach(nullptr);
    state_->site.reset();
}

host::ControlSite EmbeddedHost::Site() { return state_->site->Site(); }
void EmbeddedHost::Attach(host::HostedControl* control) { state_->site->Attach(control); }
int32_t EmbeddedHost::ClientWidthPx() const { return state_->site->ClientWindow().width; }
int32_t EmbeddedHost::ClientHeightPx() const { return state_->site->ClientWindow().height; }
void EmbeddedHost::ResizeClient(int32_t widthPx, int32_t heightPx) { state_->site->ResizeClient(widthPx, heightPx); }

void EmbeddedHost::PointerMoved(int32_t x, int32_t y) {
    const host::POINT p = state_->Screen(x, y);
    state_->desktop.MovePointer(p.x, p.y);
}

void EmbeddedHost::ButtonPressed(Button button) { state_->desktop.PressButton(static_cast<int16_t>(button)); }
void EmbeddedHost::ButtonReleased(Button button) { state_->desktop.ReleaseButton(static_cast<int16_t>(button)); }

void EmbeddedHost::PointerLeft() {
    if (state_->desktop.HeldButtons() != 0) return;
    state_->desktop.MovePointer(Elsewhere.x, Elsewhere.y);
}

void EmbeddedHost::Covered(Rect rect) {
    const host::POINT p = state_->Screen(rect.x, rect.y);
    state_->covering.push_back(&state_->desktop.OpenCoveringWindow(p.x, p.y, rect.width, rect.height));
}

void EmbeddedHost::Uncovered() {
    for (headless::Window* w : state_->covering) state_->desktop.DestroyWindow(*w);
    state_->covering.clear();
}

std::optional<int64_t> EmbeddedHost::NextDeadline() const {
    const std::optional<int64_t> due = state_->desktop.NextDueMs();
    if (!due) return std::nullopt;
    return *due + state_->originMs;
}

void EmbeddedHost::FireDue(int64_t nowMs) { state_->desktop.Advance(nowMs - NowMs()); }

int64_t EmbeddedHost::NowMs() const { return state_->desktop.NowMs() + state_->originMs; }

ImageView EmbeddedHost::Image() {
    State& s = *state_;
    if (s.Stale()) {
        s.desktop.ComposeInto(s.image, s.site->ClientWindow());
        s.composedWorld = s.desktop.World().Generation();
        s.everComposed = true;
    }
    return {s.image.width, s.image.height, s.image.pixels.data()};
}

Rect EmbeddedHost::TakeChanged() {
    Image();
    raster::PixelImage& now = state_->image;
    raster::PixelImage& shown = state_->shown;
    Rect changed;
    if (shown.width != now.width || shown.height != now.height) {
        changed = {0, 0, now.width, now.height};
    } else {
        int32_t left = now.width, right = -1, top = now.height, bottom = -1;
        for (int32_t y = 0; y < now.height; ++y) {
            const uint32_t* a = &now.pixels[static_cast<size_t>(y) * now.width];
            const uint32_t* b = &shown.pixels[static_cast<size_t>(y) * now.width];
            int32_t x0 = 0;
            while (x0 < now.width && a[x0] == b[x0]) ++x0;
            if (x0 == now.width) continue;
            int32_t x1 = now.width - 1;
            while (a[x1] == b[x1]) --x1;
            left = std::min(left, x0);
            right = std::max(right, x1);
            top = std::min(top, y);
            bottom = y;
        }
        if (right >= 0) changed = {left, top, right - left + 1, bottom - top + 1};
    }
    if (!changed.Empty() || shown.width != now.width || shown.height != now.height) shown = now;
    return changed;
}

}  // namespace velmora::embedded
