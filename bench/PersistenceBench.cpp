// Saving and loading a form whose control holds ten 32 x 32 pictures: the
// nine part pictures and the background. Both end in a repaint. The form
// file cases add the JSON document (pictures as base64 PNG), in memory, so
// that no disk time is counted.
#include <string>

#include "AllocationCounter.h"
#include "BenchBar.h"
#include "forms/FormFile.h"
#include "forms/MemoryPropertyBag.h"
#include "raster/RasterPicture.h"

namespace velmora::bench {

namespace {

// Each of the ten pictures gets its own grey, from 0x101010 up to 0xA0A0A0, so no two share the
// same pixels.
void SkinWithTenPictures(ctlScrollbar& bar) {
    auto pic = [](uint32_t rgb) { return raster::MakeSolidPicture(32, 32, rgb); };
    bar.UpButtonNormal(pic(0x101010));
    bar.UpButtonHover(pic(0x202020));
    bar.UpButtonDown(pic(0x303030));
    bar.DownButtonNormal(pic(0x404040));
    bar.DownButtonHover(pic(0x505050));
    bar.DownButtonDown(pic(0x606060));
    bar.ThumbButtonNormal(pic(0x707070));
    bar.ThumbButtonHover(pic(0x808080));
    bar.ThumbButtonDown(pic(0x909090));
    bar.BackgroundPicture(pic(0xA0A0A0));
    bar.UsePictureUp(True);
    bar.UsePictureDown(True);
    bar.UsePictureThumb(True);
}

void SaveForm(benchmark::State& state) {
    BenchBar bar(32, 251);
    SkinWithTenPictures(bar.Bar());
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        // A new bag each pass makes every save start from an empty one; building and freeing it
        // therefore counts in both the time and the allocations.
        headless::MemoryPropertyBag bag;
        bar.Bar().WriteProperties(bag);
        benchmark::DoNotOptimize(bag.Entries().data());
    }
    ReportAllocations(state, AllocationCount() - before);
}

void LoadForm(benchmark::State& state) {
    headless::MemoryPropertyBag bag;
    {
        BenchBar saved(32, 251);
        SkinWithTenPictures(saved.Bar());
        saved.Bar().WriteProperties(bag);
    }
    BenchBar bar(32, 251);
    const uint64_t before = AllocationCount();
    // Every pass reads the same bag, so filling it is not timed. Only the first pass meets a bar
    // without the skin; later ones load over the previous pass's pictures.
    for (auto _ : state) bar.Bar().ReadProperties(bag);
    ReportAllocations(state, AllocationCount() - before);
}

void SaveFormFile(benchmark::State& state) {
    BenchBar bar(32, 251);
    SkinWithTenPictures(bar.Bar());
    size_t bytes = 0;
    for (auto _ : state) {
        headless::MemoryPropertyBag bag;
        bar.Bar().WriteProperties(bag);
        const std::string text = headless::FormatForm(bag);
        // The bar does not change between passes, so the last length stands for all of them.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_bytes"] = double(bytes);
}

void LoadFormFile(benchmark::State& state) {
    // Declared outside the block because it must outlive the bar and bag it is made from.
    std::string text;
    {
        BenchBar saved(32, 251);
        SkinWithTenPictures(saved.Bar());
        headless::MemoryPropertyBag bag;
        saved.Bar().WriteProperties(bag);
        text = headless::FormatForm(bag);
    }
    BenchBar bar(32, 251);
    for (auto _ : state) {
        // Parsing is timed along with the load, so the gap to LoadForm is roughly the cost of the
        // document.
        headless::MemoryPropertyBag bag = headless::ParseForm(text);
        bar.Bar().ReadProperties(bag);
    }
    state.counters["file_bytes"] = double(text.size());
}

// These names replace the function names in the report and are what --benchmark_filter matches.
BENCHMARK(SaveForm)->Name("Form/save/10pictures");
BENCHMARK(LoadForm)->Name("Form/load/10pictures");
BENCHMARK(SaveFormFile)->Name("FormFile/save/10pictures");
BENCHMARK(LoadFormFile)->Name("FormFile/load/10pictures");

}  // namespace

}  // namespace velmora::bench
