// Pango starts two threads for every new font pattern (a family at a size), to match and sort the
// installed fonts while its caller goes on, and the caller then waits for both. Here they cost far
// more than the matching: while any of the program's threads runs on another core, every change to
// the program's memory map (memory freed, a mapping made or dropped) has to reach that core too, and
// the screens use a dozen sizes at start. Those two run in the thread that asks for the font; every
// other thread starts as GLib starts it.
#include <dlfcn.h>
#include <glib.h>

#include <string_view>

namespace {

bool matchesFonts(const gchar* name) {
    const std::string_view thread = name ? name : "";
    return thread == "[pango] FcFontSetMatch" || thread == "[pango] FcFontSetSort";
}

using ThreadNew = GThread* (*)(const gchar*, GThreadFunc, gpointer);

// GLib's own: GLib is loaded whenever anything calls this.
ThreadNew glibThreadNew() {
    static const auto own = reinterpret_cast<ThreadNew>(dlsym(RTLD_NEXT, "g_thread_new"));
    return own;
}

} // namespace

extern "C" GThread* g_thread_new(const gchar* name, GThreadFunc func, gpointer data) {
    if (!matchesFonts(name)) return glibThreadNew()(name, func, data);
    func(data);
    // Pango only lets go of the thread it is given; it never joins it.
    return g_thread_ref(g_thread_self());
}
