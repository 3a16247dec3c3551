#pragma once
// ctlScrollbar: a skinnable scrollbar control. Two arrow buttons, a track and
// a draggable thumb, each part drawn as a bevel or with a picture per look.
// The control sees its host only through the interfaces in host/.
#include <cstdint>
#include <string>

#include "core/BarAxis.h"
#include "core/ControlRecord.h"
#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include <velmora1/host/WindowSystem.h>

namespace velmora {

// Bevel-drawn parts are this long along the bar.
constexpr int32_t BevelLength = 17;
// Free track the minimum length keeps besides the buttons and the thumb.
constexpr Single MinimumFreeTrackPx = 10;
constexpr int32_t RepeatIntervalMs = 100;
constexpr int32_t HoverWatchIntervalMs = 1;

// The three interactive parts and their looks.
enum class Part { UpArrow, Thumb, DownArrow };
enum class Look { Normal, Hover, Pressed };

// Edge flags of the three looks, mapped afresh by every repaint.
struct EdgeFlags {
    uint32_t NormalEdge = 0, OverEdge = 0, DownEdge = 0;
};

// DrawEdge flags of an EdgeType value; 0 (no bevel) outside the enumeration.
uint32_t EdgeFlagsFor(int32_t edgeType);

class ctlScrollbar final : public host::HostedControl {
public:
    explicit ctlScrollbar(const host::ControlSite& site);
    ~ctlScrollbar() override;
    ctlScrollbar(const ctlScrollbar&) = delete;
    ctlScrollbar& operator=(const ctlScrollbar&) = delete;

    // The surfaces and timers a host creates with each instance.
    static const host::ControlDesign& Design();

    // ---- properties, in interface order. Every setter stores, notifies the
    // host with PropertyChanged and repaints; a rejected notification ends the
    // setter with the host's error, the value stored and no repaint.
    OrientType Orientation() const;
    void Orientation(OrientType New_Or);
    PictureRef BackgroundPicture() const;
    void BackgroundPicture(PictureRef New_bPic);
    Boolean UsePictureUp() const;
    void UsePictureUp(Boolean New_PicUp);
    Boolean UsePictureDown() const;
    void UsePictureDown(Boolean New_PicDn);
    Boolean UsePictureThumb() const;
    void UsePictureThumb(Boolean New_PicTb);
    PictureRef UpButtonNormal() const;
    void UpButtonNormal(PictureRef New_BtnNormal);
    PictureRef UpButtonHover() const;
    void UpButtonHover(PictureRef New_BtnHover);
    PictureRef UpButtonDown() const;
    void UpButtonDown(PictureRef New_BtnDown);
    PictureRef DownButtonNormal() const;
    void DownButtonNormal(PictureRef New_BtnNormal);
    PictureRef DownButtonHover() const;
    void DownButtonHover(PictureRef New_BtnHover);
    PictureRef DownButtonDown() const;
    void DownButtonDown(PictureRef New_BtnDown);
    PictureRef ThumbButtonNormal() const;
    void ThumbButtonNormal(PictureRef New_BtnNormal);
    PictureRef ThumbButtonHover() const;
    void ThumbButtonHover(PictureRef New_BtnHover);
    PictureRef ThumbButtonDown() const;
    void ThumbButtonDown(PictureRef New_BtnDown);
    EdgeType StateOver() const;
    void StateOver(EdgeType New_StateOver);
    EdgeType StateNormal() const;
    void StateNormal(EdgeType New_StateNormal);
    EdgeType StateDown() const;
    void StateDown(EdgeType New_StateDown);
    double Value() const;             // as the last repaint derived it
    void Value(double New_Value);     // clamped to [Min, Max], places the thumb
    double Min() const;
    void Min(double New_Min);
    double Max() const;
    void Max(double New_Max);
    int16_t SmallChange() const;      // rounded half to even; HostError 6 outside 16 bits
    void SmallChange(int16_t New_sChange);
    int16_t LargeChange() const;
    void LargeChange(int16_t New_lChange);
    OleColor TrackColor() const;
    void TrackColor(OleColor New_tColor);

    // ---- container notifications
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    void AmbientChanged(const std::string& propertyName) override;

    // ---- mouse and timer notifications, routed to the handlers below
    void MouseDown(host::SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) override;
    void MouseMove(host::SurfaceIndex surface, int16_t buttons, int16_t shift, Single x, Single y) override;
    void MouseUp(host::SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) override;
    void DblClick(host::SurfaceIndex surface) override;
    void TimerTick(host::TimerIndex timer) override;

    // The record as it stands, for inspection tools and tests.
    const ControlRecord& Record() const { return rec; }

    // Picture sizes: HIMETRIC to pixels, floor(v / (291 / 11) + 0.5).
    // HostError 6 when the result does not fit 16 bits.
    static int16_t HimetricToPixels(int32_t himetric);

private:
    // ---- value model (core/ValueModel.cpp)
    double TrackTravel() const;           // Single lengths, difference as Double
    Single TrackTravelSingle() const;     // the same, stored as a Single first
    void PlaceThumbForValue(double v);    // ThumbPos from a value and the current scale
    double ThumbPosFor(double v, double scale) const;  // 0 where the product has no value
    void DeriveScaleAndValue(double travel);
    static double ClampToRange(double v, double lo, double hi);
    double ClampToSortedRange(double v) const;  // within [Min, Max] whichever is larger

