#include <velmora1/embedded/EmbeddedHost.h>

#include <algorithm>
#include <array>
#include <climits>

#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "hosts/headless/SitePlace.h"
#include "hostkit/SaturatingMs.h"

namespace velmora::embedded {

namespace {
using headless::HeadlessSite;

// Where the pointer goes when it leaves: the bare desktop, off every window.
constexpr host::POINT Elsewhere{0, 0};
constexpr int32_t InvalidProcedureCall = 5;
constexpr uint32_t Opaque = 0xFF000000u;
// How many pixels a band composes at a time, before it is compared with
// what is shown.
constexpr int32_t BandPixels = 256;
// How far from the client area a point or a window's edge is taken: a
// thousand times the largest client area, and far enough from the 32-bit
// limits that shifting it to the screen and the differences of two such
// points cannot overflow. An application may report any int32_t (a window
// dragged far off its screen); beyond this it is taken at the edge, which
// is as far as the bar can tell.
constexpr int32_t Reach = 1 << 24;

int32_t WithinReach(int32_t v) { return std::clamp(v, -Reach, Reach); }
int32_t SizeWithinReach(int32_t v) { return std::clamp(v, 0, 2 * Reach); }

// The band, shared by the hosts of a thread: its pixels matter only during
// a compose (which overwrites every one: the client window is always
// shown), so a bar keeps no more than its shown image.
raster::PixelImage& Band(int32_t width, int32_t rows) {
    thread_local raster::PixelImage band;
    if (band.width != width || band.height != rows) {
        band.width = width;
        band.height = rows;
        band.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
    }
    return band;
}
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
    // Its clock follows the application's real one, so a late tick fires
    // once (hostkit/TimerQueue.h).
    headless::Desktop desktop{host::OverdueTicks::Coalesce};
    HeadlessSite* site = nullptr;  // the place's, while it lives
    int64_t nowMs = 0;             // the application's time, as last reported
    std::vector<headless::Window*> covering;

    // The client area as the application sees it, opaque: the one copy of
    // the bar's pixels the host keeps besides the surfaces'.
    raster::PixelImage shown;
    // Where each surface lay at the last compose, in client pixels.
    std::array<host::RECT, host::DesignSurfaceCount> placed{};
    Area changed;  // since the application last took the changes

    host::POINT Screen(int32_t x, int32_t y) const {
        return {HeadlessSite::ClientScreenX + WithinReach(x), HeadlessSite::ClientScreenY + WithinReach(y)};
    }

    host::RECT PlaceOf(headless::HeadlessSurface& surface) const {
        const host::POINT at = desktop.ScreenOrigin(surface.GetWindow());
        const host::POINT client = desktop.ScreenOrigin(site->ClientWindow());
        const int32_t x = at.x - client.x, y = at.y - client.y;
        return {x, y, x + surface.GetWindow().width, y + surface.GetWindow().height};
    }

    // Composes what was drawn or moved since the last compose (each surface
    // whose pixels changed, or that moved: where it was and where it is) and
    // keeps of it what differs from what is shown: a repaint that drew the
    // same pixels changes nothing.
    void Compose() {
        const headless::Window& client = site->ClientWindow();
        const bool resized = shown.width != client.width || shown.height != client.height;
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
            shown = raster::PixelImage(client.width, client.height);
            dirty = {};
            dirty.Add({0, 0, client.width, client.height});
            changed = {};
            changed.Add(dirty.r);
        }
        const host::RECT r{std::max(dirty.r.left, 0), std::max(dirty.r.top, 0), std::min(dirty.r.right, shown.width),
                           std::min(dirty.r.bottom, shown.height)};
        if (r.left >= r.right || r.top >= r.bottom) return;
        const int32_t width = r.right - r.left;
        const int32_t rows = std::max<int32_t>(1, BandPixels / width);
        raster::PixelImage& band = Band(width, rows);
        for (int32_t top = r.top; top < r.bottom; top += rows) {
            desktop.ComposeRect(band, client, {r.left, top, r.right, std::min(top + rows, r.bottom)});
            for (int32_t y = top; y < std::min(top + rows, r.bottom); ++y) Keep(band, y - top, r.left, y);
        }
    }

