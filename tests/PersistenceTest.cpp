// Saving and loading the 23 persisted properties through a property bag:
// their order, kinds and defaults, the conversions on read, and where a
// failed load or save stops.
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

using headless::MemoryPropertyBag;
using host::Variant;
using host::VariantBool;

// Saving and loading are both held to this order, and the failure tests depend on it: a stop at
// Max means that the four keys before it are done and the eighteen from Value on are not touched.
// Moving a key changes what a broken form keeps.
const std::vector<std::string> KeysInOrder = {
    "StateOver",        "StateNormal",      "StateDown",         "Min",
    "Max",              "Value",            "TrackColor",        "SmallChange",
    "LargeChange",      "UsePictureUp",     "UsePictureDown",    "UsePictureThumb",
    "UpButtonNormal",   "UpButtonHover",    "UpButtonDown",      "DownButtonNormal",
    "DownButtonHover",  "DownButtonDown",   "ThumbButtonNormal", "ThumbButtonHover",
    "ThumbButtonDown",  "BackgroundPicture", "Orientation"};

// A control created by the host and initialised, as a saved form is loaded:
// ReadProperties comes next.
std::unique_ptr<TestBar> CreatedForLoad(int widthPx = 17, int heightPx = 81) {
    // Built this way the control still has Max at 0 until ReadProperties has run, whereas a
    // TestBar made from two sizes already has its defaults, Max 100 among them. That difference
    // lets the tests see that a value came from the load.
    auto bar = std::make_unique<TestBar>(Placement{widthPx, heightPx, false});
    (*bar)->Initialize();
    return bar;
}

// A bag made without arguments leaves out values equal to their default, so its entries are the
// properties that were changed.
MemoryPropertyBag Saved(TestBar& bar) {
    MemoryPropertyBag bag;
    bar->WriteProperties(bag);
    return bag;
}

// The thumb's travel as the surfaces give it now.
double TravelOf(TestBar& bar) {
    // Measures heights, so it holds for a vertical bar only. For 217 pixels with 17-pixel parts
    // the track is 183 and the travel 166.
    return bar.Surface(SurfaceIndex::Picture4).ScaleHeight() - bar.Surface(SurfaceIndex::Picture2).Height();
}

}  // namespace

// Fails as soon as an initial value of the control differs from the default that WriteProperties
// passes for the same key, since that key would then show up as an entry.
TEST(SavedProperties, NewControlWritesNothingToABagThatOmitsDefaults) {
    TestBar bar;
    EXPECT_TRUE(Saved(bar).Entries().empty());
}

TEST(SavedProperties, AreWrittenInFixedOrderWithTheirKinds) {
    TestBar bar;
    // With false the bag also keeps values at their default, so the untouched control yields all
    // 23 entries, and their order and kinds can be compared one by one.
    MemoryPropertyBag bag(false);
    bar->WriteProperties(bag);
    ASSERT_EQ(bag.Entries().size(), KeysInOrder.size());
    // Matched by position with KeysInOrder. SmallChange and LargeChange are saved as Double
    // although their properties read as 16-bit integers, and a picture that is not set is saved as
    // Empty.
    const std::vector<std::string> kinds = {"Long",    "Long",    "Long",    "Double",  "Double",  "Double",
                                            "Long",    "Double",  "Double",  "Boolean", "Boolean", "Boolean",
                                            "Empty",   "Empty",   "Empty",   "Empty",   "Empty",   "Empty",
                                            "Empty",   "Empty",   "Empty",   "Empty",   "Long"};
    for (size_t i = 0; i < KeysInOrder.size(); ++i) {
        EXPECT_EQ(bag.Entries()[i].first, KeysInOrder[i]);
        EXPECT_STREQ(host::VariantKindName(bag.Entries()[i].second), kinds[i].c_str()) << KeysInOrder[i];
    }
    // The colour is unsigned in the control and a signed Long in the bag, with the same bits:
    // 0x80000014 is stored as -2147483628.
    EXPECT_EQ(std::get<int32_t>(*bag.Find("TrackColor")), int32_t(0x80000014u));
    EXPECT_EQ(std::get<int32_t>(*bag.Find("StateDown")), 1);
    EXPECT_EQ(std::get<double>(*bag.Find("Max")), 100.0);
}

