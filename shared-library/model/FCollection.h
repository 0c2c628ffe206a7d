#pragma once
// The faces of a face list, in the order of adding; the face list decides what of them is
// written. The faces are held by value in large blocks (see BlockList): a surface has a million of
// them. A face keeps its address while the list grows.
#include "shared-library/model/BlockList.h"
#include "shared-library/model/LXF.h"

class FCollection {
public:
    FCollection() = default;
    FCollection(const FCollection&) = delete;
    FCollection& operator=(const FCollection&) = delete;

    // Appends an empty face of that parent and gives it for filling.
    LXF& AddNew(Object* parent) { return faces_.emplace_back(parent); }
    // Takes the face over: the list keeps its own copy and deletes the one given. A null face is
    // not kept.
    void AddTail(LXF* face) {
        if (!face) return;
        AddNew(nullptr) = *face;
        delete face;
    }
    int GetCount() const { return int(faces_.size()); }
    bool IsEmpty() const { return faces_.empty(); }
    // The face at that position, or null outside the list.
    LXF* GetAt(int index) { return inRange(index) ? &faces_[size_t(index)] : nullptr; }
    const LXF* GetAt(int index) const { return inRange(index) ? &faces_[size_t(index)] : nullptr; }
    void DeleteContents() { faces_.clear(); }
    void toXml(FStream& stream) const {
        faces_.ForEach([&](const LXF& face) { face.toXml(stream); });
    }

private:
    bool inRange(int index) const { return index >= 0 && index < GetCount(); }
    // 112 KiB of faces a block.
    BlockList<LXF, 2048> faces_;
};
