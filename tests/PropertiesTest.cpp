// The 23 properties through their C++ accessors: every setter stores, tells
// the host which property changed, then repaints once; Value alone clamps;
// pictures are shared, not copied; a rejected notification ends the setter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

// Each call builds a new picture object, so a fresh result has a use count of one and two results
// never compare equal as references.
PictureRef Solid(uint32_t rgb) { return raster::MakeSolidPicture(17, 17, rgb); }

// One row per property. The name is also the exact text the host must be told, and readsBack
// compares with the same constant that assign stores, so the two have to be changed together.
struct SetterCase {
    const char* name;
    std::function<void(ctlScrollbar&)> assign;
    std::function<bool(ctlScrollbar&)> readsBack;
};

// All picture rows store this one object. Their read-back compares references, not pixels, so a
// setter that copied the picture would fail even though the copy looked the same.
const PictureRef SharedSkin = Solid(raster::Rgb(200, 10, 10));

std::vector<SetterCase> AllSetters() {
    // Setter and getter of a property share one name, so &B::UpButtonNormal alone is ambiguous;
    // the two parameter types pick the right overload. The member pointers are captured by value
    // because the lambdas outlive this call.
    auto pictureCase = [](const char* name, void (ctlScrollbar::*set)(PictureRef),
                          PictureRef (ctlScrollbar::*get)() const) {
        return SetterCase{name, [=](ctlScrollbar& b) { (b.*set)(SharedSkin); },
                          [=](ctlScrollbar& b) { return (b.*get)() == SharedSkin; }};
    };
    using B = ctlScrollbar;
    // Value is clamped when it is set, so its row must stay inside the default range 0..100: 40
    // reads back as 40, where 140 would read back as 100.
    return {
        {"Orientation", [](B& b) { b.Orientation(Horizontal); }, [](B& b) { return b.Orientation() == Horizontal; }},
        pictureCase("BackgroundPicture", &B::BackgroundPicture, &B::BackgroundPicture),
        {"UsePictureUp", [](B& b) { b.UsePictureUp(True); }, [](B& b) { return b.UsePictureUp() == True; }},
        {"UsePictureDown", [](B& b) { b.UsePictureDown(True); }, [](B& b) { return b.UsePictureDown() == True; }},
        {"UsePictureThumb", [](B& b) { b.UsePictureThumb(True); }, [](B& b) { return b.UsePictureThumb() == True; }},
        pictureCase("UpButtonNormal", &B::UpButtonNormal, &B::UpButtonNormal),
        pictureCase("UpButtonHover", &B::UpButtonHover, &B::UpButtonHover),
        pictureCase("UpButtonDown", &B::UpButtonDown, &B::UpButtonDown),
        pictureCase("DownButtonNormal", &B::DownButtonNormal, &B::DownButtonNormal),
        pictureCase("DownButtonHover", &B::DownButtonHover, &B::DownButtonHover),
        pictureCase("DownButtonDown", &B::DownButtonDown, &B::DownButtonDown),
        pictureCase("ThumbButtonNormal", &B::ThumbButtonNormal, &B::ThumbButtonNormal),
        pictureCase("ThumbButtonHover", &B::ThumbButtonHover, &B::ThumbButtonHover),
        pictureCase("ThumbButtonDown", &B::ThumbButtonDown, &B::ThumbButtonDown),
        {"StateOver", [](B& b) { b.StateOver(Etched); }, [](B& b) { return b.StateOver() == Etched; }},
        {"StateNormal", [](B& b) { b.StateNormal(Bump); }, [](B& b) { return b.StateNormal() == Bump; }},
        {"StateDown", [](B& b) { b.StateDown(FlatSunken); }, [](B& b) { return b.StateDown() == FlatSunken; }},
        {"Value", [](B& b) { b.Value(40); }, [](B& b) { return b.Value() == 40; }},
        {"Min", [](B& b) { b.Min(-20); }, [](B& b) { return b.Min() == -20; }},
        {"Max", [](B& b) { b.Max(250); }, [](B& b) { return b.Max() == 250; }},
        {"SmallChange", [](B& b) { b.SmallChange(4); }, [](B& b) { return b.SmallChange() == 4; }},
        {"LargeChange", [](B& b) { b.LargeChange(25); }, [](B& b) { return b.LargeChange() == 25; }},
        {"TrackColor", [](B& b) { b.TrackColor(0x00336699); }, [](B& b) { return b.TrackColor() == 0x00336699u; }},
    };
}

}  // namespace

