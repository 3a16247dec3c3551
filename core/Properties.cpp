// The 23 properties. A setter stores its argument, tells the host which
// property changed and repaints; none validates its argument.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

// Last step of each setter here. The field must be stored before the call, because the repaint
// works from the record. Nothing compares old and new, so assigning the same value notifies and
// repaints again.
void ctlScrollbar::NotifyAndRedraw(const char* propertyName) {
    // A rejected notification leaves the value stored and skips the repaint.
    UserControl.PropertyChanged(propertyName);
    Redraw();
}

OrientType ctlScrollbar::Orientation() const { return rec.Orientation; }
// The thumb's pixel offset is not converted. With a range of 0 to 100, an offset of 50 and a
// travel that grows from 100 to 200 pixels, the scale goes from 1 to 2 and Value from 50 to 25, if
// the repaint leaves the thumb there.
void ctlScrollbar::Orientation(OrientType New_Or) {
    rec.Orientation = New_Or;
    NotifyAndRedraw("Orientation");
}

PictureRef ctlScrollbar::BackgroundPicture() const { return rec.BackgroundPicture; }
// The parameter is the setter's own reference, so it is moved into the record. An empty one is
// accepted and saved as an empty Variant.
void ctlScrollbar::BackgroundPicture(PictureRef New_bPic) {
    rec.BackgroundPicture = std::move(New_bPic);
    NotifyAndRedraw("BackgroundPicture");
}

Boolean ctlScrollbar::UsePictureUp() const { return rec.UsePictureUp; }
void ctlScrollbar::UsePictureUp(Boolean New_PicUp) {
    rec.UsePictureUp = New_PicUp;
    NotifyAndRedraw("UsePictureUp");
}

Boolean ctlScrollbar::UsePictureDown() const { return rec.UsePictureDown; }
void ctlScrollbar::UsePictureDown(Boolean New_PicDn) {
    rec.UsePictureDown = New_PicDn;
    NotifyAndRedraw("UsePictureDown");
}

Boolean ctlScrollbar::UsePictureThumb() const { return rec.UsePictureThumb; }
// A skinned thumb can have another length and so another travel. Unlike ReadProperties, this
// setter does not place the thumb again for the old Value, which may therefore shift.
void ctlScrollbar::UsePictureThumb(Boolean New_PicTb) {
    rec.UsePictureThumb = New_PicTb;
    NotifyAndRedraw("UsePictureThumb");
}

PictureRef ctlScrollbar::UpButtonNormal() const { return rec.UpButtonNormal; }
void ctlScrollbar::UpButtonNormal(PictureRef New_BtnNormal) {
    rec.UpButtonNormal = std::move(New_BtnNormal);
    NotifyAndRedraw("UpButtonNormal");
}

PictureRef ctlScrollbar::UpButtonHover() const { return rec.UpButtonHover; }
void ctlScrollbar::UpButtonHover(PictureRef New_BtnHover) {
    rec.UpButtonHover = std::move(New_BtnHover);
    NotifyAndRedraw("UpButtonHover");
}

PictureRef ctlScrollbar::UpButtonDown() const { return rec.UpButtonDown; }
void ctlScrollbar::UpButtonDown(PictureRef New_BtnDown) {
    rec.UpButtonDown = std::move(New_BtnDown);
    NotifyAndRedraw("UpButtonDown");
}

PictureRef ctlScrollbar::DownButtonNormal() const { return rec.DownButtonNormal; }
void ctlScrollbar::DownButtonNormal(PictureRef New_BtnNormal) {
    rec.DownButtonNormal = std::move(New_BtnNormal);
    NotifyAndRedraw("DownButtonNormal");
}

PictureRef ctlScrollbar::DownButtonHover() const { return rec.DownButtonHover; }
void ctlScrollbar::DownButtonHover(PictureRef New_BtnHover) {
    rec.DownButtonHover = std::move(New_BtnHover);
    NotifyAndRedraw("DownButtonHover");
}

