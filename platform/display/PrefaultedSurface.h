#pragma once
// An RGB24 image surface, black when made, whose pixels are mapped with all their pages at once:
// a picture that is drawn whole soon after it is made would otherwise take one page fault for each
// of its hundreds of pages, each costing more than the kernel's filling them in one call. Cairo's
// own surface when the mapping cannot be had; the mapping is freed with the surface.
typedef struct _cairo_surface cairo_surface_t;

// width and height in pixels.
cairo_surface_t* CreatePrefaultedSurface(int width, int height);
