/*
 * Rebuilds the compact copy of ids and sizes that IdsAt hands out.
 */
#include "shared-library/model/FCollection.h"

void FCollection::copyIds() noexcept {
    // IdsAt compares this with the current count and copies again when they differ.
    copiedAt_ = LXF::Changes().Watch();
    ids_.resize(faces_.size());
    sizes_.resize(faces_.size());
    size_t n = 0;
    faces_.ForEach([&](const LXF& face) {
        sizes_[n] = std::uint8_t(face.GetSize());
        for (unsigned k = 0; k < LXF::kMaxIds; ++k)
            ids_[n][k] = face.GetAt(k);
        ++n;
    });
    copied_ = true;
}
