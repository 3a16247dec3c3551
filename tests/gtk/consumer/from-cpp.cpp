// The header as a C++ program includes it: the widget's C API, its GType
// and its properties, without a display.
#include <velmora1/gtk/velmora-scrollbar.h>

#include <cstdio>

int main() {
    GObjectClass* klass = G_OBJECT_CLASS(g_type_class_ref(VELMORA_TYPE_SCROLLBAR));
    const bool looks = g_object_class_find_property(klass, "thumb-normal") &&
                       g_object_class_find_property(klass, "adjustment");
    g_type_class_unref(klass);
    if (!looks || !g_type_is_a(VELMORA_TYPE_SCROLLBAR, GTK_TYPE_WIDGET)) {
        std::puts("VelmoraScrollbar lacks its type or properties");
        return 1;
    }
    std::puts("ok: VelmoraScrollbar is a GtkWidget with its properties");
    return 0;
}
