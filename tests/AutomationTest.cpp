// Late-bound access to the control as an automation client sees it: members
// by name, get/let/set by dispatch identifier with coerced arguments, the
// errors a script meets, categories and the default event.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Automation.h"
#include <velmora1/host/HostError.h>
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

using automation::DispId;
using automation::InvokeKind;
using host::Variant;
using host::VariantBool;

// Builds the text shown when a check fails: the kind name, then the held value. The kind is
// printed because an int16_t 1 and an int32_t 1 look alike as numbers but are different Variants.
std::string Describe(const Variant& v) {
    std::ostringstream s;
    s << host::VariantKindName(v) << " ";
    // The branches are chosen at compile time, so the plain `s << x` is not instantiated for the
    // alternatives handled before it. An empty Variant prints as "-", a Boolean as its raw number
    // and a picture as its address.
    std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) s << "-";
            else if constexpr (std::is_same_v<X, VariantBool>) s << x.value;
            else if constexpr (std::is_same_v<X, PictureRef>) s << x.get();
            else s << x;
        },
        v);
    return s.str();
}


// Wrapping in VariantBool makes the Variant hold its Boolean alternative; a bare number would
// select a numeric one and compare unequal to what a Boolean getter returns.
const Variant VTrue{VariantBool{True}};
const Variant VFalse{VariantBool{False}};

}  // namespace

TEST(AutomationTable, DispatchIdentifiersCountDownInInterfaceOrder) {
    // The table is expected in descending identifier order: index 0 has 0x68030016 and index 22
    // has 0x68030000, which is why 23 entries fill the range without a gap.
    const auto props = automation::Properties();
    // Asserted, not just expected, because front() and back() below need a table that is not
    // empty.
    ASSERT_EQ(props.size(), 23u);
    EXPECT_EQ(props.front().name, "Orientation");
    EXPECT_EQ(props.front().dispId, 0x68030016);
    EXPECT_EQ(props.back().name, "TrackColor");
    std::set<std::string_view> names;
    for (size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(std::string(props[i].name));
        // Identifier and position are tied together, so inserting or reordering an entry shifts
        // the identifiers after it and fails here. Index 1, for example, must carry 0x68030015.
        EXPECT_EQ(props[i].dispId, 0x68030016 - DispId(i));
        EXPECT_TRUE(names.insert(props[i].name).second) << "names are unique";
        // Pictures are assigned by reference, everything else by value.
        EXPECT_EQ(props[i].access == automation::Access::GetSet, props[i].type == automation::PropertyType::Picture);
        EXPECT_EQ(props[i].paramName.substr(0, 4), "New_");
        // Both accessors must be present, since the tests below read and assign each property of
        // the table.
        EXPECT_NE(props[i].get, nullptr);
        EXPECT_NE(props[i].put, nullptr);
    }
}

