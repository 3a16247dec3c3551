#pragma once
// velmora::Bar: one scrollbar in an application, on any host. It owns the
// host's place and the control, runs the container notifications in order
// (a horizontal bar is turned before it is first laid out), and detaches in
// its destructor.
//
// What an application sees differs from the control's own rules in two
// ways, both as Qt and GTK users expect:
//   - the callbacks run after the notification that raised the event has
//     finished, so Value is the one the bar then shows (the control's own
//     handlers see the value before the step; onRawEvent still gets those);
//   - with ValueRule::Kept (the default), Value stays where it is, clamped,
//     when the bar is resized, its range changes or a new picture changes
//     the thumb's length; the control's own rule, where the thumb keeps its
//     pixels and Value follows, is ValueRule::FollowsThumb.
// Errors of the host (a rejected change, a bad picture) are thrown as the
// host's error type, velmora::host::HostError.
#include <cstdint>
#include <functional>
#include <memory>

#include <velmora1/Image.h>

namespace velmora {

class ctlScrollbar;
class Skin;
namespace host {
class ControlHost;
class ControlPlace;
class HostError;
class PropertyBag;
}  // namespace host

enum class Orientation { Vertical, Horizontal };

enum class ValueRule {
    Kept,          // Value stays, clamped to the range; the thumb moves to it
    FollowsThumb,  // the thumb keeps its pixel offset and Value follows it
};

enum class BarEvent { Scroll, Change };

// The parts drawn with pictures; the first arrow is up or left.
enum class BarPart { FirstArrow, Thumb, SecondArrow };
// How a part looks: at rest, under the pointer, pressed.
enum class BarLook { Normal, Hover, Pressed };
// The bevel a part drawn without pictures shows in a look.
enum class Edge { Raised, Sunken, Bump, Etched, FlatRaised, FlatSunken };

// A stretch along the bar, in client pixels from its top or left end.
struct BarSpan {
    int start = 0;
    int length = 0;
    bool Contains(int along) const { return along >= start && along < start + length; }
};

// A part drawn as a bevel is this long along the bar.
constexpr int BevelPartLengthPx = 17;
// The track the control keeps free of the thumb: a bar whose arrows, thumb
// and this do not fit lengthens itself when it is next resized.
constexpr int FreeTrackLengthPx = 10;

// What the constructor does when the host fails one of the creation's steps
// once the control exists (Initialize, the defaults or the saved form,
// Resize, Show, the options' range, skin and value).
enum class FailedCreation {
    // The constructor throws the host's error; nothing is left on the host.
    Throws,
    // The bar is made with the control as the failed step left it, and
    // CreationError() gives the error. A failed load keeps the properties
    // read before the failure and is followed by no Resize or Show: a tool
    // can still look at it, save it or resize it.
    KeepsControl,
};

struct BarOptions {
    Orientation orientation = Orientation::Vertical;
    // The client size in pixels, up to 16384 (HostError 380 beyond, or below
    // 0). Where 0: 17 across the bar and 81 along it, and the bar counts as
    // not laid out until the first Resize (a widget whose size its layout
    // gives later).
    int widthPx = 0;
    int heightPx = 0;
    double minimum = 0;
    double maximum = 100;
    double value = 0;
    int smallChange = 1;
    int largeChange = 10;
    // Pictures for the arrows, the thumb and the track; bevels where null.
    const Skin* skin = nullptr;
    // A saved form to load (ReadProperties) instead of the defaults. Its
    // orientation, range, value and steps are used in place of the above.
    host::PropertyBag* savedForm = nullptr;
    ValueRule valueRule = ValueRule::Kept;
    // A size the host refuses (HostError 380) throws whatever this says:
    // there is no control to keep.
    FailedCreation failedCreation = FailedCreation::Throws;
};

class Bar {
public:
    explicit Bar(host::ControlHost& host, const BarOptions& options = {});
    ~Bar();
    // With FailedCreation::KeepsControl, the error of the creation step that
    // failed; null when every step succeeded (and always with Throws).
    const host::HostError* CreationError() const;
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    // ---- value and range. Values are whole steps above Minimum: the
    // control derives Value from the thumb's pixels, rounded to a unit.
    double Value() const;
    void SetValue(double value);  // clamped to the range
    double Minimum() const;
    double Maximum() const;
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    void SetRange(double minimum, double maximum);
    int SmallChange() const;
    int LargeChange() const;
    void SetSmallChange(int step);  // HostError 6 beyond 16 bits
    void SetLargeChange(int step);
    // The wheel: each notch steps by SmallChange times linesPerNotch (the
    // platform's wheel-scroll lines), towards Maximum for positive notches;
    // one Change for the whole turn, none at the end of the range.
    void Wheel(double notches, int linesPerNotch = 3);
    ValueRule Rule() const;
    void SetValueRule(ValueRule rule);

