#include "program/projectmodel/AlignmentCollectionQV.h"

#include "program/projectmodel/AlignmentQV.h"

void AlignmentCollectionQV::toXml(FStream& stream) const {
    for (const auto& [name, alignment] : alignments_)
        alignment->toXml(stream);
}

int AlignmentCollectionQV::SetAt(const CString& name, AlignmentQV* alignment) {
    if (!alignment) return 0;
    auto [at, added] = alignments_.emplace(name, alignment);
    return added || at->second == alignment ? 1 : 0;
}

AlignmentQV* AlignmentCollectionQV::Lookup(const CString& name) const {
    auto found = alignments_.find(name);
    return found == alignments_.end() ? nullptr : found->second;
}

AlignmentQV* AlignmentCollectionQV::RemoveKey(const CString& name) {
    auto found = alignments_.find(name);
    if (found == alignments_.end()) return nullptr;
    AlignmentQV* alignment = found->second;
    alignments_.erase(found);
    return alignment;
}

void AlignmentCollectionQV::RemoveAll() {
    for (auto& [name, alignment] : alignments_)
        delete alignment;
    alignments_.clear();
}
