/*
 * Shows a text view of 100,000 numbered lines scrolled by a separate velmora bar, the two linked
 * only by the vertical adjustment they share.
 */
#include <velmora1/gtk/velmora-scrollbar.h>

static void activate (GtkApplication *app) {
  GtkWidget *view = gtk_text_view_new ();
  GString *text = g_string_new (NULL);
  for (int i = 1; i <= 100000; i++) g_string_append_printf (text, "line %d\n", i);
  gtk_text_buffer_set_text (gtk_text_view_get_buffer (GTK_TEXT_VIEW (view)), text->str, -1);
  /* The buffer has taken its own copy of the text, so the string can go. */
  g_string_free (text, TRUE);
  /* Scrolls the view without a bar of its own. */
  GtkWidget *scrolled = gtk_scrolled_window_new ();
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scrolled), GTK_POLICY_NEVER, GTK_POLICY_EXTERNAL);
  gtk_scrolled_window_set_child (GTK_SCROLLED_WINDOW (scrolled), view);
  gtk_widget_set_hexpand (scrolled, TRUE);
  /* Fetched only after set_child, because the scrolled window gives its child its own adjustments;
     one taken earlier would no longer move the view. */
  GtkWidget *bar = velmora_scrollbar_new (GTK_ORIENTATION_VERTICAL,
                                          gtk_scrollable_get_vadjustment (GTK_SCROLLABLE (view)));
  GtkWidget *box = gtk_box_new (GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_box_append (GTK_BOX (box), scrolled);
  gtk_box_append (GTK_BOX (box), bar);
  GtkWidget *window = gtk_application_window_new (app);
  gtk_window_set_default_size (GTK_WINDOW (window), 400, 300);
  gtk_window_set_child (GTK_WINDOW (window), box);
  gtk_window_present (GTK_WINDOW (window));
}

int main (int argc, char **argv) {
  GtkApplication *app = gtk_application_new ("org.example.Lines", G_APPLICATION_DEFAULT_FLAGS);
  /* Connected before the run, which emits activate and returns once the window is closed. */
  g_signal_connect (app, "activate", G_CALLBACK (activate), NULL);
  return g_application_run (G_APPLICATION (app), argc, argv);
}
