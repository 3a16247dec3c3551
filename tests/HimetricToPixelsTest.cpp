// Picture sizes arrive in HIMETRIC; the control converts them with its own
// fixed ratio of 291 / 11 HIMETRIC per pixel, rounding halves up.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "support/HostErrors.h"

namespace velmora {

TEST(HimetricToPixels, ConvertsWithTheControlsOwnRatioToTheNearestPixel) {
    struct Case {
        int32_t himetric;
        int16_t pixels;
    };
    const Case cases[] = {
        {0, 0},       {13, 0},      {14, 1},       {-13, 0},         {-14, -1},        {423, 16},
        {450, 17},    {847, 32},    {2646, 100},   {26458, 1000},
        // The 96-dpi ratio would give 32763 here.
        {866849, 32767}, {-866875, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(ctlScrollbar::HimetricToPixels(c.himetric), c.pixels) << c.himetric;
}

TEST(HimetricToPixels, LengthsBeyondSixteenBitsOfPixelsOverflow) {
    for (int32_t himetric : {866850, -866876, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(testing::HostErrorNumberOf([&] { ctlScrollbar::HimetricToPixels(himetric); }),
                  host::ErrorNumber::Overflow)
            << himetric;
    }
}

}  // namespace velmora
