// velmora::Bar as an application uses it: created in one statement, its
// callbacks called after the step with the value then shown, and its value
// kept when the track changes under the thumb.
#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"

namespace velmora::testing {

namespace {

using host::SurfaceIndex;
using headless::HeadlessSite;

// The headless host's place of a bar, for what the tests look at.
HeadlessSite& SiteOf(Bar& bar) { return dynamic_cast<HeadlessSite&>(bar.Place()); }

// The pointer over the middle of one of the bar's surfaces.
void MoveOver(headless::Desktop& desktop, Bar& bar, SurfaceIndex surface) {
    // Where the surface lies is read at each call, so a thumb that has moved since the last call
    // is still found. The sum is in screen pixels, which the pointer works in, so no client offset
    // is taken off.
    const headless::Window& w = SiteOf(bar).Surface(surface).GetWindow();
    const host::POINT origin = desktop.ScreenOrigin(w);
    desktop.MovePointer(origin.x + w.width / 2, origin.y + w.height / 2);
}

// The desktop's clock is not advanced between press and release, so a click on an arrow is worth
// one small step and not the repeats of a held button.
void Click(headless::Desktop& desktop) {
    desktop.PressButton(host::MouseButton::Left);
    desktop.ReleaseButton(host::MouseButton::Left);
}

}  // namespace

// The size and orientation go in together at creation, and no Resize follows, so what is checked
// is the constructor's own layout.
TEST(BarCreation, AHorizontalBarIsLaidOutHorizontallyFromTheStart) {
    headless::Desktop desktop;
    Bar bar(desktop, {.orientation = Orientation::Horizontal, .widthPx = 251, .heightPx = 17});
    EXPECT_TRUE(bar.IsHorizontal());
    EXPECT_EQ(bar.WidthPx(), 251);
    EXPECT_EQ(bar.HeightPx(), 17);
    // Never lengthened to the height a vertical bar needs.
    EXPECT_EQ(SiteOf(bar).ResizeCount(), 0);
    // The second arrow is a 17-pixel square at the far end: 251 - 17 puts its left edge at 234. A
    // vertical layout would not place it there.
    EXPECT_EQ(SiteOf(bar).Surface(SurfaceIndex::Picture3).Left(), 251 - 17);
}

// The options leave out the width and height, so creation has no track to place the thumb on. The
// range, the steps and the value must be held until a Resize gives one.
TEST(BarCreation, TakesRangeStepsAndValueGivenBeforeTheFirstLayout) {
    headless::Desktop desktop;
    Bar bar(desktop, {.orientation = Orientation::Horizontal,
                      .minimum = 10, .maximum = 210, .value = 50, .smallChange = 5, .largeChange = 40});
    EXPECT_EQ(bar.Minimum(), 10);
    EXPECT_EQ(bar.Maximum(), 210);
    EXPECT_EQ(bar.SmallChange(), 5);
    EXPECT_EQ(bar.LargeChange(), 40);
    EXPECT_EQ(bar.Value(), 50);
    // Made without a size, it is laid out by the application's first Resize,
    // and the value survives that whatever the rule.
    bar.SetValueRule(ValueRule::FollowsThumb);
    bar.Resize(400, 17);
    EXPECT_EQ(bar.Value(), 50);
    // The second Resize differs from the first only in that a layout already exists. Under
    // FollowsThumb the value is now worked out from the thumb on the halved track, so 50 is lost.
    bar.Resize(200, 17);
    EXPECT_NE(bar.Value(), 50) << "after the first layout the control's own rule applies";
}

// The sizes stand just outside the accepted range: -1 is one below zero and 16385 is one above the
// greatest height. The last bar, at 16384, shows that the limit itself is allowed.
TEST(BarCreation, RefusesASizeTheHostCannotShow) {
    headless::Desktop desktop;
    for (const BarOptions& options : {BarOptions{.widthPx = -1}, BarOptions{.heightPx = 16385}}) {
        // The bar is built inside the lambda because it is the constructor that throws. The helper
        // catches the error and hands back its number.
        EXPECT_EQ(HostErrorNumberOf([&] { Bar bar(desktop, options); }), host::ErrorNumber::InvalidPropertyValue)
            << "created at " << options.widthPx << " x " << options.heightPx;
    }
    EXPECT_TRUE(desktop.Root().children.empty()) << "nothing is left on the screen";
    Bar bar(desktop, {.widthPx = 17, .heightPx = 16384});
    EXPECT_EQ(bar.HeightPx(), 16384);
}

// The site is reached through the bar and must not be used once the bar is gone. After the reset
// the test therefore asks the desktop, which outlives both, and expects exactly one top-level
// window fewer.
TEST(BarCreation, DetachesFromItsPlaceWhenDestroyed) {
    headless::Desktop desktop;
    auto bar = std::make_unique<Bar>(desktop);
    HeadlessSite& site = SiteOf(*bar);
    EXPECT_NE(site.Control(), nullptr);
    const int windowsBefore = int(desktop.Root().children.size());
    bar.reset();
    EXPECT_EQ(int(desktop.Root().children.size()), windowsBefore - 1);
}

TEST(BarCreation, ASavedFormLoadsInsteadOfTheDefaults) {
    headless::Desktop desktop;
    headless::MemoryPropertyBag form;
    {
        // The inner block ends this bar before the form is loaded, so the second bar can get its
        // state only from the bag.
        Bar saved(desktop, {.orientation = Orientation::Horizontal, .widthPx = 251, .heightPx = 17,
                            .maximum = 200, .value = 120});
        saved.Save(form);
    }
    // Orientation, maximum and value are left out here on purpose: horizontal, 200 and 120 can
    // then come only from the saved form.
    Bar loaded(desktop, {.widthPx = 251, .heightPx = 17, .savedForm = &form});
    EXPECT_TRUE(loaded.IsHorizontal());
    EXPECT_EQ(loaded.Maximum(), 200);
    EXPECT_EQ(loaded.Value(), 120);
    EXPECT_EQ(loaded.HeightPx(), 17);
}

// A load the bag refuses part way: by default nothing is left; a tool that
// asks to keep the control gets it as the load left it, with the error.
TEST(BarCreation, AFailedLoadThrowsOrKeepsTheControlAsTheLoadLeftIt) {
    headless::Desktop desktop;
    headless::MemoryPropertyBag saved;
    {
        Bar bar(desktop, {.widthPx = 17, .heightPx = 251, .maximum = 50, .smallChange = 4});
        bar.Save(saved);
    }
    // The injector is declared before the bag that points to it, so it is destroyed after the bag.
    headless::FaultInjector faults;
    // The fault is named by operation and key, so only the read of SmallChange fails. Max is read
    // before it, which the checks on the kept bar rely on.
    faults.Fail("Bag.ReadProperty.SmallChange");
    headless::MemoryPropertyBag refusing(true, &faults);
    // The entries are copied into a second bag because the first was made without the injector and
    // would never refuse a read.
    for (const auto& [name, value] : saved.Entries()) refusing.Set(name, value);
    const size_t windowsBefore = desktop.Root().children.size();

    EXPECT_EQ(HostErrorNumberOf([&] { Bar bar(desktop, {.widthPx = 17, .heightPx = 40, .savedForm = &refusing}); }),
              host::ErrorNumber::InjectedFault);
    EXPECT_EQ(desktop.Root().children.size(), windowsBefore) << "a bar that throws leaves nothing on the screen";

    // The maximum of 80 is there to be overridden: the form holds 50 and is read that far, so 50
    // shows that the load ran and that the options did not replace what it read.
    Bar kept(desktop, {.widthPx = 17, .heightPx = 40, .maximum = 80, .savedForm = &refusing,
                       .failedCreation = FailedCreation::KeepsControl});
    ASSERT_NE(kept.CreationError(), nullptr);
    EXPECT_EQ(kept.CreationError()->Number(), host::ErrorNumber::InjectedFault);
    EXPECT_TRUE(Mentions(*kept.CreationError(), "SmallChange"));
    EXPECT_EQ(kept.Maximum(), 50) << "the keys before the refused one are read";
    // Zero is neither the saved 4 nor the step of 1 a bar has by default, so a load that breaks
    // off does not fall back on defaults for the remaining keys.
    EXPECT_EQ(kept.SmallChange(), 0) << "the refused key and those after it are not";
    EXPECT_EQ(kept.HeightPx(), 40) << "no Resize lengthened the bar to its minimum";
    kept.Resize(17, 200);
    EXPECT_EQ(kept.HeightPx(), 200) << "the kept bar is laid out by a Resize";

    // The same bag now loads to its end. KeepsControl alone does not set an error: CreationError
    // stays null when nothing failed.
    faults.Clear();
    Bar whole(desktop, {.widthPx = 17, .heightPx = 251, .savedForm = &refusing,
                        .failedCreation = FailedCreation::KeepsControl});
    EXPECT_EQ(whole.CreationError(), nullptr);
    EXPECT_EQ(whole.SmallChange(), 4);
}

TEST(BarCallbacks, RunAfterTheStepWithTheValueThenShown) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .value = 30});
    std::vector<double> rawValues, changeValues, valueChanges;
    // This callback runs while the control is still raising its event, before the step is
    // finished, so it sees 30. The other two run afterwards and see 31. A Scroll event here would
    // fail the test, as an arrow click raises Change alone.
    bar.onRawEvent = [&](BarEvent e) {
        EXPECT_EQ(e, BarEvent::Change);
        rawValues.push_back(bar.Value());
    };
    bar.onChange = [&](double v) {
        EXPECT_EQ(v, bar.Value());
        changeValues.push_back(v);
    };
    bar.onValueChanged = [&](double v) { valueChanges.push_back(v); };
    MoveOver(desktop, bar, SurfaceIndex::Picture3);
    Click(desktop);
    EXPECT_EQ(rawValues, std::vector<double>{30}) << "inside the handler, Value is the one before the step";
    EXPECT_EQ(changeValues, std::vector<double>{31});
    EXPECT_EQ(valueChanges, std::vector<double>{31});
}

