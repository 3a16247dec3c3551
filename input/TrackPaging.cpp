// Paging: the left button on the bare track before the thumb pages back,
// after it pages forward, auto-repeating while the pointer stays over the
// bare track (input/AutoRepeat.cpp). The ticks never compare the pointer with the thumb: while the
// moving thumb lies under the pointer the probe is False and they only
// repaint; once a step carries the thumb past the pointer, paging goes on.
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::Picture4_MouseDown(int16_t Button, int16_t, Single X, Single Y) {
    const Single c = Axis().Along(X, Y);
    // Both comparisons are strict: a press on either edge of the thumb pages nothing.
    if (Button == host::MouseButton::Left && IsCursorOver(Picture4.hWnd()) == True && c < ThumbStart()) {
        rec.PageUpPressed = True;
        tmUp2.SetEnabled(true);
    } else if (Button == host::MouseButton::Left && IsCursorOver(Picture4.hWnd()) == True && c > ThumbEnd()) {
        rec.PageDownPressed = True;
        tmDn2.SetEnabled(true);
    }
    Redraw();
}

void ctlScrollbar::Picture4_MouseMove(int16_t, int16_t, Single, Single) { Redraw(); }

void ctlScrollbar::Picture4_MouseUp(int16_t Button, int16_t, Single X, Single Y) {
    const Single c = Axis().Along(X, Y);
    // The release compares with the thumb where the ticks have left it: once
    // the thumb has reached the pointer, the release adds no step.
    if (Button == host::MouseButton::Left && IsCursorOver(Picture4.hWnd()) == True && rec.PageUpPressed == True &&
        c < ThumbStart()) {
        StepAndNotify(PartsOf(Repeater::PageUp));
    } else if (Button == host::MouseButton::Left && IsCursorOver(Picture4.hWnd()) == True &&
               rec.PageDownPressed == True && c > ThumbEnd()) {
        StepAndNotify(PartsOf(Repeater::PageDown));
    }
    ReleaseTrack();
}

void ctlScrollbar::ReleaseTrack() {
    rec.PageUpPressed = False;
    rec.PageDownPressed = False;
    tmDn2.SetEnabled(false);
    tmUp2.SetEnabled(false);
    Redraw();
}

}  // namespace velmora
