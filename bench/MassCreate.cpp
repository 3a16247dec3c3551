// Creates a number of controls (1000 unless told) on one headless desktop,
// each placed as a form designer places a new one, and keeps them all alive
// until the end, so that /usr/bin/time -v shows their peak memory.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/ctlScrollbar.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"

int main(int argc, char** argv) {
    using namespace velmora;
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    headless::Desktop desktop;
    std::vector<std::unique_ptr<headless::HeadlessSite>> sites;
    std::vector<std::unique_ptr<ctlScrollbar>> bars;
    sites.reserve(size_t(count));
    bars.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        sites.push_back(std::make_unique<headless::HeadlessSite>(desktop, ctlScrollbar::Design(), 17, 251));
        bars.push_back(std::make_unique<ctlScrollbar>(sites.back()->Site()));
        sites.back()->Attach(bars.back().get());
        bars.back()->Initialize();
        bars.back()->InitProperties();
        bars.back()->Resize();
        bars.back()->Show();
    }
    std::printf("created %d controls of 17 x 251 pixels\n", count);
    for (auto& site : sites) site->Attach(nullptr);
    bars.clear();
    sites.clear();
    return 0;
}
