/*
 * Wraps the bar as a GTK 4 widget with a C API. Each widget owns a BarState, in which an embedded
 * host and a bar do the work. Input from GTK's controllers, property writes and due timers go
 * through BarState::Call, which brings the host's time up to date, runs the step, and then queues
 * a redraw and the next wake-up. The bar and the GtkAdjustment follow each other, with the syncing
 * flag stopping echoes. Drawing reads the host's pixels into a cached texture that lives until the
 * next redraw or change of scale or direction.
 */
#include <velmora1/gtk/velmora-scrollbar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>
#include <velmora1/embedded/EmbeddedHost.h>
#include <velmora1/host/HostError.h>
#include "widgets/gtk/StyleColors.h"
#include "widgets/gtk/TextureConversions.h"
#include "widgets/gtk/VelmoraScrollbarTesting.h"

namespace {

using velmora::BarLook;
using velmora::BarPart;
namespace embedded = velmora::embedded;

constexpr int ThicknessPx = 17;
constexpr int DefaultLengthPx = 81;
// GTK has no setting for the lines a wheel notch scrolls; three is what the
// bar's other hosts take.
constexpr int WheelLinesPerNotch = 3;

// Monotonic time, so that setting the system clock neither delays nor hurries a timer.
int64_t MonotonicMs() { return g_get_monotonic_time() / 1000; }

// Other buttons, such as a mouse's back and forward, give nothing, and Pressed and Released then
// ignore them.
std::optional<embedded::Button> ButtonOf(guint button) {
    switch (button) {
        case GDK_BUTTON_PRIMARY: return embedded::Button::Left;
        case GDK_BUTTON_SECONDARY: return embedded::Button::Right;
        case GDK_BUTTON_MIDDLE: return embedded::Button::Middle;
        default: return std::nullopt;
    }
}

// The control keeps its steps in 16 bits; an adjustment's are doubles.
int StepOf(double increment) {
    // Written as a negation so that NaN also ends as 0. Otherwise 2.5 gives 3, 0.4 gives 0, and
    // 40000 is cut to 32767.
    if (!(increment > 0)) return 0;
    return static_cast<int>(std::min(std::round(increment), double{std::numeric_limits<int16_t>::max()}));
}

uint32_t RgbOf(const GdkRGBA& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// The bar's colours carry no alpha, so a translucent colour that was set reads back opaque.
GdkRGBA RgbaOf(uint32_t rgb) {
    return GdkRGBA{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// The pictures a property names, in the order of the properties below.
struct PictureSlot {
    const char* name;
    BarPart part;
    BarLook look;
};
// An entry's index is its property id less PROP_FIRST_PICTURE. Installing, setting and getting all
// use that index, so a new row becomes a property without further code.
constexpr PictureSlot PictureSlots[] = {
    {"up-normal", BarPart::FirstArrow, BarLook::Normal},   {"up-hover", BarPart::FirstArrow, BarLook::Hover},
    {"up-pressed", BarPart::FirstArrow, BarLook::Pressed}, {"down-normal", BarPart::SecondArrow, BarLook::Normal},
    {"down-hover", BarPart::SecondArrow, BarLook::Hover},  {"down-pressed", BarPart::SecondArrow, BarLook::Pressed},
    {"thumb-normal", BarPart::Thumb, BarLook::Normal},     {"thumb-hover", BarPart::Thumb, BarLook::Hover},
    {"thumb-pressed", BarPart::Thumb, BarLook::Pressed},
};
constexpr int PictureCount = G_N_ELEMENTS(PictureSlots);

struct UseSlot {
    const char* name;
    BarPart part;
};
constexpr UseSlot UseSlots[] = {
    {"use-picture-up", BarPart::FirstArrow},
    {"use-picture-down", BarPart::SecondArrow},
    {"use-picture-thumb", BarPart::Thumb},
};
constexpr int UseCount = G_N_ELEMENTS(UseSlots);

// EdgeLooks and EdgeNames run in parallel: entry i of one belongs to entry i of the other.
// EdgeCount is taken from the looks alone, so both must grow together.
constexpr BarLook EdgeLooks[] = {BarLook::Normal, BarLook::Hover, BarLook::Pressed};
constexpr const char* EdgeNames[] = {"normal-edge", "hover-edge", "pressed-edge"};
constexpr int EdgeCount = G_N_ELEMENTS(EdgeLooks);

// The FIRST ids each open a block as long as its table. With 3 edges, 3 switches and 9 pictures,
// the edges take ids 5 to 7, the switches 8 to 10, the pictures 11 to 19, and the orientation gets
// 20. N_PROPS equals the orientation's id because that property belongs to GtkOrientable and has
// no entry in the properties array.
enum {
    PROP_0,
    PROP_ADJUSTMENT,
    PROP_TRACK_COLOR,
    PROP_SKIN_FOLDER,
    PROP_TRACK_PICTURE,
    PROP_FIRST_EDGE,
    PROP_FIRST_USE = PROP_FIRST_EDGE + EdgeCount,
    PROP_FIRST_PICTURE = PROP_FIRST_USE + UseCount,
    PROP_ORIENTATION = PROP_FIRST_PICTURE + PictureCount,
    N_PROPS = PROP_ORIENTATION,
};
GParamSpec* properties[N_PROPS];

enum { SIGNAL_SCROLL, SIGNAL_CHANGE, N_SIGNALS };
guint signals[N_SIGNALS];

}  // namespace

// The widget's state: the embedded host, the bar on it and the adjustment
// both follow.
struct BarState {
    VelmoraScrollbar* self;
    // Must stay declared before the bar: members are constructed in this order, the bar is built
    // on the host, and on destruction the bar goes first.
    embedded::EmbeddedHost host;
    velmora::Bar bar;
    GtkAdjustment* adjustment = nullptr;
    gulong adjustmentValueHandler = 0;
    gulong adjustmentChangedHandler = 0;
    // While the bar writes the adjustment, or the adjustment the bar: the
    // echo of the write is not taken back.
    bool syncing = false;
    std::function<int64_t()> clock;
    int64_t clockOffset = 0;  // the host's time less the given clock's
    guint wake = 0;
    std::optional<std::pair<int, int>> pointer;  // as last reported to the host
    unsigned held = 0;                            // embedded::Button bits
    double wheelRest = 0;                         // part of a notch turned so far
    GdkTexture* shown = nullptr;                  // the client pixels as last drawn
    std::optional<embedded::EmbeddedHost::SystemColors> colors;  // as last given to the host
    std::optional<embedded::EmbeddedHost::SystemColors> fixedColors;  // the tests' scheme, over the style's
    std::string skinFolder;

    BarState(VelmoraScrollbar* owner)
        : self(owner),
          host(MonotonicMs()),
          // No size yet: GTK gives it with the first allocation.
          bar(host) {}

    // All times given to the host come from here, in the host's own time. With a test clock the
    // offset is added, so that the host's time does not jump when the clock is swapped.
    int64_t Now() const { return clock ? clock() + clockOffset : MonotonicMs(); }

    // Runs one call into the host or the bar, then shows what it did: the
    // pixels to redraw and the next wake-up. A host error ends the call
    // alone, as a failed handler does on the other hosts.
    template <class F>
    void Call(F&& f) {
        try {
            // Timers that came due before this event fire first, so the bar sees ticks and input
            // in the order of time.
            host.FireDue(Now());
            f();
        } catch (const velmora::host::HostError& e) {
            g_warning("VelmoraScrollbar: error %d: %s", e.Number(), e.what());
        }
        // Runs after a caught error too, so whatever the step had already changed is still shown
        // and the timer still matches the host's deadline.
        if (!host.TakeChanged().Empty()) Redraw();
        Reschedule();
    }

    // Dropping the cached texture is what makes the next snapshot build a new one; queueing a draw
    // alone would show the old pixels again.
    void Redraw() {
        g_clear_object(&shown);
        gtk_widget_queue_draw(GTK_WIDGET(self));
    }

    // One timeout for the next tick, none while nothing is due: a resting
    // pointer wakes nothing.
    void Reschedule() {
        // The old timeout is always removed, as the step may have moved the deadline either way.
        // Under a test clock none is armed, and the tests call FireDue instead. A deadline already
        // passed, say 1000 at time 1005, gives a delay of 0 and not a negative one.
        if (wake) g_source_remove(wake);
        wake = 0;
        const std::optional<int64_t> due = host.NextDeadline();
        if (!due || clock) return;
        const int64_t delay = std::clamp<int64_t>(*due - Now(), 0, std::numeric_limits<guint>::max());
        wake = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay), Woken, this, nullptr);
    }

    static gboolean Woken(gpointer data) {
        auto* state = static_cast<BarState*>(data);
        // Cleared before the call: this source ends through the return value, and Reschedule may
        // store the id of a new one in the meantime.
        state->wake = 0;
        // The step is empty because Call itself fires what is due.
        state->Call([] {});
        return G_SOURCE_REMOVE;
    }

    bool Mirrored() const {
        return bar.IsHorizontal() && gtk_widget_get_direction(GTK_WIDGET(self)) == GTK_TEXT_DIR_RTL;
    }

    // Reports the pointer where GTK says it is, in the control's pixels
    // (mirrored right to left), unless the host knows already.
    void PointerAt(double x, double y) {
        // Floor and not a cast: -0.5 must become -1, outside the bar, where a cast would give 0,
        // its first pixel. Mirrored on a bar 81 wide, pixel 0 becomes 80 and pixel 80 becomes 0.
        int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        if (Mirrored()) px = bar.WidthPx() - 1 - px;
        const std::pair<int, int> p{px, py};
        // Moves within one pixel stop here. Left and EndPress reset the stored point, so a return
        // to the same pixel is reported again.
        if (pointer == p) return;
        pointer = p;
        host.PointerMoved(px, py);
    }

    // A press that GTK will not finish (the widget hidden, made insensitive)
    // ends here, as a release where the pointer was.
    void EndPress() {
        // Nothing held and no pointer reported means the host has nothing to end, so calling this
        // twice does no harm.
        if (!held && !pointer) return;
        Call([&] {
            for (embedded::Button b : {embedded::Button::Left, embedded::Button::Right, embedded::Button::Middle})
                if (held & static_cast<unsigned>(b)) host.ButtonReleased(b);
            held = 0;
            host.PointerLeft();
            pointer.reset();
        });
    }

    // Does nothing when the colours equal the last ones given, so a style change that leaves them
    // alone costs no repaint. Before the first call the stored optional is empty and differs from
    // whatever comes.
    void TakeStyleColors() {
        const embedded::EmbeddedHost::SystemColors next =
            fixedColors ? *fixedColors : velmora::gtk::ColorsOfStyle(GTK_WIDGET(self));
        if (colors == next) return;
        colors = next;
        Call([&] { host.SetSystemColors(next); });
    }

    // ---- the adjustment

    void FromAdjustment() {
        if (!adjustment || syncing) return;
        const double lower = gtk_adjustment_get_lower(adjustment);
        // An adjustment's value can go no further than upper less the page size: 0 to 100 with a
        // page of 10 gives the bar 0 to 90. A page larger than the range gives top = lower, an
        // empty range and not a reversed one.
        const double top = std::max(lower, gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment));
        // Setting the range or the value can make the bar report a new value. ValueFromBar then
        // sees the flag and does not write it back into the adjustment being read.
        syncing = true;
        Call([&] {
            bar.SetRange(lower, top);
            bar.SetSmallChange(StepOf(gtk_adjustment_get_step_increment(adjustment)));
            bar.SetLargeChange(StepOf(gtk_adjustment_get_page_increment(adjustment)));
            bar.SetValue(gtk_adjustment_get_value(adjustment));
        });
        syncing = false;
        // Announced even when the value stayed the same, since the range may have changed.
        Announce();
    }

