#include "support/TestBar.h"

#include <filesystem>

#include "host/raster/ImageCodec.h"

namespace velmora::testing {

TestBar::TestBar(Placement placement) {
    MoveOutside();
    if (placement.placeNew) {
        placed_ = std::make_unique<velmora::Bar>(
            desktop_, BarOptions{.widthPx = placement.widthPx, .heightPx = placement.heightPx,
                                 .valueRule = ValueRule::FollowsThumb});
        site_ = &dynamic_cast<headless::HeadlessSite&>(placed_->Place());
        bar_ = &placed_->Control();
    } else {
        createdSite_ = std::make_unique<headless::HeadlessSite>(desktop_, ctlScrollbar::Design(), placement.widthPx,
                                                                placement.heightPx);
        createdControl_ = std::make_unique<ctlScrollbar>(createdSite_->Site());
        createdSite_->Attach(createdControl_.get());
        site_ = createdSite_.get();
        bar_ = createdControl_.get();
    }
    site_->ClearLogs();
}

TestBar::~TestBar() {
    if (createdSite_) createdSite_->Attach(nullptr);
}

void TestBar::MoveTo(int x, int y) {
    desktop_.MovePointer(headless::HeadlessSite::ClientScreenX + x, headless::HeadlessSite::ClientScreenY + y);
}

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

std::string SaveShot(const raster::PixelImage& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    raster::WriteFileBytes(path, raster::EncodePng(image));
    return path;
}

}  // namespace velmora::testing