TEST(BarCallbacks, SeeEveryThumbDragMoveAsScroll) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200});
    std::vector<double> scrolls;
    bar.onScroll = [&](double v) { scrolls.push_back(v); };
    MoveOver(desktop, bar, SurfaceIndex::Picture2);
    desktop.PressButton(host::MouseButton::Left);
    // The start is read back after the press, so both moves are measured from the point where the
    // thumb was taken hold of: 40 and then 80 pixels below it.
    const host::POINT start = desktop.Pointer();
    desktop.MovePointer(start.x, start.y + 40);
    desktop.MovePointer(start.x, start.y + 80);
    desktop.ReleaseButton(host::MouseButton::Left);
    // The assertion ends the test here if too few scrolls came, because the next line indexes the
    // first two. More than two are allowed, as the release may add one, so the last entry is what
    // is compared with Value.
    ASSERT_GE(scrolls.size(), 2u);
    EXPECT_GT(scrolls[1], scrolls[0]);
    EXPECT_EQ(scrolls.back(), bar.Value());
}

TEST(BarCallbacks, AChangeMadeInACallbackRunsAsAStepOfItsOwn) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .value = 10});
    std::vector<double> valueChanges;
    // An application that snaps every step to tens.
    bar.onChange = [&](double v) { bar.SetValue(v - std::fmod(v, 10) + 10); };
    bar.onValueChanged = [&](double v) { valueChanges.push_back(v); };
    MoveOver(desktop, bar, SurfaceIndex::Picture3);
    Click(desktop);
    EXPECT_EQ(bar.Value(), 20);
    // The 11 is never reported: onValueChanged comes after onChange, and by then the nested step
    // has already put 20 in its place.
    EXPECT_EQ(valueChanges, std::vector<double>{20});
}

