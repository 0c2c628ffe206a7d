// The site calibration's ".loc" file: any bytes are refused or read into a plausible calibration.
#include "FuzzFolder.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"

namespace {

// A refused file is reported in a box; the fuzzer has no one to answer it.
class QuietServices : public CCalibrationServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
    int Ask(const CString&, const CString&, bool) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietServices services;
    CCalibrationServices::Install(&services);
    FuzzFolder::Get().Write("Job/site.loc", data, size);
    CTransform calibration;
    calibration.Load(L"\\Job\\site.loc");
    return 0;
}