    // The bar's side of the coupling. Setting the adjustment emits value-changed, which calls
    // FromAdjustment at once; the flag makes it return there. During FromAdjustment only the
    // announcement is made.
    void ValueFromBar(double value) {
        if (adjustment && !syncing) {
            syncing = true;
            gtk_adjustment_set_value(adjustment, value);
            syncing = false;
        }
        Announce();
    }

    // What assistive technologies read of the bar.
    void Announce() {
        gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_VALUE_MIN, bar.Minimum(),
                                       GTK_ACCESSIBLE_PROPERTY_VALUE_MAX, bar.Maximum(),
                                       GTK_ACCESSIBLE_PROPERTY_VALUE_NOW, bar.Value(),
                                       GTK_ACCESSIBLE_PROPERTY_ORIENTATION,
                                       bar.IsHorizontal() ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, -1);
    }

    void SetAdjustment(GtkAdjustment* next) {
        // Null is replaced by a fresh adjustment from 0 to 100 with steps 1 and 10 and no page, so
        // the bar has one to follow until dispose.
        if (!next) next = gtk_adjustment_new(0, 0, 100, 1, 10, 0);
        if (next == adjustment) return;
        if (adjustment) {
            // The old adjustment may live on with other owners, and its handlers hold a raw
            // pointer to this state, so they are disconnected before the reference is given up.
            g_signal_handler_disconnect(adjustment, adjustmentValueHandler);
            g_signal_handler_disconnect(adjustment, adjustmentChangedHandler);
            g_object_unref(adjustment);
        }
        // Takes over a new adjustment's floating reference, or adds one to an adjustment somebody
        // else already owns. Either way this state holds exactly one, which dispose or the next
        // change drops.
        adjustment = GTK_ADJUSTMENT(g_object_ref_sink(next));
        auto follow = +[](GtkAdjustment*, gpointer data) { static_cast<BarState*>(data)->FromAdjustment(); };
        adjustmentValueHandler = g_signal_connect(adjustment, "value-changed", G_CALLBACK(follow), this);
        adjustmentChangedHandler = g_signal_connect(adjustment, "changed", G_CALLBACK(follow), this);
        FromAdjustment();
        g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ADJUSTMENT]);
    }
};