    // ---- layout (layout/)
    void SizeSurface(host::Surface& Surface, int32_t NewWidth, int32_t NewHeight);
    void MoveSurface(host::Surface& Surface, int32_t NewLeft, int32_t NewTop);
    void MoveAlong(host::Surface& Surface, int32_t start);  // to start along the bar, 0 across
    void LayoutParts();
    void PlaceFirstButton();
    void PlaceSecondButton();
    void PlaceTrack();
    void SizeTrack();
    // Orientation 0 stands the bar upright; any other value lays it down.
    BarAxis Axis() const { return BarAxis(rec.Orientation == Verticle); }

    // ---- rendering (render/)
    void Redraw();
    void PaintPart(Part part, const EdgeFlags& edges);
    void PaintPartPicture(Part part);
    void PaintPartBevel(Part part, const EdgeFlags& edges);
    void PaintTrack();
    void DrawArrowGlyph(host::Surface& Surface, Boolean Pressed, Boolean FirstButton);
    bool PressedTestHolds(Part part);
    bool HoverTestHolds(Part part);
    Look SelectLook(Part part);
    host::Surface& SurfaceOf(Part part) const;
    host::Timer& WatchTimerOf(Part part) const;
    Boolean UsesPicture(Part part) const;
    Boolean OwnFlag(Part part) const;
    bool OtherFlagsReleased(Part part) const;
    const PictureRef& PictureFor(Part part, Look look) const;

    // ---- pointer probe (input/PointerProbe.cpp)
    Boolean IsCursorOver(host::HWND hWnd);

    // ---- stepping (input/Stepping.cpp): every arrow and page step
    void StepBy(bool forward, double change);  // change in value units
    void BackStep(double length);              // lengths in pixels
    void ForwardStep(double length);
    Single ThumbStart() const;
    Single ThumbEnd() const;

    // ---- auto-repeat (input/AutoRepeat.cpp): the two arrows and the two
    // paging directions of the track, each with its pressed flag, its repeat
    // timer, the surface the pointer must stay over, its direction and its
    // step length in units.
    enum class Repeater { UpArrow, DownArrow, PageUp, PageDown };
    struct RepeaterParts {
        Boolean& pressed;
        host::Timer& timer;
        host::Surface& surface;
        bool forward;
        const double& change;  // SmallChange or LargeChange, read at the step
    };
    RepeaterParts PartsOf(Repeater repeater);
    void StepAndNotify(const RepeaterParts& parts);  // one step, then Change
    void RepeatTick(Repeater repeater);

    // ---- arrow buttons (input/ArrowButtons.cpp)
    void ArrowMouseDown(Repeater arrow);
    void ArrowMouseMove(Repeater arrow, int16_t Button);
    void ArrowMouseUp(Repeater arrow, int16_t Button);
    void Picture1_MouseDown(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture1_MouseMove(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture1_MouseUp(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture1_DblClick();
    void Picture3_MouseDown(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture3_MouseMove(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture3_MouseUp(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture3_DblClick();
    void tmUp_Timer();
    void tmDn_Timer();

    // ---- track paging (input/TrackPaging.cpp)
    void Picture4_MouseDown(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture4_MouseMove(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture4_MouseUp(int16_t Button, int16_t Shift, Single X, Single Y);
    void ReleaseTrack();
    void tmUp2_Timer();
    void tmDn2_Timer();

    // ---- thumb drag (input/ThumbDrag.cpp)
    void Picture2_MouseDown(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture2_MouseMove(int16_t Button, int16_t Shift, Single X, Single Y);
    void Picture2_MouseUp(int16_t Button, int16_t Shift, Single X, Single Y);
    void DragMove(Single c);

    // ---- hover watch (input/HoverWatch.cpp)
    void Tracking1_Timer();
    void Tracking2_Timer();
    void Tracking3_Timer();
    void WatchHover(host::Surface& surface, host::Timer& timer);

    // ---- lifecycle and persistence (core/Lifecycle.cpp, core/Persistence.cpp)
    void LoadProperties(host::PropertyBag& bag);
    void SaveProperties(host::PropertyBag& bag);
    bool EnforceMinimumLength();  // layout/MinimumLength.cpp; true when it lengthened the bar

    // ---- setters' shared tail (core/Properties.cpp)
    void NotifyAndRedraw(const char* propertyName);

    ControlRecord rec;
    host::Container& UserControl;
    host::WindowSystem& Windows;
    host::Surface& Picture1;
    host::Surface& Picture2;
    host::Surface& Picture3;
    host::Surface& Picture4;
    host::Timer& tmUp;
    host::Timer& tmDn;
    host::Timer& tmUp2;
    host::Timer& tmDn2;
    host::Timer& Tracking1;
    host::Timer& Tracking2;
    host::Timer& Tracking3;
};

}  // namespace velmora
