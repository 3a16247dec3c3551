/* velmora-gtk-viewer [--skins FOLDER] [FILE]: a text viewer whose text view
 * is scrolled by a skinned VelmoraScrollbar on the view's own adjustment.
 * Without FILE it shows a sample text; without --skins, the installed demo
 * skin where it lies beside the program, else bevels. */
#include <velmora1/gtk/velmora-scrollbar.h>

#include <stdio.h>
#include <string.h>

static const char *skins_folder;
static const char *text_file;

static char *sample_text (void) {
  GString *text = g_string_new (NULL);
  for (int i = 1; i <= 400; i++)
    g_string_append_printf (text, "Line %d of a text scrolled by a skinned bar.\n", i);
  return g_string_free (text, FALSE);
}

/* The demo skins as an installed tree holds them: PREFIX/share/velmora1/skins
 * beside PREFIX/bin; in the build tree, the source's resources/skins. */
static char *default_skins (void) {
  char *exe = g_file_read_link ("/proc/self/exe", NULL);
  if (!exe) return NULL;
  char *bin = g_path_get_dirname (exe);
  char *installed = g_build_filename (bin, "..", "share", "velmora1", "skins", NULL);
  g_free (exe);
  g_free (bin);
  if (g_file_test (installed, G_FILE_TEST_IS_DIR)) return installed;
  g_free (installed);
#ifdef VELMORA_SOURCE_SKINS
  return g_strdup (VELMORA_SOURCE_SKINS);
#else
  return NULL;
#endif
}

static void on_change (VelmoraScrollbar *bar, double value, GtkLabel *status) {
  (void) bar;
  char line[64];
  snprintf (line, sizeof line, "at %.0f", value);
  gtk_label_set_text (status, line);
}

static void activate (GtkApplication *app) {
  char *text = NULL;
  if (text_file && !g_file_get_contents (text_file, &text, NULL, NULL))
    fprintf (stderr, "velmora-gtk-viewer: cannot read %s; showing the sample text\n", text_file);
  if (!text) text = sample_text ();

  GtkWidget *view = gtk_text_view_new ();
  gtk_text_view_set_editable (GTK_TEXT_VIEW (view), FALSE);
  gtk_text_view_set_monospace (GTK_TEXT_VIEW (view), TRUE);
  gtk_text_buffer_set_text (gtk_text_view_get_buffer (GTK_TEXT_VIEW (view)), text, -1);
  g_free (text);
  /* The scrolled window scrolls the view and shows no bar of its own. */
  GtkWidget *scrolled = gtk_scrolled_window_new ();
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scrolled), GTK_POLICY_NEVER, GTK_POLICY_EXTERNAL);
  gtk_scrolled_window_set_child (GTK_SCROLLED_WINDOW (scrolled), view);
  gtk_widget_set_hexpand (scrolled, TRUE);
  gtk_widget_set_vexpand (scrolled, TRUE);

  GtkWidget *bar = velmora_scrollbar_new (GTK_ORIENTATION_VERTICAL,
                                          gtk_scrollable_get_vadjustment (GTK_SCROLLABLE (view)));
  char *skins = skins_folder ? g_strdup (skins_folder) : default_skins ();
  GError *error = NULL;
  if (skins && !velmora_scrollbar_load_skin (VELMORA_SCROLLBAR (bar), skins, &error)) {
    fprintf (stderr, "velmora-gtk-viewer: %s; drawing bevels\n", error->message);
    g_clear_error (&error);
  }
  g_free (skins);

  GtkWidget *status = gtk_label_new ("at 0");
  gtk_widget_set_halign (status, GTK_ALIGN_START);
  g_signal_connect (bar, "change", G_CALLBACK (on_change), status);
  g_signal_connect (bar, "scroll", G_CALLBACK (on_change), status);

  GtkWidget *row = gtk_box_new (GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_box_append (GTK_BOX (row), scrolled);
  gtk_box_append (GTK_BOX (row), bar);
  GtkWidget *column = gtk_box_new (GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append (GTK_BOX (column), row);
  gtk_box_append (GTK_BOX (column), status);

  GtkWidget *window = gtk_application_window_new (app);
  gtk_window_set_title (GTK_WINDOW (window), "velmora-gtk-viewer");
  gtk_window_set_default_size (GTK_WINDOW (window), 520, 400);
  gtk_window_set_child (GTK_WINDOW (window), column);
  gtk_window_present (GTK_WINDOW (window));
}

int main (int argc, char **argv) {
  /* Our own options first; GApplication gets the rest. */
  int kept = 1;
  for (int i = 1; i < argc; i++) {
    if (strcmp (argv[i], "--skins") == 0 && i + 1 < argc) skins_folder = argv[++i];
    else if (argv[i][0] != '-' && !text_file) text_file = argv[i];
    else argv[kept++] = argv[i];
  }
  argc = kept;
  GtkApplication *app = gtk_application_new ("org.velmora.GtkViewer", G_APPLICATION_NON_UNIQUE);
  g_signal_connect (app, "activate", G_CALLBACK (activate), NULL);
  const int status = g_application_run (G_APPLICATION (app), argc, argv);
  g_object_unref (app);
  return status;
}