struct _VelmoraScrollbar {
    GtkWidget parent_instance;
    // GObject allocates the instance as zeroed memory and runs no C++ constructors, so the C++
    // members live in a separate object: init creates it and finalize deletes it.
    BarState* state;
};

G_DEFINE_TYPE_WITH_CODE(VelmoraScrollbar, velmora_scrollbar, GTK_TYPE_WIDGET,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_ORIENTABLE, nullptr))

GType velmora_edge_get_type(void) {
    static gsize type = 0;
    // Registers the type once, even when several threads ask at the same time. The value table is
    // static because GLib keeps the pointer, and the zero entry ends it.
    if (g_once_init_enter(&type)) {
        static const GEnumValue values[] = {
            {VELMORA_EDGE_RAISED, "VELMORA_EDGE_RAISED", "raised"},
            {VELMORA_EDGE_SUNKEN, "VELMORA_EDGE_SUNKEN", "sunken"},
            {VELMORA_EDGE_BUMP, "VELMORA_EDGE_BUMP", "bump"},
            {VELMORA_EDGE_ETCHED, "VELMORA_EDGE_ETCHED", "etched"},
            {VELMORA_EDGE_FLAT_RAISED, "VELMORA_EDGE_FLAT_RAISED", "flat-raised"},
            {VELMORA_EDGE_FLAT_SUNKEN, "VELMORA_EDGE_FLAT_SUNKEN", "flat-sunken"},
            {0, nullptr, nullptr},
        };
        g_once_init_leave(&type, g_enum_register_static("VelmoraEdge", values));
    }
    return type;
}

G_DEFINE_QUARK(velmora-scrollbar-error-quark, velmora_scrollbar_error)

