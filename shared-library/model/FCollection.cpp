#include "shared-library/model/FCollection.h"

#include "shared-library/model/BlockPool.h"

#include <new>

namespace {

BlockPool& blockPool() {
    // Never destroyed: a surface may be deleted while the program's statics are.
    static auto* pool = new BlockPool(sizeof(LXF) * FaceBlockAllocator::kBlockFaces, 1);
    return *pool;
}

} // namespace

LXF* FaceBlockAllocator::allocate(std::size_t count) {
    if (count == kBlockFaces) return static_cast<LXF*>(blockPool().Allocate());
    return static_cast<LXF*>(::operator new(count * sizeof(LXF)));
}

void FaceBlockAllocator::deallocate(LXF* faces, std::size_t count) {
    if (count == kBlockFaces)
        blockPool().Release(faces);
    else
        ::operator delete(faces);
}
