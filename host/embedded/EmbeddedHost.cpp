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
constexpr int32_t InvalidProcedureCall = 5;
}  // namespace

struct EmbeddedHost::State {
    headless::Desktop desktop;
    HeadlessSite* site = nullptr;  // the place's, while it lives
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
        if (!site) return false;
        bool stale = !everComposed || composedWorld != desktop.World().Generation();
        for (int i = 0; i < host::DesignSurfaceCount; ++i)
            stale |= site->Surface(static_cast<host::SurfaceIndex>(i)).TakePixelsChanged();
        return stale;
    }
};

namespace {

// The headless site, which holds the surfaces and timers, known to the host
// for as long as it lives.
class EmbeddedPlace final : public host::ControlPlace {
public:
    EmbeddedPlace(headless::Desktop& desktop, HeadlessSite*& registered, const host::ControlDesign& design,
                  int32_t widthPx, int32_t heightPx)
        : registered_(registered), site_(desktop, design, std::max(widthPx, 1), std::max(heightPx, 1)) {
        // The design's own size stands for 0; an empty client area is set after.
        if (widthPx == 0 || heightPx == 0) site_.ResizeClient(widthPx, heightPx);
        registered_ = &site_;
    }
    ~EmbeddedPlace() override { registered_ = nullptr; }

    host::ControlSite Site() override { return site_.Site(); }
    void Attach(host::HostedControl* control) override { site_.Attach(control); }
    void SetObserver(host::PlaceObserver* observer) override { site_.SetObserver(observer); }
    int32_t ClientWidthPx() const override { return site_.ClientWidthPx(); }
    int32_t ClientHeightPx() const override { return site_.ClientHeightPx(); }
    void ResizeClient(int32_t widthPx, int32_t heightPx) override { site_.ResizeClient(widthPx, heightPx); }

private:
    HeadlessSite*& registered_;
    HeadlessSite site_;
};

}  // namespace

EmbeddedHost::EmbeddedHost(int64_t nowMs) : state_(std::make_unique<State>()) {
    state_->desktop.SetSkipQuietTicks(true);
    state_->originMs = nowMs;
    state_->desktop.MovePointer(Elsewhere.x, Elsewhere.y);
}

EmbeddedHost::~EmbeddedHost() = default;

std::unique_ptr<host::ControlPlace> EmbeddedHost::CreatePlace(const host::ControlDesign& design, int32_t widthPx,
                                                              int32_t heightPx) {
    if (state_->site)
        throw host::HostError(InvalidProcedureCall, "An embedded host holds one bar; this one has it");
    if (widthPx < 0 || heightPx < 0)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: control size");
    auto place = std::make_unique<EmbeddedPlace>(state_->desktop, state_->site, design, widthPx, heightPx);
    state_->everComposed = false;
    state_->shown = {};
    return place;
}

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
    if (!s.site) return {};
    if (s.Stale()) {
        s.desktop.ComposeInto(s.image, s.site->ClientWindow());
        s.composedWorld = s.desktop.World().Generation();
        s.everComposed = true;
    }
    return {s.image.width, s.image.height, s.image.pixels.data()};
}

Rect EmbeddedHost::TakeChanged() {
    if (!state_->site) return {};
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
