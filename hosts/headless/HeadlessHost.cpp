/*
 * Drives one virtual desktop on which controls are placed, and forwards pointer, button, wheel and
 * clock calls to it. Calls that name a place look up its site in a list that a place joins when
 * built and leaves when destroyed. Buttons, wheel and clock belong to the desktop as a whole and
 * take no place, so MovePointer comes first to choose the control that the input is meant for.
 */
#include <velmora1/headless/HeadlessHost.h>

#include <algorithm>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "hosts/headless/SitePlace.h"
#include "raster/ImageCodec.h"

namespace velmora::headless {

namespace {
constexpr int32_t InvalidProcedureCall = 5;
}  // namespace

// The live places of the host, each a headless site it owns; a place takes
// itself off the list when it goes, so that a stale reference is refused.
struct HeadlessHost::State {
    // Places refer to both members of this state, so a place has to be destroyed before its host.
    Desktop desktop;
    std::vector<std::pair<const host::ControlPlace*, HeadlessSite*>> places;

    // Compares addresses only and reads nothing from the place before it is found; an unknown one
    // throws HostError 5.
    HeadlessSite& SiteOf(const host::ControlPlace& place) const {
        for (const auto& [known, site] : places)
            if (known == &place) return *site;
        throw host::HostError(InvalidProcedureCall, "Invalid procedure call: not a place of this host");
    }
};

namespace {

class HeadlessPlace final : public SitePlace {
public:
    using Places = std::vector<std::pair<const host::ControlPlace*, HeadlessSite*>>;

    HeadlessPlace(Desktop& desktop, Places& places, const host::ControlDesign& design, int32_t widthPx,
                  int32_t heightPx)
        : SitePlace(desktop, design, widthPx, heightPx), places_(places) {
        places_.emplace_back(this, &site_);
    }
    // Runs while the base's site is still alive, so the pair looked up equals the one the
    // constructor added.
    ~HeadlessPlace() override { places_.erase(std::find(places_.begin(), places_.end(), Places::value_type(this, &site_))); }

private:
    Places& places_;
};

}  // namespace

HeadlessHost::HeadlessHost() : state_(std::make_unique<State>()) {}

HeadlessHost::~HeadlessHost() = default;

std::unique_ptr<host::ControlPlace> HeadlessHost::CreatePlace(const host::ControlDesign& design, int32_t widthPx,
                                                              int32_t heightPx) {
    return std::make_unique<HeadlessPlace>(state_->desktop, state_->places, design, widthPx, heightPx);
}

void HeadlessHost::MovePointer(const host::ControlPlace& place, int32_t x, int32_t y) {
    HeadlessSite& site = state_->SiteOf(place);
    Window& client = site.ClientWindow();
    // Sites open their forms at the same screen position, so without this the form of another
    // place could lie on top and take the pointer.
    if (Window* form = client.Parent()) state_->desktop.BringToTop(*form);
    const host::POINT origin = state_->desktop.ScreenOrigin(client);
    // With the client area at its initial 100,100, a place position of 5,7 becomes screen position
    // 105,107.
    state_->desktop.MovePointer(origin.x + x, origin.y + y);
}

void HeadlessHost::PressButton(int16_t button) { state_->desktop.PressButton(button); }

void HeadlessHost::ReleaseButton(int16_t button) { state_->desktop.ReleaseButton(button); }

void HeadlessHost::Click(int16_t button) {
    PressButton(button);
    ReleaseButton(button);
}

void HeadlessHost::TurnWheel(int notches, int linesPerNotch) {
    state_->desktop.TurnWheel(notches, linesPerNotch);
}

int64_t HeadlessHost::NowMs() const { return state_->desktop.NowMs(); }

void HeadlessHost::Advance(int64_t ms) { state_->desktop.Advance(ms); }

std::optional<int64_t> HeadlessHost::NextDueMs() const { return state_->desktop.NextDueMs(); }

// A surface may be nested in another, and its window's x and y then count from that parent.
// Subtracting the two screen origins gives a position in the client area at any depth.
Area HeadlessHost::SurfaceArea(const host::ControlPlace& place, host::SurfaceIndex surface) const {
    HeadlessSite& site = state_->SiteOf(place);
    const Window& window = site.Surface(surface).GetWindow();
    const host::POINT at = state_->desktop.ScreenOrigin(window);
    const host::POINT client = state_->desktop.ScreenOrigin(site.ClientWindow());
    return {at.x - client.x, at.y - client.y, window.width, window.height};
}

Pixels HeadlessHost::Screenshot(const host::ControlPlace& place) const {
    raster::PixelImage image = state_->SiteOf(place).Screenshot();
    return {image.width, image.height, std::move(image.pixels)};
}

std::vector<uint8_t> HeadlessHost::ScreenshotPng(const host::ControlPlace& place) const {
    return state_->SiteOf(place).ScreenshotPng();
}

}  // namespace velmora::headless