// The bag is empty, yet all keys are asked for: the log records the requests, not the hits, so a
// key that was never saved still gets its default from the read.
TEST(SavedProperties, AreReadInTheSameOrder) {
    auto bar = CreatedForLoad();
    MemoryPropertyBag bag;
    (*bar)->ReadProperties(bag);
    EXPECT_EQ(bag.ReadLog(), KeysInOrder);
}

TEST(SavedProperties, EmptyBagLoadsTheDefaults) {
    auto bar = CreatedForLoad();
    // The first step goes from the pointer to the TestBar, and its own arrow leads on to the
    // control; bar->Rec() by contrast stops at the TestBar. The check itself makes sure that the
    // 100 seen below came from the load.
    ASSERT_EQ((*bar)->Max(), 0.0) << "a created control starts zeroed";
    MemoryPropertyBag empty;
    (*bar)->ReadProperties(empty);
    EXPECT_EQ((*bar)->StateOver(), Raised);
    EXPECT_EQ((*bar)->StateNormal(), Raised);
    EXPECT_EQ((*bar)->StateDown(), Sunken);
    EXPECT_EQ((*bar)->Min(), 0.0);
    EXPECT_EQ((*bar)->Max(), 100.0);
    EXPECT_EQ((*bar)->Value(), 0.0);
    EXPECT_EQ((*bar)->TrackColor(), 0x80000014u);
    EXPECT_EQ((*bar)->SmallChange(), 1);
    EXPECT_EQ((*bar)->LargeChange(), 10);
    EXPECT_EQ((*bar)->UsePictureUp(), False);
    EXPECT_EQ((*bar)->UsePictureDown(), False);
    EXPECT_EQ((*bar)->UsePictureThumb(), False);
    EXPECT_FALSE((*bar)->UpButtonNormal());
    EXPECT_FALSE((*bar)->ThumbButtonDown());
    EXPECT_FALSE((*bar)->BackgroundPicture());
    EXPECT_EQ((*bar)->Orientation(), Verticle);
}

