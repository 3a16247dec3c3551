#include "support/TestBar.h"

#include <filesystem>

#include "host/raster/ImageCodec.h"

namespace velmora::testing {

TestBar::TestBar(Placement placement, const WindowsFor& windowsFor) {
    site_ = std::make_unique<headless::HeadlessSite>(desktop_, ctlScrollbar::Design(), placement.widthPx,
                                                     placement.heightPx);
    const host::ControlSite s = site_->Site();
    if (windowsFor) windows_ = windowsFor(desktop_);
    host::WindowSystem& windows = windows_ ? *windows_ : s.windows;
    bar_ = std::make_unique<ctlScrollbar>(host::ControlSite{s.container, windows, s.Picture1, s.Picture2, s.Picture3,
                                                            s.Picture4, s.tmUp, s.tmDn, s.tmUp2, s.tmDn2, s.Tracking1,
                                                            s.Tracking2, s.Tracking3});
    site_->Attach(bar_.get());
    MoveOutside();
    if (placement.placeNew) {
        bar_->Initialize();
        bar_->InitProperties();
        bar_->Resize();
        bar_->Show();
    }
    site_->ClearLogs();
}

TestBar::~TestBar() {
    site_->Attach(nullptr);
    bar_.reset();
    site_.reset();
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

int Repaints(TestBar& bar) { return bar.Surface(SurfaceIndex::Picture1).Counts().cls; }

std::string SaveShot(const raster::PixelImage& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    raster::WriteFileBytes(path, raster::EncodePng(image));
    return path;
}

}  // namespace velmora::testing
