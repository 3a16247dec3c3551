// A headless surface refuses a size whose pixel count passes its limit, also
// when the length is far beyond what any whole-number type holds: the check
// must not wrap round and let the size through.
#include <gtest/gtest.h>

#include "support/HostErrors.h"
#include "support/TestBar.h"

#include <velmora1/host/HostError.h>

namespace velmora::testing {

TEST(SurfaceSizeLimit, LengthsTooLargeForAnyWholeNumberAreRefusedAndChangeNothing) {
    const float lengths[] = {1.0e10f, 1.0e19f, 1.0e30f, 3.0e38f};
    for (const float length : lengths) {
        SCOPED_TRACE(length);
        TestBar bar(17, 81);
        headless::HeadlessSurface& track = bar.Surface(SurfaceIndex::Picture4);
        const float width = track.Width(), height = track.Height();
        EXPECT_EQ(HostErrorNumberOf([&] { track.SetWidth(length); }), host::ErrorNumber::InvalidPropertyValue);
        EXPECT_EQ(HostErrorNumberOf([&] { track.SetHeight(length); }), host::ErrorNumber::InvalidPropertyValue);
        EXPECT_EQ(track.Width(), width);
        EXPECT_EQ(track.Height(), height);
        EXPECT_EQ(track.Image().width, int32_t(width));
    }
}

}  // namespace velmora::testing
