#include "outside/plimage/TiffApi.h"

#include "platform/system/LateLibrary.h"

#include <type_traits>

namespace plimage {
namespace {

TiffApi bound(pl::sys::LateLibrary& library, bool& complete) {
    TiffApi api{};
    complete = true;
    const auto bind = [&](auto& entry, const char* name) {
        entry = library.Find<std::remove_pointer_t<std::remove_reference_t<decltype(entry)>>>(name);
        complete = complete && entry;
    };
    bind(api.ClientOpen, "TIFFClientOpen");
    bind(api.Close, "TIFFClose");
    bind(api.GetField, "TIFFGetField");
    bind(api.GetFieldDefaulted, "TIFFGetFieldDefaulted");
    bind(api.IsTiled, "TIFFIsTiled");
    bind(api.Open, "TIFFOpen");
    bind(api.RGBAImageOK, "TIFFRGBAImageOK");
    bind(api.ReadRGBAStrip, "TIFFReadRGBAStrip");
    bind(api.ReadRGBATile, "TIFFReadRGBATile");
    bind(api.SetErrorHandler, "TIFFSetErrorHandler");
    bind(api.SetWarningHandler, "TIFFSetWarningHandler");
    return api;
}

} // namespace

const TiffApi* Tiff() {
    static pl::sys::LateLibrary library(PL_TIFF_LIBRARY);
    static bool complete = false;
    static const TiffApi api = bound(library, complete);
    return complete ? &api : nullptr;
}

} // namespace plimage
