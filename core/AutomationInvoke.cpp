// Late-bound access: an argument is coerced to the property's type as an
// automation host coerces it, then handed to the control's own accessor.
#include <cmath>

#include "core/Automation.h"
#include "core/AutomationErrors.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/Rounding.h>
#include <velmora1/host/WholeNumbers.h>

namespace velmora::automation {

namespace {

using host::Variant;

// An OLE colour is declared unsigned, while hosts without unsigned types
// hand it over as a signed Long: both readings of the 32 bits are taken, so
// 0x80000014 arrives as 2147483668 or as -2147483628 alike.
int32_t ToColorBits(const Variant& argument) {
    if (auto p = std::get_if<int32_t>(&argument)) return *p;
    constexpr double UnsignedLongMax = 4294967295.0;
    const double d = host::RoundHalfEven(host::VariantToDouble(argument));
    if (!host::Within(d, host::LongMin, UnsignedLongMax)) host::ThrowOverflow();
    return d < 0 ? int32_t(d) : int32_t(uint32_t(d));
}

const Property& PropertyOf(DispId dispId) {
    if (const Property* p = FindProperty(dispId)) return *p;
    MemberNotFound("dispatch identifier " + std::to_string(dispId));
}

}  // namespace

Variant CoerceArgument(const Property& property, const Variant& argument) {
    switch (property.type) {
        case PropertyType::Double: return Variant{host::VariantToDouble(argument)};
        case PropertyType::Integer: return Variant{host::VariantToInteger(argument)};
        case PropertyType::Boolean: return Variant{host::VariantBool{host::VariantToBoolean(argument)}};
        case PropertyType::OleColor: return Variant{ToColorBits(argument)};
        // Any 32-bit value is stored, inside the enumeration or not.
        case PropertyType::OrientType:
        case PropertyType::EdgeType: return Variant{host::VariantToLong(argument)};
        case PropertyType::Picture: {
            PictureRef picture = host::VariantToPicture(argument);
            return picture ? Variant{std::move(picture)} : Variant{};
        }
    }
    throw host::HostError(host::ErrorNumber::TypeMismatch, "Type mismatch");
}

Variant GetProperty(const ctlScrollbar& bar, DispId dispId) { return PropertyOf(dispId).get(bar); }

void LetProperty(ctlScrollbar& bar, DispId dispId, const Variant& argument) {
    const Property& property = PropertyOf(dispId);
    if (property.access != Access::GetLet) InvalidAssignment(property, "Set");
    property.put(bar, CoerceArgument(property, argument));
}

void SetProperty(ctlScrollbar& bar, DispId dispId, const Variant& argument) {
    const Property& property = PropertyOf(dispId);
    if (property.access != Access::GetSet) InvalidAssignment(property, "Let");
    property.put(bar, CoerceArgument(property, argument));
}

Variant Invoke(ctlScrollbar& bar, DispId dispId, InvokeKind kind, const Variant& argument) {
    switch (kind) {
        case InvokeKind::Get: return GetProperty(bar, dispId);
        case InvokeKind::Let: LetProperty(bar, dispId, argument); return {};
        case InvokeKind::Set: SetProperty(bar, dispId, argument); return {};
    }
    MemberNotFound("invocation kind " + std::to_string(int(kind)));
}

}  // namespace velmora::automation
