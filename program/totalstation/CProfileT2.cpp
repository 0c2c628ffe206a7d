#include "program/totalstation/CProfileT2.h"

#include <algorithm>

namespace {
constexpr std::uint32_t kDistoProfileModels[] = {0x1000001, 0x1000002,  0x1000004,  0x1000008,
                                                 0x1000010, 0x20000002, 0x20000004, 0x20000008};
// The robotic row that talks 1200 baud, 7 data bits, even parity on its first link.
constexpr std::uint32_t kSlowRobot = 0x20008;
} // namespace

void CProfileBase::Reset() {
    description_.Empty();
    modelCode_ = 0;
    ports_ = {};
    SetPortDefaults(0);
    SetPortDefaults(1);
}

void CProfileBase::SetDescription(const CString& text) {
    description_ = text.Left(kDescriptionLimit);
}

structPortSettings* CProfileBase::GetPortSettings(int link) {
    return link == 0 || link == 1 ? &ports_[std::size_t(link)] : nullptr;
}

const structPortSettings* CProfileBase::GetPortSettings(int link) const {
    return link == 0 || link == 1 ? &ports_[std::size_t(link)] : nullptr;
}

bool CProfileBase::IsDistoModelCode(std::uint32_t code) {
    return code == 0x20000004 || code == 0x20000008;
}

bool CProfileBase::IsDistoProfileModel(std::uint32_t code) {
    return std::find(std::begin(kDistoProfileModels), std::end(kDistoProfileModels), code) !=
           std::end(kDistoProfileModels);
}

void CProfileT2::Reset() {
    settings = Settings();
    edmModeIndex = 0;
    CProfileBase::Reset();
}

void CProfileT2::SetPortDefaults(int link) {
    if (link != 0 || GetModelCode() != kSlowRobot) return;
    structPortSettings& port = *GetPortSettings(0);
    port.Port = 1;
    port.Baud = 1200;
    port.DataBits = 7;
    port.StopBits = 1;
    port.Parity = 2;
}
