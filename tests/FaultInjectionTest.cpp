// Making one named host operation fail on demand: only that operation fails,
// as many times as asked, and a failed operation changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"
#include "raster/PixelImage.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using host::SurfaceIndex;
using raster::Rgb;

// Surfaces, container, property bag and window system calls all consult the one injector owned by
// desk, so a rule set through faults() reaches each of them. GoogleTest builds a new fixture for
// every test, so no rule or failure count carries over.
class Faults : public ::testing::Test {
protected:
    headless::HeadlessSurface& S(SurfaceIndex s) { return site.Surface(s); }
    headless::FaultInjector& faults() { return desk.Faults(); }

    // Pairs the name a rule is armed with and a call that should consult exactly that name.
    struct Operation {
        const char* name;
        std::function<void()> run;
    };
    // The calls are run many times over in one test, so each must go on succeeding when repeated.
    // Some differ only in the surface, such as Picture1.SetWidth and Picture2.SetWidth, which
    // shows that the surface is part of the name.
    std::vector<Operation> Operations() {
        return {
            {"Picture1.SetWidth", [this] { S(SurfaceIndex::Picture1).SetWidth(18); }},
            {"Picture2.SetWidth", [this] { S(SurfaceIndex::Picture2).SetWidth(18); }},
            {"Picture1.SetHeight", [this] { S(SurfaceIndex::Picture1).SetHeight(18); }},
            {"Picture2.SetLeft", [this] { S(SurfaceIndex::Picture2).SetLeft(1); }},
            {"Picture2.SetTop", [this] { S(SurfaceIndex::Picture2).SetTop(12); }},
            {"Picture4.SetBackColor", [this] { S(SurfaceIndex::Picture4).SetBackColor(0x00FF00FF); }},
            {"Picture4.Cls", [this] { S(SurfaceIndex::Picture4).Cls(); }},
            {"Picture3.PaintPicture", [this] { S(SurfaceIndex::Picture3).PaintPicture(*picture, 0, 0); }},
            {"Picture3.Line", [this] { S(SurfaceIndex::Picture3).Line(0, 0, 5, 0, 0); }},
            {"Picture1.SetBorderStyle", [this] { S(SurfaceIndex::Picture1).SetBorderStyle(0); }},
            {"Container.PropertyChanged", [this] { site.PropertyChanged("Value"); }},
            {"Container.SetWidth", [this] { site.SetWidth(300); }},
            {"Container.SetHeight", [this] { site.SetHeight(1500); }},
            {"Bag.ReadProperty.Min", [this] { bag.ReadProperty("Min", 0.0); }},
            {"Bag.WriteProperty.Max", [this] { bag.WriteProperty("Max", int16_t{5}, int16_t{100}); }},
        };
    }

    // Declared first so that it is built before the site and the bag, which refer to it, and
    // destroyed after them.
    headless::Desktop desk;
    headless::HeadlessSite site{desk, RecordingDesign};
    headless::MemoryPropertyBag bag{true, &desk.Faults()};
    host::PictureRef picture = raster::MakeSolidPicture(3, 3, Rgb(1, 2, 3));
};


TEST_F(Faults, NothingFailsUntilARuleIsArmed) {
    EXPECT_FALSE(faults().Armed());
    for (const Operation& op : Operations()) EXPECT_EQ(HostErrorNumberOf(op.run), 0) << op.name;
}

TEST_F(Faults, ANamedOperationFailsAndNoOtherDoes) {
    const std::vector<Operation> operations = Operations();
    for (const Operation& failing : operations) {
        faults().Fail(failing.name);
        for (const Operation& op : operations) {
            // Comparing addresses works because both loops take references into the same vector;
            // copying the elements in either loop would make every comparison false.
            const int expected = &op == &failing ? host::ErrorNumber::InjectedFault : 0;
            EXPECT_EQ(HostErrorNumberOf(op.run), expected) << op.name << " while " << failing.name << " fails";
        }
        // The rule was armed without a count, so it would still fail its operation in the next
        // round if it were not cleared here.
        faults().Clear();
        EXPECT_EQ(HostErrorNumberOf(failing.run), 0) << failing.name << " after Clear";
    }
}

TEST_F(Faults, FailureMessageNamesTheOperation) {
    faults().Fail("Picture4.SetBackColor");
    const host::HostError e = HostErrorOf([&] { S(SurfaceIndex::Picture4).SetBackColor(0); });
    EXPECT_NE(std::string(e.what()).find("Picture4.SetBackColor"), std::string::npos) << e.what();
}

// Two refused calls use up the count of 2. The third goes through, and with no rule left the
// injector is no longer armed, though it still reports the 2 failures.
TEST_F(Faults, ACountFailsThatManyCallsAndThenTheOperationWorksAgain) {
    faults().Fail("Picture1.SetWidth", 2);
    EXPECT_THROW(S(SurfaceIndex::Picture1).SetWidth(30), host::HostError);
    EXPECT_THROW(S(SurfaceIndex::Picture1).SetWidth(30), host::HostError);
    EXPECT_NO_THROW(S(SurfaceIndex::Picture1).SetWidth(30));
    EXPECT_EQ(S(SurfaceIndex::Picture1).Width(), 30);
    EXPECT_EQ(faults().Failures("Picture1.SetWidth"), 2);
    EXPECT_FALSE(faults().Armed());
}

