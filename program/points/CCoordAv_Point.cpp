#include "program/points/CCoordAv_Point.h"

CCoordAv_Point::CCoordAv_Point() : pnt_(std::make_unique<Pnt>()) {}

CCoordAv_Point::CCoordAv_Point(const CCoordAv_Point& other) : pnt_(std::make_unique<Pnt>()) {
    *this = other;
}

CCoordAv_Point& CCoordAv_Point::operator=(const CCoordAv_Point& other) {
    if (this == &other) return *this;
    used_ = other.used_;
    timeStamp_ = other.timeStamp_;
    sourceType_ = other.sourceType_;
    *pnt_ = *other.pnt_;
    pdop_ = other.pdop_;
    satellites_ = other.satellites_;
    latStdDev_ = other.latStdDev_;
    lonStdDev_ = other.lonStdDev_;
    hgtStdDev_ = other.hgtStdDev_;
    sourceText_ = other.sourceText_;
    return *this;
}

CCoordAv_Point::~CCoordAv_Point() = default;

void CCoordAv_Point::SetObservation(const Pnt& point, int used, int sourceType, const CString& timeStamp) {
    *pnt_ = point;
    used_ = used;
    sourceType_ = sourceType;
    timeStamp_ = timeStamp;
}

void CCoordAv_Point::SetGnssValues(double pdop, int satellites, double latStdDev, double lonStdDev,
                                   double hgtStdDev, const CString& sourceText) {
    pdop_ = pdop;
    satellites_ = satellites;
    latStdDev_ = latStdDev;
    lonStdDev_ = lonStdDev;
    hgtStdDev_ = hgtStdDev;
    sourceText_ = sourceText;
}

CString CCoordAv_Point::GetSourceTypeText(int sourceType) {
    switch (sourceType) {
    case kGnss:
        return L"GNSS";
    case kTotalStation:
        return L"TS";
    default:
        return L"User";
    }
}

int CCoordAv_Point::ParseSourceTypeText(const CString& text) {
    if (text.CompareNoCase(L"GNSS") == 0) return kGnss;
    if (text.CompareNoCase(L"TS") == 0) return kTotalStation;
    return kUser;
}
