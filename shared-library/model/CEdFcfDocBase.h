#pragma once
// The feature-code library of the open project: the definitions in the order they were added,
// a sorted list of display strings, the definition of points without a code, and lookup by code.
// The definitions belong to the automap entries that hold them; the library owns only the
// no-code definition.
#include "platform/framework/CString.h"

#include <vector>

class FeatureControl;

class CEdFcfDocBase {
public:
    CEdFcfDocBase() = default;
    CEdFcfDocBase(const CEdFcfDocBase&) = delete;
    CEdFcfDocBase& operator=(const CEdFcfDocBase&) = delete;
    virtual ~CEdFcfDocBase();

    // Forgets the definitions (without deleting them) and deletes the no-code definition.
    void ResetContents();
    // A new definition for the code, made from the no-code definition when there is one. The
    // caller hands it to an automap entry, which owns it.
    FeatureControl* AddFeature(const CString& code);
    int InsertFeature(FeatureControl* feature);
    // Forgets the definition (without deleting it), so that no lookup finds it once it is freed.
    void RemoveFeature(const FeatureControl* feature) { std::erase(features_, feature); }
    // The first definition whose code equals the code without regard to case; for an empty
    // code the first definition. Null when none.
    FeatureControl* FindFeatNotDefault(const CString& code) const;
    // As FindFeatNotDefault, falling back to the first definition.
    FeatureControl* FindFeat(const CString& code) const;
    FeatureControl* GetFeatNoCode() const { return noCode_; }
    // Takes the definition over, deleting an earlier one.
    void SetFeatNoCode(FeatureControl* feature);

    int GetFeatureCount() const { return int(features_.size()); }
    FeatureControl* GetFeature(int index) const;
    int GetListCount() const { return listCount_; }
    CString GetListStr(int index) const;

    // The display order: the no-description text first, then the parts before the first blank
    // without regard to case.
    static int CompareAlpha(const CString& a, const CString& b);
    // The code, and "," and the description when there is one.
    static CString CreateListStr(const CString& code, const CString& description);
    // Segment n of a comma-separated definition line, blanks and quotes removed, cut to
    // maxLength; also left in work.
    static CString get_string_segment(CString& work, const CString& line, int maxLength, int n);
    static void GetSubStr(CString& destination, const CString& line, int start, int length);

private:
    int listCount_ = 0;
    std::vector<CString> displayList_;
    FeatureControl* noCode_ = nullptr;
    std::vector<FeatureControl*> features_;
};