namespace {

BarState& StateOf(gpointer widget) { return *VELMORA_SCROLLBAR(widget)->state; }

// Sets a look through one bar step, and notifies where it changed.
template <class Read, class Write>
void SetLook(VelmoraScrollbar* self, int property, Read read, Write write) {
    BarState& s = *self->state;
    // Compares what the bar holds before and after instead of trusting the value asked for: a step
    // that a host error stopped, or one that changed nothing, sends no notification.
    const auto before = read(s.bar);
    s.Call([&] { write(s.bar); });
    if (read(s.bar) != before) g_object_notify_by_pspec(G_OBJECT(self), properties[property]);
}

// The properties are installed with explicit notification, so GObject sends none by itself: each
// branch notifies here, or calls a function that does.
void velmora_scrollbar_set_property(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
    auto* self = VELMORA_SCROLLBAR(object);
    BarState& s = *self->state;
    const int prop = static_cast<int>(id);
    if (prop == PROP_ADJUSTMENT) {
        s.SetAdjustment(GTK_ADJUSTMENT(g_value_get_object(value)));
    } else if (prop == PROP_ORIENTATION) {
        const bool horizontal = g_value_get_enum(value) == GTK_ORIENTATION_HORIZONTAL;
        if (horizontal == s.bar.IsHorizontal()) return;
        s.Call([&] {
            s.bar.SetOrientation(horizontal ? velmora::Orientation::Horizontal : velmora::Orientation::Vertical);
        });
        // Length and thickness swap axes in measure, so GTK has to lay the widget out again.
        gtk_widget_queue_resize(GTK_WIDGET(self));
        s.Announce();
        g_object_notify_by_pspec(object, pspec);
    } else if (prop == PROP_TRACK_COLOR) {
        velmora_scrollbar_set_track_color(self, static_cast<const GdkRGBA*>(g_value_get_boxed(value)));
    } else if (prop == PROP_SKIN_FOLDER) {
        GError* error = nullptr;
        if (!velmora_scrollbar_load_skin(self, g_value_get_string(value), &error)) {
            g_warning("VelmoraScrollbar: %s", error->message);
            g_error_free(error);
        }
    } else if (prop == PROP_TRACK_PICTURE) {
        // A null texture becomes an empty image and goes to the bar like any other.
        const velmora::Image image = velmora::gtk::ImageFromTexture(GDK_TEXTURE(g_value_get_object(value)));
        s.Call([&] { s.bar.SetTrackPicture(image); });
        g_object_notify_by_pspec(object, pspec);
    } else if (prop >= PROP_FIRST_EDGE && prop < PROP_FIRST_EDGE + EdgeCount) {
        // Id 6 less PROP_FIRST_EDGE (5) is 1, the hover look. The cast on the next line needs
        // VelmoraEdge and velmora::Edge to number their members alike.
        const BarLook look = EdgeLooks[prop - PROP_FIRST_EDGE];
        const auto edge = static_cast<velmora::Edge>(g_value_get_enum(value));
        SetLook(self, prop, [&](velmora::Bar& b) { return b.EdgeOf(look); },
                [&](velmora::Bar& b) { b.SetEdge(look, edge); });
    } else if (prop >= PROP_FIRST_USE && prop < PROP_FIRST_USE + UseCount) {
        const BarPart part = UseSlots[prop - PROP_FIRST_USE].part;
        const bool use = g_value_get_boolean(value);
        SetLook(self, prop, [&](velmora::Bar& b) { return b.UsesPictures(part); },
                [&](velmora::Bar& b) { b.SetUsesPictures(part, use); });
    } else if (prop >= PROP_FIRST_PICTURE && prop < PROP_FIRST_PICTURE + PictureCount) {
        // Id 17 less PROP_FIRST_PICTURE (11) is 6, the row of thumb-normal.
        const PictureSlot& slot = PictureSlots[prop - PROP_FIRST_PICTURE];
        const velmora::Image image = velmora::gtk::ImageFromTexture(GDK_TEXTURE(g_value_get_object(value)));
        s.Call([&] { s.bar.SetPicture(slot.part, slot.look, image); });
        g_object_notify_by_pspec(object, pspec);
    } else {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

void velmora_scrollbar_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
    auto* self = VELMORA_SCROLLBAR(object);
    BarState& s = *self->state;
    const int prop = static_cast<int>(id);
    if (prop == PROP_ADJUSTMENT) {
        g_value_set_object(value, s.adjustment);
    } else if (prop == PROP_ORIENTATION) {
        g_value_set_enum(value, s.bar.IsHorizontal() ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL);
    } else if (prop == PROP_TRACK_COLOR) {
        const GdkRGBA color = RgbaOf(s.bar.TrackColor());
        g_value_set_boxed(value, &color);
    } else if (prop == PROP_SKIN_FOLDER) {
        g_value_set_string(value, s.skinFolder.empty() ? nullptr : s.skinFolder.c_str());
    } else if (prop == PROP_TRACK_PICTURE) {
        // The texture is made new for this read and its reference passes to the value, so a reader
        // gets equal pixels but not the object that was set. The adjustment above is shared
        // instead, and g_value_set_object adds a reference.
        g_value_take_object(value, velmora::gtk::TextureFromImage(s.bar.TrackPicture()));
    } else if (prop >= PROP_FIRST_EDGE && prop < PROP_FIRST_EDGE + EdgeCount) {
        g_value_set_enum(value, static_cast<int>(s.bar.EdgeOf(EdgeLooks[prop - PROP_FIRST_EDGE])));
    } else if (prop >= PROP_FIRST_USE && prop < PROP_FIRST_USE + UseCount) {
        g_value_set_boolean(value, s.bar.UsesPictures(UseSlots[prop - PROP_FIRST_USE].part));
    } else if (prop >= PROP_FIRST_PICTURE && prop < PROP_FIRST_PICTURE + PictureCount) {
        const PictureSlot& slot = PictureSlots[prop - PROP_FIRST_PICTURE];
        g_value_take_object(value, velmora::gtk::TextureFromImage(s.bar.Picture(slot.part, slot.look)));
    } else {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

// ---- the pointer and the wheel

// What GTK's controllers report, in the widget's logical pixels; the tests
// on a compositor without a pointer report the same through the seam.
void Pressed(BarState& s, guint gdkButton, double x, double y) {
    const std::optional<embedded::Button> button = ButtonOf(gdkButton);
    if (!button) return;
    // The position goes first, so that the host knows which point the press falls on. The held bit
    // lets Released, Left and EndPress tell later that a press is open.
    s.Call([&] {
        s.PointerAt(x, y);
        s.held |= static_cast<unsigned>(*button);
        s.host.ButtonPressed(*button);
    });
}

void Released(BarState& s, guint gdkButton, double x, double y) {
    const std::optional<embedded::Button> button = ButtonOf(gdkButton);
    // A release without a recorded press is dropped. This covers a press EndPress has already
    // ended, whose release would otherwise reach the host twice.
    if (!button || !(s.held & static_cast<unsigned>(*button))) return;
    s.Call([&] {
        s.PointerAt(x, y);
        s.held &= ~static_cast<unsigned>(*button);
        s.host.ButtonReleased(*button);
    });
}

void Moved(BarState& s, double x, double y) {
    s.Call([&] { s.PointerAt(x, y); });
}

void Left(BarState& s) {
    if (s.held) return;  // the press keeps the pointer
    s.Call([&] {
        s.host.PointerLeft();
        s.pointer.reset();
    });
}

guint ButtonOfGesture(GtkGestureDrag* gesture) {
    return gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
}

void OnPressed(GtkGestureDrag* gesture, double x, double y, gpointer data) {
    Pressed(StateOf(data), ButtonOfGesture(gesture), x, y);
}

// GTK gives a drag as an offset from its start: a start at (8, 20) and an offset of (0, 15) report
// the point (8, 35).
void OnDragged(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
    double x = 0, y = 0;
    if (gtk_gesture_drag_get_start_point(gesture, &x, &y)) Moved(StateOf(data), x + dx, y + dy);
}

void OnReleased(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
    double x = 0, y = 0;
    gtk_gesture_drag_get_start_point(gesture, &x, &y);
    Released(StateOf(data), ButtonOfGesture(gesture), x + dx, y + dy);
}

// A sequence GTK takes away (a grab elsewhere) ends the press.
void OnCancelled(GtkGesture*, GdkEventSequence*, gpointer data) { StateOf(data).EndPress(); }

void OnMotion(GtkEventControllerMotion*, double x, double y, gpointer data) { Moved(StateOf(data), x, y); }

void OnLeave(GtkEventControllerMotion*, gpointer data) { Left(StateOf(data)); }

// A wheel's notches come as deltas of 1; a touchpad's and a fine wheel's as
// parts of one, which add up until they make a notch.
gboolean OnScroll(GtkEventControllerScroll*, double dx, double dy, gpointer data) {
    BarState& s = StateOf(data);
    // The bar's own axis counts first. When it did not turn, the other one is taken, so an
    // ordinary vertical wheel also moves a horizontal bar.
    double delta = s.bar.IsHorizontal() ? dx : dy;
    if (delta == 0) delta = dy != 0 ? dy : dx;
    // Right to left, a turn to the right moves towards the minimum, which
    // lies on the right.
    if (s.Mirrored() && delta == dx) delta = -delta;
    // Three deltas of 0.4 add up to 1.2: one notch is sent and 0.2 is kept. Truncation works the
    // same in both directions, so -1.25 sends -1 and keeps -0.25.
    const double total = s.wheelRest + delta;
    const double notches = std::trunc(total);
    s.wheelRest = total - notches;
    if (notches != 0) s.Call([&] { s.bar.Wheel(notches, WheelLinesPerNotch); });
    // The event counts as handled even when no notch is complete, so a scrolling container around
    // the bar does not move with the same turn.
    return TRUE;
}

// ---- GtkWidget

void velmora_scrollbar_measure(GtkWidget* widget, GtkOrientation orientation, int, int* minimum, int* natural,
                               int* minimum_baseline, int* natural_baseline) {
    // Along the bar, the minimum leaves room for two parts of the bevel length and one pixel
    // between them; across it, minimum and natural size are both the fixed thickness. A baseline
    // of -1 tells GTK there is none.
    const bool along = StateOf(widget).bar.IsHorizontal() == (orientation == GTK_ORIENTATION_HORIZONTAL);
    *minimum = along ? 2 * velmora::BevelPartLengthPx + 1 : ThicknessPx;
    *natural = along ? DefaultLengthPx : ThicknessPx;
    *minimum_baseline = *natural_baseline = -1;
}

void velmora_scrollbar_size_allocate(GtkWidget* widget, int width, int height, int) {
    BarState& s = StateOf(widget);
    // GTK may allocate the same size again; the bar is resized only for a real change.
    if (width == s.bar.WidthPx() && height == s.bar.HeightPx()) return;
    s.Call([&] { s.bar.Resize(width, height); });
}

void velmora_scrollbar_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
    BarState& s = StateOf(widget);
    const int scale = gtk_widget_get_scale_factor(widget);
    const embedded::ImageView view = s.host.Image();
    // Built on the first draw after a Redraw and kept for the following ones. It has the scale and
    // the mirroring baked in, which is why changes of either must call Redraw.
    if (!s.shown) s.shown = velmora::gtk::TextureOfClient(view, scale, s.Mirrored());
    if (!s.shown) return;
    // A texture of n x n blocks drawn over the control's logical size: one
    // texture pixel a device pixel, so nothing is smoothed.
    const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(view.width), static_cast<float>(view.height));
    const bool insensitive = !gtk_widget_is_sensitive(widget);
    // The push and the pop depend on the same stored flag, so they stay paired.
    if (insensitive) gtk_snapshot_push_opacity(snapshot, 0.5);
    gtk_snapshot_append_texture(snapshot, s.shown, &bounds);
    if (insensitive) gtk_snapshot_pop(snapshot);
}

void velmora_scrollbar_unmap(GtkWidget* widget) {
    StateOf(widget).EndPress();
    GTK_WIDGET_CLASS(velmora_scrollbar_parent_class)->unmap(widget);
}

void velmora_scrollbar_state_flags_changed(GtkWidget* widget, GtkStateFlags previous) {
    // The previous flags tell the state before and the widget tells the state now. A press ends
    // only on the step from sensitive to insensitive, while a step either way redraws, because
    // snapshot dims an insensitive bar.
    const bool was = !(previous & GTK_STATE_FLAG_INSENSITIVE);
    const bool is = gtk_widget_is_sensitive(widget);
    if (was && !is) StateOf(widget).EndPress();
    if (was != is) gtk_widget_queue_draw(widget);
    GTK_WIDGET_CLASS(velmora_scrollbar_parent_class)->state_flags_changed(widget, previous);
}

// The theme, a style class or a CSS provider changed the widget's style:
// the bevels take its colours (the bar repaints only where they differ).
// GTK restyles a widget only when one of its own properties changes, and a
// theme's named colours are nobody's property: the widget's colour and
// background are made of them, so that a dark variant or an application's
// @define-color restyles it.
void velmora_scrollbar_css_changed(GtkWidget* widget, GtkCssStyleChange* change) {
    GTK_WIDGET_CLASS(velmora_scrollbar_parent_class)->css_changed(widget, change);
    StateOf(widget).TakeStyleColors();
}

void velmora_scrollbar_direction_changed(GtkWidget* widget, GtkTextDirection previous) {
    // The bar's own pixels do not change with the text direction, so the host reports nothing to
    // redraw; the mirrored texture has to be dropped by hand.
    StateOf(widget).Redraw();
    GTK_WIDGET_CLASS(velmora_scrollbar_parent_class)->direction_changed(widget, previous);
}

void OnScaleFactor(GObject* widget, GParamSpec*, gpointer) { StateOf(widget).Redraw(); }

// ---- GObject

void velmora_scrollbar_dispose(GObject* object) {
    // GObject may run dispose more than once, so each resource is cleared as it is released. The
    // timeout and the adjustment's handlers hold raw pointers to the state and must go before
    // finalize deletes it. The state itself stays, as calls can still arrive between the two.
    BarState& s = StateOf(object);
    if (s.wake) g_source_remove(s.wake);
    s.wake = 0;
    if (s.adjustment) {
        g_signal_handler_disconnect(s.adjustment, s.adjustmentValueHandler);
        g_signal_handler_disconnect(s.adjustment, s.adjustmentChangedHandler);
        g_clear_object(&s.adjustment);
    }
    g_clear_object(&s.shown);
    G_OBJECT_CLASS(velmora_scrollbar_parent_class)->dispose(object);
}

void velmora_scrollbar_finalize(GObject* object) {
    delete VELMORA_SCROLLBAR(object)->state;
    G_OBJECT_CLASS(velmora_scrollbar_parent_class)->finalize(object);
}

}  // namespace

namespace {

constexpr char NamedColorsCss[] = "scrollbar { color: @theme_fg_color; background-color: @theme_bg_color; }";

GtkStyleProvider* NamedColorsStyle() {
    // One provider serves all bars: it is created on first use and kept for the life of the
    // process.
    static GtkCssProvider* provider = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, NamedColorsCss, -1);
        return css;
    }();
    return GTK_STYLE_PROVIDER(provider);
}

}  // namespace