TEST(BarCallbacks, StillComeAfterAChangeTheHostRejected) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200});
    // Only the change of Max is refused, and the error must travel from the host's handler out
    // through SetMaximum to the caller.
    SiteOf(bar).onPropertyChanged = [](const std::string& name) {
        if (name == "Max") throw host::HostError(host::ErrorNumber::InjectedFault, "read-only form");
    };
    EXPECT_EQ(HostErrorNumberOf([&] { bar.SetMaximum(50); }), host::ErrorNumber::InjectedFault);
    SiteOf(bar).onPropertyChanged = nullptr;
    // The bar goes on working after the failure.
    int changes = 0;
    bar.onChange = [&](double) { ++changes; };
    // A step cut short by an exception must not leave the bar holding its callbacks back, so one
    // click has to give exactly one onChange.
    MoveOver(desktop, bar, SurfaceIndex::Picture3);
    Click(desktop);
    EXPECT_EQ(changes, 1);
}

TEST(BarWheel, OneNotchStepsBySmallChangeTimesTheLinesAndRaisesOneChange) {
    struct Case {
        double notches;
        int lines;
        double expected;
        int changes;
    };
    const Case cases[] = {
        {1, 3, 56, 1},     // 50 + 1 x 3 x SmallChange 2
        {-2, 3, 38, 1},    // towards Minimum
        {1, 1, 52, 1},
        {100, 3, 100, 1},  // clamped at the end of the range
        {-9, 3, 0, 1},     // past the start: stops there, one Change
        {0, 3, 50, 0},     // no turn, no step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        headless::Desktop desktop;
        // The turn is notches times lines times SmallChange, then clamped to 0..100: 100 x 3 x 2
        // from 50 would reach 650 and stops at 100, while -9 x 3 x 2 would reach -4 and stops at
        // 0.
        Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .value = 50, .smallChange = 2});
        std::vector<double> rawValues, changes;
        bar.onRawEvent = [&](BarEvent) { rawValues.push_back(bar.Value()); };
        bar.onChange = [&](double v) { changes.push_back(v); };
        bar.Wheel(c.notches, c.lines);
        EXPECT_EQ(bar.Value(), c.expected);
        // The parentheses mean a count and a value: one change gives a list holding the expected
        // value once, and no change gives an empty list. The same form below expects the value
        // before the step, 50.
        EXPECT_EQ(changes, std::vector<double>(c.changes, c.expected));
        EXPECT_EQ(rawValues, std::vector<double>(c.changes, 50));
        EXPECT_EQ(SiteOf(bar).EventCount(host::ControlEvent::Change), c.changes) << "raised through the host";
    }
}

