/* VelmoraScrollbar: the skinnable scrollbar as a GTK 4 widget, on a
 * GtkAdjustment as GtkScrollbar is. Its value is the adjustment's value,
 * its range lower to upper - page-size, its arrow step the step increment
 * and its page step the page increment, kept in step both ways; so
 *
 *   velmora_scrollbar_new (GTK_ORIENTATION_VERTICAL,
 *                          gtk_scrollable_get_vadjustment (GTK_SCROLLABLE (view)))
 *
 * scrolls a text view. The bar's behaviour (arrows, paging, the thumb, the
 * wheel's rule) is the control's own; the widget draws the control's pixels,
 * one control pixel a logical pixel (an n x n block at scale factor n).
 *
 * Usable from C and C++. */
#pragma once

#include <gtk/gtk.h>

G_BEGIN_DECLS

/* The bevel of a part drawn without pictures, in one of its looks. */
typedef enum {
  VELMORA_EDGE_RAISED,
  VELMORA_EDGE_SUNKEN,
  VELMORA_EDGE_BUMP,
  VELMORA_EDGE_ETCHED,
  VELMORA_EDGE_FLAT_RAISED,
  VELMORA_EDGE_FLAT_SUNKEN
} VelmoraEdge;

GType velmora_edge_get_type (void);
#define VELMORA_TYPE_EDGE (velmora_edge_get_type ())

#define VELMORA_TYPE_SCROLLBAR (velmora_scrollbar_get_type ())
G_DECLARE_FINAL_TYPE (VelmoraScrollbar, velmora_scrollbar, VELMORA, SCROLLBAR, GtkWidget)

/* A new bar on ADJUSTMENT, or on a new adjustment of its own where NULL. */
GtkWidget     *velmora_scrollbar_new            (GtkOrientation    orientation,
                                                 GtkAdjustment    *adjustment);

GtkAdjustment *velmora_scrollbar_get_adjustment (VelmoraScrollbar *self);
void           velmora_scrollbar_set_adjustment (VelmoraScrollbar *self,
                                                 GtkAdjustment    *adjustment);

/* The track's colour (opaque); until set, the control's own. */
void           velmora_scrollbar_get_track_color (VelmoraScrollbar *self,
                                                  GdkRGBA          *color);
void           velmora_scrollbar_set_track_color (VelmoraScrollbar *self,
                                                  const GdkRGBA    *color);

/* A folder of skin pictures (up-normal.png, thumb-hover.png, ...; see
 * <velmora1/Skin.h>); FALSE with ERROR set where it cannot be loaded, and
 * the bar keeps its looks. NULL goes back to bevels. The "skin-folder"
 * property is the folder last loaded. */
gboolean       velmora_scrollbar_load_skin      (VelmoraScrollbar *self,
                                                 const char       *folder,
                                                 GError          **error);
const char    *velmora_scrollbar_get_skin_folder (VelmoraScrollbar *self);

/* The error domain of velmora_scrollbar_load_skin; the codes are the
 * host's error numbers (76 path not found, 481 not a picture, ...). */
GQuark         velmora_scrollbar_error_quark    (void);
#define VELMORA_SCROLLBAR_ERROR (velmora_scrollbar_error_quark ())

/* The looks are properties, each with notify:
 *   "normal-edge", "hover-edge", "pressed-edge"     VelmoraEdge
 *   "track-color"                                   GdkRGBA
 *   "use-picture-up", "use-picture-down",
 *   "use-picture-thumb"                             gboolean
 *   "up-normal", "up-hover", "up-pressed",
 *   "down-normal", "down-hover", "down-pressed",
 *   "thumb-normal", "thumb-hover", "thumb-pressed",
 *   "track-picture"                                 GdkTexture (NULL: none)
 *   "skin-folder"                                   string
 * and "adjustment", "orientation" (GtkOrientable).
 *
 * Signals, each with the value the bar then shows:
 *   "scroll" (gdouble value): the thumb was dragged
 *   "change" (gdouble value): an arrow, a page step or the wheel moved it */

G_END_DECLS