static void velmora_scrollbar_init(VelmoraScrollbar* self) {
    // Comes first, because the callbacks, handlers and property setters below all reach the bar
    // through this pointer.
    self->state = new BarState(self);
    BarState& s = *self->state;
    s.bar.onScroll = [self](double v) { g_signal_emit(self, signals[SIGNAL_SCROLL], 0, v); };
    s.bar.onChange = [self](double v) { g_signal_emit(self, signals[SIGNAL_CHANGE], 0, v); };
    // Carries the bar's value to the adjustment and to assistive technologies, apart from the two
    // signals above, which are for the application.
    s.bar.onValueChanged = [self](double v) { self->state->ValueFromBar(v); };
    // Gives the bar a vertical starting size, so that it has pixels and parts before GTK's first
    // allocation.
    s.Call([&] { s.bar.Resize(ThicknessPx, DefaultLengthPx); });

    GtkWidget* widget = GTK_WIDGET(self);
    gtk_widget_set_overflow(widget, GTK_OVERFLOW_HIDDEN);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS  // a style of the widget's own; GTK 4.10 keeps it, deprecated
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), NamedColorsStyle(),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    G_GNUC_END_IGNORE_DEPRECATIONS

    GtkGesture* press = gtk_gesture_drag_new();
    // Button 0 lets the gesture take any button; which one it was is asked for in ButtonOfGesture,
    // and ButtonOf sorts out those the bar does not know.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(press), 0);  // every button
    g_signal_connect(press, "drag-begin", G_CALLBACK(OnPressed), self);
    g_signal_connect(press, "drag-update", G_CALLBACK(OnDragged), self);
    g_signal_connect(press, "drag-end", G_CALLBACK(OnReleased), self);
    g_signal_connect(press, "cancel", G_CALLBACK(OnCancelled), self);
    gtk_widget_add_controller(widget, GTK_EVENT_CONTROLLER(press));

    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "motion", G_CALLBACK(OnMotion), self);
    g_signal_connect(motion, "leave", G_CALLBACK(OnLeave), self);
    gtk_widget_add_controller(widget, motion);

    // Both axes are requested because OnScroll chooses between them by the bar's orientation.
    GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    g_signal_connect(wheel, "scroll", G_CALLBACK(OnScroll), self);
    gtk_widget_add_controller(widget, wheel);

    g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleFactor), nullptr);
    // Installs the default adjustment. Properties given to g_object_new are set after init, so an
    // adjustment passed there replaces this one.
    s.SetAdjustment(nullptr);
}