    // One row of the band into the shown image, noting what differs.
    void Keep(const raster::PixelImage& from, int32_t fromRow, int32_t left, int32_t y) {
        const uint32_t* a = &from.pixels[static_cast<size_t>(fromRow) * from.width];
        uint32_t* b = &shown.pixels[static_cast<size_t>(y) * shown.width + left];
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < from.width; ++x) {
            const uint32_t p = a[x] | Opaque;
            if (p == b[x]) continue;
            b[x] = p;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) changed.Add({left + first, y, left + last + 1, y + 1});
    }
};

namespace {

// The headless site, which holds the surfaces and timers, known to the host
// for as long as it lives.
class EmbeddedPlace final : public headless::SitePlace {
public:
    EmbeddedPlace(headless::Desktop& desktop, HeadlessSite*& registered, const host::ControlDesign& design,
                  int32_t widthPx, int32_t heightPx)
        : SitePlace(desktop, design, std::max(widthPx, 1), std::max(heightPx, 1)), registered_(registered) {
        // The design's own size stands for 0; an empty client area is set after.
        if (widthPx == 0 || heightPx == 0) site_.ResizeClient(widthPx, heightPx);
        registered_ = &site_;
    }
    ~EmbeddedPlace() override { registered_ = nullptr; }

private:
    HeadlessSite*& registered_;
};

}  // namespace

EmbeddedHost::EmbeddedHost(int64_t nowMs) : state_(std::make_unique<State>()) {
    state_->desktop.SetSkipQuietTicks(true);
    state_->nowMs = nowMs;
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
    state_->shown = {};
    state_->placed = {};
    state_->changed = {};
    return place;
}

void EmbeddedHost::PointerMoved(int32_t x, int32_t y) {
    const host::POINT p = state_->Screen(x, y);
    state_->desktop.MovePointer(p.x, p.y);
}

void EmbeddedHost::ButtonPressed(Button button) { state_->desktop.PressButton(static_cast<int16_t>(button)); }
void EmbeddedHost::ButtonReleased(Button button) { state_->desktop.ReleaseButton(static_cast<int16_t>(button)); }

void EmbeddedHost::CaptureLost() { state_->desktop.LoseCapture(); }

void EmbeddedHost::PointerLeft() {
    if (state_->desktop.HeldButtons() != 0) return;
    state_->desktop.MovePointer(Elsewhere.x, Elsewhere.y);
}

void EmbeddedHost::Covered(Rect rect) {
    const host::POINT p = state_->Screen(rect.x, rect.y);
    // Its far edge from its near one and its size, each taken within reach.
    const int64_t right = int64_t{rect.x} + rect.width, bottom = int64_t{rect.y} + rect.height;
    const host::POINT end = state_->Screen(int32_t(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)),
                                           int32_t(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX)));
    state_->covering.push_back(&state_->desktop.OpenCoveringWindow(p.x, p.y, SizeWithinReach(end.x - p.x),
                                                                   SizeWithinReach(end.y - p.y)));
}

void EmbeddedHost::Uncovered() {
    for (headless::Window* w : state_->covering) state_->desktop.DestroyWindow(*w);
    state_->covering.clear();
}

std::optional<int64_t> EmbeddedHost::NextDeadline() const {
    const std::optional<int64_t> due = state_->desktop.NextDueMs();
    if (!due) return std::nullopt;
    // Both lie in [0, INT64_MAX]: the difference cannot overflow.
    return host::AddSaturating(state_->nowMs, *due - state_->desktop.NowMs());
}

// The desktop's clock runs on by as much as the application's went on; it
// starts at 0 and never runs back, so an application clock that went back
// (or jumped past what it can hold) moves only the host's time. A tick
// still to come keeps what it had left to wait.
void EmbeddedHost::FireDue(int64_t nowMs) {
    State& s = *state_;
    const int64_t passedMs = nowMs > s.nowMs ? host::SubtractSaturating(nowMs, s.nowMs) : 0;
    s.nowMs = nowMs;
    s.desktop.Advance(passedMs);
}

int64_t EmbeddedHost::NowMs() const { return state_->nowMs; }

ImageView EmbeddedHost::Image() {
    State& s = *state_;
    if (!s.site) return {};
    s.Compose();
    return {s.shown.width, s.shown.height, s.shown.pixels.data()};
}

Rect EmbeddedHost::TakeChanged() {
    if (!state_->site) return {};
    state_->Compose();
    const host::RECT r = state_->changed.r;
    state_->changed = {};
    if (r.left >= r.right || r.top >= r.bottom) return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace velmora::embedded
