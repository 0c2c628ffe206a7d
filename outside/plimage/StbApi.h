#pragma once
// The stb_image functions the image library calls, taken from libstb the first time a JPEG is
// read: a run that reads none does not load libstb. Only this library's own sources include it.
#include <stb_image.h>

namespace plimage {

struct StbApi {
    decltype(&stbi_info) Info;
    decltype(&stbi_info_from_memory) InfoFromMemory;
    decltype(&stbi_load) Load;
    decltype(&stbi_load_from_memory) LoadFromMemory;
};

// Null when libstb cannot be loaded or lacks one of the functions.
const StbApi* Stb();

} // namespace plimage
