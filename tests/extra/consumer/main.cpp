// A program outside the project, built against the installed Velmora1 with
// the compiler's default language standard: it puts a skinned horizontal
// bar on the headless host, clicks its right arrow, and loads the installed
// Velmora1.ocx.
#include <dlfcn.h>

#include <cstdio>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>
#include <velmora1/core/ctlScrollbar.h>
#include <velmora1/hosts/headless/Desktop.h>
#include <velmora1/hosts/headless/HeadlessSite.h>

int main() {
    velmora::headless::Desktop desktop;
    const velmora::Skin skin = velmora::Skin::FromFolder(VELMORA_SKINS);
    velmora::BarOptions options;
    options.orientation = velmora::Orientation::Horizontal;
    options.widthPx = 251;
    options.heightPx = 17;
    options.maximum = 10;
    options.value = 4;
    options.skin = &skin;
    velmora::Bar bar(desktop, options);
    double changedTo = -1;
    bar.onChange = [&](double value) { changedTo = value; };

    // A click on the right arrow, through the host's pointer.
    auto& site = dynamic_cast<velmora::headless::HeadlessSite&>(bar.Place());
    const velmora::headless::Window& arrow = site.Surface(velmora::host::SurfaceIndex::Picture3).GetWindow();
    const velmora::host::POINT origin = desktop.ScreenOrigin(arrow);
    desktop.MovePointer(origin.x + arrow.width / 2, origin.y + arrow.height / 2);
    desktop.PressButton(velmora::host::MouseButton::Left);
    desktop.ReleaseButton(velmora::host::MouseButton::Left);
    const bool skinned = bar.UsesPictures(velmora::BarPart::Thumb) && arrow.width == 16;

    void* ocx = dlopen(VELMORA_OCX, RTLD_NOW | RTLD_LOCAL);
    auto canUnloadNow = ocx ? reinterpret_cast<int (*)()>(dlsym(ocx, "DllCanUnloadNow")) : nullptr;
    const bool loaded = canUnloadNow && canUnloadNow() == 0;
    if (ocx) dlclose(ocx);

    std::printf("Value %g of 10 (Change saw %g), %s, Velmora1.ocx %s\n", bar.Value(), changedTo,
                skinned ? "skinned" : "not skinned", loaded ? "loaded" : "missing");
    return bar.Value() == 5 && changedTo == 5 && skinned && loaded ? 0 : 1;
}
