#pragma once
// The libtiff functions the image library calls, taken from libtiff the first time a TIFF is
// read: a run that reads none loads neither libtiff nor the codec libraries behind it. Only this
// library's own sources include it.
#include <tiffio.h>

namespace plimage {

struct TiffApi {
    decltype(&TIFFClientOpen) ClientOpen;
    decltype(&TIFFClose) Close;
    decltype(&TIFFGetField) GetField;
    decltype(&TIFFGetFieldDefaulted) GetFieldDefaulted;
    decltype(&TIFFIsTiled) IsTiled;
    decltype(&TIFFOpen) Open;
    decltype(&TIFFRGBAImageOK) RGBAImageOK;
    decltype(&TIFFReadRGBAStrip) ReadRGBAStrip;
    decltype(&TIFFReadRGBATile) ReadRGBATile;
    decltype(&TIFFSetErrorHandler) SetErrorHandler;
    decltype(&TIFFSetWarningHandler) SetWarningHandler;
};

// Null when libtiff cannot be loaded or lacks one of the functions.
const TiffApi* Tiff();

} // namespace plimage
