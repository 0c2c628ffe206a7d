// The floor of the start-up benchmark: what any program showing one 480x640 frame with a line of
// text does at the least, as a program of its own. It makes the frame with Cairo, lays out and
// draws the text with Pango (which starts fontconfig) and writes the frame to the PNG file named
// by its one argument.
#include <cairo.h>
#include <pango/pangocairo.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 480, 640);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 10");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "No description", -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 10, 10);
    pango_cairo_show_layout(cr, layout);
    const bool written = cairo_surface_write_to_png(frame, argv[1]) == CAIRO_STATUS_SUCCESS;
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
    return written ? 0 : 1;
}
