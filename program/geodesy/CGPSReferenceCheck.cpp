#include "program/geodesy/CGPSReferenceCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

double CGPSReferenceCheck::StationNumber(const CString& text) {
    std::string kept;
    for (const wchar_t* c = text.GetString(); *c; ++c)
        if (std::wcschr(L"0123456789.-+", *c)) kept.push_back(static_cast<char>(*c));
    return std::atof(kept.c_str());
}

bool CGPSReferenceCheck::FromOtherStation(const G2Data& fix, const CGPSProfileSettings& profile) {
    const structProfileG2& p = profile.profile;
    if (p.profileType == CGPSProfileSettings::kModeNoReferenceCheck || p.reference.id == -1) return false;
    if (fix.referenceStation.IsEmpty()) return false;
    return StationNumber(fix.referenceStation) != p.reference.id;
}

bool CGPSReferenceCheck::MaskedStationsPresent(const G2Data& fix, const CGPSProfileSettings& profile) {
    const int* first = fix.referenceStations;
    const int* last = fix.referenceStations + G2Data::kReferenceStations;
    for (int station : profile.profile.omniSTARHPReferenceMask)
        if (station != 0 && std::find(first, last, station) == last) return false;
    return true;
}
