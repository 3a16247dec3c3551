/*
 * Moves record fields to and from host Variants by way of one table of keys, member pointers and
 * defaults. StoreSaved and SavedValue visit a row's member pointer, and the type of the field
 * picks the FromSaved or ToSaved overload. A new property of a known type therefore needs only a
 * row and a larger array size; a new field type also needs both overloads and an entry in
 * SavedField.
 */
#include "core/SavedProperties.h"

namespace velmora {

namespace {

using host::Variant;
using host::VariantBool;

// These helpers fix the integer width, so that a plain 0 in a row becomes a Long or an Integer as
// the row asks.
Variant Long(int32_t v) { return Variant{v}; }
Variant Integer(int16_t v) { return Variant{v}; }
Variant Bool(Boolean v) { return Variant{VariantBool{v}}; }
const Variant NoPicture{};

// How each field type reads from a saved value and is written. Enumerations
// and colours are kept as Longs, whatever 32 bits they hold.
double FromSaved(const Variant& v, double*) { return host::VariantToDouble(v); }
// The unnamed pointer is never read; it selects the overload, which a return type alone cannot do.
EdgeType FromSaved(const Variant& v, EdgeType*) { return EdgeType(host::VariantToLong(v)); }
OrientType FromSaved(const Variant& v, OrientType*) { return OrientType(host::VariantToLong(v)); }
OleColor FromSaved(const Variant& v, OleColor*) { return OleColor(host::VariantToLong(v)); }
Boolean FromSaved(const Variant& v, Boolean*) { return host::VariantToBoolean(v); }
PictureRef FromSaved(const Variant& v, PictureRef*) { return host::VariantToPicture(v); }

Variant ToSaved(double v) { return Variant{v}; }
Variant ToSaved(EdgeType v) { return Long(v); }
Variant ToSaved(OrientType v) { return Long(v); }
// The cast keeps the bits: 0x80000014 is saved as -2147483628, and FromSaved casts it back to the
// same colour.
Variant ToSaved(OleColor v) { return Long(int32_t(v)); }
Variant ToSaved(Boolean v) { return Bool(v); }
Variant ToSaved(const PictureRef& v) { return v ? Variant{v} : NoPicture; }

}  // namespace

const std::array<SavedProperty, 23>& SavedProperties() {
    using R = ControlRecord;
    // Built on the first call and shared by later ones. Min, Max and Value are stored unchecked;
    // LoadProperties clamps Value after the last row.
    static const std::array<SavedProperty, 23> table{{
        {"StateOver", &R::StateOver, Long(Raised)},
        {"StateNormal", &R::StateNormal, Long(Raised)},
        {"StateDown", &R::StateDown, Long(Sunken)},
        {"Min", &R::Min, Integer(0)},
        {"Max", &R::Max, Integer(100)},
        {"Value", &R::Value, Integer(0)},
        {"TrackColor", &R::TrackColor, Long(int32_t(COLOR_3DHIGHLIGHT))},
        {"SmallChange", &R::SmallChange, Integer(1)},
        {"LargeChange", &R::LargeChange, Integer(10)},
        {"UsePictureUp", &R::UsePictureUp, Bool(False)},
        {"UsePictureDown", &R::UsePictureDown, Bool(False)},
        {"UsePictureThumb", &R::UsePictureThumb, Bool(False)},
        {"UpButtonNormal", &R::UpButtonNormal, NoPicture},
        {"UpButtonHover", &R::UpButtonHover, NoPicture},
        {"UpButtonDown", &R::UpButtonDown, NoPicture},
        {"DownButtonNormal", &R::DownButtonNormal, NoPicture},
        {"DownButtonHover", &R::DownButtonHover, NoPicture},
        {"DownButtonDown", &R::DownButtonDown, NoPicture},
        {"ThumbButtonNormal", &R::ThumbButtonNormal, NoPicture},
        {"ThumbButtonHover", &R::ThumbButtonHover, NoPicture},
        {"ThumbButtonDown", &R::ThumbButtonDown, NoPicture},
        {"BackgroundPicture", &R::BackgroundPicture, NoPicture},
        // Written as a Long, with an Integer default.
        {"Orientation", &R::Orientation, Integer(Verticle)},
    }};
    return table;
}

void StoreSaved(ControlRecord& rec, const SavedProperty& property, const Variant& value) {
    // The conversion finishes before the assignment, so a throw leaves the field unchanged.
    std::visit([&](auto field) { rec.*field = FromSaved(value, &(rec.*field)); }, property.field);
}

Variant SavedValue(const ControlRecord& rec, const SavedProperty& property) {
    return std::visit([&](auto field) { return ToSaved(rec.*field); }, property.field);
}

}  // namespace velmora
