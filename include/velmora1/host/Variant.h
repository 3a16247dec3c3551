#pragma once
// The value a property bag or an automation call carries.
#include <cstdint>
#include <string>
#include <variant>

#include <velmora1/host/Picture.h>
#include <velmora1/host/Types.h>

// Xlib defines True and False as macros; the names here are constants of
// their own, so the macros are set aside while this header is read, and
// restored for whoever included Xlib.
#pragma push_macro("True")
#pragma push_macro("False")
#undef True
#undef False

namespace velmora::host {

struct VariantBool {
    Boolean value = False;
    // Written out rather than defaulted, so that the header builds as C++17.
    bool operator==(const VariantBool& o) const { return value == o.value; }
    bool operator!=(const VariantBool& o) const { return !(*this == o); }
};

using Variant = std::variant<std::monostate,  // empty
                             int16_t, int32_t, double, VariantBool, std::string,
                             PictureRef>;

inline bool IsEmpty(const Variant& v) { return std::holds_alternative<std::monostate>(v); }

// Equality as a property bag compares a value with its default: numbers and
// Booleans by numeric value, strings by text, pictures by identity.
bool VariantEquals(const Variant& a, const Variant& b);

// Conversions a host performs when a value is read into a typed field.
// Each throws HostError 13 (type mismatch) for a value of the wrong kind and
// 6 (overflow) for a number out of the target's range.
double VariantToDouble(const Variant& v);
int32_t VariantToLong(const Variant& v);      // rounds half to even
int16_t VariantToInteger(const Variant& v);   // rounds half to even
Boolean VariantToBoolean(const Variant& v);
PictureRef VariantToPicture(const Variant& v);  // empty gives a null reference

const char* VariantKindName(const Variant& v);

}  // namespace velmora::host

#pragma pop_macro("False")
#pragma pop_macro("True")
