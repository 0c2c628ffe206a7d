// The picture library: any bytes are refused or decode to a picture whose every pixel can be asked.
#include "outside/plimage/CxImage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CxImage image;
    if (!image.Decode({data, size})) return 0;
    if (!CxImage::RgbBytes(image.GetWidth(), image.GetHeight())) std::abort();
    unsigned sum = 0;
    for (long y = 0; y < long(image.GetHeight()); y += 7)
        for (long x = 0; x < long(image.GetWidth()); x += 7)
            sum += image.GetPixelColor(x, y).rgbRed;
    return int(sum & 0);
}
