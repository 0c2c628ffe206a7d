/*
 * Resolves which radio link a profile uses, repairing on reading a stored type that the present
 * driver and its radios cannot serve.
 */
#include "program/totalstation/CRadio.h"

#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"

namespace {

bool externalRadioPresent(T2* driver) {
    return driver && driver->GetRadioKv518().IsPresent() == 1;
}

} // namespace

bool CRadio::CanUseExternalRadio(unsigned modelCode) {
    return T2IsGeoComRobot(modelCode);
}

void CRadio::SetLinkType(int type) {
    linkType_ = type >= kNotChosen && type <= kLastType ? type : kDirect;
}

int CRadio::GetLinkType() const {
    T2* driver = CT2Services::Current().GetDriver();
    if (linkType_ == kNotChosen) {
        // An unset type stays unset unless the model can use the external radio and that radio is
        // absent, so a later driver can still change the answer.
        const std::uint32_t code = driver ? driver->GetModelCode() : 0;
        if (!CanUseExternalRadio(code)) return kDirect;
        if (externalRadioPresent(driver)) return kKv518;
        linkType_ = kDirect;
        return kDirect;
    }
    if (linkType_ > kLastType || linkType_ < kNotChosen) linkType_ = kDirect;
    if (linkType_ == kCtr16 && !(driver && driver->GetRadioCtr16().IsAvailable())) linkType_ = kDirect;
    if (linkType_ == kLongRange && !(driver && driver->GetRadioLrbt().IsAvailable())) linkType_ = kDirect;
    if (linkType_ == kKv518 && !externalRadioPresent(driver)) linkType_ = kDirect;
    return linkType_;
}

int CRadio::CheckLinkType() const {
    // Called for its repair of the stored type; the answer is dropped.
    GetLinkType();
    return 1;
}
