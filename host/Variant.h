#pragma once
// The value a property bag or an automation call carries.
#include <cstdint>
#include <string>
#include <variant>

#include "host/Picture.h"
#include "host/Types.h"

namespace velmora::host {

struct VariantBool {
    Boolean value = False;
    bool operator==(const VariantBool&) const = default;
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
