// resource_index <resource folder>: writes the folder's index of numbers (ResourceIndex) at build
// time. A folder that cannot take it fails nothing: the library then reads the files themselves.
#include "platform/resources/ResourceLibrary.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_index <resource folder>\n");
        return 2;
    }
    if (!ResourceLibrary::WriteIndex(argv[1]))
        std::fprintf(stderr, "resource_index: no index written in %s\n", argv[1]);
    return 0;
}
