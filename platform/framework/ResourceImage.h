#pragma once
// PNG files decoded as cairo decodes them, the resource folder's icons and images from its cache
// of their pixels (DecodedImages) while it holds them as they are.
#include <cairo.h>
#include <filesystem>

class DecodedImages;

class ResourceImage {
public:
    // The file's pixels, from the process's resource library's cache; null when it cannot be decoded.
    static cairo_surface_t* Decode(const std::filesystem::path& file);
    // The same from the cache given.
    static cairo_surface_t* Decode(const std::filesystem::path& file, const DecodedImages& cache);
    // Writes the folder's cache of its icons/*.png and images/*.png; false when it cannot be
    // written. A file that cannot be decoded, or changes while it is, is left out.
    static bool WriteCache(const std::filesystem::path& resourceFolder);
};
