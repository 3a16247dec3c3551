// A program outside the project, built against the installed Velmora1: it
// places a scrollbar on the headless host, sets its range and value, and
// loads the installed Velmora1.ocx.
#include <dlfcn.h>

#include <cstdio>

#include "core/ctlScrollbar.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"

int main() {
    velmora::headless::Desktop desktop;
    velmora::headless::HeadlessSite site(desktop, velmora::ctlScrollbar::Design(), 17, 81);
    velmora::ctlScrollbar bar(site.Site());
    site.Attach(&bar);
    bar.Initialize();
    bar.InitProperties();
    bar.Resize();
    bar.Show();
    bar.Max(10);
    bar.Value(4);
    const double value = bar.Value();
    site.Attach(nullptr);

    void* ocx = dlopen(VELMORA_OCX, RTLD_NOW | RTLD_LOCAL);
    auto canUnloadNow = ocx ? reinterpret_cast<int (*)()>(dlsym(ocx, "DllCanUnloadNow")) : nullptr;
    const bool loaded = canUnloadNow && canUnloadNow() == 0;
    if (ocx) dlclose(ocx);

    std::printf("Value %g of 10, Velmora1.ocx %s\n", value, loaded ? "loaded" : "missing");
    return value == 4 && loaded ? 0 : 1;
}