PictureRef ctlScrollbar::DownButtonDown() const { return rec.DownButtonDown; }
void ctlScrollbar::DownButtonDown(PictureRef New_BtnDown) {
    rec.DownButtonDown = std::move(New_BtnDown);
    NotifyAndRedraw("DownButtonDown");
}

PictureRef ctlScrollbar::ThumbButtonNormal() const { return rec.ThumbButtonNormal; }
void ctlScrollbar::ThumbButtonNormal(PictureRef New_BtnNormal) {
    rec.ThumbButtonNormal = std::move(New_BtnNormal);
    NotifyAndRedraw("ThumbButtonNormal");
}

PictureRef ctlScrollbar::ThumbButtonHover() const { return rec.ThumbButtonHover; }
void ctlScrollbar::ThumbButtonHover(PictureRef New_BtnHover) {
    rec.ThumbButtonHover = std::move(New_BtnHover);
    NotifyAndRedraw("ThumbButtonHover");
}

PictureRef ctlScrollbar::ThumbButtonDown() const { return rec.ThumbButtonDown; }
void ctlScrollbar::ThumbButtonDown(PictureRef New_BtnDown) {
    rec.ThumbButtonDown = std::move(New_BtnDown);
    NotifyAndRedraw("ThumbButtonDown");
}

EdgeType ctlScrollbar::StateOver() const { return rec.StateOver; }
void ctlScrollbar::StateOver(EdgeType New_StateOver) {
    rec.StateOver = New_StateOver;
    NotifyAndRedraw("StateOver");
}

EdgeType ctlScrollbar::StateNormal() const { return rec.StateNormal; }
void ctlScrollbar::StateNormal(EdgeType New_StateNormal) {
    rec.StateNormal = New_StateNormal;
    NotifyAndRedraw("StateNormal");
}

EdgeType ctlScrollbar::StateDown() const { return rec.StateDown; }
void ctlScrollbar::StateDown(EdgeType New_StateDown) {
    rec.StateDown = New_StateDown;
    NotifyAndRedraw("StateDown");
}

// Setting Min or Max leaves the thumb where it is; the repaint derives a
// new Value from it without testing it against the new range.
double ctlScrollbar::Min() const { return rec.Min; }
// With the thumb at 50 of 100 pixels and a range of 0 to 100, raising Min to 20 makes the scale
// 100 / 80 = 1.25; 50 / 1.25 is 40 units, and adding Min gives a Value of 60.
void ctlScrollbar::Min(double New_Min) {
    rec.Min = New_Min;
    NotifyAndRedraw("Min");
}

double ctlScrollbar::Max() const { return rec.Max; }
// Max equal to Min turns Value into Min while there is travel. Without travel, Value is clamped to
// each range in turn: going from 0..100 to 200..300, Min first, takes a Value of 50 to 100 and
// then to 200.
void ctlScrollbar::Max(double New_Max) {
    rec.Max = New_Max;
    NotifyAndRedraw("Max");
}

// The steps are kept as Doubles: a loaded 2.5 steps by 2.5 and reads back 2.
int16_t ctlScrollbar::SmallChange() const { return numeric::ToInteger(rec.SmallChange); }
// Assigning back what the getter returned drops a loaded fraction: 2.5 becomes 2.
void ctlScrollbar::SmallChange(int16_t New_sChange) {
    rec.SmallChange = New_sChange;
    NotifyAndRedraw("SmallChange");
}

// Ties go to the even number, so a loaded 3.5 reads back 4. A loaded step beyond the 16-bit range
// stays in the record, but reading it here fails.
int16_t ctlScrollbar::LargeChange() const { return numeric::ToInteger(rec.LargeChange); }
void ctlScrollbar::LargeChange(int16_t New_lChange) {
    rec.LargeChange = New_lChange;
    NotifyAndRedraw("LargeChange");
}

OleColor ctlScrollbar::TrackColor() const { return rec.TrackColor; }
void ctlScrollbar::TrackColor(OleColor New_tColor) {
    rec.TrackColor = New_tColor;
    NotifyAndRedraw("TrackColor");
}

}  // namespace velmora