// Each property assigned through its dispatch identifier: the host hears its
// name, the control's own accessor sees the value, and a get returns it in
// the Variant type of the property.
TEST(AutomationInvoke, EveryPropertyRoundTripsThroughItsDispatchIdentifier) {
    // One picture serves as argument and as expected result, so the picture rows check that the
    // same reference comes back.
    const PictureRef skin = raster::MakeSolidPicture(17, 17, raster::Rgb(1, 2, 3));
    // The name is used twice: to look up the identifier and as the expected entry in the host's
    // change log. The accessor check looks at the control without going through dispatch, so a get
    // and a put that are wrong in matching ways still fail.
    struct Case {
        const char* name;
        DispId dispId;
        InvokeKind assign;
        Variant argument;
        Variant readBack;
        std::function<bool(ctlScrollbar&)> seenByAccessor;
    };
    using B = ctlScrollbar;
    // Builds a row for a picture property, which takes Set instead of Let. The inner lambda must
    // capture by value: it outlives this call, and `get` is a parameter that is gone once the row
    // has been returned.
    auto pic = [&](const char* name, DispId id, PictureRef (B::*get)() const) {
        return Case{name, id, InvokeKind::Set, Variant{skin}, Variant{skin},
                    [=](B& b) { return (b.*get)() == skin; }};
    };
    // Rows follow the table from the highest identifier down. The values assigned are chosen to be
    // recognisable on reading back, and the numeric types are exact: int32_t for enumerations and
    // colour, int16_t for the two change amounts, double for Value, Min and Max.
    const std::vector<Case> cases = {
        {"Orientation", 0x68030016, InvokeKind::Let, Variant{int32_t(1)}, Variant{int32_t(1)},
         [](B& b) { return b.Orientation() == Horizontal; }},
        pic("BackgroundPicture", 0x68030015, &B::BackgroundPicture),
        {"UsePictureUp", 0x68030014, InvokeKind::Let, VTrue, VTrue, [](B& b) { return b.UsePictureUp() == True; }},
        {"UsePictureDown", 0x68030013, InvokeKind::Let, VTrue, VTrue, [](B& b) { return b.UsePictureDown() == True; }},
        {"UsePictureThumb", 0x68030012, InvokeKind::Let, VTrue, VTrue,
         [](B& b) { return b.UsePictureThumb() == True; }},
        pic("UpButtonNormal", 0x68030011, &B::UpButtonNormal),
        pic("UpButtonHover", 0x68030010, &B::UpButtonHover),
        pic("UpButtonDown", 0x6803000F, &B::UpButtonDown),
        pic("DownButtonNormal", 0x6803000E, &B::DownButtonNormal),
        pic("DownButtonHover", 0x6803000D, &B::DownButtonHover),
        pic("DownButtonDown", 0x6803000C, &B::DownButtonDown),
        pic("ThumbButtonNormal", 0x6803000B, &B::ThumbButtonNormal),
        pic("ThumbButtonHover", 0x6803000A, &B::ThumbButtonHover),
        pic("ThumbButtonDown", 0x68030009, &B::ThumbButtonDown),
        {"StateOver", 0x68030008, InvokeKind::Let, Variant{int32_t(4)}, Variant{int32_t(4)},
         [](B& b) { return b.StateOver() == FlatRaised; }},
        {"StateNormal", 0x68030007, InvokeKind::Let, Variant{int32_t(2)}, Variant{int32_t(2)},
         [](B& b) { return b.StateNormal() == Bump; }},
        {"StateDown", 0x68030006, InvokeKind::Let, Variant{int32_t(3)}, Variant{int32_t(3)},
         [](B& b) { return b.StateDown() == Etched; }},
        // 17 x 251: a 200 px travel, 2 px per unit; 37 is placed at 74 px.
        {"Value", 0x68030005, InvokeKind::Let, Variant{37.0}, Variant{37.0},
         [](B& b) { return b.Record().ThumbPos == 74; }},
        {"Min", 0x68030004, InvokeKind::Let, Variant{-7.5}, Variant{-7.5}, [](B& b) { return b.Min() == -7.5; }},
        {"Max", 0x68030003, InvokeKind::Let, Variant{250.0}, Variant{250.0}, [](B& b) { return b.Max() == 250; }},
        {"SmallChange", 0x68030002, InvokeKind::Let, Variant{int16_t(7)}, Variant{int16_t(7)},
         [](B& b) { return b.Record().SmallChange == 7; }},
        {"LargeChange", 0x68030001, InvokeKind::Let, Variant{int16_t(-3)}, Variant{int16_t(-3)},
         [](B& b) { return b.Record().LargeChange == -3; }},
        {"TrackColor", 0x68030000, InvokeKind::Let, Variant{int32_t(0x00336699)}, Variant{int32_t(0x00336699)},
         [](B& b) { return b.TrackColor() == 0x00336699u; }},
    };
    // A property added to the table without a row here fails at this point and does not go
    // untested.
    ASSERT_EQ(cases.size(), automation::Properties().size());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each row keeps the change log and the record free of earlier assignments.
        // The length of 251 is what the Value row relies on: 200 px of travel over a range of 100
        // places 37 at 74 px.
        TestBar bar{17, 251};
        EXPECT_EQ(automation::DispIdOfName(c.name), c.dispId);

        automation::Invoke(bar.Control(), c.dispId, c.assign, c.argument);

        // Comparing the whole log demands exactly one notification, so a missing, repeated or
        // additional one fails.
        EXPECT_EQ(bar.Site().ChangedLog(), std::vector<std::string>{c.name});
        EXPECT_TRUE(c.seenByAccessor(bar.Control()));
        const Variant got = automation::Invoke(bar.Control(), c.dispId, InvokeKind::Get);
        // Variant equality includes the held type, so a getter that returned the right number in
        // the wrong type would fail. EXPECT_TRUE with Describe is used to show the kind in the
        // message.
        EXPECT_TRUE(got == c.readBack) << Describe(got) << " instead of " << Describe(c.readBack);
    }
}