TEST_F(Faults, WithoutACountTheOperationFailsUntilCleared) {
    faults().Fail("Picture2.SetTop");
    for (int i = 0; i < 5; ++i) EXPECT_THROW(S(SurfaceIndex::Picture2).SetTop(float(i)), host::HostError);
    EXPECT_EQ(faults().Failures("Picture2.SetTop"), 5);
    faults().Clear();
    S(SurfaceIndex::Picture2).SetTop(3);
    EXPECT_EQ(S(SurfaceIndex::Picture2).Top(), 3);
    EXPECT_EQ(faults().Failures("Picture2.SetTop"), 5);  // the count of what failed stays
    EXPECT_EQ(faults().Failures("Picture1.SetTop"), 0);
}

// A count of 0 means no failures at all; failing without limit is asked for by leaving the count
// out.
TEST_F(Faults, ZeroCountArmsNothing) {
    faults().Fail("Picture1.Cls", 0);
    EXPECT_FALSE(faults().Armed());
    EXPECT_NO_THROW(S(SurfaceIndex::Picture1).Cls());
}

TEST_F(Faults, FailedSurfaceOperationsLeaveTheSurfaceAsItWas) {
    headless::HeadlessSurface& track = S(SurfaceIndex::Picture4);
    // Must come before the rules, which would refuse it. Colours here have red in the low byte, so
    // 0x000000FF fills the track with Rgb(255, 0, 0), and any trace of the refused blue or of the
    // 3 by 3 picture would show against it.
    track.SetBackColor(0x000000FF);
    faults().Fail("Picture4.SetWidth");
    faults().Fail("Picture4.SetBackColor");
    faults().Fail("Picture4.PaintPicture");
    EXPECT_THROW(track.SetWidth(5), host::HostError);
    EXPECT_THROW(track.SetBackColor(0x00FF0000), host::HostError);
    EXPECT_THROW(track.PaintPicture(*picture, 0, 0), host::HostError);
    EXPECT_EQ(track.Width(), 20);
    EXPECT_EQ(track.BackColor(), 0x000000FFu);
    for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, Rgb(255, 0, 0));
}

TEST_F(Faults, RejectedPropertyChangedIsNotRecorded) {
    int heard = 0;
    site.onPropertyChanged = [&](const std::string&) { ++heard; };
    // The fault has to strike before the name is logged and before the callback runs: of the two
    // calls only the second, for Min, may leave a trace in either.
    faults().Fail("Container.PropertyChanged", 1);
    EXPECT_THROW(site.PropertyChanged("Max"), host::HostError);
    site.PropertyChanged("Min");
    EXPECT_EQ(site.ChangedLog(), std::vector<std::string>{"Min"});
    EXPECT_EQ(heard, 1);
}

TEST_F(Faults, RefusedControlSizeDeliversNoResize) {
    RecordingControl control;
    // Attached before the rule is armed, so that a resize sent in spite of the refusal would
    // appear in the control's log.
    site.Attach(&control);
    faults().Fail("Container.SetHeight", 1);
    EXPECT_THROW(site.SetHeight(3000), host::HostError);
    EXPECT_EQ(site.ScaleHeight(), 100);
    EXPECT_TRUE(control.log.empty());
    // The control is a local and dies before the fixture's site, which must not be left pointing
    // to it.
    site.Attach(nullptr);
}

// Reading and writing a property are separate operations. With reads of Min and writes of Max
// refused, Max can still be read and Min still written, and Find is not affected by the rule on
// reading Min.
TEST_F(Faults, BagFaultsAreNamedByTheProperty) {
    bag.Set("Min", 1.0);
    bag.Set("Max", 9.0);
    faults().Fail("Bag.ReadProperty.Min");
    faults().Fail("Bag.WriteProperty.Max");
    EXPECT_THROW(bag.ReadProperty("Min", 0.0), host::HostError);
    EXPECT_EQ(std::get<double>(bag.ReadProperty("Max", 0.0)), 9.0);
    EXPECT_THROW(bag.WriteProperty("Max", 2.0, 0.0), host::HostError);
    EXPECT_EQ(std::get<double>(*bag.Find("Max")), 9.0);
    bag.WriteProperty("Min", 2.0, 0.0);
    EXPECT_EQ(std::get<double>(*bag.Find("Min")), 2.0);
}

