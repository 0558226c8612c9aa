// A stand-in for a GTK 3 editor that Copy all pastes into, for the
// end-to-end tests: a window with the title given whose text view holds the
// focus, and writes everything it holds into a file at every change.
// GTK reads the clipboard asynchronously, unlike Qt's widgets (which wait
// for the text inside the Ctrl+V handler), so keys that follow a Ctrl+V
// are handled before the text arrives unless the sender waits for it.
// Usage: gtk_paste_target TITLE FILE
#include <gtk/gtk.h>

#include <cstdio>

namespace {

const char* path = nullptr;

// Replaced whole at each change (a new file renamed over the old), so a
// reader never sees half a write.
void save(GtkTextBuffer* buffer, gpointer) {
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  g_file_set_contents(path, text, -1, nullptr);
  g_free(text);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: gtk_paste_target TITLE FILE\n");
    return 2;
  }
  path = argv[2];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), argv[1]);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  GtkWidget* view = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  g_signal_connect(buffer, "changed", G_CALLBACK(save), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  save(buffer, nullptr);
  gtk_widget_grab_focus(view);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
