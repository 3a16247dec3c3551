#pragma once
// The widget's style as the system colours the bar draws its bevels, arrow
// glyphs and default track in: a dark theme gives a dark bar.
#include <gtk/gtk.h>

#include <velmora1/embedded/EmbeddedHost.h>

namespace velmora::gtk {

// The theme's named colours (theme_bg_color, theme_fg_color, ...) in the
// roles of the classic scheme, with the bevel's light and dark edges shaded
// from the background as GTK's CSS shade() does. A colour the theme does
// not name keeps the classic one.
embedded::EmbeddedHost::SystemColors ColorsOfStyle(GtkWidget* widget);

// GTK's shade(): lightness and saturation times `factor`, each clamped.
uint32_t Shaded(uint32_t rgb, double factor);

}  // namespace velmora::gtk
