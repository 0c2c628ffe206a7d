#include "shared-library/model/CEPDRecord.h"

#include <functional>

namespace {

void combine(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

int CEPDRecord::operator==(const CEPDRecord& other) const {
    for (int a = 0; a < kAttributeCount; ++a)
        if (flags_[a] != other.flags_[a]) return 0;
    const bool texts = desc_ == other.desc_ && code_ == other.code_ && pntRef_ == other.pntRef_ &&
                       oid_ == other.oid_ && surveyOrder_ == other.surveyOrder_ &&
                       surveyHorizontalOrder_ == other.surveyHorizontalOrder_ &&
                       surveyVerticalOrder_ == other.surveyVerticalOrder_ && note_ == other.note_;
    const bool numbers = state_ == other.state_ && pointGeometry_ == other.pointGeometry_ &&
                         dtmAttribute_ == other.dtmAttribute_ && role_ == other.role_ &&
                         pntSurv_ == other.pntSurv_ && zoneNumber_ == other.zoneNumber_;
    return texts && numbers ? 1 : 0;
}

size_t CEPDRecord::Hash() const {
    size_t seed = 0;
    size_t flagBits = 0;
    for (int a = 0; a < kAttributeCount; ++a)
        if (flags_[a]) flagBits |= size_t(1) << a;
    combine(seed, flagBits);
    const std::hash<CString> text;
    for (const CString* s : {&desc_, &code_, &pntRef_, &oid_, &surveyOrder_, &surveyHorizontalOrder_,
                             &surveyVerticalOrder_, &note_})
        combine(seed, s->IsEmpty() ? 0 : text(*s));
    for (long long n : {(long long)state_, (long long)pointGeometry_, (long long)dtmAttribute_,
                        (long long)role_, (long long)pntSurv_, (long long)zoneNumber_})
        combine(seed, std::hash<long long>()(n));
    return seed;
}
