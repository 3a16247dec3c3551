// A bevel drawn through a context reaches the surface the context was handed
// out for, also once other contexts have been given back, and no other.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <velmora1/host/WindowSystem.h>
#include "raster/DrawingContexts.h"
#include "raster/Raster.h"
#include "raster/RasterSurface.h"
#include "raster/SystemColors.h"

namespace velmora::testing {

namespace {

namespace Edge = host::Edge;

class Canvas final : public raster::RasterSurface {
public:
    Canvas() : RasterSurface(0, 0, 9, 9) {}
    host::HDC hDC() const override { return 0; }
    host::HWND hWnd() const override { return 0; }
};

bool ShowsBevel(const Canvas& canvas) {
    raster::PixelImage expected(9, 9, raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace)));
    raster::DrawEdgeRings(expected, host::RECT{0, 0, 9, 9}, Edge::EDGE_RAISED, Edge::BF_RECT);
    return canvas.Image().pixels == expected.pixels;
}

TEST(DrawingContexts, DrawOnTheirOwnSurfaceAfterOthersAreGivenBack) {
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<host::HDC> hdcs;
    raster::DrawingContexts contexts;
    for (int i = 0; i < 5; ++i) {
        canvases.push_back(std::make_unique<Canvas>());
        hdcs.push_back(contexts.Register(*canvases.back()));
    }
    // The first and a middle one given back, then a new one handed out.
    contexts.Unregister(hdcs[0]);
    contexts.Unregister(hdcs[2]);
    canvases.push_back(std::make_unique<Canvas>());
    hdcs.push_back(contexts.Register(*canvases.back()));

    const host::RECT rect{0, 0, 9, 9};
    for (size_t i : {1u, 3u, 4u, 5u}) {
        EXPECT_EQ(contexts.DrawEdge(hdcs[i], rect, Edge::EDGE_RAISED, Edge::BF_RECT), 1) << i;
        EXPECT_TRUE(ShowsBevel(*canvases[i])) << i;
    }
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(contexts.DrawEdge(hdcs[i], rect, Edge::EDGE_RAISED, Edge::BF_RECT), 0) << "given back: " << i;
        EXPECT_FALSE(ShowsBevel(*canvases[i])) << i;
    }
    for (host::HDC unknown : {host::HDC{0}, host::HDC{-1}, hdcs.back() + 1, std::numeric_limits<host::HDC>::min(),
                              std::numeric_limits<host::HDC>::max()})
        EXPECT_EQ(contexts.DrawEdge(unknown, rect, Edge::EDGE_RAISED, Edge::BF_RECT), 0) << unknown;
}

}  // namespace

}  // namespace velmora::testing