// These calls signal failure by returning 0, as the Windows functions of the same names do, so an
// injected fault must not come out of them as an exception.
TEST_F(Faults, WindowSystemCallsReportAFailureByTheirResult) {
    desk.MovePointer(105, 105);
    headless::HeadlessSurface& arrow = S(SurfaceIndex::Picture1);
    faults().Fail("DrawEdge");
    faults().Fail("GetCursorPos");
    faults().Fail("WindowFromPoint");

    host::RECT rect{0, 0, 20, 20};
    EXPECT_EQ(desk.DrawEdge(arrow.hDC(), rect, host::Edge::EDGE_RAISED, host::Edge::BF_RECT), 0);
    for (uint32_t p : arrow.Image().pixels) ASSERT_EQ(p, Rgb(212, 208, 200));

    // Unlikely coordinates, so that a failed call that zeroed the point or filled in the real
    // position would be noticed.
    host::POINT point{-7, -9};
    EXPECT_EQ(desk.GetCursorPos(point), 0);
    EXPECT_EQ(point, (host::POINT{-7, -9}));

    // Starts at a value other than 0, so that the 0 checked below must have come from the call.
    host::HWND hwnd = -1;
    EXPECT_NO_THROW(hwnd = desk.WindowFromPoint({105, 105}));
    EXPECT_EQ(hwnd, 0);

    // With the rules gone the same calls find the pointer at 105, 105 over the arrow, so the zeros
    // above came from the faults and not from the setup.
    faults().Clear();
    EXPECT_EQ(desk.GetCursorPos(point), 1);
    EXPECT_EQ(point, (host::POINT{105, 105}));
    EXPECT_EQ(desk.WindowFromPoint(point), arrow.hWnd());
}

// The pattern must cover the whole name, so DrawEdge does not match DrawEdges. A star may also
// stand for nothing, as in DrawEdge*, and the dot is an ordinary character. For D*g* the first
// star takes "rawEd" and the second the final "e".
TEST(FaultPatterns, AStarStandsForAnyRunOfCharacters) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"Picture*.Cls", "Picture4.Cls", true},
        {"Picture*.Cls", "Picture4.SetBackColor", false},
        {"Picture*.Cls", "Container.Cls", false},
        {"Bag.ReadProperty.*", "Bag.ReadProperty.Max", true},
        {"Bag.ReadProperty.*", "Bag.WriteProperty.Max", false},
        {"Picture.*", "Picture.Width", true},
        {"Picture.*", "Picture1.SetWidth", false},
        {"*", "DrawEdge", true},
        {"*Edge", "DrawEdge", true},
        {"D*g*", "DrawEdge", true},
        {"DrawEdge", "DrawEdges", false},
        {"DrawEdge*", "DrawEdge", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headless::FaultInjector::Matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

// The count belongs to the pattern, not to each operation. Picture1, Picture3 and Picture4 use up
// the 3 failures, SetHeight does not match and uses none, and Picture2 then succeeds. Failures are
// still recorded under the full name of the operation that failed.
TEST_F(Faults, APatternFailsEveryOperationItMatchesForItsCount) {
    faults().Fail("Picture*.SetWidth", 3);
    EXPECT_THROW(S(SurfaceIndex::Picture1).SetWidth(18), host::HostError);
    EXPECT_THROW(S(SurfaceIndex::Picture3).SetWidth(18), host::HostError);
    EXPECT_NO_THROW(S(SurfaceIndex::Picture3).SetHeight(18));
    EXPECT_THROW(S(SurfaceIndex::Picture4).SetWidth(18), host::HostError);
    EXPECT_NO_THROW(S(SurfaceIndex::Picture2).SetWidth(18));
    EXPECT_EQ(faults().Failures("Picture3.SetWidth"), 1);
}

TEST_F(Faults, CountedCallsIncludeTheFailedOnesAndTakingThemStartsOver) {
    faults().CountCalls(true);
    // Counting alone makes the injector armed, before any rule is set.
    EXPECT_TRUE(faults().Armed());
    faults().Fail("Picture4.Cls", 1);
    EXPECT_THROW(S(SurfaceIndex::Picture4).Cls(), host::HostError);
    S(SurfaceIndex::Picture4).Cls();
    site.PropertyChanged("Max");
    host::POINT point{};
    desk.GetCursorPos(point);
    const std::vector<headless::FaultInjector::Count> calls = faults().TakeCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The entries are expected in the order in which the operations were first called. Cls has 2
    // calls, the refused one and the one that worked.
    EXPECT_EQ(calls[0].operation, "Picture4.Cls");
    EXPECT_EQ(calls[0].calls, 2);
    EXPECT_EQ(calls[1].operation, "Container.PropertyChanged");
    EXPECT_EQ(calls[2].operation, "GetCursorPos");
    EXPECT_TRUE(faults().TakeCalls().empty());
    faults().CountCalls(false);
    // The single failure of the Cls rule is already spent, so counting was the last thing keeping
    // the injector armed.
    EXPECT_FALSE(faults().Armed());
    S(SurfaceIndex::Picture4).Cls();
    EXPECT_TRUE(faults().TakeCalls().empty()) << "nothing is counted once counting is off";
}

}  // namespace
}  // namespace velmora::testing
