#include "velmora1/embedded/EmbeddedHost.h"

#include <algorithm>
#include <array>
#include <climits>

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

// A rectangle that grows to cover others; empty while left > right.
struct Area {
    host::RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    bool Empty() const { return r.left >= r.right || r.top >= r.bottom; }
    void Add(const host::RECT& o) {
        if (o.left >= o.right || o.top >= o.bottom) return;
        r = {std::min(r.left, o.left), std::min(r.top, o.top), std::max(r.right, o.right), std::max(r.bottom, o.bottom)};
    }
};

struct EmbeddedHost::State {
    headless::Desktop desktop;
    HeadlessSite* site = nullptr;  // the place's, while it lives
    int64_t originMs = 0;          // the application's time at the desktop's 0
    std::vector<headless::Window*> covering;

    raster::PixelImage image;  // as composed last
    raster::PixelImage shown;  // as the application last took it
    // Where each surface lay at the last compose, in client pixels.
    std::array<host::RECT, host::DesignSurfaceCount> placed{};
    Area unshown;  // composed since the application last took the changes

    host::POINT Screen(int32_t x, int32_t y) const {
        return {HeadlessSite::ClientScreenX + x, HeadlessSite::ClientScreenY + y};
    }

    host::RECT PlaceOf(headless::HeadlessSurface& surface) const {
        const host::POINT at = desktop.ScreenOrigin(surface.GetWindow());
        const host::POINT client = desktop.ScreenOrigin(site->ClientWindow());
        const int32_t x = at.x - client.x, y = at.y - client.y;
        return {x, y, x + surface.GetWindow().width, y + surface.GetWindow().height};
    }

    // Composes what was drawn or moved since the last compose: each surface
    // whose pixels changed, or that moved (where it was and where it is).
    void Compose() {
        const headless::Window& client = site->ClientWindow();
        const bool resized = image.width != client.width || image.height != client.height;
        Area dirty;
        for (int i = 0; i < host::DesignSurfaceCount; ++i) {
            headless::HeadlessSurface& surface = site->Surface(static_cast<host::SurfaceIndex>(i));
            const host::RECT now = PlaceOf(surface);
            if (surface.TakePixelsChanged() || now != placed[i] || resized) {
                dirty.Add(placed[i]);
                dirty.Add(now);
                placed[i] = now;
            }
        }
        if (resized) {
            desktop.ComposeInto(image, client);
            dirty = {};
            dirty.Add({0, 0, client.width, client.height});
        } else if (!dirty.Empty()) {
            desktop.ComposeRect(image, client, dirty.r);
        }
        unshown.Add(dirty.r);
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
    state_->image = {};
    state_->shown = {};
    state_->unshown = {};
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
    s.Compose();
    return {s.image.width, s.image.height, s.image.pixels.data()};
}

Rect EmbeddedHost::TakeChanged() {
    if (!state_->site) return {};
    Image();
    const raster::PixelImage& now = state_->image;
    raster::PixelImage& shown = state_->shown;
    if (shown.width != now.width || shown.height != now.height) {
        shown = now;
        state_->unshown = {};
        return {0, 0, now.width, now.height};
    }
    // Within what was composed since, the pixels that differ from what the
    // application has: a repaint that drew the same pixels changes nothing.
    const host::RECT area = state_->unshown.r;
    state_->unshown = {};
    int32_t left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, now.height); ++y) {
        const size_t row = static_cast<size_t>(y) * now.width;
        const uint32_t* a = &now.pixels[row];
        uint32_t* b = &shown.pixels[row];
        const int32_t x0 = std::max(area.left, 0), x1 = std::min(area.right, now.width);
        int32_t first = x0;
        while (first < x1 && a[first] == b[first]) ++first;
        if (first == x1) continue;
        int32_t last = x1 - 1;
        while (a[last] == b[last]) --last;
        std::copy(a + first, a + last + 1, b + first);
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace velmora::embedded
