// A surface that is cleared and drawn on again shows, at every moment it is
// read, exactly the pixels of drawing each step straight onto its image:
// drawing the same as the time before, less, more, something else, or
// changing the colour, the size or painting a picture in between.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Rounding.h>
#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include "raster/Raster.h"
#include "raster/RasterPicture.h"
#include "raster/RasterSurface.h"
#include "raster/SystemColors.h"

namespace velmora::testing {

namespace {

using raster::PixelImage;
using raster::RasterSurface;
namespace Edge = host::Edge;

class Canvas final : public RasterSurface {
public:
    Canvas() : RasterSurface(0, 0, 17, 23) {}
    host::HDC hDC() const override { return 1; }
    host::HWND hWnd() const override { return 1; }
    using RasterSurface::TakePixelsChanged;
};

// The same steps drawn straight onto an image with the raster's routines.
struct Model {
    uint32_t back = raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace));
    PixelImage image{17, 23, back};
};

struct Step {
    std::function<void(Canvas&)> onSurface;
    std::function<void(Model&)> onModel;
    void operator()(Canvas& c) const { onSurface(c); }
};

const Step Clear{[](Canvas& c) { c.Cls(); }, [](Model& m) { raster::Fill(m.image, m.back); }};
Step Across(int y, host::OleColor color = 0x000000) {
    return {[=](Canvas& c) { c.Line(2, host::Single(y), 14, host::Single(y), color); },
            [=](Model& m) { raster::DrawLine(m.image, 2, y, 14, y, raster::ResolveOleColor(color)); }};
}
// A line across at a coordinate that may lie between pixels: it is drawn
// at the nearest one, ties to even.
Step AcrossAt(host::Single y) {
    return {[=](Canvas& c) { c.Line(2.4f, y, 13.6f, y, 0x000000); },
            [=](Model& m) { raster::DrawLine(m.image, 2, int32_t(host::RoundHalfEven(y)), 14, int32_t(host::RoundHalfEven(y)), 0); }};
}
Step Bevel(uint32_t edge) {
    return {[=](Canvas& c) { c.DrawEdge(host::RECT{0, 0, 17, 23}, edge, Edge::BF_RECT); },
            [=](Model& m) { raster::DrawEdgeRings(m.image, host::RECT{0, 0, 17, 23}, edge, Edge::BF_RECT); }};
}
Step Back(host::OleColor color) {
    return {[=](Canvas& c) { c.SetBackColor(color); },
            [=](Model& m) {
                m.back = raster::ResolveOleColor(color);
                raster::Fill(m.image, m.back);
            }};
}
// Longer by seven rows; the image keeps what it shows and the new rows show the back colour.
const Step Taller{[](Canvas& c) { c.SetHeight(30); },
                  [](Model& m) {
                      PixelImage taller(17, 30, m.back);
                      for (int32_t y = 0; y < 23; ++y)
                          for (int32_t x = 0; x < 17; ++x) taller.At(x, y) = m.image.At(x, y);
                      m.image = taller;
                  }};
const host::PictureRef Square = raster::MakeSolidPicture(4, 4, 0x00336699);
const Step Picture{[](Canvas& c) { c.PaintPicture(*Square, 3, 3); },
                   [](Model& m) { raster::Blit(m.image, *Square->Pixels(), 3, 3); }};

// Lines that run past the surface's edges, which clip them.
const Step PastTheEdges{[](Canvas& c) {
                            c.Line(10, 4, 30, 4, 0x0000FF);
                            c.Line(3, 15, 9, 40, 0x00FF00);
                        },
                        [](Model& m) {
                            raster::DrawLine(m.image, 10, 4, 30, 4, raster::ResolveOleColor(0x0000FF));
                            raster::DrawLine(m.image, 3, 15, 9, 40, raster::ResolveOleColor(0x00FF00));
                        }};

// A repaint as the buttons make it: the arrow, then the bevel.
std::vector<Step> Button(uint32_t edge) { return {Clear, Across(8), Across(9), Across(10), Bevel(edge)}; }
// A repaint as the track makes it: clear, back colour, two lines.
std::vector<Step> Track(host::OleColor color) { return {Clear, Back(color), Across(0), Across(22)}; }

std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    std::string name;
    std::vector<Step> steps;
};

