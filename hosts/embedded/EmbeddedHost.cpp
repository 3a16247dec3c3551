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
// How far from the client area a point or a window's edge is taken: a
// thousand times the largest client area, and far enough from the 32-bit
// limits that shifting it to the screen and the differences of two such
// points cannot overflow. An application may report any int32_t (a window
// dragged far off its screen); beyond this it is taken at the edge, which
// is as far as the bar can tell.
constexpr int32_t Reach = 1 << 24;

int32_t WithinReach(int32_t v) { return std::clamp(v, -Reach, Reach); }
int32_t SizeWithinReach(int32_t v) { return std::clamp(v, 0, 2 * Reach); }

// The image an application is given, shared by the hosts of a thread: it
// is composed when asked for and read before the next call into a host,
// so a bar keeps no pixels of its own beyond what its surfaces need.
raster::PixelImage& Composed() {
    thread_local raster::PixelImage image;
    return image;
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

    // The client area's size and where each surface lay, in client
    // pixels, when the changes were last noted.
    int32_t shownWidth = -1, shownHeight = -1;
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

    // Notes what was drawn or moved since the last time: each surface whose
    // pixels changed, or that moved, where it was and where it is. A repaint
    // that drew what a surface showed changes nothing.
    void NoteChanges() {
        const headless::Window& client = site->ClientWindow();
        if (shownWidth != client.width || shownHeight != client.height) {
            shownWidth = client.width;
            shownHeight = client.height;
            changed = {};
            changed.Add({0, 0, client.width, client.height});
            for (int i = 0; i < host::DesignSurfaceCount; ++i) {
                headless::HeadlessSurface& surface = site->Surface(static_cast<host::SurfaceIndex>(i));
                surface.TakePixelsChanged();
                placed[i] = PlaceOf(surface);
            }
            return;
        }
        Area dirty;
        for (int i = 0; i < host::DesignSurfaceCount; ++i) {
            headless::HeadlessSurface& surface = site->Surface(static_cast<host::SurfaceIndex>(i));
            const host::RECT now = PlaceOf(surface);
            if (surface.TakePixelsChanged() || now != placed[i]) {
                dirty.Add(placed[i]);
                dirty.Add(now);
                placed[i] = now;
            }
        }
        changed.Add({std::max(dirty.r.left, 0), std::max(dirty.r.top, 0), std::min(dirty.r.right, client.width),
                     std::min(dirty.r.bottom, client.height)});
    }

    ImageView Compose() {
        NoteChanges();
        raster::PixelImage& image = Composed();
        desktop.ComposeInto(image, site->ClientWindow());
        uint32_t* p = image.pixels.data();
        const size_t n = image.pixels.size();
#pragma GCC unroll 8
        for (size_t i = 0; i < n; ++i) p[i] |= Opaque;
        return {image.width, image.height, image.pixels.data()};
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
        site_.KeepChangedLog(false);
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
    state_->shownWidth = state_->shownHeight = -1;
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

// The names an application uses are the raster's indices.
static_assert(EmbeddedHost::SystemColor::ButtonFace == raster::SystemColorIndex::ButtonFace &&
              EmbeddedHost::SystemColor::ButtonShadow == raster::SystemColorIndex::ButtonShadow &&
              EmbeddedHost::SystemColor::ButtonText == raster::SystemColorIndex::ButtonText &&
              EmbeddedHost::SystemColor::Highlight3D == raster::SystemColorIndex::Highlight3D &&
              EmbeddedHost::SystemColor::DarkShadow3D == raster::SystemColorIndex::DarkShadow3D &&
              EmbeddedHost::SystemColor::Light3D == raster::SystemColorIndex::Light3D);

EmbeddedHost::SystemColors EmbeddedHost::ClassicSystemColors() { return raster::detail::ClassicScheme; }

void EmbeddedHost::SetSystemColors(const SystemColors& colors) {
    if (colors == state_->desktop.Scheme()) return;
    state_->desktop.SetScheme(colors);
    // The control repaints on an ambient change, as on a theme's.
    if (state_->site && state_->site->Control()) state_->site->Control()->AmbientChanged("SystemColors");
}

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
    if (!state_->site) return {};
    return state_->Compose();
}

Rect EmbeddedHost::TakeChanged() {
    if (!state_->site) return {};
    state_->NoteChanges();
    const host::RECT r = state_->changed.r;
    state_->changed = {};
    if (r.left >= r.right || r.top >= r.bottom) return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace velmora::embedded