TEST(AutomationInvoke, GettersReturnTheTypeOfTheProperty) {
    TestBar bar;  // placed new: the defaults of a new control
    // Goes by name to the identifier and then to the getter, the same two steps a late-bound
    // client takes.
    auto get = [&](const char* name) { return automation::GetProperty(bar.Control(), automation::DispIdOfName(name)); };
    EXPECT_TRUE(get("Orientation") == Variant{int32_t(0)});
    EXPECT_TRUE(get("StateDown") == Variant{int32_t(1)});
    EXPECT_TRUE(get("UsePictureUp") == VFalse);
    EXPECT_TRUE(get("Max") == Variant{100.0});
    EXPECT_TRUE(get("SmallChange") == Variant{int16_t(1)});
    EXPECT_TRUE(get("LargeChange") == Variant{int16_t(10)});
    // COLOR_3DHIGHLIGHT travels as the bit pattern of a signed Long.
    EXPECT_TRUE(get("TrackColor") == Variant{int32_t(0x80000014u)});
    // A picture property with nothing assigned reads as an empty Variant, not as a Variant holding
    // a null reference.
    EXPECT_TRUE(host::IsEmpty(get("BackgroundPicture")));
}

// What each argument turns into, read back through the property's getter.
TEST(AutomationCoercion, ArgumentsBecomeThePropertyType) {
    const PictureRef skin = raster::MakeSolidPicture(5, 5, raster::Rgb(9, 9, 9));
    // The argument's type is often not that of the property; readBack has the property's own type,
    // so each row shows both the conversion and its result.
    struct Case {
        const char* property;
        Variant argument;
        Variant readBack;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. That also decides the range
    // edge, where -32768.5 rounds to -32768 and still fits an Integer. For colours, 2147483668 is
    // 0x80000014 and 4294967295 has all 32 bits set, which reads as -1 when signed. Enumerations
    // accept numbers that name no member, such as 9 for StateOver.
    const Case cases[] = {
        // Integer: nearest, halves to even; numeric text; Booleans as -1/0.
        {"SmallChange", Variant{2.5}, Variant{int16_t(2)}},
        {"SmallChange", Variant{3.5}, Variant{int16_t(4)}},
        {"SmallChange", Variant{-2.5}, Variant{int16_t(-2)}},
        {"SmallChange", Variant{-32768.5}, Variant{int16_t(-32768)}},
        {"SmallChange", Variant{int32_t(300)}, Variant{int16_t(300)}},
        {"SmallChange", Variant{std::string(" 12 ")}, Variant{int16_t(12)}},
        {"LargeChange", Variant{std::string("&H10")}, Variant{int16_t(16)}},
        {"LargeChange", VTrue, Variant{int16_t(-1)}},
        {"LargeChange", Variant{}, Variant{int16_t(0)}},
        // Double
        {"Min", Variant{std::string("2.5")}, Variant{2.5}},
        {"Min", Variant{int16_t(5)}, Variant{5.0}},
        {"Max", VTrue, Variant{-1.0}},
        // Boolean: numbers are True when not zero; the words in any case.
        {"UsePictureUp", Variant{std::string("True")}, VTrue},
        {"UsePictureUp", Variant{std::string("false")}, VFalse},
        {"UsePictureDown", Variant{2.0}, VTrue},
        {"UsePictureDown", Variant{std::string("0")}, VFalse},
        {"UsePictureThumb", Variant{int16_t(1)}, VTrue},
        // Enumerations: any 32-bit value, rounded like a Long.
        {"Orientation", Variant{1.5}, Variant{int32_t(2)}},
        {"Orientation", Variant{std::string("1")}, Variant{int32_t(1)}},
        {"StateOver", Variant{int16_t(9)}, Variant{int32_t(9)}},
        {"StateNormal", Variant{-1.0}, Variant{int32_t(-1)}},
        // OLE_COLOR: the unsigned reading and the signed Long reading alike.
        {"TrackColor", Variant{std::string("&H80000014")}, Variant{int32_t(0x80000014u)}},
        {"TrackColor", Variant{2147483668.0}, Variant{int32_t(0x80000014u)}},
        {"TrackColor", Variant{4294967295.0}, Variant{int32_t(-1)}},
        {"TrackColor", Variant{int16_t(255)}, Variant{int32_t(255)}},
        // Picture: a reference or nothing.
        {"BackgroundPicture", Variant{skin}, Variant{skin}},
        {"BackgroundPicture", Variant{PictureRef{}}, Variant{}},
        {"UpButtonDown", Variant{}, Variant{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- " + Describe(c.argument));
        TestBar bar;
        const auto* p = automation::FindProperty(c.property);
        ASSERT_NE(p, nullptr);
        // The kind is taken from the table because a picture assigned by Let, or a plain value by
        // Set, is refused with an assignment error and would never show the coercion.
        const InvokeKind kind = p->access == automation::Access::GetSet ? InvokeKind::Set : InvokeKind::Let;
        automation::Invoke(bar.Control(), p->dispId, kind, c.argument);
        const Variant got = automation::GetProperty(bar.Control(), p->dispId);
        EXPECT_TRUE(got == c.readBack) << Describe(got);
    }
}

// A failed coercion reaches neither the record nor the host.
TEST(AutomationCoercion, BadArgumentsFailWithTheirErrorAndChangeNothing) {
    // A valid picture, so the rows that pass it to a picture property by Let can fail only because
    // of the kind of assignment.
    const PictureRef skin = raster::MakeSolidPicture(5, 5, raster::Rgb(9, 9, 9));
    struct Case {
        const char* property;
        InvokeKind kind;
        Variant argument;
        int32_t error;
    };
    // The first two numbers come from the host's errors; the third is defined by the automation
    // layer.
    constexpr int32_t Overflow = host::ErrorNumber::Overflow, Mismatch = host::ErrorNumber::TypeMismatch,
                      Assignment = automation::ErrorNumber::InvalidPropertyAssignment;
    // The limits are tested just beyond the edge: 32767.5 rounds to the even 32768, one too many
    // for an Integer. A colour may lie between the lowest signed and the highest unsigned 32-bit
    // value, so 4294967296 and -2147483649 each miss by one. The last row is wrong in two ways, a
    // Set on a Double and a picture as its value; expecting the assignment error fixes that the
    // kind is judged before the argument is converted.
    const Case cases[] = {
        {"SmallChange", InvokeKind::Let, Variant{int32_t(32768)}, Overflow},
        {"SmallChange", InvokeKind::Let, Variant{32767.5}, Overflow},
        {"LargeChange", InvokeKind::Let, Variant{-40000.0}, Overflow},
        {"SmallChange", InvokeKind::Let, Variant{std::string("abc")}, Mismatch},
        {"SmallChange", InvokeKind::Let, Variant{std::string("")}, Mismatch},
        {"LargeChange", InvokeKind::Let, Variant{skin}, Mismatch},
        {"Min", InvokeKind::Let, Variant{std::string("1e999")}, Overflow},
        {"Max", InvokeKind::Let, Variant{std::string("ten")}, Mismatch},
        {"Value", InvokeKind::Let, Variant{skin}, Mismatch},
        {"UsePictureUp", InvokeKind::Let, Variant{std::string("yes")}, Mismatch},
        {"UsePictureThumb", InvokeKind::Let, Variant{skin}, Mismatch},
        {"Orientation", InvokeKind::Let, Variant{3e9}, Overflow},
        // Member names are resolved by the script before the call.
        {"Orientation", InvokeKind::Let, Variant{std::string("Horizontal")}, Mismatch},
        {"StateOver", InvokeKind::Let, Variant{std::string("Flat Raised")}, Mismatch},
        {"TrackColor", InvokeKind::Let, Variant{4294967296.0}, Overflow},
        {"TrackColor", InvokeKind::Let, Variant{-2147483649.0}, Overflow},
        {"TrackColor", InvokeKind::Let, Variant{std::string("red")}, Mismatch},
        {"BackgroundPicture", InvokeKind::Set, Variant{int32_t(5)}, Mismatch},
        {"UpButtonNormal", InvokeKind::Set, Variant{std::string("skin.png")}, Mismatch},
        {"ThumbButtonDown", InvokeKind::Set, VTrue, Mismatch},
        // The wrong assignment for the property.
        {"BackgroundPicture", InvokeKind::Let, Variant{skin}, Assignment},
        {"DownButtonHover", InvokeKind::Let, Variant{}, Assignment},
        {"SmallChange", InvokeKind::Set, Variant{int16_t(3)}, Assignment},
        {"Value", InvokeKind::Set, Variant{skin}, Assignment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- " + Describe(c.argument));
        TestBar bar;
        const DispId id = automation::DispIdOfName(c.property);
        // The value and the count of cls calls are noted after the bar has been set up, so the
        // checks below compare against this bar's own starting state and assume no particular
        // numbers.
        const Variant before = automation::GetProperty(bar.Control(), id);
        const int repaints = bar.Surface(SurfaceIndex::Picture1).Counts().cls;

        EXPECT_EQ(HostErrorNumberOf([&] { automation::Invoke(bar.Control(), id, c.kind, c.argument); }), c.error);

        // Three separate effects are ruled out: a changed value, a notification to the host and a
        // repaint of the first button. A put that stored or announced before converting its
        // argument would be caught by one of them.
        EXPECT_TRUE(automation::GetProperty(bar.Control(), id) == before);
        EXPECT_TRUE(bar.Site().ChangedLog().empty());
        EXPECT_EQ(bar.Surface(SurfaceIndex::Picture1).Counts().cls, repaints);
    }
}

TEST(AutomationInvoke, UnknownDispatchIdentifierIsNotSupported) {
    TestBar bar;
    // The same number is expected from Invoke for each kind of call and from CategoryOf.
    constexpr int32_t NotSupported = host::ErrorNumber::MemberNotFound;
    // Just past the first property, the standard identifiers, and the
    // events' identifiers, which belong to the event interface.
    for (DispId id : {0x68030017, 0x67FFFFFF, 0, -4, 1, 2}) {
        SCOPED_TRACE(id);
        // The argument is the same harmless Integer for all three kinds, so the unknown identifier
        // has to be what decides the error, ahead of any check of kind or type.
        for (InvokeKind kind : {InvokeKind::Get, InvokeKind::Let, InvokeKind::Set}) {
            // The whole error is kept, not just its number, because the text a script would see is
            // checked as well.
            const host::HostError e =
                HostErrorOf([&] { automation::Invoke(bar.Control(), id, kind, Variant{int16_t(1)}); });
            EXPECT_EQ(e.Number(), NotSupported);
            EXPECT_NE(std::string(e.what()).find("Object doesn't support this property or method"),
                      std::string::npos);
        }
        // An unknown identifier raises an error here, whereas a known property without a category,
        // such as Orientation, gives an empty result.
        EXPECT_EQ(HostErrorNumberOf([&] { automation::CategoryOf(id); }), NotSupported);
    }
    // The bar is shared by the whole loop, so this one check covers the refused assignments for
    // all the identifiers above.
    EXPECT_TRUE(bar.Site().ChangedLog().empty());
}

TEST(AutomationInvoke, ErrorsOfTheControlPassThrough) {
    TestBar bar{Placement{17, 81, false}};
    headless::MemoryPropertyBag bag;
    // 40000 exceeds the Integer maximum of 32767, yet loading it from the bag raises nothing. The
    // overflow appears when the getter has to deliver the value as an Integer, and dispatch must
    // hand that error on unchanged.
    bag.Set("SmallChange", Variant{40000.0});
    bar->ReadProperties(bag);
    EXPECT_EQ(HostErrorNumberOf([&] { automation::GetProperty(bar.Control(), 0x68030002); }), host::ErrorNumber::Overflow);

    TestBar placed;
    // Makes the host's notification fail, so that the error arises inside an otherwise valid
    // assignment to Max.
    placed.Desk().Faults().Fail("Container.PropertyChanged", 1);
    EXPECT_EQ(HostErrorNumberOf([&] { automation::LetProperty(placed.Control(), 0x68030003, Variant{50.0}); }),
              host::ErrorNumber::InjectedFault);
    // In contrast to a failed coercion, which changes nothing, an error from the notification
    // comes after the store and does not roll it back.
    EXPECT_EQ(placed->Max(), 50) << "stored before the host refused the notification";
}

TEST(AutomationNames, LookUpIgnoresCase) {
    for (const char* name : {"SmallChange", "smallchange", "SMALLCHANGE", "sMaLlChAnGe"})
        EXPECT_EQ(automation::DispIdOfName(name), 0x68030002) << name;
    EXPECT_EQ(automation::DispIdOfName("trackcolor"), 0x68030000);
    // Compares pointers: the look-up by name and the one by identifier must lead to the same table
    // entry, not to two equal copies.
    EXPECT_EQ(automation::FindProperty("usepicturethumb"), automation::FindProperty(0x68030012));

    // Near misses that must not match: an extra letter, an inner space, an empty name, an event
    // and an enumeration member.
    for (const char* name : {"SmallChanges", "Small Change", "", "Scroll", "Verticle"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(automation::FindProperty(name), nullptr);
        // The two look-ups report failure differently: FindProperty returns null for the caller to
        // test, while DispIdOfName raises the error a script would meet.
        EXPECT_EQ(HostErrorNumberOf([&] { automation::DispIdOfName(name); }), host::ErrorNumber::MemberNotFound);
    }
}

TEST(AutomationCategories, PropertyBrowserGroupsByCategory) {
    // Properties named neither here nor in the branches below are expected under Appearance, so a
    // new property of another category has to be added to this test.
    const std::set<std::string_view> behavior = {"UsePictureUp", "UsePictureDown", "UsePictureThumb", "Min",
                                                 "Max",          "SmallChange",    "LargeChange"};
    for (const auto& p : automation::Properties()) {
        SCOPED_TRACE(std::string(p.name));
        // The result is optional. Comparing an empty one with a text is simply unequal, so a
        // missing category fails the check without a value being read.
        const auto category = automation::CategoryOf(p.dispId);
        if (p.name == "Orientation") EXPECT_FALSE(category.has_value());
        else if (p.name == "Value") EXPECT_EQ(category, "Position");
        else if (behavior.count(p.name)) EXPECT_EQ(category, "Behavior");
        else EXPECT_EQ(category, "Appearance");
    }
}

TEST(AutomationEvents, ScrollIsTheDefaultEventAndTheIdentifiersMatchTheHost) {
    const auto events = automation::Events();
    // Asserted because the entries are indexed directly below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Scroll");
    EXPECT_EQ(events[0].dispId, int32_t(host::ControlEvent::Scroll));
    EXPECT_EQ(events[1].name, "Change");
    EXPECT_EQ(events[1].dispId, int32_t(host::ControlEvent::Change));
    EXPECT_EQ(automation::DefaultEvent().name, "Scroll");
    // The literal numbers here and for "change" complement the comparison with the host's
    // enumeration: renumbering both sides together would pass above but fail here.
    EXPECT_EQ(automation::DefaultEvent().dispId, 1);
    ASSERT_NE(automation::FindEvent("change"), nullptr);
    EXPECT_EQ(automation::FindEvent("change")->dispId, 2);
    // Value is a property, and the event look-up must not find it.
    EXPECT_EQ(automation::FindEvent("Value"), nullptr);
}

TEST(AutomationEnumerations, MembersArePublishedWithTheirSpaces) {
    const auto* orient = automation::EnumerationOf(automation::PropertyType::OrientType);
    const auto* edge = automation::EnumerationOf(automation::PropertyType::EdgeType);
    ASSERT_NE(orient, nullptr);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(orient->name, "OrientType");
    EXPECT_EQ(edge->name, "EdgeType");
    // A type that is not an enumeration has no member list, which is reported as null.
    EXPECT_EQ(automation::EnumerationOf(automation::PropertyType::Double), nullptr);

    struct Case {
        const automation::Enumeration* type;
        const char* name;
        int32_t value;  // -1: no such member
    };
    // Names match in any case, and the inner space may be left out, so "FlatRaised" finds 4; two
    // spaces do not match. The published spelling is "Verticle", so "Vertical" finds nothing. Each
    // list is searched alone: "Raised" is unknown to the orientation type, "Horizontal" to the
    // edge type.
    const Case cases[] = {
        {orient, "Verticle", 0},       {orient, "horizontal", 1},     {orient, "Vertical", -1},
        {edge, "Raised", 0},           {edge, "SUNKEN", 1},           {edge, "bump", 2},
        {edge, "Etched", 3},           {edge, "Flat Raised", 4},      {edge, "flat sunken", 5},
        {edge, "FlatRaised", 4},       {edge, "Flat  Raised", -1},    {edge, "Horizontal", -1},
        {orient, "Raised", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* m = automation::FindEnumMember(*c.type, c.name);
        // A negative number can mark "no such member" because the members listed above have the
        // values 0 to 5.
        if (c.value < 0) {
            EXPECT_EQ(m, nullptr);
        } else {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->value, c.value);
        }
    }
    // The reverse look-up returns the published spelling, with its space, and not the C++
    // identifier.
    EXPECT_EQ(automation::EnumMemberOfValue(*edge, FlatSunken)->name, "Flat Sunken");
    EXPECT_EQ(automation::EnumMemberOfValue(*orient, Verticle)->name, "Verticle");
    // 9 has no name, although StateOver accepts it as a value; code that shows a name for a stored
    // value must therefore be ready for null.
    EXPECT_EQ(automation::EnumMemberOfValue(*edge, 9), nullptr);
}

// What a script does with `let StateOver "Flat Raised"`: resolve the member,
// then assign its value.
TEST(AutomationEnumerations, ResolvedMemberAssignsItsValue) {
    TestBar bar;
    const auto* p = automation::FindProperty("stateover");
    ASSERT_NE(p, nullptr);
    // The enumeration is found through the property's own type, so the member name is resolved
    // among the values that belong to StateOver. Passing the name itself to the assignment would
    // be a type mismatch.
    const auto* member = automation::FindEnumMember(*automation::EnumerationOf(p->type), "Flat Raised");
    ASSERT_NE(member, nullptr);
    automation::LetProperty(bar.Control(), p->dispId, Variant{member->value});
    // Read through the control's accessor to show that the resolved number, 4, arrives as the
    // enumeration value.
    EXPECT_EQ(bar->StateOver(), FlatRaised);
}

}  // namespace velmora::testing
