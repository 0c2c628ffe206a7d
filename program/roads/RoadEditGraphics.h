#pragma once
// The map model's layers the road editors draw into: the work area's "alignment" layer and its
// "selected" sub-layer. Each opens on construction (nothing when there is no map model) and closes
// with the object.
#include <memory>

class NDCModelWorkArea;

namespace roadedit {

class AlignmentLayer {
public:
    // selected: also opens the "selected" sub-layer.
    explicit AlignmentLayer(bool selected);
    ~AlignmentLayer();
    AlignmentLayer(const AlignmentLayer&) = delete;
    AlignmentLayer& operator=(const AlignmentLayer&) = delete;
    bool IsOpen() const { return layer_ != nullptr; }

private:
    std::unique_ptr<NDCModelWorkArea> layer_;
    bool selected_;
};

} // namespace roadedit
