// Values that cross the host interface: conversions of a variant into typed
// fields, their errors, 16-bit Booleans, and the in-memory property bag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Variant.h>
#include "forms/MemoryPropertyBag.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"

namespace velmora::testing {
namespace {

using host::Variant;
using host::VariantBool;

// What HostErrorNumberOf is expected to give when the call raises no error. In the tables below, 6
// is overflow and 13 is type mismatch.
constexpr int NoError = 0;


// Labels a case in failure messages. The suffixes & and % tell a 32-bit from a 16-bit integer of
// the same value. Doubles print with six decimals, so 0.1 and 0.1000001 look alike here.
std::string Describe(const Variant& v) {
    if (auto p = std::get_if<std::string>(&v)) return "\"" + *p + "\"";
    if (auto p = std::get_if<double>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<int32_t>(&v)) return std::to_string(*p) + "&";
    if (auto p = std::get_if<int16_t>(&v)) return std::to_string(*p) + "%";
    return host::VariantKindName(v);
}

TEST(VariantToInteger, RoundsHalfToEvenAndRefusesWhatDoesNotFit) {
    struct Case {
        Variant value;
        // Compared just when no error is expected; rows with an error carry 0 as a filler.
        int16_t expected;
        int error;
    };
    // Range is tested after rounding, so the limits are not symmetric: 32767.5 goes to the even
    // 32768 and overflows, while -32768.5 goes to the even -32768 and fits. Text that is a number
    // but too large gives 6; text that is no number gives 13.
    const Case cases[] = {
        {2.5, 2, NoError},
        {3.5, 4, NoError},
        {-2.5, -2, NoError},
        {-0.5, 0, NoError},
        {0.5000001, 1, NoError},
        {32767.4, 32767, NoError},
        {32767.5, 0, 6},  // rounds to 32768
        {-32768.5, -32768, NoError},
        {-32769.0, 0, 6},
        {int32_t{40000}, 0, 6},
        {int32_t{-7}, -7, NoError},
        {std::numeric_limits<double>::infinity(), 0, 6},
        {std::numeric_limits<double>::quiet_NaN(), 0, 6},
        {Variant{}, 0, NoError},
        {VariantBool{host::True}, -1, NoError},
        {std::string("12"), 12, NoError},
        {std::string(" 7.5 "), 8, NoError},
        {std::string("-6.5"), -6, NoError},
        {std::string("1e3"), 1000, NoError},
        {std::string("&H10"), 16, NoError},
        {std::string("abc"), 0, 13},
        {std::string(""), 0, 13},
        {std::string("12abc"), 0, 13},
        {std::string("40000"), 0, 6},
        {host::PictureRef{raster::MakeSolidPicture(1, 1, 0)}, 0, 13},
    };
    for (const Case& c : cases) {
        int16_t result = 0;
        // The conversion runs inside the lambda so that its error comes back as a number; result
        // keeps its initial 0 when it throws.
        EXPECT_EQ(HostErrorNumberOf([&] { result = host::VariantToInteger(c.value); }), c.error) << Describe(c.value);
        if (c.error == NoError) {
            EXPECT_EQ(result, c.expected) << Describe(c.value);
        }
    }
}

TEST(VariantToLong, RoundsHalfToEvenAndReadsHexadecimalText) {
    struct Case {
        Variant value;
        int32_t expected;
        int error;
    };
    // Hexadecimal text is taken as a 32-bit pattern, so eight digits may give a negative number:
    // &HFFFFFFFF is -1. A ninth significant digit is a mismatch and not an overflow, unlike
    // decimal text such as 1e999. The words inf and nan and the 0x prefix are refused, although
    // the C library's number parsing accepts them.
    const Case cases[] = {
        {1.5, 2, NoError},
        {-1.5, -2, NoError},
        {2147483647.4, 2147483647, NoError},
        {2147483647.5, 0, 6},
        {-2147483648.5, std::numeric_limits<int32_t>::min(), NoError},
        {int16_t{-3}, -3, NoError},
        {std::string("&HFF"), 255, NoError},
        {std::string("&hff"), 255, NoError},
        {std::string("&H8000000F"), int32_t(0x8000000F), NoError},
        {std::string("&HFFFFFFFF"), -1, NoError},
        {std::string("&H100000000"), 0, 13},  // more than 32 bits
        {std::string("&H-1"), 0, 13},
        {std::string("&H 1"), 0, 13},
        {std::string("&HG"), 0, 13},
        {std::string("0x10"), 0, 13},
        {std::string("1e999"), 0, 6},
        {std::string("inf"), 0, 13},
        {std::string("nan"), 0, 13},
    };
    for (const Case& c : cases) {
        int32_t result = 0;
        EXPECT_EQ(HostErrorNumberOf([&] { result = host::VariantToLong(c.value); }), c.error) << Describe(c.value);
        if (c.error == NoError) {
            EXPECT_EQ(result, c.expected) << Describe(c.value);
        }
    }
}

TEST(VariantToDouble, ReadsNumbersAndNumericTextOnly) {
    EXPECT_EQ(host::VariantToDouble(std::string("  3.25")), 3.25);
    EXPECT_EQ(host::VariantToDouble(std::string("-1E-2")), -0.01);
    // -32768 is the lowest 16-bit value and has to keep its sign when widened.
    EXPECT_EQ(host::VariantToDouble(int16_t{-32768}), -32768.0);
    EXPECT_EQ(host::VariantToDouble(VariantBool{host::False}), 0.0);
    EXPECT_EQ(host::VariantToDouble(Variant{}), 0.0);
    EXPECT_EQ(HostErrorNumberOf([] { host::VariantToDouble(std::string("1.2.3")); }), 13);
    EXPECT_EQ(HostErrorNumberOf([] { host::VariantToDouble(std::string("-")); }), 13);
    // A hexadecimal floating-point number in C notation, which strtod would read as 8, is a
    // mismatch here.
    EXPECT_EQ(HostErrorNumberOf([] { host::VariantToDouble(std::string("0x1p3")); }), 13);
}

TEST(VariantToBoolean, TrueIsMinusOneInSixteenBits) {
    // The host's Boolean is a 16-bit integer, not a C++ bool, and True has all its bits set, which
    // reads as -1.
    static_assert(sizeof(host::Boolean) == 2);
    struct Case {
        Variant value;
        host::Boolean expected;
        int error;
    };
    // Numbers are tested against zero without rounding first: 0.25 is True, though it would round
    // to 0. The words True and False are read in any of the letter cases shown, numeric text goes
    // by its value, and other words are a mismatch. A picture is refused even when it is null.
    const Case cases[] = {
        {VariantBool{host::True}, -1, NoError},
        {VariantBool{1}, -1, NoError},  // any non-zero Boolean reads as True
        {VariantBool{host::False}, 0, NoError},
        {int16_t{5}, -1, NoError},
        {int32_t{0}, 0, NoError},
        {0.25, -1, NoError},
        {Variant{}, 0, NoError},
        {std::string("True"), -1, NoError},
        {std::string("FALSE"), 0, NoError},
        {std::string("-1"), -1, NoError},
        {std::string("0"), 0, NoError},
        {std::string("yes"), 0, 13},
        {host::PictureRef{}, 0, 13},
    };
    for (const Case& c : cases) {
        // Starts at 1, which is neither True (-1) nor False (0), so a call that returned without
        // giving a proper Boolean would show.
        host::Boolean result = 1;
        EXPECT_EQ(HostErrorNumberOf([&] { result = host::VariantToBoolean(c.value); }), c.error) << Describe(c.value);
        if (c.error == NoError) {
            EXPECT_EQ(result, c.expected) << Describe(c.value);
        }
    }
    // Converting True to an integer keeps -1 and does not turn it into the 1 of a C++ bool.
    EXPECT_EQ(host::VariantToInteger(VariantBool{host::True}), -1);
    EXPECT_EQ(host::ToBoolean(true), -1);
}

TEST(VariantToPicture, EmptyIsNoPictureAndOtherKindsAreAMismatch) {
    const host::PictureRef picture = raster::MakeSolidPicture(2, 2, 0);
    EXPECT_EQ(host::VariantToPicture(picture), picture);
    // An empty variant stands for no picture and raises no error.
    EXPECT_EQ(host::VariantToPicture(Variant{}), nullptr);
    // A numeric zero is not accepted as a null picture.
    EXPECT_EQ(HostErrorNumberOf([] { host::VariantToPicture(int16_t{0}); }), 13);
    EXPECT_EQ(HostErrorNumberOf([] { host::VariantToPicture(std::string("")); }), 13);
}

TEST(VariantEquals, ComparesNumbersByValueTextByTextAndPicturesByIdentity) {
    // Two pictures of the same size and colour but separate objects, so comparing by content would
    // wrongly call them equal.
    const host::PictureRef a = raster::MakeSolidPicture(2, 2, 0), b = raster::MakeSolidPicture(2, 2, 0);
    struct Case {
        Variant x, y;
        bool equal;
    };
    // Number kinds mix freely, and True equals -1, but text never equals a number here, even "5"
    // and 5. Text comparison minds letter case. An empty variant equals a null picture, in line
    // with VariantToPicture.
    const Case cases[] = {
        {int16_t{5}, 5.0, true},
        {int32_t{5}, int16_t{5}, true},
        {VariantBool{host::True}, int16_t{-1}, true},
        {VariantBool{host::True}, VariantBool{host::False}, false},
        {0.1, 0.1000001, false},
        {std::string("5"), int16_t{5}, false},
        {std::string("abc"), std::string("abc"), true},
        {std::string("abc"), std::string("ABC"), false},
        {a, a, true},
        {a, b, false},
        {Variant{}, host::PictureRef{}, true},
        {Variant{}, a, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::VariantEquals(c.x, c.y), c.equal) << Describe(c.x) << " vs " << Describe(c.y);
        // The same pair the other way round, since the result must not depend on which side holds
        // which kind.
        EXPECT_EQ(host::VariantEquals(c.y, c.x), c.equal) << Describe(c.y) << " vs " << Describe(c.x);
    }
}

// ---- the in-memory property bag ----------------------------------------------

TEST(MemoryPropertyBag, ReadGivesTheStoredValueOrTheDefault) {
    headless::MemoryPropertyBag bag;
    bag.Set("Max", int16_t{50});
    // std::get throws if the variant holds another kind, so this checks the stored type along with
    // the value.
    EXPECT_EQ(std::get<int16_t>(bag.ReadProperty("Max", int16_t{100})), 50);
    EXPECT_EQ(std::get<double>(bag.ReadProperty("Min", 0.0)), 0.0);
    // The log records names in the order they were asked for, including Min, which was not in the
    // bag.
    EXPECT_EQ(bag.ReadLog(), (std::vector<std::string>{"Max", "Min"}));
}

TEST(MemoryPropertyBag, ValueEqualToItsDefaultIsLeftOutAndReplacesAnOlderOne) {
    headless::MemoryPropertyBag bag;
    // 50 differs from the default 100 and is stored; Min equals its default and leaves no entry.
    bag.WriteProperty("Max", int16_t{50}, int16_t{100});
    bag.WriteProperty("Min", 0.0, 0.0);
    ASSERT_EQ(bag.Entries().size(), 1u);
    EXPECT_EQ(bag.Entries()[0].first, "Max");

    // Merely skipping this write would leave the old 50 in the bag, and the next read would return
    // it instead of 100.
    bag.WriteProperty("Max", int16_t{100}, int16_t{100});  // back to the default
    EXPECT_EQ(bag.Find("Max"), nullptr);
    EXPECT_EQ(std::get<int16_t>(bag.ReadProperty("Max", int16_t{100})), 100);
}

TEST(MemoryPropertyBag, BagThatKeepsDefaultsStoresEveryValueInWriteOrder) {
    headless::MemoryPropertyBag bag(/*omitDefaults=*/false);
    bag.WriteProperty("B", 1.0, 1.0);
    bag.WriteProperty("A", std::string("x"), std::string(""));
    // The second write of B changes the value in its first position, so B still comes before A and
    // the bag holds two entries.
    bag.WriteProperty("B", 2.0, 1.0);
    ASSERT_EQ(bag.Entries().size(), 2u);
    EXPECT_EQ(bag.Entries()[0].first, "B");
    EXPECT_EQ(std::get<double>(bag.Entries()[0].second), 2.0);
    EXPECT_EQ(bag.Entries()[1].first, "A");
}

// Names set one by one through several regrowths of the index are each
// found at their own entry, also after an entry before them is removed.
TEST(MemoryPropertyBag, ManyNamesAreFoundAtTheirEntriesAfterGrowthAndRemoval) {
    constexpr int Count = 5000;
    headless::MemoryPropertyBag bag;
    for (int i = 0; i < Count; ++i) bag.Set("P" + std::to_string(i), i);
    // Replacing must not add an entry or move P7, or the count and the positions checked below
    // would be off.
    bag.Set("P7", -7);                     // replaced where it is
    bag.WriteProperty("Absent", 0.0, 0.0);  // not there: nothing changes
    bag.WriteProperty("P10", 10, 10);      // back to its default: removed
    // 5000 names set, one removed; the replaced and the absent name do not change the count.
    ASSERT_EQ(bag.Entries().size(), std::size_t{Count - 1});
    // Removal closes the gap: P11 moves from position 11 to 10, and every later entry moves down
    // by one as well. An index that still held the old positions would find the wrong values in
    // the loop below.
    EXPECT_EQ(bag.Entries()[10].first, "P11");
    EXPECT_EQ(bag.Find("P10"), nullptr);
    for (int i = 0; i < Count; ++i) {
        if (i == 10) continue;
        const host::Variant* value = bag.Find("P" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(std::get<int32_t>(*value), i == 7 ? -7 : i) << i;
    }
    // A removed name that is set again goes to the end, not back to its old position.
    bag.Set("P10", 1);
    EXPECT_EQ(bag.Entries().back().first, "P10");
    EXPECT_EQ(std::get<int32_t>(*bag.Find("P10")), 1);
}

// A whole list of entries is taken as it is, or, with a name twice
// anywhere in it, refused with the bag left as it was.
TEST(MemoryPropertyBag, AssignTakesDistinctNamesAndRefusesANameTwice) {
    constexpr int Count = 20000;
    // Builds P0 to P19999 with their numbers as values, except that the entry at repeatAt takes
    // the name of entry repeated. With repeatAt at -1 no index matches and all names are distinct.
    const auto entries = [](int repeatAt, int repeated) {
        std::vector<headless::MemoryPropertyBag::Entry> list;
        for (int i = 0; i < Count; ++i) list.emplace_back("P" + std::to_string(i == repeatAt ? repeated : i), i);
        return list;
    };
    // The repeats lie side by side at the start, as far apart as possible, half the list apart,
    // and side by side at the end, so a check that looks just at neighbours or stops early is
    // caught.
    const struct {
        int repeatAt, repeated;
    } repeats[] = {{1, 0}, {Count - 1, 0}, {Count - 1, Count / 2}, {Count - 1, Count - 2}};
    for (const auto& r : repeats) {
        SCOPED_TRACE("P" + std::to_string(r.repeated) + " again at " + std::to_string(r.repeatAt));
        headless::MemoryPropertyBag bag;
        bag.Set("Max", 5);
        try {
            bag.Assign(entries(r.repeatAt, r.repeated));
            // Reached just when Assign did not throw. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "a name twice was taken";
        } catch (const std::invalid_argument& e) {
            // The message has to name the repeated entry. The quotes make the match cover the
            // whole name, so P10000 is not confused with a longer or shorter one.
            EXPECT_NE(std::string(e.what()).find("\"P" + std::to_string(r.repeated) + "\""), std::string::npos)
                << e.what();
        }
        // The refused list held 20000 entries, so a single remaining entry shows that none of them
        // were taken over before the repeat was found.
        ASSERT_EQ(bag.Entries().size(), 1u);
        EXPECT_EQ(std::get<int32_t>(*bag.Find("Max")), 5);
    }
    headless::MemoryPropertyBag bag;
    bag.Set("Max", 5);
    bag.Assign(entries(-1, 0));
    ASSERT_EQ(bag.Entries().size(), std::size_t{Count});
    // Assign replaces the contents and does not merge: the entry set before is gone.
    EXPECT_EQ(bag.Find("Max"), nullptr);
    EXPECT_EQ(std::get<int32_t>(*bag.Find("P12345")), 12345);
    // Setting a name after Assign must find the assigned entry and change it in place; the count
    // stays at 20000 and P3 stays at position 3.
    bag.Set("P3", -3);
    EXPECT_EQ(bag.Entries().size(), std::size_t{Count});
    EXPECT_EQ(std::get<int32_t>(bag.Entries()[3].second), -3);
}

}  // namespace
}  // namespace velmora::testing
