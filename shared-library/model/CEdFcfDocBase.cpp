#include "shared-library/model/CEdFcfDocBase.h"

#include "shared-library/computation/ComputationHost.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FeatureKeys.h"

#include <algorithm>

namespace {

constexpr UINT kNoDescriptionText = 22087;

CString beforeFirstBlank(const CString& text) {
    const int blank = text.Find(L' ');
    return blank < 0 ? text : text.Left(blank);
}

} // namespace

CEdFcfDocBase::~CEdFcfDocBase() {
    ResetContents();
}

void CEdFcfDocBase::ResetContents() {
    features_.clear();
    delete noCode_;
    noCode_ = nullptr;
}

void CEdFcfDocBase::SetFeatNoCode(FeatureControl* feature) {
    if (feature == noCode_) return;
    delete noCode_;
    noCode_ = feature;
}

FeatureControl* CEdFcfDocBase::AddFeature(const CString& code) {
    auto* feature = new FeatureControl;
    if (noCode_) *feature = *noCode_;
    feature->numberText = L"0";
    feature->code = code;
    feature->description = code;
    feature->groupAValue = 1.0f;
    feature->lineWidth = 0.5f;
    feature->groupDValue = 1.0f;
    feature->setting = 1;
    feature->pointVisibility = 1;
    feature->lineFlag = L'n';
    feature->groupCText = code;
    // The copy has no graphics segments of its own yet.
    feature::drawKey(*feature) = 0;
    feature::figureDrawKey(*feature) = 0;
    feature::hasPointSegment(*feature) = 0;
    feature->values[3] = 0;
    InsertFeature(feature);

    displayList_.insert(displayList_.begin() + std::min<size_t>(size_t(listCount_), displayList_.size()),
                        CreateListStr(feature->code, feature->description));
    ++listCount_;
    std::stable_sort(displayList_.begin(), displayList_.begin() + listCount_,
                     [](const CString& a, const CString& b) { return CompareAlpha(a, b) < 0; });
    return feature;
}

int CEdFcfDocBase::InsertFeature(FeatureControl* feature) {
    features_.push_back(feature);
    return 1;
}

FeatureControl* CEdFcfDocBase::FindFeatNotDefault(const CString& code) const {
    if (code.IsEmpty()) return features_.empty() ? nullptr : features_.front();
    for (FeatureControl* feature : features_)
        if (feature->code.CompareNoCase(code) == 0) return feature;
    return nullptr;
}

FeatureControl* CEdFcfDocBase::FindFeat(const CString& code) const {
    if (FeatureControl* feature = FindFeatNotDefault(code)) return feature;
    return features_.empty() ? nullptr : features_.front();
}

FeatureControl* CEdFcfDocBase::GetFeature(int index) const {
    return index >= 0 && size_t(index) < features_.size() ? features_[size_t(index)] : nullptr;
}

CString CEdFcfDocBase::GetListStr(int index) const {
    return index >= 0 && index < listCount_ && size_t(index) < displayList_.size()
               ? displayList_[size_t(index)]
               : CString();
}

int CEdFcfDocBase::CompareAlpha(const CString& a, const CString& b) {
    const CString noDescription = ComputationHost::Current().LoadText(kNoDescriptionText);
    const bool aFirst = a == noDescription, bFirst = b == noDescription;
    // Equal texts compare equal, so the order stays a strict one for sorting.
    if (aFirst && bFirst) return 0;
    if (aFirst) return -1;
    if (bFirst) return 1;
    return beforeFirstBlank(a).CompareNoCase(beforeFirstBlank(b));
}

CString CEdFcfDocBase::CreateListStr(const CString& code, const CString& description) {
    return description.IsEmpty() ? code : code + L"," + description;
}

void CEdFcfDocBase::GetSubStr(CString& destination, const CString& line, int start, int length) {
    destination = line.Mid(start, std::max(length, 0));
}

CString CEdFcfDocBase::get_string_segment(CString& work, const CString& line, int maxLength, int n) {
    work = L" ";
    const int size = line.GetLength();
    int start = -1;
    if (n == 0) {
        if (size == 0 || line[0] != L',') start = 0;
    } else {
        for (int i = 0, commas = 0; i < size; ++i)
            if (line[i] == L',' && ++commas == n) {
                start = i + 1;
                break;
            }
    }
    int end = size;
    if (start < 0) {
        start = 0;
    } else {
        end = start;
        while (end < size && line[end] != L',' && line[end] > 10)
            ++end;
    }
    GetSubStr(work, line, start, std::min(maxLength, end - start));
    work.Trim(L' ');
    if (work.GetLength() > 0 && work[0] == L'"') {
        work = work.Mid(1, work.GetLength() - 2);
        work.Trim(L' ');
    }
    if (work == L"(null)") work.Empty();
    return work;
}