TEST(SetterPattern, EverySetterNotifiesItsExactNameOnceThenRepaintsOnce) {
    const auto setters = AllSetters();
    ASSERT_EQ(setters.size(), 23u);
    for (const SetterCase& c : setters) {
        SCOPED_TRACE(c.name);
        TestBar bar;
        const int before = Repaints(bar);
        // A repaint count cannot be negative, so if the host is never notified the -1 stays and
        // the comparison with the earlier count fails.
        int repaintsWhenNotified = -1;
        // The callback runs inside the setter and freezes the repaint count at that moment. A
        // setter that repainted first would record one more than before.
        bar.Site().onPropertyChanged = [&](const std::string&) { repaintsWhenNotified = Repaints(bar); };

        c.assign(bar.Control());

        // Comparing the whole log catches a wrong name, a missing notification and a second one in
        // a single check.
        EXPECT_EQ(bar.Site().ChangedLog(), std::vector<std::string>{c.name});
        EXPECT_EQ(repaintsWhenNotified, before) << "the host hears of the change before the repaint";
        EXPECT_EQ(Repaints(bar), before + 1);
        EXPECT_TRUE(c.readsBack(bar.Control()));
        // This holds for the Value row too: assigning a property from code raises neither event.
        EXPECT_EQ(bar.Changes(), 0);
        EXPECT_EQ(bar.Scrolls(), 0);
    }
}

TEST(SetterPattern, RejectedNotificationEndsTheSetterWithTheValueStoredAndNoRepaint) {
    for (const SetterCase& c : AllSetters()) {
        SCOPED_TRACE(c.name);
        TestBar bar;
        const int before = Repaints(bar);
        // The fault hits the next notification, counted from here, and is then used up. It is
        // armed after the bar is built so that the setter under test meets it.
        bar.Desk().Faults().Fail("Container.PropertyChanged", 1);

        EXPECT_EQ(HostErrorNumberOf([&] { c.assign(bar.Control()); }), host::ErrorNumber::InjectedFault);

        EXPECT_TRUE(c.readsBack(bar.Control())) << "the new value stays stored";
        EXPECT_EQ(Repaints(bar), before);
        // A rejected notification leaves no entry in the log, so what the log holds are the
        // changes the host accepted.
        EXPECT_TRUE(bar.Site().ChangedLog().empty());
    }
}

TEST(SetterPattern, SetterAfterARejectedOneRunsNormally) {
    TestBar bar;
    bar.Desk().Faults().Fail("Container.PropertyChanged", 1);
    EXPECT_THROW(bar->Max(50), host::HostError);
    // The count is taken after the rejected call, and the log below holds a single "Max", so both
    // checks speak of the second assignment alone.
    const int before = Repaints(bar);
    bar->Max(60);
    EXPECT_EQ(bar.Site().ChangedLog(), std::vector<std::string>{"Max"});
    EXPECT_EQ(Repaints(bar), before + 1);
}

// 17 x 251 pixels: a track of 217 px and a 17 px thumb, a travel of 200 px,
// two pixels per unit for the default range 0..100.
TEST(ValueSetter, RejectedNotificationKeepsTheClampedValueAndLeavesTheThumb) {
    TestBar bar{17, 251};
    bar->Value(37);
    // 37 units at two pixels each give 74. This starting place has to differ from the one for 100,
    // or the check after the rejection could not tell whether the thumb moved.
    ASSERT_EQ(bar.Rec().ThumbPos, 74);
    bar.Desk().Faults().Fail("Container.PropertyChanged", 1);

    // 1000 is clamped to Max, 100, before it is stored and before the host is asked. A placed
    // thumb would then stand at 200, so finding it still at 74 shows that the setter ended early.
    EXPECT_THROW(bar->Value(1000), host::HostError);

    // The thumb is placed only after the notification went through.
    EXPECT_EQ(bar.Rec().Value, 100);
    EXPECT_EQ(bar.Rec().ThumbPos, 74);
    EXPECT_EQ(bar.Changes(), 0);
}

