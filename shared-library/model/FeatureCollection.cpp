/*
 * Owns a list of heap features through raw pointers, so copying clones each one and every removal
 * deletes it; equality compares features by position, not by address alone.
 */
#include "shared-library/model/FeatureCollection.h"

#include "shared-library/model/LXFeature.h"

FeatureCollection& FeatureCollection::operator=(const FeatureCollection& other) {
    // Without this check, self-assignment would delete the features before they could be cloned.
    if (this == &other) return *this;
    DeleteContents();
    for (const LXFeature* feature : other.features_)
        if (feature) features_.push_back(new LXFeature(*feature));
    return *this;
}

bool FeatureCollection::operator==(const FeatureCollection& other) const {
    if (features_.size() != other.features_.size()) return false;
    for (size_t i = 0; i < features_.size(); ++i) {
        const LXFeature* a = features_[i];
        const LXFeature* b = other.features_[i];
        // The same pointer, or null on both sides, counts as equal without comparing contents.
        if (a == b) continue;
        if (!a || !b || !(*a == *b)) return false;
    }
    return true;
}

FeatureCollection::~FeatureCollection() {
    DeleteContents();
}

int FeatureCollection::AddFeature(LXFeature* feature) {
    if (!feature) return 0;
    features_.push_back(feature);
    return 1;
}

LXFeature* FeatureCollection::GetFeatureByIdx(unsigned index) const {
    return index < features_.size() ? features_[index] : nullptr;
}

void FeatureCollection::DeleteContents() {
    for (LXFeature* feature : features_)
        delete feature;
    // Dropping the deleted pointers keeps the destructor from deleting them again after an
    // explicit call.
    features_.clear();
}

void FeatureCollection::toXml(FStream& stream) const {
    for (const LXFeature* feature : features_)
        if (feature) feature->toXml(stream);
}
