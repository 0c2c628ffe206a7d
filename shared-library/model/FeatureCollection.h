#pragma once
// The Feature elements an element carries, in the order of adding; it owns them.
#include "platform/system/Types.h"

#include <vector>

class FStream;
class LXFeature;

class FeatureCollection {
public:
    FeatureCollection() = default;
    FeatureCollection(const FeatureCollection& other) { *this = other; }
    // Deep copy: the target's features are deleted and the source's cloned.
    FeatureCollection& operator=(const FeatureCollection& other);
    bool operator==(const FeatureCollection& other) const;
    virtual ~FeatureCollection();

    unsigned GetFeatureCount() const { return unsigned(features_.size()); }
    // Takes the feature over: 1, or 0 for null.
    int AddFeature(LXFeature* feature);
    // The feature at that position, or null.
    LXFeature* GetFeatureByIdx(unsigned index) const;
    void DeleteContents();
    void toXml(FStream& stream) const;

private:
    std::vector<LXFeature*> features_;
};
