// resource_index <resource folder>: writes the folder's index of numbers (ResourceIndex) and its
// cache of decoded icons and images (DecodedImages) at build time. A folder that cannot take them
// fails nothing: the program then reads the files themselves.
#include "platform/framework/ResourceImage.h"
#include "platform/resources/ResourceLibrary.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_index <resource folder>\n");
        return 2;
    }
    if (!ResourceLibrary::WriteIndex(argv[1]))
        std::fprintf(stderr, "resource_index: no index written in %s\n", argv[1]);
    if (!ResourceImage::WriteCache(argv[1]))
        std::fprintf(stderr, "resource_index: no image cache written in %s\n", argv[1]);
    return 0;
}