const Case Cases[] = {
    {"SameDrawingAgain", Then(Then(Button(Edge::EDGE_RAISED), Button(Edge::EDGE_RAISED)), Button(Edge::EDGE_RAISED))},
    {"OtherBevel", Then(Button(Edge::EDGE_RAISED), Button(Edge::EDGE_SUNKEN))},
    {"FewerDrawings", Then(Button(Edge::EDGE_RAISED), {Clear, Across(8)})},
    {"NothingDrawnAfterClear", Then(Button(Edge::EDGE_RAISED), {Clear, Clear, Across(3)})},
    {"MoreDrawings", Then(Button(Edge::EDGE_RAISED), Then(Button(Edge::EDGE_RAISED), {Across(12), Across(13)}))},
    {"OtherLineColour", Then(Button(Edge::EDGE_RAISED), {Clear, Across(8), Across(9, 0x0000FF), Across(10)})},
    {"TrackAgain", Then(Then(Track(0xC0C0C0), Track(0xC0C0C0)), Track(0xC0C0C0))},
    {"TrackInOtherColour", Then(Then(Track(0xC0C0C0), Track(0x102030)), Track(0x102030))},
    {"BackColourAfterALine", Then(Track(0xC0C0C0), {Clear, Across(0), Back(0xC0C0C0), Across(22)})},
    {"PictureAfterAMatchingLine", Then(Button(Edge::EDGE_RAISED), {Clear, Across(8), Picture, Across(9)})},
    {"ResizedMidRedraw", Then(Button(Edge::EDGE_RAISED), Then({Clear, Across(8), Taller}, Button(Edge::EDGE_RAISED)))},
    {"SameLinesAtOtherFractions",
     Then(Then(Button(Edge::EDGE_RAISED), {Clear, AcrossAt(8.4f), AcrossAt(8.6f), AcrossAt(10.5f), Bevel(Edge::EDGE_RAISED)}),
          {Clear, AcrossAt(8.4f), AcrossAt(9.4f), AcrossAt(9.5f), Bevel(Edge::EDGE_RAISED)})},
    {"LineWhereABevelWas", Then({Clear, Bevel(Edge::EDGE_RAISED), Across(8)}, {Clear, Across(8), Bevel(Edge::EDGE_RAISED)})},
    {"LinesPastTheEdges", Then(Then(Button(Edge::EDGE_RAISED), {PastTheEdges}), Button(Edge::EDGE_RAISED))},
    {"ManyDrawingsEachTime", [] {
         std::vector<Step> frame{Clear};
         for (int y = 0; y < 23; ++y) frame.push_back(Across(y, y % 2 ? 0x0000FF : 0x00FF00));
         return Then(Then(frame, frame), {Clear, Across(0, 0x00FF00)});
     }()},
};

class SurfaceRedraw : public ::testing::TestWithParam<Case> {};

// The surface is read only after the first k steps, for every k, so that
// whatever it left pending until then is brought up to date by the read.
TEST_P(SurfaceRedraw, ShowsWhatDrawingEachStepShows) {
    const std::vector<Step>& steps = GetParam().steps;
    Model model;
    for (size_t k = 1; k <= steps.size(); ++k) {
        steps[k - 1].onModel(model);
        Canvas canvas;
        for (size_t i = 0; i < k; ++i) steps[i](canvas);
        const PixelImage& shown = canvas.Image();
        ASSERT_EQ(shown.width, model.image.width) << "after step " << k;
        ASSERT_EQ(shown.height, model.image.height) << "after step " << k;
        ASSERT_EQ(shown.pixels, model.image.pixels) << "after step " << k;
        EXPECT_EQ(canvas.Render().pixels, model.image.pixels) << "after step " << k;
    }
}

