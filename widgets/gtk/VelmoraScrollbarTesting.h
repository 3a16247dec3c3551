#pragma once
// What the widget's tests drive besides the pointer: its clock, and what it
// keeps for itself. Not installed.
#include <cstdint>
#include <functional>
#include <optional>

#include <velmora1/gtk/velmora-scrollbar.h>
#include <velmora1/embedded/EmbeddedHost.h>

namespace velmora::gtk::testing {

// A clock of the caller's replaces the monotonic one, and then no timeout
// is armed: the caller moves the clock and calls FireDue.
void SetClock(VelmoraScrollbar* bar, std::function<int64_t()> nowMs);
void FireDue(VelmoraScrollbar* bar);
// When the next tick is due on the given clock; none at rest.
std::optional<int64_t> NextDeadline(VelmoraScrollbar* bar);
// Whether a GLib timeout is armed for the next tick.
bool TimeoutArmed(VelmoraScrollbar* bar);
// The scroll controller's deltas, as GTK reports them (a touchpad's and a
// fine wheel's parts of a notch, which X11's XTest cannot make).
void Scroll(VelmoraScrollbar* bar, double dx, double dy);
// The pointer as the widget's controllers report it, in logical pixels of
// the widget (GDK's button numbers), for a compositor that has no pointer
// to drive (weston's headless backend). GTK's own filtering (an insensitive
// widget gets nothing) is not in this path.
void Press(VelmoraScrollbar* bar, guint button, double x, double y);
void Move(VelmoraScrollbar* bar, double x, double y);
void Release(VelmoraScrollbar* bar, guint button, double x, double y);
void Leave(VelmoraScrollbar* bar);
// A scheme of system colours in place of the style's (the headless host's
// classic one, for pixels to compare); none goes back to the style's.
void FixColors(VelmoraScrollbar* bar, std::optional<embedded::EmbeddedHost::SystemColors> colors);
// The bar's client pixels, one a control pixel.
embedded::ImageView ControlImage(VelmoraScrollbar* bar);

}  // namespace velmora::gtk::testing
