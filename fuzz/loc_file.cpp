// The site calibration's ".loc" file: any bytes are refused or read into a plausible calibration.
#include "FuzzFolder.h"
#include "program/calibration/CTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("Job/site.loc", data, size);
    CTransform calibration;
    calibration.Load(L"\\Job\\site.loc");
    return 0;
}
