/*
 * Builds a control on a headless desktop and turns test steps such as move, press and wait into
 * calls on that desktop. With placeNew the control comes from a velmora::Bar, which gets its place
 * from a ControlHost; without it, the constructor joins a site and a control by hand. Either way
 * site_ and bar_ end up pointing at the pair in use. When windowsFor is given, the control's site
 * carries that WindowSystem instead of the desktop's own.
 */
#include "support/TestBar.h"

#include <filesystem>

#include <velmora1/hostkit/ControlPlace.h>
#include "hosts/headless/SitePlace.h"
#include "raster/ImageCodec.h"

namespace velmora::testing {

namespace {

// The site a place hands the control, with other window-system calls.
host::ControlSite WithWindows(const host::ControlSite& s, host::WindowSystem& windows) {
    // The fields go by position, so they must keep the order of host::ControlSite; only the second
    // one is replaced.
    return host::ControlSite{s.container, windows, s.Picture1, s.Picture2, s.Picture3, s.Picture4, s.tmUp,
                             s.tmDn, s.tmUp2, s.tmDn2, s.Tracking1, s.Tracking2, s.Tracking3};
}

// A place on the headless host whose site hands the control other
// window-system calls than the desktop's own.
class RoutingPlace final : public headless::SitePlace {
public:
    RoutingPlace(headless::Desktop& desktop, host::WindowSystem& windows, const host::ControlDesign& design,
                 int32_t widthPx, int32_t heightPx)
        : SitePlace(desktop, design, widthPx, heightPx), windows_(windows) {}

    host::ControlSite Site() override { return WithWindows(site_.Site(), windows_); }

private:
    host::WindowSystem& windows_;
};

class RoutingHost final : public host::ControlHost {
public:
    RoutingHost(headless::Desktop& desktop, host::WindowSystem& windows) : desktop_(desktop), windows_(windows) {}
    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t widthPx,
                                                    int32_t heightPx) override {
        return std::make_unique<RoutingPlace>(desktop_, windows_, design, widthPx, heightPx);
    }

private:
    headless::Desktop& desktop_;
    host::WindowSystem& windows_;
};

}  // namespace

TestBar::TestBar(Placement placement, const WindowsFor& windowsFor) {
    MoveOutside();
    // Made before the place or control, because both routes hand out a reference to it.
    if (windowsFor) windows_ = windowsFor(desktop_);
    if (placement.placeNew) {
        if (windows_) routingHost_ = std::make_unique<RoutingHost>(desktop_, *windows_);
        placed_ = std::make_unique<velmora::Bar>(
            routingHost_ ? *routingHost_ : static_cast<host::ControlHost&>(desktop_),
            BarOptions{.widthPx = placement.widthPx, .heightPx = placement.heightPx,
                       .valueRule = ValueRule::FollowsThumb});
        // A routed place gives its site through OwnSite, while the desktop's own place is itself a
        // HeadlessSite. A place of another type makes the cast throw std::bad_cast.
        site_ = routingHost_ ? &dynamic_cast<RoutingPlace&>(placed_->Place()).OwnSite()
                             : &dynamic_cast<headless::HeadlessSite&>(placed_->Place());
        bar_ = &placed_->Control();
    } else {
        createdSite_ = std::make_unique<headless::HeadlessSite>(desktop_, ctlScrollbar::Design(), placement.widthPx,
                                                                placement.heightPx);
        const host::ControlSite s = createdSite_->Site();
        createdControl_ = std::make_unique<ctlScrollbar>(windows_ ? WithWindows(s, *windows_) : s);
        createdSite_->Attach(createdControl_.get());
        site_ = createdSite_.get();
        bar_ = createdControl_.get();
    }
    site_->ClearLogs();
}

TestBar::~TestBar() {
    // Members are destroyed in reverse order, createdControl_ before createdSite_, so detaching
    // first keeps the site from holding a pointer to a dead control.
    if (createdSite_) createdSite_->Attach(nullptr);
}

void TestBar::MoveTo(int x, int y) {
    desktop_.MovePointer(headless::HeadlessSite::ClientScreenX + x, headless::HeadlessSite::ClientScreenY + y);
}

// Takes the surface's screen origin back to client pixels and adds the offset. A negative x or y
// means the middle on that axis: in a 251 px tall bar the 17 px down arrow starts at 234, so y =
// -1 gives 234 + 8 = 242.
host::POINT TestBar::ClientPointOf(SurfaceIndex surface, int x, int y) {
    const headless::Window& w = Surface(surface).GetWindow();
    const host::POINT origin = desktop_.ScreenOrigin(w);
    if (x < 0) x = w.width / 2;
    if (y < 0) y = w.height / 2;
    return {origin.x - headless::HeadlessSite::ClientScreenX + x, origin.y - headless::HeadlessSite::ClientScreenY + y};
}

void TestBar::MoveOver(SurfaceIndex surface, int x, int y) {
    const host::POINT p = ClientPointOf(surface, x, y);
    MoveTo(p.x, p.y);
}

void TestBar::MoveOutside() { MoveTo(-100, -100); }
void TestBar::Press(int16_t button) { desktop_.PressButton(button); }
void TestBar::Release(int16_t button) { desktop_.ReleaseButton(button); }
void TestBar::Click(int16_t button) {
    Press(button);
    Release(button);
}
void TestBar::Wait(int ms) { desktop_.Advance(ms); }

int TestBar::Changes() const { return site_->EventCount(host::ControlEvent::Change); }
int TestBar::Scrolls() const { return site_->EventCount(host::ControlEvent::Scroll); }

int Repaints(TestBar& bar) { return bar.Surface(SurfaceIndex::Picture1).Counts().cls; }

// The name is the file's stem, so "hover" gives test-shots/hover.png under VELMORA_BINARY_DIR.
std::string SaveShot(const raster::PixelImage& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    raster::WriteFileBytes(path, raster::EncodePng(image));
    return path;
}

}  // namespace velmora::testing
