// Creates a number of controls (1000 unless told) on one headless desktop,
// each placed as an application places one, and keeps them all alive
// until the end, so that /usr/bin/time -v shows their peak memory.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <velmora1/Bar.h>

#include "hosts/headless/Desktop.h"

int main(int argc, char** argv) {
    using namespace velmora;
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    headless::Desktop desktop;
    std::vector<std::unique_ptr<Bar>> bars;
    bars.reserve(size_t(count));
    for (int i = 0; i < count; ++i) bars.push_back(std::make_unique<Bar>(desktop, BarOptions{.widthPx = 17, .heightPx = 251}));
    std::printf("created %d controls of 17 x 251 pixels\n", count);
    bars.clear();
    return 0;
}
