// The persisted property set: 23 keys, read and written in one fixed order,
// each with its written kind and default.
#include <string>

#include "core/ctlScrollbar.h"
#include "host/HostError.h"
#include "host/Variant.h"

namespace velmora {

namespace {

using host::Variant;
using host::VariantBool;

const Variant NoPicture{};
const Variant DefaultTrackColor{int32_t(COLOR_3DHIGHLIGHT)};

Variant Long(int32_t v) { return Variant{v}; }
Variant Integer(int16_t v) { return Variant{v}; }
Variant Bool(Boolean v) { return Variant{VariantBool{v}}; }
Variant Object(const PictureRef& p) { return p ? Variant{p} : Variant{}; }

// Reads a key and converts it to its field's type. A conversion error keeps
// the host's error number and names the key, so that a person can find the
// value in the saved form; errors of the bag itself pass unchanged.
template <class Convert>
auto ReadKey(host::PropertyBag& bag, const char* key, const Variant& defaultValue, Convert convert) {
    const Variant value = bag.ReadProperty(key, defaultValue);
    try {
        return convert(value);
    } catch (const host::HostError& e) {
        throw host::HostError(e.Number(), std::string(e.what()) + " in property \"" + key + "\"");
    }
}

}  // namespace

void ctlScrollbar::LoadProperties(host::PropertyBag& bag) {
    using namespace host;
    // Each key is stored as soon as it is read: a value that cannot be
    // converted ends the load with the keys before it loaded.
    rec.StateOver = EdgeType(ReadKey(bag, "StateOver", Long(Raised), VariantToLong));
    rec.StateNormal = EdgeType(ReadKey(bag, "StateNormal", Long(Raised), VariantToLong));
    rec.StateDown = EdgeType(ReadKey(bag, "StateDown", Long(Sunken), VariantToLong));
    rec.Min = ReadKey(bag, "Min", Integer(0), VariantToDouble);
    rec.Max = ReadKey(bag, "Max", Integer(100), VariantToDouble);
    rec.Value = ReadKey(bag, "Value", Integer(0), VariantToDouble);
    rec.TrackColor = OleColor(ReadKey(bag, "TrackColor", DefaultTrackColor, VariantToLong));
    rec.SmallChange = ReadKey(bag, "SmallChange", Integer(1), VariantToDouble);
    rec.LargeChange = ReadKey(bag, "LargeChange", Integer(10), VariantToDouble);
    rec.UsePictureUp = ReadKey(bag, "UsePictureUp", Bool(False), VariantToBoolean);
    rec.UsePictureDown = ReadKey(bag, "UsePictureDown", Bool(False), VariantToBoolean);
    rec.UsePictureThumb = ReadKey(bag, "UsePictureThumb", Bool(False), VariantToBoolean);
    rec.UpButtonNormal = ReadKey(bag, "UpButtonNormal", NoPicture, VariantToPicture);
    rec.UpButtonHover = ReadKey(bag, "UpButtonHover", NoPicture, VariantToPicture);
    rec.UpButtonDown = ReadKey(bag, "UpButtonDown", NoPicture, VariantToPicture);
    rec.DownButtonNormal = ReadKey(bag, "DownButtonNormal", NoPicture, VariantToPicture);
    rec.DownButtonHover = ReadKey(bag, "DownButtonHover", NoPicture, VariantToPicture);
    rec.DownButtonDown = ReadKey(bag, "DownButtonDown", NoPicture, VariantToPicture);
    rec.ThumbButtonNormal = ReadKey(bag, "ThumbButtonNormal", NoPicture, VariantToPicture);
    rec.ThumbButtonHover = ReadKey(bag, "ThumbButtonHover", NoPicture, VariantToPicture);
    rec.ThumbButtonDown = ReadKey(bag, "ThumbButtonDown", NoPicture, VariantToPicture);
    rec.BackgroundPicture = ReadKey(bag, "BackgroundPicture", NoPicture, VariantToPicture);
    rec.Orientation = OrientType(ReadKey(bag, "Orientation", Integer(Verticle), VariantToLong));

    // The loaded value is clamped and the thumb placed for it with the scale
    // that the loaded range and the current surfaces give, so that it
    // survives the load (rounded to whole units above Min by the repaint).
    rec.Value = ClampToRange(rec.Value, rec.Min, rec.Max);
    rec.ThumbPos = ThumbPosFor(rec.Value, TrackTravel() / (rec.Max - rec.Min));
}

void ctlScrollbar::SaveProperties(host::PropertyBag& bag) {
    // A refused write ends the save at that key.
    bag.WriteProperty("StateOver", Long(rec.StateOver), Long(Raised));
    bag.WriteProperty("StateNormal", Long(rec.StateNormal), Long(Raised));
    bag.WriteProperty("StateDown", Long(rec.StateDown), Long(Sunken));
    bag.WriteProperty("Min", Variant{rec.Min}, Integer(0));
    bag.WriteProperty("Max", Variant{rec.Max}, Integer(100));
    bag.WriteProperty("Value", Variant{rec.Value}, Integer(0));
    bag.WriteProperty("TrackColor", Long(int32_t(rec.TrackColor)), DefaultTrackColor);
    bag.WriteProperty("SmallChange", Variant{rec.SmallChange}, Integer(1));
    bag.WriteProperty("LargeChange", Variant{rec.LargeChange}, Integer(10));
    bag.WriteProperty("UsePictureUp", Bool(rec.UsePictureUp), Bool(False));
    bag.WriteProperty("UsePictureDown", Bool(rec.UsePictureDown), Bool(False));
    bag.WriteProperty("UsePictureThumb", Bool(rec.UsePictureThumb), Bool(False));
    bag.WriteProperty("UpButtonNormal", Object(rec.UpButtonNormal), NoPicture);
    bag.WriteProperty("UpButtonHover", Object(rec.UpButtonHover), NoPicture);
    bag.WriteProperty("UpButtonDown", Object(rec.UpButtonDown), NoPicture);
    bag.WriteProperty("DownButtonNormal", Object(rec.DownButtonNormal), NoPicture);
    bag.WriteProperty("DownButtonHover", Object(rec.DownButtonHover), NoPicture);
    bag.WriteProperty("DownButtonDown", Object(rec.DownButtonDown), NoPicture);
    bag.WriteProperty("ThumbButtonNormal", Object(rec.ThumbButtonNormal), NoPicture);
    bag.WriteProperty("ThumbButtonHover", Object(rec.ThumbButtonHover), NoPicture);
    bag.WriteProperty("ThumbButtonDown", Object(rec.ThumbButtonDown), NoPicture);
    bag.WriteProperty("BackgroundPicture", Object(rec.BackgroundPicture), NoPicture);
    bag.WriteProperty("Orientation", Long(rec.Orientation), Integer(Verticle));
}

}  // namespace velmora
