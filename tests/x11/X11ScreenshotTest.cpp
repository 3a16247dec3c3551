// What the X server shows of a state is what the headless host composes for
// the same state, pixel for pixel: both hosts paint through the same raster,
// and the X host adds only the windows.
#include "X11Session.h"

#include <filesystem>

#include "programs/velmora-demo-skin.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

enum class Pointer { Outside, OverSecondArrow, OverThumb, PressingThumb };

// One state to compare. StateOver gets overEdge in every scene, also where the pointer stays
// outside, and name labels both the failure trace and the files of the two saved shots.
struct Scene {
    const char* name;
    int widthPx, heightPx;
    bool horizontal;
    bool skinned;
    EdgeType overEdge;
    double value;
    Pointer pointer;
};

// ScenesOfOneBarDifferFromEachOther picks from this table by index, so a new scene belongs at the
// end; put in further up, it would make that test compare other pairs.
const Scene Scenes[] = {
    {"vertical-rest", 17, 121, false, false, Raised, 30, Pointer::Outside},
    {"vertical-hover-arrow", 17, 121, false, false, Etched, 30, Pointer::OverSecondArrow},
    {"vertical-hover-thumb", 17, 121, false, false, Bump, 70, Pointer::OverThumb},
    {"vertical-pressed-thumb", 17, 121, false, false, Raised, 30, Pointer::PressingThumb},
    {"horizontal-skinned-rest", 160, 17, true, true, Raised, 40, Pointer::Outside},
    {"horizontal-skinned-hover-arrow", 160, 17, true, true, Raised, 40, Pointer::OverSecondArrow},
    {"horizontal-skinned-pressed-thumb", 160, 17, true, true, Raised, 75, Pointer::PressingThumb},
    {"vertical-skinned-hover-thumb", 17, 140, false, true, Raised, 10, Pointer::OverThumb},
};

std::filesystem::path SkinDir() { return std::filesystem::path(VELMORA_SOURCE_DIR) / "resources" / "skins"; }

// Both hosts' bars go through here, so they get the same settings in the same order.
void Prepare(ctlScrollbar& bar, const Scene& scene) {
    if (scene.horizontal) bar.Orientation(Horizontal);
    if (scene.skinned) demo::ApplySkin(bar, SkinDir());
    bar.StateOver(scene.overEdge);
    bar.Value(scene.value);
}

// Outside would come out as the thumb too, so callers rule it out before they ask.
SurfaceIndex Target(Pointer pointer) {
    return pointer == Pointer::OverSecondArrow ? SurfaceIndex::Picture3 : SurfaceIndex::Picture2;
}

// A PressingThumb shot is taken with the button still down. The bar is local to the call, so
// nothing is released afterwards.
raster::PixelImage HeadlessShot(const Scene& scene) {
    TestBar bar(scene.widthPx, scene.heightPx);
    Prepare(bar.Control(), scene);
    if (scene.pointer != Pointer::Outside) bar.MoveOver(Target(scene.pointer));
    if (scene.pointer == Pointer::PressingThumb) bar.Press();
    return bar.Shot();
}

class X11Screenshot : public X11Session {
protected:
    // Shoots while the button is held and releases it only then. All scenes share one server and
    // its pointer, so a button left down or a pointer left on the form would carry over into the
    // next scene. The bar itself goes on return.
    raster::PixelImage XShot(const Scene& scene) {
        auto bar = PlaceBar(scene.widthPx, scene.heightPx);
        Prepare(bar->Bar(), scene);
        Settle();
        if (scene.pointer != Pointer::Outside) MoveOver(bar->Surface(Target(scene.pointer)));
        if (scene.pointer == Pointer::PressingThumb) Press();
        raster::PixelImage shot = bar->Shot();
        if (scene.pointer == Pointer::PressingThumb) Release();
        MoveOffTheForm();
        return shot;
    }
};

TEST_F(X11Screenshot, EqualsHeadlessScreenshotOfSameState) {
    for (const Scene& scene : Scenes) {
        SCOPED_TRACE(scene.name);
        const raster::PixelImage expected = HeadlessShot(scene);
        const raster::PixelImage actual = XShot(scene);
        // The loop takes its bounds from actual and reads expected at the same places, so a size
        // mismatch has to end the test first.
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        // The count goes up only for unequal pixels, and the position is stored while it is still
        // 0, so firstX and firstY keep the topmost difference, leftmost in its row. They stay -1
        // when the shots are equal.
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                if (actual.At(x, y) != expected.At(x, y) && differing++ == 0) firstX = x, firstY = y;
        // A failure added this way does not end the test, so the remaining scenes are still
        // compared.
        if (differing) {
            const std::string a = SaveShot(actual, std::string("x11-") + scene.name);
            const std::string e = SaveShot(expected, std::string("headless-") + scene.name);
            ADD_FAILURE() << differing << " pixels differ, first at (" << firstX << ", " << firstY << "): X "
                          << RgbText(actual.At(firstX, firstY)) << ", headless "
                          << RgbText(expected.At(firstX, firstY)) << "; see " << a << " and " << e;
        }
    }
}

// The states above must look different from each other, or their equality
// would show little.
TEST_F(X11Screenshot, ScenesOfOneBarDifferFromEachOther) {
    // Scenes 0, 1 and 3 are the plain vertical bar at value 30: at rest, arrow hovered, thumb
    // pressed.
    EXPECT_NE(HeadlessShot(Scenes[0]).pixels, HeadlessShot(Scenes[1]).pixels);
    EXPECT_NE(HeadlessShot(Scenes[0]).pixels, HeadlessShot(Scenes[3]).pixels);
    // Scenes 4 to 6 are the skinned horizontal bar; 6 also differs in value, 75 against 40.
    EXPECT_NE(HeadlessShot(Scenes[4]).pixels, HeadlessShot(Scenes[5]).pixels);
    EXPECT_NE(HeadlessShot(Scenes[4]).pixels, HeadlessShot(Scenes[6]).pixels);
}

}  // namespace
}  // namespace velmora::testing
