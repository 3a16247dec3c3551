// The arrow buttons: a press arms the auto-repeat, each tick steps while the
// pointer stays over the arrow, and the release of the left button steps
// once more. Every step raises Change before the repaint, so a host reading
// Value in its handler sees the value from before the step.
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::Picture1_MouseDown(int16_t, int16_t, Single, Single) {
    // The press itself does not step; the first tick comes one interval later.
    rec.UpPressed = True;
    tmUp.SetEnabled(true);
    Redraw();
}

void ctlScrollbar::Picture1_DblClick() { Picture1_MouseDown(host::MouseButton::Left, 0, 0, 0); }

void ctlScrollbar::Picture1_MouseMove(int16_t Button, int16_t, Single, Single) {
    // No button held while Held: the release went elsewhere, so stop without a step.
    if (Button == 0) {
        rec.UpPressed = False;
        tmUp.SetEnabled(false);
    }
    Redraw();
}

void ctlScrollbar::Picture1_MouseUp(int16_t Button, int16_t, Single, Single) {
    // The release step does not look at the pointer: a press, a move off and
    // a release elsewhere still steps once.
    if (Button == host::MouseButton::Left) {
        BackStep(rec.SmallChange * rec.PixelsPerUnit);
        UserControl.RaiseEvent(host::ControlEvent::Change);
    }
    rec.UpPressed = False;
    tmUp.SetEnabled(false);
    Redraw();
}

void ctlScrollbar::tmUp_Timer() {
    if (rec.UpPressed == False) {
        tmUp.SetEnabled(false);
        return;
    }
    if (IsCursorOver(Picture1.hWnd()) == True) {
        BackStep(rec.SmallChange * rec.PixelsPerUnit);
        UserControl.RaiseEvent(host::ControlEvent::Change);
    }
    Redraw();
}

void ctlScrollbar::Picture3_MouseDown(int16_t, int16_t, Single, Single) {
    rec.DownPressed = True;
    tmDn.SetEnabled(true);
    Redraw();
}

void ctlScrollbar::Picture3_DblClick() { Picture3_MouseDown(host::MouseButton::Left, 0, 0, 0); }

void ctlScrollbar::Picture3_MouseMove(int16_t Button, int16_t, Single, Single) {
    if (Button == 0) {
        rec.DownPressed = False;
        tmDn.SetEnabled(false);
    }
    Redraw();
}

void ctlScrollbar::Picture3_MouseUp(int16_t Button, int16_t, Single, Single) {
    if (Button == host::MouseButton::Left) {
        ForwardStep(rec.SmallChange * rec.PixelsPerUnit);
        UserControl.RaiseEvent(host::ControlEvent::Change);
    }
    rec.DownPressed = False;
    tmDn.SetEnabled(false);
    Redraw();
}

void ctlScrollbar::tmDn_Timer() {
    if (rec.DownPressed == False) {
        tmDn.SetEnabled(false);
        return;
    }
    if (IsCursorOver(Picture3.hWnd()) == True) {
        ForwardStep(rec.SmallChange * rec.PixelsPerUnit);
        UserControl.RaiseEvent(host::ControlEvent::Change);
    }
    Redraw();
}

}  // namespace velmora