TEST(BarWheel, AtEitherEndOfTheRangeATurnTowardsItRaisesNothing) {
    struct Case {
        double value;
        double notches;
    };
    // The value already stands at the end the wheel turns to, so the clamped target equals it. The
    // last case shows that the length of the turn makes no difference.
    for (const Case& c : {Case{100, 1}, Case{0, -1}, Case{100, 50}}) {
        SCOPED_TRACE(::testing::Message() << c.notches << " notches at " << c.value);
        headless::Desktop desktop;
        Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .value = c.value});
        int changes = 0;
        bar.onChange = [&](double) { ++changes; };
        bar.Wheel(c.notches);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(SiteOf(bar).EventCount(host::ControlEvent::Change), 0);
        EXPECT_EQ(bar.Value(), c.value);
    }
}

// What changes the track under the thumb, and what each rule does with it.
struct TrackChange {
    const char* what;
    // A plain function pointer is enough because none of the lambdas in the table captures
    // anything.
    void (*apply)(Bar&);
};

// Both rules run through this table, so every entry must leave 150 inside the range, as 0..400 and
// 20..220 do. Otherwise the kept value would be clamped and the test of the kept rule would fail
// for another reason.
const TrackChange TrackChanges[] = {
    {"a shorter bar", [](Bar& b) { b.Resize(17, 120); }},
    {"a longer bar", [](Bar& b) { b.Resize(17, 400); }},
    {"a wider range", [](Bar& b) { b.SetMaximum(400); }},
    {"a range moved up", [](Bar& b) { b.SetRange(20, 220); }},
    {"a longer thumb picture", [](Bar& b) {
         // Setting the picture and switching it on go through one Update, so they count as one
         // step, with at most one report of the value.
         b.Update([](ctlScrollbar& c) {
             c.ThumbButtonNormal(raster::MakeSolidPicture(17, 60, 0x336699));
             c.UsePictureThumb(host::True);
         });
     }},
};

