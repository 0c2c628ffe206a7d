#include "outside/plimage/TiffApi.h"

#include "platform/system/LateLibrary.h"

namespace plimage {
namespace {

TiffApi bound(pl::sys::LateLibrary& library, bool& complete) {
    TiffApi api{};
    complete = true;
    library.Bind(api.ClientOpen, "TIFFClientOpen", complete);
    library.Bind(api.Close, "TIFFClose", complete);
    library.Bind(api.GetField, "TIFFGetField", complete);
    library.Bind(api.GetFieldDefaulted, "TIFFGetFieldDefaulted", complete);
    library.Bind(api.IsTiled, "TIFFIsTiled", complete);
    library.Bind(api.Open, "TIFFOpen", complete);
    library.Bind(api.RGBAImageOK, "TIFFRGBAImageOK", complete);
    library.Bind(api.ReadRGBAStrip, "TIFFReadRGBAStrip", complete);
    library.Bind(api.ReadRGBATile, "TIFFReadRGBATile", complete);
    library.Bind(api.SetErrorHandler, "TIFFSetErrorHandler", complete);
    library.Bind(api.SetWarningHandler, "TIFFSetWarningHandler", complete);
    return api;
}

} // namespace

const TiffApi* Tiff() {
    return pl::sys::LateTable<TiffApi>(PL_TIFF_LIBRARY, bound);
}

} // namespace plimage
