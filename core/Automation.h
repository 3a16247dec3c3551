#pragma once
// The automation surface of ctlScrollbar: the one table of its properties,
// events and enumerations as the type library Velmora1 publishes them, and
// late-bound access by dispatch identifier with the argument coercion an
// automation host applies. A scripting host finds a member by name, invokes
// get, let or set on it, and lists the members; a property browser asks for
// categories and enumeration members.
//
// Every failure is a host::HostError with its automation error number:
//   6   overflow: a number outside the property type's range
//   13  type mismatch: text that is not a number, an object into a value
//       property, a value into a picture property
//   438 "Object doesn't support this property or method": an unknown
//       dispatch identifier or member name
//   450 "Wrong number of arguments or invalid property assignment": let on a
//       picture property (those take set) or set on a value property
// Errors of the control itself (a rejected PropertyChanged) pass through
// unchanged.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <velmora1/host/Variant.h>

namespace velmora {
class ctlScrollbar;
}

namespace velmora::automation {

using DispId = int32_t;

// Fixed identities of the library and its five types, in registry form.
// The type library text (resources/Velmora1.odl) carries the same values.
inline constexpr std::string_view LibraryGuid = "{94660384-2CDC-4763-B492-EB149D104791}";
inline constexpr std::string_view ClassGuid = "{65EE9102-A6B2-4EE1-8FA9-92224C69281F}";
inline constexpr std::string_view DefaultInterfaceGuid = "{1068EAC2-E9F1-4CCF-B91A-D0D27759B7D0}";
inline constexpr std::string_view EventInterfaceGuid = "{BC88ACAB-0D27-4655-8744-DF49C001A87F}";
inline constexpr std::string_view OrientTypeGuid = "{C920DB26-248E-4055-8B27-E23A0D2A2866}";
inline constexpr std::string_view EdgeTypeGuid = "{064EC42D-9D87-411E-BA28-2A837C2C70CF}";

inline constexpr std::string_view LibraryName = "Velmora1";
inline constexpr std::string_view LibraryHelpString = "Velmora1";
inline constexpr uint16_t LibraryMajorVersion = 1, LibraryMinorVersion = 0;
inline constexpr std::string_view ClassName = "ctlScrollbar";
inline constexpr std::string_view DefaultInterfaceName = "_ctlScrollbar";
inline constexpr std::string_view EventInterfaceName = "__ctlScrollbar";

namespace ErrorNumber {
constexpr int32_t InvalidPropertyAssignment = 450;
}

// The type of a property as the interface declares it. Getters return:
// Double as double, Integer as int16_t, Boolean as VariantBool, OleColor and
// both enumerations as int32_t, Picture as a PictureRef or empty.
enum class PropertyType { Double, Integer, Boolean, OleColor, Picture, OrientType, EdgeType };

// Which setter a property has besides its getter: Let for a value, Set for
// a picture reference.
enum class Access { GetLet, GetSet };

enum class InvokeKind { Get, Let, Set };

struct Property {
    std::string_view name;
    DispId dispId;
    PropertyType type;
    Access access;
    std::string_view paramName;                // the setter's parameter
    std::optional<std::string_view> category;  // property-browser category
    std::optional<std::string_view> helpString;
    // The control's accessors. The getter's Variant holds the property's
    // type as listed above; the setter takes an argument already coerced to
    // it (CoerceArgument).
    host::Variant (*get)(const ctlScrollbar&);
    void (*put)(ctlScrollbar&, const host::Variant&);
};

struct Event {
    std::string_view name;
    DispId dispId;
};

struct EnumMember {
    std::string_view name;        // as published, "Flat Raised" with its space
    std::string_view identifier;  // the C++ name, "FlatRaised"
    int32_t value;
};

struct Enumeration {
    std::string_view name;
    std::string_view guid;
    PropertyType type;
    std::span<const EnumMember> members;
};

// ---- the table
// The 23 properties in interface order (dispatch identifiers count down).
std::span<const Property> Properties();
// Scroll (1) and Change (2), in event-interface order.
std::span<const Event> Events();
// The event a form designer opens for the control: Scroll.
const Event& DefaultEvent();
// OrientType, then EdgeType.
std::span<const Enumeration> Enumerations();

// ---- look-up; names compare without regard to case
// nullptr when there is no such property.
const Property* FindProperty(std::string_view name);
const Property* FindProperty(DispId dispId);
const Event* FindEvent(std::string_view name);
// The dispatch identifier of a member of the default interface; 438 when
// there is none.
DispId DispIdOfName(std::string_view name);
// The property-browser category of a property; empty for one without a
// category (Orientation); 438 for an unknown identifier.
std::optional<std::string_view> CategoryOf(DispId dispId);
// The enumeration a property's type names, nullptr for other types.
const Enumeration* EnumerationOf(PropertyType type);
// A member by its published name or its C++ identifier ("Flat Raised" or
// "FlatRaised"); nullptr when the enumeration has no such member.
const EnumMember* FindEnumMember(const Enumeration& enumeration, std::string_view name);
// The member holding a value, nullptr for a value outside the enumeration
// (such values are stored and read back unchanged).
const EnumMember* EnumMemberOfValue(const Enumeration& enumeration, int32_t value);

// ---- late-bound access
// Coerces an argument to a property's type as an automation host does:
// numbers round half to even into Integer and the 32-bit types, numeric text
// is read as a number, Booleans take numbers and "True"/"False", pictures
// take a picture reference or empty. Errors 6 and 13 as listed above.
host::Variant CoerceArgument(const Property& property, const host::Variant& argument);

host::Variant GetProperty(const ctlScrollbar& bar, DispId dispId);
void LetProperty(ctlScrollbar& bar, DispId dispId, const host::Variant& argument);
void SetProperty(ctlScrollbar& bar, DispId dispId, const host::Variant& argument);
// One entry for all three; Get ignores the argument and returns the value,
// Let and Set return empty.
host::Variant Invoke(ctlScrollbar& bar, DispId dispId, InvokeKind kind, const host::Variant& argument = {});

}  // namespace velmora::automation