TEST(BarValueRule, KeptValueStaysAcrossEveryChangeOfTheTrack) {
    for (const TrackChange& change : TrackChanges) {
        SCOPED_TRACE(change.what);
        headless::Desktop desktop;
        Bar bar(desktop, {.widthPx = 17, .heightPx = 251, .maximum = 200, .value = 150});
        int reported = 0;
        bar.onValueChanged = [&](double) { ++reported; };
        change.apply(bar);
        EXPECT_EQ(bar.Value(), 150);
        // The control may move its value while the track changes, but the bar puts it back before
        // callbacks run, so the application hears nothing.
        EXPECT_EQ(reported, 0);
    }
}

TEST(BarValueRule, FollowsThumbLeavesTheControlsOwnRule) {
    for (const TrackChange& change : TrackChanges) {
        SCOPED_TRACE(change.what);
        headless::Desktop desktop;
        Bar bar(desktop, {.widthPx = 17, .heightPx = 251, .maximum = 200, .value = 150,
                          .valueRule = ValueRule::FollowsThumb});
        // The thumb's position is taken before the change, since under this rule it is the
        // position that stays and the value that gives way.
        const double thumbPos = bar.Control().Record().ThumbPos;
        std::vector<double> reported;
        bar.onValueChanged = [&](double v) { reported.push_back(v); };
        change.apply(bar);
        EXPECT_EQ(bar.Control().Record().ThumbPos, thumbPos) << "the thumb keeps its pixels";
        EXPECT_NE(bar.Value(), 150);
        EXPECT_EQ(reported, std::vector<double>{bar.Value()}) << "and the new value is reported";
    }
}

TEST(BarValueRule, ANarrowerRangeClampsTheKeptValueAndReportsIt) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 251, .maximum = 200, .value = 150});
    std::vector<double> reported;
    bar.onValueChanged = [&](double v) { reported.push_back(v); };
    // 150 does not fit in 0..80, so the kept rule gives the nearest value that does, and this is a
    // real change that must be reported once.
    bar.SetMaximum(80);
    EXPECT_EQ(bar.Value(), 80);
    // The clamped value is the one kept: widening again does not bring 150 back.
    bar.SetMaximum(200);
    EXPECT_EQ(bar.Value(), 80);
    EXPECT_EQ(reported, std::vector<double>{80});
}

TEST(BarValueRule, KeptValueSurvivesManyResizesWithoutCreeping) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 251, .maximum = 1000, .value = 333});
    // The heights run from 70 to 595 in steps of 7, 76 resizes in all. With 1000 units on a few
    // hundred pixels, a value taken back from a whole-pixel thumb would be off by several units,
    // and the error could grow with each resize.
    for (int h = 70; h < 600; h += 7) bar.Resize(17, h);
    EXPECT_EQ(bar.Value(), 333);
}

TEST(BarValueRule, AValueGivenToTheControlDirectlyIsTheOneKept) {
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 251});
    // This goes past the bar's own SetValue. The Resize must still keep 70, so the value to keep
    // has to come from the control and not from what the bar was last given.
    bar.Control().Value(70);
    bar.Resize(17, 150);
    EXPECT_EQ(bar.Value(), 70);
}