static void velmora_scrollbar_class_init(VelmoraScrollbarClass* klass) {
    GObjectClass* object_class = G_OBJECT_CLASS(klass);
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    object_class->set_property = velmora_scrollbar_set_property;
    object_class->get_property = velmora_scrollbar_get_property;
    object_class->dispose = velmora_scrollbar_dispose;
    object_class->finalize = velmora_scrollbar_finalize;
    widget_class->measure = velmora_scrollbar_measure;
    widget_class->size_allocate = velmora_scrollbar_size_allocate;
    widget_class->snapshot = velmora_scrollbar_snapshot;
    widget_class->unmap = velmora_scrollbar_unmap;
    widget_class->state_flags_changed = velmora_scrollbar_state_flags_changed;
    widget_class->direction_changed = velmora_scrollbar_direction_changed;
    widget_class->css_changed = velmora_scrollbar_css_changed;

    // Explicit notification leaves it to the setters to tell a real change from a repeated value.
    constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS | G_PARAM_EXPLICIT_NOTIFY);
    properties[PROP_ADJUSTMENT] = g_param_spec_object("adjustment", nullptr, "The value, range and steps",
                                                      GTK_TYPE_ADJUSTMENT, flags);
    properties[PROP_TRACK_COLOR] = g_param_spec_boxed("track-color", nullptr, "The track's colour", GDK_TYPE_RGBA, flags);
    properties[PROP_SKIN_FOLDER] =
        g_param_spec_string("skin-folder", nullptr, "The folder of the skin's pictures", nullptr, flags);
    properties[PROP_TRACK_PICTURE] =
        g_param_spec_object("track-picture", nullptr, "The track's tile", GDK_TYPE_TEXTURE, flags);
    // These loops give each table row the id its block reserves, so the order of the tables and
    // the index arithmetic in the getter and setter must agree.
    for (int i = 0; i < EdgeCount; ++i)
        properties[PROP_FIRST_EDGE + i] =
            g_param_spec_enum(EdgeNames[i], nullptr, "A bevel", VELMORA_TYPE_EDGE,
                              static_cast<int>(velmora::Edge::Raised), flags);
    for (int i = 0; i < UseCount; ++i)
        properties[PROP_FIRST_USE + i] =
            g_param_spec_boolean(UseSlots[i].name, nullptr, "Draw the part with its pictures", FALSE, flags);
    for (int i = 0; i < PictureCount; ++i)
        properties[PROP_FIRST_PICTURE + i] =
            g_param_spec_object(PictureSlots[i].name, nullptr, "A part's picture", GDK_TYPE_TEXTURE, flags);
    // Element 0 is the unused PROP_0, which GObject skips. Orientation is not in the array and is
    // bound on the next line to GtkOrientable's existing property.
    g_object_class_install_properties(object_class, N_PROPS, properties);
    g_object_class_override_property(object_class, PROP_ORIENTATION, "orientation");

    signals[SIGNAL_SCROLL] = g_signal_new("scroll", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                                          nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_DOUBLE);
    signals[SIGNAL_CHANGE] = g_signal_new("change", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                                          nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_DOUBLE);

    // The selector in NamedColorsCss names this same CSS node; with a different name here the rule
    // would no longer match, and changed theme colours would not restyle the bar.
    gtk_widget_class_set_css_name(widget_class, "scrollbar");
    gtk_widget_class_set_accessible_role(widget_class, GTK_ACCESSIBLE_ROLE_SCROLLBAR);
}

