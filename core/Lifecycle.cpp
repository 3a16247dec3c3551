// The control's answers to its container's lifecycle notifications.
#include "core/SavedProperties.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>

namespace velmora {

void ctlScrollbar::Initialize() {
    Picture1.SetBorderStyle(0);
    Picture2.SetBorderStyle(0);
    Picture3.SetBorderStyle(0);
    Picture4.SetBorderStyle(0);
    // Min and Max are both 0 here: the first repaint meets a zero range.
    Redraw();
}

void ctlScrollbar::InitProperties() {
    MoveSurface(Picture2, 0, 0);
    for (const SavedProperty& property : SavedProperties()) StoreSaved(rec, property, property.fallback);
    // No repaint: the next Resize or Show draws the defaults.
}

void ctlScrollbar::ReadProperties(host::PropertyBag& bag) {
    LoadProperties(bag);
    const double loadedValue = rec.Value;
    const double travelAtLoad = TrackTravel();
    // The repaint, and the lengthening a Resize would make when the bar is
    // shorter than its parts need: done here, it is covered by the check
    // below, while a later Resize would derive Value from a thumb placed for
    // the short bar. A container that refuses the longer size does not fail
    // the load (the Resize that follows meets the same refusal and reports
    // it); the thumb is placed again then too, since the repaints before the
    // refusal may have moved it.
    bool lengthened = true;
    try {
        lengthened = EnforceMinimumLength();
    } catch (const host::HostError&) {
    }
    // The thumb was placed with the parts as they stood before the load. When
    // the loaded properties give them other lengths (a skinned thumb, the
    // other orientation), the repaint has just laid them out anew and its
    // scale differs: the thumb is placed again for the loaded value with that
    // scale, so that the saved Value survives instead of a value shifted by
    // the old travel. A lengthening repaints more than once, with travels in
    // between that may have moved the thumb: the thumb is placed again then
    // too, whatever the travel it ends with. An unchanged layout keeps the
    // single repaint.
    if (lengthened || TrackTravel() != travelAtLoad) {
        PlaceThumbForValue(loadedValue);
        Redraw();
    }
}

void ctlScrollbar::WriteProperties(host::PropertyBag& bag) {
    SaveProperties(bag);
    Redraw();
}

void ctlScrollbar::Resize() { EnforceMinimumLength(); }

void ctlScrollbar::Show() { Redraw(); }

void ctlScrollbar::AmbientChanged(const std::string&) { Redraw(); }

}  // namespace velmora
