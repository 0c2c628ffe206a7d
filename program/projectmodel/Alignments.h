#pragma once
// The LandXML Alignments element: a named group of the project's alignments.
#include "program/projectmodel/AlignmentCollectionQV.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class Alignments : public Object {
public:
    explicit Alignments(Object* parent = nullptr);
    Alignments(const Alignments&) = delete;
    Alignments& operator=(const Alignments&) = delete;
    ~Alignments() override = default;

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override { text += getName(); }

    AlignmentCollectionQV& alignments() { return alignments_; }
    const AlignmentCollectionQV& alignments() const { return alignments_; }
    FeatureCollection& Feature() { return features_; }

    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(State, int, state_)

    void OnStartElement(const wchar_t* const* attrs);
    void OnLoaded();
    void CreateSegment(const CString& name) { CreateNDCSegment(name); }
    // Whether the alignments dialog lists the group's alignments; in memory only.
    int IsOpen() const { return open_; }
    void SetOpen(int open) { open_ = open ? 1 : 0; }

private:
    CString desc_;
    bool hasDesc_ = false;
    CString name_;
    bool hasName_ = false;
    int state_ = 0;
    bool hasState_ = false;
    AlignmentCollectionQV alignments_;
    FeatureCollection features_;
    int open_ = 1;
};
