// The control's answers to its container's lifecycle notifications.
#include "core/ctlScrollbar.h"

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
    rec.StateOver = Raised;
    rec.StateNormal = Raised;
    rec.StateDown = Sunken;
    rec.Min = 0;
    rec.Max = 100;
    rec.Value = 0;
    rec.TrackColor = COLOR_3DHIGHLIGHT;
    rec.SmallChange = 1;
    rec.LargeChange = 10;
    rec.UsePictureUp = False;
    rec.UsePictureDown = False;
    rec.UsePictureThumb = False;
    rec.UpButtonNormal.reset();
    rec.UpButtonHover.reset();
    rec.UpButtonDown.reset();
    rec.DownButtonNormal.reset();
    rec.DownButtonHover.reset();
    rec.DownButtonDown.reset();
    rec.ThumbButtonNormal.reset();
    rec.ThumbButtonHover.reset();
    rec.ThumbButtonDown.reset();
    rec.BackgroundPicture.reset();
    rec.Orientation = Verticle;
    // No repaint: the next Resize or Show draws the defaults.
}

void ctlScrollbar::ReadProperties(host::PropertyBag& bag) {
    LoadProperties(bag);
    const double loadedValue = rec.Value;
    const double travelAtLoad = TrackTravel();
    Redraw();
    // The thumb was placed with the parts as they stood before the load. When
    // the loaded properties give them other lengths (a skinned thumb, the
    // other orientation), the repaint has just laid them out anew and its
    // scale differs: the thumb is placed again for the loaded value with that
    // scale, so that the saved Value survives instead of a value shifted by
    // the old travel. An unchanged layout keeps the single repaint.
    if (TrackTravel() != travelAtLoad) {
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
