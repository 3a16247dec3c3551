// The persisted property set: 23 keys, read and written in one fixed order,
// each with its written kind and default.
#include <cmath>

#include "core/ctlScrollbar.h"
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

}  // namespace

void ctlScrollbar::LoadProperties(host::PropertyBag& bag) {
    using namespace host;
    // Each key is stored as soon as it is read: a value that cannot be
    // converted ends the load with the keys before it loaded.
    rec.StateOver = EdgeType(VariantToLong(bag.ReadProperty("StateOver", Long(Raised))));
    rec.StateNormal = EdgeType(VariantToLong(bag.ReadProperty("StateNormal", Long(Raised))));
    rec.StateDown = EdgeType(VariantToLong(bag.ReadProperty("StateDown", Long(Sunken))));
    rec.Min = VariantToDouble(bag.ReadProperty("Min", Integer(0)));
    rec.Max = VariantToDouble(bag.ReadProperty("Max", Integer(100)));
    rec.Value = VariantToDouble(bag.ReadProperty("Value", Integer(0)));
    rec.TrackColor = OleColor(VariantToLong(bag.ReadProperty("TrackColor", DefaultTrackColor)));
    rec.SmallChange = VariantToDouble(bag.ReadProperty("SmallChange", Integer(1)));
    rec.LargeChange = VariantToDouble(bag.ReadProperty("LargeChange", Integer(10)));
    rec.UsePictureUp = VariantToBoolean(bag.ReadProperty("UsePictureUp", Bool(False)));
    rec.UsePictureDown = VariantToBoolean(bag.ReadProperty("UsePictureDown", Bool(False)));
    rec.UsePictureThumb = VariantToBoolean(bag.ReadProperty("UsePictureThumb", Bool(False)));
    rec.UpButtonNormal = VariantToPicture(bag.ReadProperty("UpButtonNormal", NoPicture));
    rec.UpButtonHover = VariantToPicture(bag.ReadProperty("UpButtonHover", NoPicture));
    rec.UpButtonDown = VariantToPicture(bag.ReadProperty("UpButtonDown", NoPicture));
    rec.DownButtonNormal = VariantToPicture(bag.ReadProperty("DownButtonNormal", NoPicture));
    rec.DownButtonHover = VariantToPicture(bag.ReadProperty("DownButtonHover", NoPicture));
    rec.DownButtonDown = VariantToPicture(bag.ReadProperty("DownButtonDown", NoPicture));
    rec.ThumbButtonNormal = VariantToPicture(bag.ReadProperty("ThumbButtonNormal", NoPicture));
    rec.ThumbButtonHover = VariantToPicture(bag.ReadProperty("ThumbButtonHover", NoPicture));
    rec.ThumbButtonDown = VariantToPicture(bag.ReadProperty("ThumbButtonDown", NoPicture));
    rec.BackgroundPicture = VariantToPicture(bag.ReadProperty("BackgroundPicture", NoPicture));
    rec.Orientation = OrientType(VariantToLong(bag.ReadProperty("Orientation", Integer(Verticle))));

    // The loaded value is clamped and the thumb placed for it with the scale
    // that the loaded range and the current surfaces give, so that it
    // survives the load (rounded to whole units above Min by the repaint).
    rec.Value = ClampToRange(rec.Value, rec.Min, rec.Max);
    const double scale = TrackTravel() / (rec.Max - rec.Min);
    const double pos = scale * (rec.Value - rec.Min);
    rec.ThumbPos = std::isfinite(pos) ? pos : 0.0;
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
