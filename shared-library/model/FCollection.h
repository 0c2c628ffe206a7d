#pragma once
// The faces of a face list, in the order of adding; the face list decides what of them is
// written. The faces are held by value in large blocks: a surface has a million of them, and an
// allocation for each face, or for each few, cost more than reading them. A face keeps its address
// while the list grows.
#include "shared-library/model/LXF.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// Whole blocks of faces come from one pool (see BlockPool), any other size from the heap.
struct FaceBlockAllocator {
    using value_type = LXF;
    template <class Other> struct rebind {
        using other =
            std::conditional_t<std::is_same_v<Other, LXF>, FaceBlockAllocator, std::allocator<Other>>;
    };
    // 112 KiB of faces.
    static constexpr std::size_t kBlockFaces = 2048;

    FaceBlockAllocator() = default;
    LXF* allocate(std::size_t count);
    void deallocate(LXF* faces, std::size_t count);
    bool operator==(const FaceBlockAllocator&) const = default;
};

class FCollection {
public:
    FCollection() = default;
    FCollection(const FCollection&) = delete;
    FCollection& operator=(const FCollection&) = delete;

    // Appends an empty face of that parent and gives it for filling.
    LXF& AddNew(Object* parent) {
        if (blocks_.empty() || blocks_.back().size() == kBlockFaces) addBlock();
        return blocks_.back().emplace_back(parent);
    }
    // Takes the face over: the list keeps its own copy and deletes the one given. A null face is
    // not kept.
    void AddTail(LXF* face) {
        if (!face) return;
        AddNew(nullptr) = *face;
        delete face;
    }
    int GetCount() const {
        return blocks_.empty() ? 0 : int((blocks_.size() - 1) * kBlockFaces + blocks_.back().size());
    }
    bool IsEmpty() const { return blocks_.empty(); }
    // The face at that position, or null outside the list.
    LXF* GetAt(int index) { return inRange(index) ? &at(index) : nullptr; }
    const LXF* GetAt(int index) const { return inRange(index) ? &at(index) : nullptr; }
    void DeleteContents() { blocks_.clear(); }
    void toXml(FStream& stream) const {
        for (const Block& block : blocks_)
            for (const LXF& face : block)
                face.toXml(stream);
    }

private:
    using Block = std::vector<LXF, FaceBlockAllocator>;
    static constexpr std::size_t kBlockFaces = FaceBlockAllocator::kBlockFaces;

    // A block filled only within its capacity, so that its faces never move.
    void addBlock() { blocks_.emplace_back().reserve(kBlockFaces); }
    LXF& at(int index) { return blocks_[size_t(index) / kBlockFaces][size_t(index) % kBlockFaces]; }
    const LXF& at(int index) const {
        return blocks_[size_t(index) / kBlockFaces][size_t(index) % kBlockFaces];
    }
    bool inRange(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Block> blocks_;
};