TEST(PictureProperties, ShareTheCallersObjectAndReleaseTheOldOne) {
    TestBar bar;
    PictureRef skin = Solid(raster::Rgb(0, 128, 0));
    ASSERT_EQ(skin.use_count(), 1);

    bar->UpButtonNormal(skin);
    bar->ThumbButtonHover(skin);
    EXPECT_EQ(bar->UpButtonNormal().get(), skin.get());
    EXPECT_EQ(bar->ThumbButtonHover().get(), skin.get());
    EXPECT_EQ(skin.use_count(), 3) << "two properties and the caller hold the one object";

    {
        // The extra reference lives only in this block; at its end the count falls back from 4 to
        // 3.
        PictureRef read = bar->UpButtonNormal();
        EXPECT_EQ(skin.use_count(), 4) << "a getter hands out a new reference";
    }

    // Replacing the picture drops the property's hold on the old one, which leaves the caller and
    // ThumbButtonHover: 2.
    bar->UpButtonNormal(Solid(raster::Rgb(0, 0, 255)));
    EXPECT_EQ(skin.use_count(), 2);
}

TEST(PictureProperties, EmptyReferenceIsStoredAndReadsBackEmpty) {
    TestBar bar;
    PictureRef skin = Solid(raster::Rgb(0, 128, 0));
    bar->BackgroundPicture(skin);
    bar->DownButtonDown(skin);

    // A null pointer and a default-made reference are two spellings of the same empty value.
    // Storing either must let go of the old picture, which takes the count from 3 back to 1.
    bar->BackgroundPicture(nullptr);
    bar->DownButtonDown(PictureRef{});

    EXPECT_EQ(bar->BackgroundPicture(), nullptr);
    EXPECT_EQ(bar->DownButtonDown(), nullptr);
    EXPECT_EQ(skin.use_count(), 1);
}

TEST(UnvalidatedSetters, StoreValuesOutsideTheirUsualRange) {
    TestBar bar;
    bar->SmallChange(-3);
    EXPECT_EQ(bar->SmallChange(), -3);
    // The record keeps the step as a double, while the getter hands out an integer.
    EXPECT_EQ(bar.Rec().SmallChange, -3.0);
    bar->SmallChange(7);
    EXPECT_EQ(bar->SmallChange(), 7);
    bar->LargeChange(-32768);
    EXPECT_EQ(bar->LargeChange(), -32768);

    bar->StateOver(EdgeType(9));
    EXPECT_EQ(bar->StateOver(), 9);

    // Neither setter looks at the other bound, so the range may be reversed between two
    // assignments and code that uses it must cope with Min above Max.
    bar->Min(50);
    bar->Max(10);
    EXPECT_EQ(bar->Min(), 50) << "Min and Max may cross";
    EXPECT_EQ(bar->Max(), 10);
}

TEST(UnvalidatedSetters, OrientationFiveIsStoredAndDrawsAHorizontalBar) {
    TestBar bar{120, 120};
    // The bar starts out vertical: 120 pixels less a 17-pixel arrow puts the down arrow at 103.
    // Without this check the later positions would not prove a change of layout.
    ASSERT_EQ(bar.Surface(SurfaceIndex::Picture3).Top(), 103) << "vertical: down arrow at the bottom";

    bar->Orientation(OrientType(5));

    EXPECT_EQ(bar->Orientation(), 5);
    // The right arrow at the right end, the track between the arrows.
    auto& right = bar.Surface(SurfaceIndex::Picture3);
    auto& track = bar.Surface(SurfaceIndex::Picture4);
    EXPECT_EQ(right.Left(), 103);
    EXPECT_EQ(right.Top(), 0);
    EXPECT_EQ(track.Left(), 17);
    // The track fills what the two arrows leave: 120 - 2 * 17 = 86.
    EXPECT_EQ(track.Width(), 86);
}

// Only a load can store a step outside 16 bits; both getters then fail
// while the steps keep the saved value.
TEST(LoadedSteps, BothGettersOverflowOutsideSixteenBitsAndKeepTheSavedStep) {
    for (const char* key : {"SmallChange", "LargeChange"}) {
        // The first two values lie just past the ends of the 16-bit range: rounded to the nearest
        // integer they are 32768 and -32769. The other two are far outside it.
        for (double saved : {32767.5, -32768.6, 40000.0, -1e10}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(saved));
            TestBar bar{Placement{17, 81, false}};
            headless::MemoryPropertyBag bag;
            bag.Set(key, host::Variant{saved});
            bar->ReadProperties(bag);
            const bool small = std::string(key) == "SmallChange";

            EXPECT_EQ(HostErrorNumberOf([&] { small ? bar->SmallChange() : bar->LargeChange(); }),
                      host::ErrorNumber::Overflow);
            // Exact comparison of doubles is right here, because the saved step is kept as it was
            // loaded, neither rounded nor clamped.
            EXPECT_EQ(small ? bar.Rec().SmallChange : bar.Rec().LargeChange, saved);
        }
    }
}

}  // namespace velmora::testing
