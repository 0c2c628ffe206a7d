#pragma once
// The faces of a face list, in the order of adding; the face list decides what of them is
// written. The faces are held by value in large blocks (see BlockList): a surface has a million of
// them. A face keeps its address while the list grows.
#include "shared-library/model/BlockList.h"
#include "shared-library/model/LXF.h"

#include <array>
#include <cstdint>
#include <vector>

class FCollection {
public:
    FCollection() = default;
    FCollection(const FCollection&) = delete;
    FCollection& operator=(const FCollection&) = delete;

    // Appends an empty face of that parent and gives it for filling.
    LXF& AddNew(Object* parent) {
        copied_ = false;
        return faces_.emplace_back(parent);
    }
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
    void DeleteContents() {
        faces_.clear();
        ids_.clear();
        sizes_.clear();
        copied_ = false;
    }
    void toXml(FStream& stream) const {
        faces_.ForEach([&](const LXF& face) { face.toXml(stream); });
    }

    // The ids of the face at the position and their number, or null outside the list. They come
    // from a copy kept beside the faces in under a third of their room, so that a walk over a
    // surface's million faces reads that much less; taken again when a face was added or any face
    // changed since.
    const int* IdsAt(int index, unsigned& size) {
        if (!copied_ || copiedAt_ != LXF::Changes().Current()) [[unlikely]]
            copyIds();
        if (index < 0 || size_t(index) >= sizes_.size()) return nullptr;
        size = sizes_[size_t(index)];
        return ids_[size_t(index)].data();
    }

private:
    bool inRange(int index) const { return index >= 0 && index < GetCount(); }
    // Rare and throws nothing, as PCollection::copyPoints.
    void copyIds() noexcept;

    // 112 KiB of faces a block.
    BlockList<LXF, 2048> faces_;
    std::vector<std::array<int, LXF::kMaxIds>> ids_;
    std::vector<std::uint8_t> sizes_;
    bool copied_ = false;
    std::uint64_t copiedAt_ = 0;
};
