// A program outside the project, built against the installed Velmora1 with
// the compiler's default language standard: it puts a skinned horizontal
// bar on the headless host, clicks its right arrow, and loads the installed
// Velmora1.ocx.
#include <dlfcn.h>

#include <cstdio>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>
#include <velmora1/headless/HeadlessHost.h>

int main() {
    velmora::headless::HeadlessHost host;
    const velmora::Skin skin = velmora::Skin::FromFolder(VELMORA_SKINS);
    velmora::BarOptions options;
    options.orientation = velmora::Orientation::Horizontal;
    options.widthPx = 251;
    options.heightPx = 17;
    options.maximum = 10;
    options.value = 4;
    velmora::Bar bevelled(host, options);
    options.skin = &skin;
    velmora::Bar bar(host, options);
    double changedTo = -1;
    bar.onChange = [&](double value) { changedTo = value; };

    // A click on the right arrow, through the host's pointer.
    const velmora::headless::Area arrow = host.SurfaceArea(bar.Place(), velmora::host::SurfaceIndex::Picture3);
    host.MovePointer(bar.Place(), arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
    host.Click();
    // The skin's arrows are 16 pixels wide, and the bar looks other than one
    // of bevels.
    bevelled.SetValue(bar.Value());
    const bool skinned =
        arrow.width == 16 && bar.UsesPictures(velmora::BarPart::Thumb) &&
        host.Screenshot(bar.Place()).pixels != host.Screenshot(bevelled.Place()).pixels;

    void* ocx = dlopen(VELMORA_OCX, RTLD_NOW | RTLD_LOCAL);
    auto canUnloadNow = ocx ? reinterpret_cast<int (*)()>(dlsym(ocx, "DllCanUnloadNow")) : nullptr;
    const bool loaded = canUnloadNow && canUnloadNow() == 0;
    if (ocx) dlclose(ocx);

    std::printf("Value %g of 10 (Change saw %g), %s, Velmora1.ocx %s\n", bar.Value(), changedTo,
                skinned ? "skinned" : "not skinned", loaded ? "loaded" : "missing");
    return bar.Value() == 5 && changedTo == 5 && skinned && loaded ? 0 : 1;
}
