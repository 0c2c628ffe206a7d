#pragma once
// The alignments of one group, owned and keyed by name.
#include "shared-library/model/Object.h"

#include <map>

class AlignmentQV;

class AlignmentCollectionQV : public Object {
public:
    AlignmentCollectionQV() : Object(nullptr) {}
    AlignmentCollectionQV(const AlignmentCollectionQV&) = delete;
    AlignmentCollectionQV& operator=(const AlignmentCollectionQV&) = delete;
    ~AlignmentCollectionQV() override { RemoveAll(); }

    void toXml(FStream& stream) const override;
    // Takes over the alignment under the name: 1. A name already held keeps its alignment and 0
    // is returned; the caller keeps (and frees) the refused one.
    int SetAt(const CString& name, AlignmentQV* alignment);
    AlignmentQV* Lookup(const CString& name) const;
    // Gives up the alignment under the name (null for none); the caller owns it then.
    AlignmentQV* RemoveKey(const CString& name);
    int GetCount() const { return int(alignments_.size()); }
    void RemoveAll();
    const std::map<CString, AlignmentQV*>& Items() const { return alignments_; }

private:
    std::map<CString, AlignmentQV*> alignments_;
};