// Each property set to a value of its type on a placed control, saved, and
// loaded into a fresh one reads back that value.
TEST(SavedProperties, EveryPropertySurvivesSaveAndLoad) {
    const PictureRef picture = raster::MakeSolidPicture(17, 17, 0x336699);
    struct Case {
        const char* name;
        // Set runs on the source control and check on the freshly loaded one, so a check must not
        // rely on anything but the saved properties.
        std::function<void(ctlScrollbar&)> set;
        std::function<void(ctlScrollbar&)> check;
    };
    // Edge type 77 and orientation -3 are in the list to show that numbers outside the
    // enumerations go through save and load as they are, neither clamped nor refused.
    const std::vector<Case> cases = {
        {"StateOver", [](auto& b) { b.StateOver(Etched); }, [](auto& b) { EXPECT_EQ(b.StateOver(), Etched); }},
        {"StateNormal", [](auto& b) { b.StateNormal(FlatSunken); },
         [](auto& b) { EXPECT_EQ(b.StateNormal(), FlatSunken); }},
        {"StateDown", [](auto& b) { b.StateDown(EdgeType(77)); }, [](auto& b) { EXPECT_EQ(b.StateDown(), 77); }},
        {"Min", [](auto& b) { b.Min(-12.25); }, [](auto& b) { EXPECT_EQ(b.Min(), -12.25); }},
        {"Max", [](auto& b) { b.Max(1e6); }, [](auto& b) { EXPECT_EQ(b.Max(), 1e6); }},
        {"Value", [](auto& b) { b.Value(63); }, [](auto& b) { EXPECT_EQ(b.Value(), 63.0); }},
        {"Value above a fractional Min",
         [](auto& b) {
             b.Min(0.5);
             // 10 lies 9.5 units above the Min of 0.5. That is rounded to 10 whole units, so the
             // value reads 0.5 + 10 = 10.5, and the load must give the same result instead of
             // moving it again.
             b.Value(10);
         },
         [](auto& b) { EXPECT_EQ(b.Value(), 10.5) << "whole units above Min"; }},
        {"TrackColor", [](auto& b) { b.TrackColor(0x00123456); },
         [](auto& b) { EXPECT_EQ(b.TrackColor(), 0x00123456u); }},
        {"SmallChange", [](auto& b) { b.SmallChange(-7); }, [](auto& b) { EXPECT_EQ(b.SmallChange(), -7); }},
        {"LargeChange", [](auto& b) { b.LargeChange(32767); }, [](auto& b) { EXPECT_EQ(b.LargeChange(), 32767); }},
        {"UsePictureUp", [](auto& b) { b.UsePictureUp(True); }, [](auto& b) { EXPECT_EQ(b.UsePictureUp(), True); }},
        {"UsePictureDown", [](auto& b) { b.UsePictureDown(True); },
         [](auto& b) { EXPECT_EQ(b.UsePictureDown(), True); }},
        {"UsePictureThumb", [](auto& b) { b.UsePictureThumb(True); },
         [](auto& b) { EXPECT_EQ(b.UsePictureThumb(), True); }},
        {"UpButtonNormal", [&](auto& b) { b.UpButtonNormal(picture); },
         [&](auto& b) { EXPECT_EQ(b.UpButtonNormal(), picture); }},
        {"UpButtonHover", [&](auto& b) { b.UpButtonHover(picture); },
         [&](auto& b) { EXPECT_EQ(b.UpButtonHover(), picture); }},
        {"UpButtonDown", [&](auto& b) { b.UpButtonDown(picture); },
         [&](auto& b) { EXPECT_EQ(b.UpButtonDown(), picture); }},
        {"DownButtonNormal", [&](auto& b) { b.DownButtonNormal(picture); },
         [&](auto& b) { EXPECT_EQ(b.DownButtonNormal(), picture); }},
        {"DownButtonHover", [&](auto& b) { b.DownButtonHover(picture); },
         [&](auto& b) { EXPECT_EQ(b.DownButtonHover(), picture); }},
        {"DownButtonDown", [&](auto& b) { b.DownButtonDown(picture); },
         [&](auto& b) { EXPECT_EQ(b.DownButtonDown(), picture); }},
        {"ThumbButtonNormal", [&](auto& b) { b.ThumbButtonNormal(picture); },
         [&](auto& b) { EXPECT_EQ(b.ThumbButtonNormal(), picture); }},
        {"ThumbButtonHover", [&](auto& b) { b.ThumbButtonHover(picture); },
         [&](auto& b) { EXPECT_EQ(b.ThumbButtonHover(), picture); }},
        {"ThumbButtonDown", [&](auto& b) { b.ThumbButtonDown(picture); },
         [&](auto& b) { EXPECT_EQ(b.ThumbButtonDown(), picture); }},
        {"BackgroundPicture", [&](auto& b) { b.BackgroundPicture(picture); },
         [&](auto& b) { EXPECT_EQ(b.BackgroundPicture(), picture); }},
        {"Orientation", [](auto& b) { b.Orientation(Horizontal); },
         [](auto& b) { EXPECT_EQ(b.Orientation(), Horizontal); }},
        {"Orientation outside the enumeration", [](auto& b) { b.Orientation(OrientType(-3)); },
         [](auto& b) { EXPECT_EQ(b.Orientation(), -3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar source(17, 217);
        c.set(source.Control());
        MemoryPropertyBag bag = Saved(source);
        EXPECT_FALSE(bag.Entries().empty()) << "a changed property is not left out";
        // Same size as the source, so that the thumb has the same travel after loading.
        auto loaded = CreatedForLoad(17, 217);
        loaded->Control().ReadProperties(bag);
        c.check(loaded->Control());
    }
}

TEST(SavedProperties, SavedValueOf40ComesBackWithTheThumbAt40PercentOfTheTravel) {
    TestBar source(17, 217);
    source->Value(40);
    MemoryPropertyBag bag = Saved(source);
    auto loaded = CreatedForLoad(17, 217);
    (*loaded)->ReadProperties(bag);
    EXPECT_EQ((*loaded)->Value(), 40.0);
    // The position is a fraction of a pixel and not rounded: 0.4 of the 166 pixels of travel is
    // 66.4.
    EXPECT_DOUBLE_EQ(loaded->Rec().ThumbPos, 0.4 * TravelOf(*loaded));
    EXPECT_EQ(TravelOf(*loaded), 217 - 17 - 17 - 17);
}

// A bag can hold a pair that does not fit together. A Value beyond Max is no error; it is limited
// to 100, and the thumb goes to the full 166 pixels.
TEST(SavedProperties, ValueAboveMaxLoadsAsMaxWithTheThumbAtTheEnd) {
    auto bar = CreatedForLoad(17, 217);
    MemoryPropertyBag bag;
    bag.Set("Max", 100.0);
    bag.Set("Value", 250.0);
    (*bar)->ReadProperties(bag);
    EXPECT_EQ((*bar)->Value(), 100.0);
    EXPECT_DOUBLE_EQ(bar->Rec().ThumbPos, TravelOf(*bar));
}

TEST(SavedProperties, LoadingPlacesTheThumbWithoutNotifyingAndRepaintsOnce) {
    auto bar = CreatedForLoad(17, 217);
    bar->Site().ClearLogs();
    // Taken after creation, since only the repaints of the load count.
    const int before = Repaints(*bar);
    MemoryPropertyBag bag;
    bag.Set("Value", 25.0);
    (*bar)->ReadProperties(bag);
    EXPECT_EQ((*bar)->Value(), 25.0);
    EXPECT_TRUE(bar->Site().ChangedLog().empty());
    // Property setters repaint on their own, StateNormal for one, but loading 23 properties must
    // cost a single repaint at the end.
    EXPECT_EQ(Repaints(*bar) - before, 1);
}

// The loaded parts may have other lengths than the parts of the created
// control: the value still survives.
TEST(SavedProperties, ValueSurvivesWhenTheLoadedPartsChangeTheTravel) {
    struct Case {
        const char* name;
        int widthPx, heightPx;
        std::function<void(ctlScrollbar&)> shape;
    };
    const std::vector<Case> cases = {
        {"skinned 30-pixel thumb", 17, 200,
         [](auto& b) {
             // The longer thumb leaves 200 - 34 - 30 = 136 pixels of travel instead of 149, so 40
             // belongs at 54.4 and not at 59.6. The load therefore has to place the thumb by the
             // length of the loaded skin, not by that of the created control.
             b.ThumbButtonNormal(raster::MakeSolidPicture(17, 30, 0x808080));
             b.UsePictureThumb(True);
         }},
        {"horizontal bar", 200, 17, [](auto& b) { b.Orientation(Horizontal); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar source(c.widthPx, c.heightPx);
        c.shape(source.Control());
        // Set after the shape, so that the source's thumb position already belongs to the new
        // travel and can serve as the expected one.
        source->Value(40);
        ASSERT_EQ(source->Value(), 40.0);
        MemoryPropertyBag bag = Saved(source);
        auto loaded = CreatedForLoad(c.widthPx, c.heightPx);
        (*loaded)->ReadProperties(bag);
        EXPECT_EQ((*loaded)->Value(), 40.0);
        // Compared with the source and not with TravelOf, which would measure the wrong direction
        // on the horizontal bar.
        EXPECT_DOUBLE_EQ(loaded->Rec().ThumbPos, source.Rec().ThumbPos);
    }
}

TEST(SavedProperties, StepsLoadAsDoublesAndReadRoundedHalfToEven) {
    const struct {
        double saved;
        int16_t reads;
    } cases[] = {{2.5, 2}, {3.5, 4}, {3.0, 3}, {-2.5, -2}};
    for (const auto& c : cases) {
        auto bar = CreatedForLoad();
        MemoryPropertyBag bag;
        bag.Set("SmallChange", c.saved);
        bag.Set("LargeChange", c.saved);
        (*bar)->ReadProperties(bag);
        // Rec shows the stored field directly, past the rounding of the property.
        EXPECT_EQ(bar->Rec().SmallChange, c.saved);
        EXPECT_EQ(bar->Rec().LargeChange, c.saved);
        EXPECT_EQ((*bar)->SmallChange(), c.reads) << c.saved;
        EXPECT_EQ((*bar)->LargeChange(), c.reads) << c.saved;
    }
}

TEST(SavedProperties, StoredValuesConvertToTheFieldsTypes) {
    auto bar = CreatedForLoad(17, 217);
    MemoryPropertyBag bag;
    bag.Set("StateOver", 2.0);               // a Double into a Long
    bag.Set("Max", std::string(" 200 "));    // numeric text
    bag.Set("TrackColor", std::string("&HFF"));
    bag.Set("SmallChange", int16_t(4));
    bag.Set("UsePictureUp", int32_t(1));     // any nonzero number is True
    bag.Set("UsePictureDown", std::string("True"));
    // True is -1 as a number, and Orientation takes that over without checking it against the
    // enumeration.
    bag.Set("Orientation", VariantBool{True});
    (*bar)->ReadProperties(bag);
    EXPECT_EQ((*bar)->StateOver(), Bump);
    EXPECT_EQ((*bar)->Max(), 200.0);
    EXPECT_EQ((*bar)->TrackColor(), 0xFFu);
    EXPECT_EQ((*bar)->SmallChange(), 4);
    EXPECT_EQ((*bar)->UsePictureUp(), True) << "Booleans read back as -1";
    EXPECT_EQ((*bar)->UsePictureDown(), True);
    EXPECT_EQ((*bar)->Orientation(), OrientType(-1));
}

// A value that cannot be converted ends the load at its key: the keys before
// it keep their loaded values, the rest keep the values they had, and
// nothing is repainted.
TEST(FailedLoad, StopsAtTheKeyThatCannotBeRead) {
    struct Case {
        const char* name;
        // Receives the bar as well as the bag, because the last case does not store a bad value
        // but arms a fault on the bar's desk.
        std::function<void(MemoryPropertyBag&, TestBar&)> spoil;
        int32_t error;
    };
    const std::vector<Case> cases = {
        {"text in a numeric key", [](auto& bag, auto&) { bag.Set("Max", std::string("lots")); },
         host::ErrorNumber::TypeMismatch},
        {"a picture in a numeric key",
         [](auto& bag, auto&) { bag.Set("Max", raster::MakeSolidPicture(2, 2, 0)); },
         host::ErrorNumber::TypeMismatch},
        {"a number out of the field's range", [](auto& bag, auto&) { bag.Set("Max", std::string("1e400")); },
         host::ErrorNumber::Overflow},
        {"a bag that refuses the read",
         [](auto&, auto& bar) { bar.Desk().Faults().Fail("Bag.ReadProperty.Max"); },
         host::ErrorNumber::InjectedFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(17, 217);
        // Start values that differ from both the default and the bag: SmallChange is 7 here, 3 in
        // the bag and 1 by default, so reading 7 later proves that the key was neither loaded nor
        // reset.
        bar->SmallChange(7);
        bar->Value(30);
        // The bag shares the desk's faults; without that link the armed Bag.ReadProperty.Max would
        // never reach it.
        MemoryPropertyBag bag(true, &bar.Desk().Faults());
        bag.Set("StateOver", int32_t(Bump));
        bag.Set("Min", 5.0);
        bag.Set("SmallChange", 3.0);
        bag.Set("Orientation", int32_t(Horizontal));
        c.spoil(bag, bar);
        // Counted after the setup, because the setters above repaint too.
        const int repaints = Repaints(bar);
        const host::HostError e = HostErrorOf([&] { bar->ReadProperties(bag); });
        EXPECT_EQ(e.Number(), c.error);
        // A conversion error names the key, so that the value can be found in the form.
        if (c.error != host::ErrorNumber::InjectedFault) {
            EXPECT_NE(std::string(e.what()).find("\"Max\""), std::string::npos) << e.what();
        }
        EXPECT_EQ(bar->StateOver(), Bump) << "read before the failing key";
        EXPECT_EQ(bar->Min(), 5.0) << "read before the failing key";
        EXPECT_EQ(bar->Max(), 100.0) << "the failing key keeps its value";
        EXPECT_EQ(bar->SmallChange(), 7) << "not read";
        EXPECT_EQ(bar->Orientation(), Verticle) << "not read";
        // Min is already 5 at this point, but the value is not worked out again from the thumb; at
        // 30 percent of the range 5 to 100 that would give about 33.
        EXPECT_EQ(bar->Value(), 30.0) << "the thumb is not placed";
        EXPECT_EQ(Repaints(bar), repaints);
    }
}

// A picture key needs a picture or nothing. Text is refused as a mismatch and not taken for the
// name of a file to load.
TEST(FailedLoad, TextInAPictureKeyIsAConversionError) {
    auto bar = CreatedForLoad();
    MemoryPropertyBag bag;
    bag.Set("UpButtonHover", std::string("up.png"));
    EXPECT_EQ(HostErrorNumberOf([&] { (*bar)->ReadProperties(bag); }), host::ErrorNumber::TypeMismatch);
}

TEST(FailedSave, StopsAtTheKeyTheBagRefuses) {
    TestBar bar;
    const int repaints = Repaints(bar);
    bar.Desk().Faults().Fail("Bag.WriteProperty.Max");
    // Defaults must be kept here: nothing on this bar has been changed, so a bag that omits them
    // would have no entries to show how far the save came.
    MemoryPropertyBag bag(false, &bar.Desk().Faults());
    EXPECT_EQ(HostErrorNumberOf([&] { bar->WriteProperties(bag); }), host::ErrorNumber::InjectedFault);
    std::vector<std::string> written;
    for (const auto& entry : bag.Entries()) written.push_back(entry.first);
    // What was written before the failure stays in the bag; the save does not take it back.
    EXPECT_EQ(written, (std::vector<std::string>{"StateOver", "StateNormal", "StateDown", "Min"}));
    // A save that succeeds repaints once, one that fails ends before that.
    EXPECT_EQ(Repaints(bar), repaints);
}

TEST(SavedProperties, SavingRepaintsOnceAndChangesNothing) {
    TestBar bar(17, 217);
    bar->Value(55);
    bar.Site().ClearLogs();
    // A copy, so that the comparison below is with the state before the save and not with the live
    // record.
    const ControlRecord before = bar.Rec();
    const int repaints = Repaints(bar);
    // The bag is thrown away; the test is about what writing does to the control.
    Saved(bar);
    EXPECT_EQ(Repaints(bar) - repaints, 1);
    EXPECT_EQ(bar.Rec().Value, before.Value);
    EXPECT_EQ(bar.Rec().ThumbPos, before.ThumbPos);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, before.PixelsPerUnit);
    EXPECT_TRUE(bar.Site().ChangedLog().empty());
}

// The same bag is written twice. Leaving out a default has to remove the entry of the earlier save
// as well, or the old 20 would come back at the next load in place of 0.
TEST(SavedProperties, ValueWritesToADefaultFreeBagAgainAsItReturnsToZero) {
    TestBar bar(17, 217);
    MemoryPropertyBag bag;
    bar->Value(20);
    bar->WriteProperties(bag);
    // Without an entry from the first save, the null check at the end would pass even if nothing
    // were ever removed.
    ASSERT_NE(bag.Find("Value"), nullptr);
    bar->Value(0);
    bar->WriteProperties(bag);
    EXPECT_EQ(bag.Find("Value"), nullptr) << "a value back at its default is left out";
}

}  // namespace velmora::testing