// ---- the C API

GtkWidget* velmora_scrollbar_new(GtkOrientation orientation, GtkAdjustment* adjustment) {
    return GTK_WIDGET(g_object_new(VELMORA_TYPE_SCROLLBAR, "orientation", orientation, "adjustment", adjustment, nullptr));
}

GtkAdjustment* velmora_scrollbar_get_adjustment(VelmoraScrollbar* self) {
    g_return_val_if_fail(VELMORA_IS_SCROLLBAR(self), nullptr);
    // The pointer is borrowed: a caller that keeps it beyond the widget or the next change of
    // adjustment needs its own reference.
    return self->state->adjustment;
}

void velmora_scrollbar_set_adjustment(VelmoraScrollbar* self, GtkAdjustment* adjustment) {
    g_return_if_fail(VELMORA_IS_SCROLLBAR(self));
    self->state->SetAdjustment(adjustment);
}

void velmora_scrollbar_get_track_color(VelmoraScrollbar* self, GdkRGBA* color) {
    g_return_if_fail(VELMORA_IS_SCROLLBAR(self) && color);
    *color = RgbaOf(self->state->bar.TrackColor());
}

void velmora_scrollbar_set_track_color(VelmoraScrollbar* self, const GdkRGBA* color) {
    g_return_if_fail(VELMORA_IS_SCROLLBAR(self) && color);
    // Reduced to 24 bits before the comparison in SetLook, so two colours that round to the same
    // bytes count as no change, and alpha is ignored.
    const uint32_t rgb = RgbOf(*color);
    SetLook(self, PROP_TRACK_COLOR, [](velmora::Bar& b) { return b.TrackColor(); },
            [&](velmora::Bar& b) { b.SetTrackColor(rgb); });
}

