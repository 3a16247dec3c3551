// The table of the automation surface and its look-ups. The order of the
// properties is the order of the interface; their dispatch identifiers count
// down from the first declared to the last.
#include "core/Automation.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/AutomationErrors.h"
#include "core/ctlScrollbar.h"

namespace velmora::automation {

namespace {

using host::Variant;
using host::VariantBool;

// Accessor glue: a getter's value as the Variant of its type, and a coerced
// argument back to the setter's type.
Variant OfBoolean(Boolean b) { return Variant{VariantBool{b}}; }
// A null reference becomes an empty Variant, not a Variant holding a null PictureRef, so a host
// sees "no picture" as empty. ToPicture reverses this.
Variant OfPicture(const PictureRef& p) { return p ? Variant{p} : Variant{}; }
Variant OfLong(int32_t v) { return Variant{v}; }
// std::get throws when the Variant holds another type. The three converters from here on therefore
// rely on CoerceArgument having run first; they convert nothing themselves.
Boolean ToBoolean(const Variant& v) { return std::get<VariantBool>(v).value; }
int32_t ToLong(const Variant& v) { return std::get<int32_t>(v); }
// Empty is the one argument accepted besides a PictureRef, and it hands the setter a null
// reference.
PictureRef ToPicture(const Variant& v) { return host::IsEmpty(v) ? nullptr : std::get<PictureRef>(v); }

constexpr std::string_view Appearance = "Appearance";
constexpr std::string_view Behavior = "Behavior";
constexpr std::string_view Position = "Position";
// Stands for a missing category as well as a missing help string; Orientation has neither.
constexpr auto None = std::nullopt;

using T = PropertyType;
using A = Access;
using Bar = ctlScrollbar;

// Each row holds everything late-bound access needs to know about one property. The identifiers
// are written out, not derived from the position, so a row that is moved or inserted must keep the
// countdown from 0x68030016 to 0x68030000 by hand. The lambdas capture nothing, which lets them
// convert to the plain function pointers of Property, and the argument selects the control's
// getter or setter overload. Enumeration setters cast the number without a range check, so a value
// outside the enumeration reaches the control as it is.
const Property PropertyTable[] = {
    {"Orientation", 0x68030016, T::OrientType, A::GetLet, "New_Or", None, None,
     [](const Bar& b) { return OfLong(b.Orientation()); },
     [](Bar& b, const Variant& v) { b.Orientation(OrientType(ToLong(v))); }},
    {"BackgroundPicture", 0x68030015, T::Picture, A::GetSet, "New_bPic", Appearance, "Set the background picture.",
     [](const Bar& b) { return OfPicture(b.BackgroundPicture()); },
     [](Bar& b, const Variant& v) { b.BackgroundPicture(ToPicture(v)); }},
    {"UsePictureUp", 0x68030014, T::Boolean, A::GetLet, "New_PicUp", Behavior,
     "Determine whether or not pictures are used for the up arrow.",
     [](const Bar& b) { return OfBoolean(b.UsePictureUp()); },
     [](Bar& b, const Variant& v) { b.UsePictureUp(ToBoolean(v)); }},
    {"UsePictureDown", 0x68030013, T::Boolean, A::GetLet, "New_PicDn", Behavior,
     "Determine whether or not pictures are used for the down arrow.",
     [](const Bar& b) { return OfBoolean(b.UsePictureDown()); },
     [](Bar& b, const Variant& v) { b.UsePictureDown(ToBoolean(v)); }},
    {"UsePictureThumb", 0x68030012, T::Boolean, A::GetLet, "New_PicTb", Behavior,
     "Determine whether or not pictures are used for the thumb.",
     [](const Bar& b) { return OfBoolean(b.UsePictureThumb()); },
     [](Bar& b, const Variant& v) { b.UsePictureThumb(ToBoolean(v)); }},
    {"UpButtonNormal", 0x68030011, T::Picture, A::GetSet, "New_BtnNormal", Appearance,
     "Set the picture for the up arrow when mouse is not over it.",
     [](const Bar& b) { return OfPicture(b.UpButtonNormal()); },
     [](Bar& b, const Variant& v) { b.UpButtonNormal(ToPicture(v)); }},
    {"UpButtonHover", 0x68030010, T::Picture, A::GetSet, "New_BtnHover", Appearance,
     "Set the picture for the up arrow when mouse is over it.",
     [](const Bar& b) { return OfPicture(b.UpButtonHover()); },
     [](Bar& b, const Variant& v) { b.UpButtonHover(ToPicture(v)); }},
    {"UpButtonDown", 0x6803000F, T::Picture, A::GetSet, "New_BtnDown", Appearance,
     "Set the picture for the up arrow when mouse is down.",
     [](const Bar& b) { return OfPicture(b.UpButtonDown()); },
     [](Bar& b, const Variant& v) { b.UpButtonDown(ToPicture(v)); }},
    {"DownButtonNormal", 0x6803000E, T::Picture, A::GetSet, "New_BtnNormal", Appearance,
     "Set the down arrow picture when mouse is not over it.",
     [](const Bar& b) { return OfPicture(b.DownButtonNormal()); },
     [](Bar& b, const Variant& v) { b.DownButtonNormal(ToPicture(v)); }},
    {"DownButtonHover", 0x6803000D, T::Picture, A::GetSet, "New_BtnHover", Appearance,
     "Set the down arrow picture when mouse is over it.",
     [](const Bar& b) { return OfPicture(b.DownButtonHover()); },
     [](Bar& b, const Variant& v) { b.DownButtonHover(ToPicture(v)); }},
    {"DownButtonDown", 0x6803000C, T::Picture, A::GetSet, "New_BtnDown", Appearance,
     "Set the down arrow picture when mouse is down.",
     [](const Bar& b) { return OfPicture(b.DownButtonDown()); },
     [](Bar& b, const Variant& v) { b.DownButtonDown(ToPicture(v)); }},
    {"ThumbButtonNormal", 0x6803000B, T::Picture, A::GetSet, "New_BtnNormal", Appearance,
     "Set the picture for the thumb when mouse is not over it.",
     [](const Bar& b) { return OfPicture(b.ThumbButtonNormal()); },
     [](Bar& b, const Variant& v) { b.ThumbButtonNormal(ToPicture(v)); }},
    {"ThumbButtonHover", 0x6803000A, T::Picture, A::GetSet, "New_BtnHover", Appearance,
     "Set the picture for the thumb when mouse is over it.",
     [](const Bar& b) { return OfPicture(b.ThumbButtonHover()); },
     [](Bar& b, const Variant& v) { b.ThumbButtonHover(ToPicture(v)); }},
    {"ThumbButtonDown", 0x68030009, T::Picture, A::GetSet, "New_BtnDown", Appearance,
     "Set the picture for the thumb when mouse is down.",
     [](const Bar& b) { return OfPicture(b.ThumbButtonDown()); },
     [](Bar& b, const Variant& v) { b.ThumbButtonDown(ToPicture(v)); }},
    {"StateOver", 0x68030008, T::EdgeType, A::GetLet, "New_StateOver", Appearance,
     "Set the bevel method when no picture is used and mouse is over it.",
     [](const Bar& b) { return OfLong(b.StateOver()); },
     [](Bar& b, const Variant& v) { b.StateOver(EdgeType(ToLong(v))); }},
    {"StateNormal", 0x68030007, T::EdgeType, A::GetLet, "New_StateNormal", Appearance,
     "Set the bevel method when no picture is used and mouse is not over it.",
     [](const Bar& b) { return OfLong(b.StateNormal()); },
     [](Bar& b, const Variant& v) { b.StateNormal(EdgeType(ToLong(v))); }},
    {"StateDown", 0x68030006, T::EdgeType, A::GetLet, "New_StateDown", Appearance,
     "Set the bevel method when no picture is used and mouse is down.",
     [](const Bar& b) { return OfLong(b.StateDown()); },
     [](Bar& b, const Variant& v) { b.StateDown(EdgeType(ToLong(v))); }},
    {"Value", 0x68030005, T::Double, A::GetLet, "New_Value", Position, "Return/Set the value.",
     [](const Bar& b) { return Variant{b.Value()}; },
     [](Bar& b, const Variant& v) { b.Value(std::get<double>(v)); }},
    {"Min", 0x68030004, T::Double, A::GetLet, "New_Min", Behavior, "Set the minimum value.",
     [](const Bar& b) { return Variant{b.Min()}; },
     [](Bar& b, const Variant& v) { b.Min(std::get<double>(v)); }},
    {"Max", 0x68030003, T::Double, A::GetLet, "New_Max", Behavior, "Set the maximum value.",
     [](const Bar& b) { return Variant{b.Max()}; },
     [](Bar& b, const Variant& v) { b.Max(std::get<double>(v)); }},
    {"SmallChange", 0x68030002, T::Integer, A::GetLet, "New_sChange", Behavior, "Set the small change.",
     [](const Bar& b) { return Variant{b.SmallChange()}; },
     [](Bar& b, const Variant& v) { b.SmallChange(std::get<int16_t>(v)); }},
    {"LargeChange", 0x68030001, T::Integer, A::GetLet, "New_lChange", Behavior, "Set the large change value.",
     [](const Bar& b) { return Variant{b.LargeChange()}; },
     [](Bar& b, const Variant& v) { b.LargeChange(std::get<int16_t>(v)); }},
    // OLE_COLOR travels as the bit pattern of a 32-bit Long, as hosts that
    // have no unsigned types hold it: 0x80000014 reads back as -2147483628.
    {"TrackColor", 0x68030000, T::OleColor, A::GetLet, "New_tColor", Appearance, "Set background color.",
     [](const Bar& b) { return OfLong(int32_t(b.TrackColor())); },
     [](Bar& b, const Variant& v) { b.TrackColor(OleColor(ToLong(v))); }},
};

// Scroll has to stay first, because DefaultEvent returns row 0. These identifiers are numbered
// separately from those of the properties.
const Event EventTable[] = {{"Scroll", 1}, {"Change", 2}};

const EnumMember OrientTypeMembers[] = {
    {"Verticle", "Verticle", Verticle},
    {"Horizontal", "Horizontal", Horizontal},
};

// Published name and identifier differ only for the two flat styles, whose published names contain
// a space. FindEnumMember accepts both forms.
const EnumMember EdgeTypeMembers[] = {
    {"Raised", "Raised", Raised},           {"Sunken", "Sunken", Sunken},
    {"Bump", "Bump", Bump},                 {"Etched", "Etched", Etched},
    {"Flat Raised", "FlatRaised", FlatRaised}, {"Flat Sunken", "FlatSunken", FlatSunken},
};

// The last field becomes a span over the arrays above, so the rows refer to those arrays and do
// not copy them. The type in the third field is the key EnumerationOf searches by.
const Enumeration EnumerationTable[] = {
    {"OrientType", OrientTypeGuid, T::OrientType, OrientTypeMembers},
    {"EdgeType", EdgeTypeGuid, T::EdgeType, EdgeTypeMembers},
};

// Automation names compare without regard to case, in ASCII.
bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one. The casts matter too: std::tolower is undefined for a negative char, which a
    // byte above 127 can be. "value" and "VALUE" match; "Min" and "Max" have equal sizes but
    // differ at the second character.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The spans, and the pointers the look-ups return, refer to tables of static storage duration.
// Callers may keep them for the life of the program and have nothing to free.
std::span<const Property> Properties() { return PropertyTable; }
std::span<const Event> Events() { return EventTable; }
const Event& DefaultEvent() { return EventTable[0]; }
std::span<const Enumeration> Enumerations() { return EnumerationTable; }

// A linear search that returns the first match, so two names differing only in case would hide the
// later row. "largechange" finds LargeChange.
const Property* FindProperty(std::string_view name) {
    for (const Property& p : PropertyTable)
        if (SameName(p.name, name)) return &p;
    return nullptr;
}

// Matches the identifier exactly; 0x68030005 gives Value. An unknown one yields nullptr here, and
// CategoryOf turns that into an error.
const Property* FindProperty(DispId dispId) {
    for (const Property& p : PropertyTable)
        if (p.dispId == dispId) return &p;
    return nullptr;
}

// Searches the events alone. DispIdOfName does not consult this table, so "Scroll" is found here
// but is an unknown member there.
const Event* FindEvent(std::string_view name) {
    for (const Event& e : EventTable)
        if (SameName(e.name, name)) return &e;
    return nullptr;
}

DispId DispIdOfName(std::string_view name) {
    if (const Property* p = FindProperty(name)) return p->dispId;
    // MemberNotFound must leave by throwing, since no return follows it. The name is copied into a
    // std::string because a string_view cannot be joined to a literal with +.
    MemberNotFound("'" + std::string(name) + "'");
}

std::optional<std::string_view> CategoryOf(DispId dispId) {
    // There are two kinds of absence: a known property without a category returns an empty
    // optional, as 0x68030016 (Orientation) does, while an unknown identifier goes on to the error
    // below.
    if (const Property* p = FindProperty(dispId)) return p->category;
    // The message shows the identifier in decimal, so 0x68030005 would appear as 1745027077.
    MemberNotFound("dispatch identifier " + std::to_string(dispId));
}

// Only OrientType and EdgeType have a row. OleColor gives nullptr although its values travel as
// int32_t just as enumeration values do, so callers must test the result before using its members.
const Enumeration* EnumerationOf(PropertyType type) {
    for (const Enumeration& e : EnumerationTable)
        if (e.type == type) return &e;
    return nullptr;
}

// Either spelling is enough, in any case: "flat raised" matches the published name and
// "FLATRAISED" the identifier. Spaces are compared literally, so "Flat  Raised" with two of them
// finds nothing.
const EnumMember* FindEnumMember(const Enumeration& enumeration, std::string_view name) {
    for (const EnumMember& m : enumeration.members)
        if (SameName(m.name, name) || SameName(m.identifier, name)) return &m;
    return nullptr;
}

const EnumMember* EnumMemberOfValue(const Enumeration& enumeration, int32_t value) {
    for (const EnumMember& m : enumeration.members)
        if (m.value == value) return &m;
    // Not an error: the setters let numbers outside the enumeration through, so a caller showing a
    // property's current value must be ready for one that has no member.
    return nullptr;
}

}  // namespace velmora::automation
