/*
 * Builds a default bar, checks that its first layout leaves no gap (17 + 47 = 64, the lower
 * button's top), and saves a shot.
 */
#include <gtest/gtest.h>

#include "support/TestBar.h"

namespace velmora::testing {

TEST(FirstLayout, NewVerticalControlPlacesButtonsAtTheEndsAndTheTrackBetween) {
    TestBar bar;
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Top(), 64);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Top(), 17);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Width(), 17);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), 47);
    SaveShot(bar.Shot(), "smoke");
}

}  // namespace velmora::testing
