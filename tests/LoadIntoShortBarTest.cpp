// A form loaded into a client shorter than the bar's minimum length: the
// bar is lengthened and the saved Value survives, so that saving and loading
// again gives back what was saved.
#include <gtest/gtest.h>

#include <velmora1/host/HostError.h>
#include "forms/MemoryPropertyBag.h"
#include "support/FakePicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

using headless::MemoryPropertyBag;

}  // namespace

TEST(LoadIntoShortBar, TheSavedValueSurvivesTheLengtheningAndASecondSave) {
    const struct {
        const char* what;
        OrientType orientation;
        int savedWidth, savedHeight;  // the bar the form was saved from
        int loadWidth, loadHeight;    // the client it is loaded into
        double max, value;
    } cases[] = {
        {"vertical, loaded 40 long", Verticle, 17, 251, 17, 40, 100, 40},
        {"vertical, loaded 0 long", Verticle, 17, 251, 17, 0, 100, 73},
        {"vertical, a range wider than the travel", Verticle, 17, 251, 17, 30, 1000, 999},
        {"horizontal, loaded 40 long", Horizontal, 251, 17, 40, 17, 100, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBar source(c.savedWidth, c.savedHeight);
        source->Orientation(c.orientation);
        source->Max(c.max);
        source->Value(c.value);
        MemoryPropertyBag saved;
        source->WriteProperties(saved);

        // As a host places a loaded control: Initialize, the load, Resize, Show.
        TestBar loaded(Placement{c.loadWidth, c.loadHeight, false});
        loaded->Initialize();
        loaded->ReadProperties(saved);
        loaded->Resize();
        loaded->Show();
        EXPECT_EQ(loaded->Value(), c.value);
        const auto& client = loaded.Site().ClientWindow();
        EXPECT_GE(c.orientation == Verticle ? client.height : client.width, 3 * BevelLength + 10)
            << "the bar was not lengthened to its minimum";

        MemoryPropertyBag again;
        loaded->WriteProperties(again);
        EXPECT_EQ(std::get<double>(*again.Find("Value")), c.value);
    }
}

// A thumb skin taller than any client: the container refuses the length the
// parts need. The load still succeeds, and the Resize after it reports the
// refusal, as it did before the load lengthened the bar itself.
TEST(LoadIntoShortBar, AContainerThatRefusesTheLengthDoesNotFailTheLoad) {
    MemoryPropertyBag bag;
    bag.Set("UsePictureThumb", host::VariantBool{True});
    bag.Set("ThumbButtonNormal",
            host::PictureRef(std::make_shared<FakePicture>(FakePicture::Options{
                .widthHimetric = 450, .heightHimetric = 600000, .pixels = OpaqueImage(17, 22677, 0x808080)})));
    bag.Set("Max", 200.0);
    TestBar loaded(Placement{17, 40, false});
    loaded->Initialize();
    EXPECT_NO_THROW(loaded->ReadProperties(bag));
    EXPECT_EQ(loaded->Max(), 200.0);
    try {
        loaded->Resize();
        ADD_FAILURE() << "a bar longer than any client was placed";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.Number(), host::ErrorNumber::InvalidPropertyValue) << e.what();
    }
}

}  // namespace velmora::testing