gboolean velmora_scrollbar_load_skin(VelmoraScrollbar* self, const char* folder, GError** error) {
    g_return_val_if_fail(VELMORA_IS_SCROLLBAR(self), FALSE);
    BarState& s = *self->state;
    const std::string before = s.skinFolder;
    if (!folder) {
        s.Call([&] { s.bar.ClearSkin(); });
        s.skinFolder.clear();
    } else {
        // Whatever stops the load is the reason given: an exception that
        // left here would end the application.
        try {
            // Reading the folder can throw, and this happens before the bar is touched: a folder
            // that cannot be read leaves the former skin and folder name in place.
            const velmora::Skin skin = velmora::Skin::FromFolder(folder);
            for (const std::string& warning : skin.warnings) g_warning("VelmoraScrollbar: skin: %s", warning.c_str());
            s.Call([&] { s.bar.SetSkin(skin); });
            s.skinFolder = folder;
        } catch (const velmora::host::HostError& e) {
            // A host error passes its number on as the GError code; other exceptions get code 0.
            g_set_error_literal(error, VELMORA_SCROLLBAR_ERROR, e.Number(), e.what());
            return FALSE;
        } catch (const std::exception& e) {
            g_set_error_literal(error, VELMORA_SCROLLBAR_ERROR, 0, e.what());
            return FALSE;
        }
    }
    // Loading the same folder again, to pick up changed pictures, does not notify skin-folder, but
    // the switches below are notified on each success.
    if (s.skinFolder != before) g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_SKIN_FOLDER]);
    // A skin sets the pictures and their switches at once.
    for (int i = 0; i < UseCount; ++i) g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_FIRST_USE + i]);
    return TRUE;
}

const char* velmora_scrollbar_get_skin_folder(VelmoraScrollbar* self) {
    g_return_val_if_fail(VELMORA_IS_SCROLLBAR(self), nullptr);
    // Points into the state's string, so it holds only until the next skin change or the end of
    // the widget.
    return self->state->skinFolder.empty() ? nullptr : self->state->skinFolder.c_str();
}

// ---- for the tests

namespace velmora::gtk::testing {

void SetClock(VelmoraScrollbar* bar, std::function<int64_t()> nowMs) {
    BarState& s = *bar->state;
    s.clock = std::move(nowMs);
    // The host's time goes on from where it is, at the given clock's pace.
    if (s.clock) s.clockOffset = s.host.NowMs() - s.clock();
    s.Reschedule();
}

void FireDue(VelmoraScrollbar* bar) { bar->state->Call([] {}); }

std::optional<int64_t> NextDeadline(VelmoraScrollbar* bar) {
    const BarState& s = *bar->state;
    const std::optional<int64_t> due = s.host.NextDeadline();
    if (!due) return std::nullopt;
    // Back from the host's time to the test clock's: with an offset of 5000, a deadline at 5200 is
    // reported as 200.
    return s.clock ? *due - s.clockOffset : *due;
}

// OnScroll does not use its controller, so null will do, and the wheel rest adds up as with real
// events.
void Scroll(VelmoraScrollbar* bar, double dx, double dy) { OnScroll(nullptr, dx, dy, bar); }

void FixColors(VelmoraScrollbar* bar, std::optional<embedded::EmbeddedHost::SystemColors> colors) {
    // An empty optional gives the bar back to its style's colours.
    bar->state->fixedColors = colors;
    bar->state->TakeStyleColors();
}

void Press(VelmoraScrollbar* bar, guint button, double x, double y) { Pressed(*bar->state, button, x, y); }
void Move(VelmoraScrollbar* bar, double x, double y) { Moved(*bar->state, x, y); }
void Release(VelmoraScrollbar* bar, guint button, double x, double y) { Released(*bar->state, button, x, y); }
void Leave(VelmoraScrollbar* bar) { Left(*bar->state); }

// False under a test clock, since Reschedule arms nothing then.
bool TimeoutArmed(VelmoraScrollbar* bar) { return bar->state->wake != 0; }

// The control's pixels before scaling and mirroring, not what snapshot draws.
embedded::ImageView ControlImage(VelmoraScrollbar* bar) { return bar->state->host.Image(); }

}  // namespace velmora::gtk::testing
