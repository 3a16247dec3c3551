// The repaint, timed through the Show notification (one repaint each), for
// the sizes and skins a form typically holds, and beside each the floor: the
// time to fill the pixels it asks to clear, once. A repaint clears all four
// surfaces and paints them again; a surface asked for the drawings it
// already shows touches no pixel, so a bar at rest in one look costs its
// calls alone and beats the floor once it is long enough. The ratio says
// how much of its time is bookkeeping rather than pixels.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBar.h"
#include "BestOf.h"
#include "raster/RasterPicture.h"

namespace velmora::bench {

namespace {

using host::SurfaceIndex;

struct Size {
    int32_t widthPx, heightPx;
};

enum class Skin { Bevel, Pictures, TiledBackground };

// std::fill of one buffer, out of line and at the start of a cache line of
// its own. Its loop is one vector store; inlined wherever the compiler puts
// it, that loop sometimes straddles a fetch boundary and runs at half speed
// (seen: 1.0 us rather than 0.55 us for 17 x 251), which would flatter every
// ratio to the floor. Placed this way it runs at the same speed in every build.
[[gnu::noinline, gnu::aligned(64)]] void FillOnce(uint32_t* p, size_t n, uint32_t rgb) { std::fill(p, p + n, rgb); }

// The surfaces' pixel buffers of a bar of the given size and skin, filled
// once each with std::fill: the cheapest way to touch what a repaint clears.
class FloorFill {
public:
    explicit FloorFill(BenchBar& bar) {
        for (SurfaceIndex s : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                               SurfaceIndex::Picture4})
            buffers_.emplace_back(bar.Surface(s).Image().pixels.size());
    }
    void Run(uint32_t rgb) {
        for (auto& b : buffers_) {
            FillOnce(b.data(), b.size(), rgb);
            benchmark::DoNotOptimize(b.data());
        }
        benchmark::ClobberMemory();
    }
private:
    std::vector<std::vector<uint32_t>> buffers_;
};

// About 100 microseconds of filling per batch, whatever the size.
int CallsPerBatch(int64_t pixels) { return int(std::max<int64_t>(20, 800'000 / std::max<int64_t>(pixels, 1))); }

void ApplySkin(ctlScrollbar& bar, Skin skin) {
    using raster::MakeSolidPicture;
    if (skin == Skin::Pictures) {
        // Arrows 16 x 16, thumb 17 x 30, a different colour per look.
        bar.UpButtonNormal(MakeSolidPicture(16, 16, 0x204080));
        bar.UpButtonHover(MakeSolidPicture(16, 16, 0x3060A0));
        bar.UpButtonDown(MakeSolidPicture(16, 16, 0x102040));
        bar.DownButtonNormal(MakeSolidPicture(16, 16, 0x204080));
        bar.DownButtonHover(MakeSolidPicture(16, 16, 0x3060A0));
        bar.DownButtonDown(MakeSolidPicture(16, 16, 0x102040));
        bar.ThumbButtonNormal(MakeSolidPicture(17, 30, 0x808080));
        bar.ThumbButtonHover(MakeSolidPicture(17, 30, 0xA0A0A0));
        bar.ThumbButtonDown(MakeSolidPicture(17, 30, 0x606060));
        bar.UsePictureUp(True);
        bar.UsePictureDown(True);
        bar.UsePictureThumb(True);
    } else if (skin == Skin::TiledBackground) {
        bar.BackgroundPicture(MakeSolidPicture(10, 10, 0xC0D0E0));
    }
}

void Repaint(benchmark::State& state, Size size, bool horizontal, Skin skin) {
    BenchBar bar(size.widthPx, size.heightPx, horizontal ? BenchBar::Turn::Horizontal : BenchBar::Turn::Vertical);
    ApplySkin(bar.Bar(), skin);
    bar.Repaint();  // settle the surface sizes for this skin

    const int tilesBefore = bar.Surface(SurfaceIndex::Picture4).Counts().paintPicture;
    const uint64_t before = AllocationCount();
    for (auto _ : state) bar.Repaint();
    ReportAllocations(state, AllocationCount() - before);
    if (skin == Skin::TiledBackground)
        state.counters["tiles"] = double(bar.Surface(SurfaceIndex::Picture4).Counts().paintPicture - tilesBefore) /
                                  double(state.iterations());
    state.counters["pixels"] = double(bar.SurfacePixels());

    // The repaint beside its floor, each as its best batch of about 100 us.
    FloorFill floor(bar);
    const int floorCalls = CallsPerBatch(bar.SurfacePixels());
    const BestPair best = BestOfInterleavedBatches([&](int) { bar.Repaint(); }, std::max(10, floorCalls / 4),
                                                   [&](int i) { floor.Run(uint32_t(i)); }, floorCalls);
    state.counters["best_ns"] = best.firstNs;
    state.counters["floor_ns"] = best.secondNs;
    state.counters["x_floor"] = best.firstNs / best.secondNs;
}

void Floor(benchmark::State& state, Size size, bool horizontal) {
    BenchBar bar(size.widthPx, size.heightPx, horizontal ? BenchBar::Turn::Horizontal : BenchBar::Turn::Vertical);
    bar.Repaint();
    FloorFill floor(bar);
    uint32_t rgb = 0;
    for (auto _ : state) floor.Run(++rgb);
    state.counters["pixels"] = double(bar.SurfacePixels());
}

// The same repaint with 99 more controls on the desktop, each in a form of
// its own over the first: what a repaint pays for the others. Each probe
// walks the windows above the point, as a window system's hit test does, and
// a bevel finds its drawing context among theirs.
void RepaintAmongMany(benchmark::State& state) {
    constexpr int Others = 99;
    BenchBar bar(17, 251);
    std::vector<std::unique_ptr<Bar>> others;
    for (int i = 0; i < Others; ++i)
        others.push_back(std::make_unique<Bar>(bar.Desk(), BarOptions{.widthPx = 17, .heightPx = 251}));
    bar.Repaint();
    const uint64_t before = AllocationCount();
    for (auto _ : state) bar.Repaint();
    ReportAllocations(state, AllocationCount() - before);
    state.counters["controls"] = double(Others + 1);
}

std::string Name(Size s) { return std::to_string(s.widthPx) + "x" + std::to_string(s.heightPx); }

const bool registered = [] {
    struct Case {
        Size size;
        bool horizontal;
    };
    for (Case c : {Case{{17, 81}, false}, Case{{17, 251}, false}, Case{{17, 1000}, false}, Case{{251, 17}, true}}) {
        benchmark::RegisterBenchmark(("Redraw/bevel/" + Name(c.size)).c_str(),
                                     [c](benchmark::State& s) { Repaint(s, c.size, c.horizontal, Skin::Bevel); });
        benchmark::RegisterBenchmark(("Floor/fill/" + Name(c.size)).c_str(),
                                     [c](benchmark::State& s) { Floor(s, c.size, c.horizontal); });
    }
    benchmark::RegisterBenchmark("Redraw/pictures/17x251",
                                 [](benchmark::State& s) { Repaint(s, {17, 251}, false, Skin::Pictures); });
    benchmark::RegisterBenchmark("Floor/fill/17x251-pictures", [](benchmark::State& s) {
        BenchBar bar(17, 251);
        ApplySkin(bar.Bar(), Skin::Pictures);
        bar.Repaint();
        FloorFill floor(bar);
        uint32_t rgb = 0;
        for (auto _ : s) floor.Run(++rgb);
        s.counters["pixels"] = double(bar.SurfacePixels());
    });
    benchmark::RegisterBenchmark("Redraw/bevel/17x251/among100", RepaintAmongMany);
    benchmark::RegisterBenchmark("Redraw/tiled10x10/17x1000",
                                 [](benchmark::State& s) { Repaint(s, {17, 1000}, false, Skin::TiledBackground); });
    return true;
}();

}  // namespace

}  // namespace velmora::bench
