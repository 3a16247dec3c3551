// Loading and saving the property set of core/SavedProperties.cpp.
#include <string>

#include "core/SavedProperties.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include <velmora1/host/Variant.h>

namespace velmora {

void ctlScrollbar::LoadProperties(host::PropertyBag& bag) {
    // Each key is stored as soon as it is read: a value that cannot be
    // converted ends the load with the keys before it loaded. The error
    // keeps the host's number and names the key, so that a person can find
    // the value in the saved form; errors of the bag itself pass unchanged.
    for (const SavedProperty& property : SavedProperties()) {
        const host::Variant value = bag.ReadProperty(property.key, property.fallback);
        try {
            StoreSaved(rec, property, value);
        } catch (const host::HostError& e) {
            throw host::HostError(e.Number(), std::string(e.what()) + " in property \"" + property.key + "\"");
        }
    }

    // The loaded value is clamped and the thumb placed for it with the scale
    // that the loaded range and the current surfaces give, so that it
    // survives the load (rounded to whole units above Min by the repaint).
    rec.Value = ClampToRange(rec.Value, rec.Min, rec.Max);
    rec.ThumbPos = ThumbPosFor(rec.Value, TrackTravel() / (rec.Max - rec.Min));
}

void ctlScrollbar::SaveProperties(host::PropertyBag& bag) {
    // A refused write ends the save at that key.
    for (const SavedProperty& property : SavedProperties())
        bag.WriteProperty(property.key, SavedValue(rec, property), property.fallback);
}

}  // namespace velmora