// The same steps on one surface that is composed after each of them, as a
// host composes a window it shows: the copy is what drawing each step shows,
// and taking it leaves the drawing that goes on undisturbed.
TEST_P(SurfaceRedraw, ComposesWhatDrawingEachStepShows) {
    const std::vector<Step>& steps = GetParam().steps;
    Model model;
    Canvas canvas;
    constexpr int32_t X = 3, Y = 5;  // where it lies in the composed image
    for (size_t k = 1; k <= steps.size(); ++k) {
        steps[k - 1].onModel(model);
        steps[k - 1](canvas);
        // All of it in sight, and only a part of it.
        for (const host::RECT clip : {host::RECT{0, 0, model.image.width + 6, model.image.height + 9},
                                      host::RECT{X + 2, Y + 1, X + 10, Y + 12}}) {
            PixelImage composed(model.image.width + 6, model.image.height + 9, 0x00ABCDEF);
            canvas.CopyInto(composed, X, Y, clip);
            for (int32_t y = 0; y < composed.height; ++y)
                for (int32_t x = 0; x < composed.width; ++x) {
                    const bool shown = model.image.Contains(x - X, y - Y) && x >= clip.left && x < clip.right &&
                                       y >= clip.top && y < clip.bottom;
                    ASSERT_EQ(composed.At(x, y), shown ? model.image.At(x - X, y - Y) : 0x00ABCDEFu)
                        << "after step " << k << " at " << x << "," << y << ", clip from " << clip.left;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceRedraw, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

// What a host that shows the surface hears after a repaint: a change only
// where the pixels may differ from what the repaint before left.
struct ChangeCase {
    std::string name;
    std::vector<Step> repaint;
    bool changes;
};

class SurfaceChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SurfaceChange, IsReportedOnlyWhenTheRepaintDrewSomethingElse) {
    Canvas canvas;
    for (const Step& step : Then(Button(Edge::EDGE_RAISED), {Back(0x102030)})) step(canvas);
    for (const Step& step : Track(0xC0C0C0)) step(canvas);
    ASSERT_TRUE(canvas.TakePixelsChanged());
    ASSERT_FALSE(canvas.TakePixelsChanged()) << "taken";
    for (const Step& step : GetParam().repaint) step(canvas);
    EXPECT_EQ(canvas.TakePixelsChanged(), GetParam().changes);
}

const ChangeCase ChangeCases[] = {
    {"SameTrackAgain", Track(0xC0C0C0), false},
    {"SameSizeAgain", {Step{[](Canvas& c) { c.SetHeight(23); }, {}}}, false},
    {"TrackInOtherColour", Track(0x102030), true},
    {"FewerLines", {Clear, Back(0xC0C0C0), Across(0)}, true},
    {"OtherLine", {Clear, Back(0xC0C0C0), Across(0), Across(21)}, true},
    {"MoreLines", Then(Track(0xC0C0C0), {Across(5)}), true},
    {"SameTrackAtFractionsOfItsPixels", {Clear, Back(0xC0C0C0), AcrossAt(0.4f), AcrossAt(22.5f)}, false},
    {"TrackAtFractionsOfOtherPixels", {Clear, Back(0xC0C0C0), AcrossAt(0.4f), AcrossAt(21.4f)}, true},
    {"Taller", {Taller}, true},
    {"Picture", {Clear, Back(0xC0C0C0), Picture}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceChange, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return info.param.name; });

// A line in a system colour, asked for again in the same coordinates after
// the scheme changed, shows the colour it stands for now; and a coordinate
// that is no number is refused at a place that held a line as anywhere else.
TEST(SurfaceRedrawLines, FollowTheSchemeAndRefuseWhatIsNoNumber) {
    const host::OleColor text = host::SystemColor(raster::SystemColorIndex::ButtonText);
    raster::SystemScheme scheme = raster::detail::ClassicScheme;
    Canvas canvas;
    canvas.UseScheme(scheme);
    const auto repaint = [&] {
        canvas.Cls();
        canvas.Line(2, 8, 14, 8, text);
        canvas.Line(2, 9, 14, 9, text);
    };
    repaint();
    repaint();
    ASSERT_EQ(canvas.Image().At(5, 9), raster::ResolveOleColor(text, scheme));
    canvas.TakePixelsChanged();

    raster::SystemScheme other = scheme;
    other[raster::SystemColorIndex::ButtonText] = 0x00123456;
    canvas.UseScheme(other);
    repaint();
    EXPECT_TRUE(canvas.TakePixelsChanged());
    EXPECT_EQ(canvas.Image().At(5, 8), 0x00123456u);
    EXPECT_EQ(canvas.Image().At(5, 9), 0x00123456u);

    repaint();
    canvas.Cls();
    const host::Single nan = std::numeric_limits<host::Single>::quiet_NaN();
    const host::Single inf = std::numeric_limits<host::Single>::infinity();
    for (const auto& bad : {std::array{nan, 8.f, 14.f, 8.f}, std::array{2.f, 8.f, 14.f, inf}}) {
        try {
            canvas.Line(bad[0], bad[1], bad[2], bad[3], text);
            ADD_FAILURE() << "not refused";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.Number(), host::ErrorNumber::Overflow);
        }
    }
    canvas.Line(2, 8, 14, 8, text);
    EXPECT_EQ(canvas.Image().At(5, 8), 0x00123456u) << "a refused line draws nothing";
    EXPECT_EQ(canvas.Image().At(5, 9), raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace)));
}

// A surface that shows a clear and its few lines and bevels keeps those
// drawings and no pixels; one that a picture was painted on keeps its pixels.
TEST(SurfacePixels, AreHeldOnlyWhereTheDrawingsCannotStandForThem) {
    Canvas bevelled;
    for (int repaint = 0; repaint < 3; ++repaint)
        for (const Step& step : Button(repaint == 1 ? Edge::EDGE_SUNKEN : Edge::EDGE_RAISED)) step(bevelled);
    EXPECT_FALSE(bevelled.HoldsPixels());
    bevelled.Image();
    EXPECT_TRUE(bevelled.HoldsPixels()) << "read as pixels";
    Clear(bevelled);
    EXPECT_FALSE(bevelled.HoldsPixels()) << "let go at the next clear";

    Canvas pictured;
    for (const Step& step : {Clear, Picture}) step(pictured);
    EXPECT_TRUE(pictured.HoldsPixels());
    for (const Step& step : Button(Edge::EDGE_RAISED)) step(pictured);
    EXPECT_TRUE(pictured.HoldsPixels()) << "a surface that takes pictures is drawn on pixels from then on";
}

}  // namespace

}  // namespace velmora::testing