    // ---- shape and looks
    bool IsHorizontal() const;
    // Turns the bar; a skin follows it to the other orientation's pictures.
    void SetOrientation(Orientation orientation);
    int WidthPx() const;
    int HeightPx() const;
    // The client size; the control may lengthen the bar to its minimum.
    void Resize(int widthPx, int heightPx);
    void SetSkin(const Skin& skin);
    // Back to bevels: no pictures on any part or the track.
    void ClearSkin();

    // Each setter below runs as one step of the bar, as Update does.
    // The track's colour, 0xRRGGBB (HostError 380 beyond); until set, the
    // system's 3D highlight colour, read as the colour it stands for.
    uint32_t TrackColor() const;
    void SetTrackColor(uint32_t rgb);
    // The bevel of every part drawn without pictures, in one look.
    Edge EdgeOf(BarLook look) const;
    void SetEdge(BarLook look, Edge edge);
    // A part's picture in one look, and the track's tile; an empty image
    // clears one. HostError 481, and nothing changes, for an image whose
    // pixels do not match its size or larger than 16384 pixels a side or
    // 16 Mi pixels. A part shows its pictures only while it uses them.
    Image Picture(BarPart part, BarLook look) const;
    void SetPicture(BarPart part, BarLook look, const Image& image);
    Image TrackPicture() const;
    void SetTrackPicture(const Image& image);
    bool UsesPictures(BarPart part) const;
    void SetUsesPictures(BarPart part, bool use);

    // Where the control has laid a part out, and the track the thumb moves
    // in (between the arrows): what a toolkit needs to tell a press on the
    // thumb from one on the track, or to put the thumb under a point.
    BarSpan Span(BarPart part) const;
    BarSpan TrackSpan() const;

    // ---- saving: WriteProperties into the bag (load with
    // BarOptions::savedForm).
    void Save(host::PropertyBag& bag);

    // ---- the control underneath, for the project's own tools and tests:
    // its header is not installed, so an application reaches the bar's
    // properties through the calls above.
    // Any other change to the control, run as one step of the bar: Value is
    // kept by the rule and the callbacks run once it has returned.
    void Update(const std::function<void(ctlScrollbar&)>& change);
    // A change made on the control directly follows its own rules (the value
    // kept is then the one it shows); Update is the way to keep the value.
    ctlScrollbar& Control();
    const ctlScrollbar& Control() const;

    // The host's place of the bar: what a host's own calls take (the
    // headless host's Screenshot(bar.Place()), for one).
    host::ControlPlace& Place();

    // ---- callbacks, each with the Value the bar shows when it runs. They
    // may change the bar (a change they make runs its own callbacks after)
    // but not destroy it.
    std::function<void(double value)> onScroll;  // the thumb was dragged
    std::function<void(double value)> onChange;  // an arrow or page step
    // After any step (the user's, the program's, a resize) that leaves Value
    // other than it was last reported.
    std::function<void(double value)> onValueChanged;
    // The control's events as it raises them, inside its handler: Value is
    // still the one before the step.
    std::function<void(BarEvent event)> onRawEvent;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
