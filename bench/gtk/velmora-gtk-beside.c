/* velmora-gtk-beside [--only velmora|gtk] [--count N]: GTK's own
 * GtkScrollbar and a VelmoraScrollbar side by side in one window titled
 * "velmora gtk beside", for x11-compare's xbench to drive through XTest.
 * Each bar is 17 x 190 on an adjustment of values 0..100 (upper 110, page
 * size 10), step 1, page 10: GtkScrollbar at (20,20), VelmoraScrollbar at
 * (60,20) of a 380 x 230 fixed layout. --only keeps one kind; --count N
 * puts N bars of each kind kept, one over another, for the memory a bar
 * holds. */
#include <velmora1/gtk/velmora-scrollbar.h>

#include <stdlib.h>
#include <string.h>

static void put (GtkFixed *fixed, GtkWidget *bar, double x) {
  gtk_widget_set_size_request (bar, 17, 190);
  gtk_fixed_put (fixed, bar, x, 20);
}

static GtkAdjustment *adjustment (void) { return gtk_adjustment_new (0, 0, 110, 1, 10, 10); }

int main (int argc, char **argv) {
  const char *only = NULL;
  int count = 1;
  for (int i = 1; i < argc; i++) {
    if (strcmp (argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (strcmp (argv[i], "--count") == 0 && i + 1 < argc) count = atoi (argv[++i]);
  }
  gtk_init ();
  GtkWidget *window = gtk_window_new ();
  gtk_window_set_title (GTK_WINDOW (window), "velmora gtk beside");
  gtk_window_set_decorated (GTK_WINDOW (window), FALSE);
  gtk_window_set_resizable (GTK_WINDOW (window), FALSE);
  GtkWidget *fixed = gtk_fixed_new ();
  gtk_widget_set_size_request (fixed, 380, 230);
  for (int i = 0; i < count; i++) {
    if (!only || strcmp (only, "gtk") == 0)
      put (GTK_FIXED (fixed), gtk_scrollbar_new (GTK_ORIENTATION_VERTICAL, adjustment ()), 20);
    if (!only || strcmp (only, "velmora") == 0)
      put (GTK_FIXED (fixed), velmora_scrollbar_new (GTK_ORIENTATION_VERTICAL, adjustment ()), 60);
  }
  gtk_window_set_child (GTK_WINDOW (window), fixed);
  gtk_window_present (GTK_WINDOW (window));
  while (g_list_model_get_n_items (gtk_window_get_toplevels ()) > 0) g_main_context_iteration (NULL, TRUE);
  return 0;
}