// Invariants over a long random run of what an application and a user do:
// a step that changes only the track leaves the kept value (clamped) in
// place; every callback sees the value the bar shows; onValueChanged comes
// when the shown value changed, with it, and not otherwise.
TEST(BarValueRule, RandomStepsKeepTheValueAndReportEveryChange) {
    // The fixed seed makes a failing run repeatable with the same standard library. The
    // distribution's mapping is left to the library, so another one may draw different steps.
    std::mt19937 random(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .maximum = 300, .value = 120});
    // Nothing has been reported yet, so the starting value stands in as the last report. Without
    // it the first callback could not be checked for being a true change.
    double lastReported = bar.Value();
    int reports = 0;
    bar.onValueChanged = [&](double v) {
        EXPECT_EQ(v, bar.Value());
        EXPECT_NE(v, lastReported);
        lastReported = v;
        ++reports;
    };
    bar.onChange = [&](double v) { EXPECT_EQ(v, bar.Value()); };
    bar.onScroll = [&](double v) { EXPECT_EQ(v, bar.Value()); };
    const SurfaceIndex parts[] = {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                                  SurfaceIndex::Picture4};
    for (int step = 0; step < 400; ++step) {
        const double kept = bar.Value();
        const int op = pick(0, 6);
        SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(op));
        const int reportsBefore = reports;
        switch (op) {
            case 0: bar.Resize(17, pick(70, 400)); break;
            case 1: {
                const int lo = pick(-50, 100);
                // Both bounds of pick are included, so the range can be empty, with minimum equal
                // to maximum. Every value is then clamped to that single point.
                bar.SetRange(lo, lo + pick(0, 400));
                break;
            }
            case 2:
                bar.Update([&](ctlScrollbar& c) {
                    c.ThumbButtonNormal(raster::MakeSolidPicture(17, pick(8, 40), 0x336699));
                    // The picture is replaced each time but used only about half the time, so the
                    // thumb's length also changes by switching between picture and bevel.
                    c.UsePictureThumb(host::ToBoolean(pick(0, 1)));
                });
                break;
            // The values reach well beyond most of the ranges drawn above, so clamping in SetValue
            // is exercised as well.
            case 3: bar.SetValue(pick(-100, 500)); break;
            case 4: bar.Wheel(pick(-3, 3)); break;
            case 5:  // a press on a part held for a while, then released
                MoveOver(desktop, bar, parts[pick(0, 3)]);
                desktop.PressButton(host::MouseButton::Left);
                desktop.Advance(pick(0, 350));
                desktop.ReleaseButton(host::MouseButton::Left);
                break;
            case 6: {  // a drag of the thumb
                MoveOver(desktop, bar, SurfaceIndex::Picture2);
                desktop.PressButton(host::MouseButton::Left);
                const host::POINT p = desktop.Pointer();
                desktop.MovePointer(p.x, p.y + pick(-150, 150));
                desktop.ReleaseButton(host::MouseButton::Left);
                break;
            }
        }
        // Operations 0 to 2 change the track, the range or the thumb but never ask for a value.
        // The old value must therefore remain, or move to the nearer bound: 120 under a range of
        // -20 to 60 becomes 60.
        if (op <= 2) {
            const double lo = bar.Minimum(), hi = bar.Maximum();
            const double expected = kept < lo ? lo : kept > hi ? hi : kept;
            EXPECT_EQ(bar.Value(), expected);
        }
        // A held part steps and reports several times; the last report is
        // the value shown.
        if (bar.Value() != kept) {
            EXPECT_GT(reports, reportsBefore);
            EXPECT_EQ(lastReported, bar.Value());
        } else if (op != 5) {  // paging under a held pointer may pass it and come back
            EXPECT_EQ(reports, reportsBefore);
        }
        // The pointer leaves before the clock moves, because the hover look needs time to end
        // after that. The next step then starts with no part still lit by the last one.
        desktop.MovePointer(0, 0);
        desktop.Advance(5);  // the hover looks end
    }
}

}  // namespace velmora::testing
