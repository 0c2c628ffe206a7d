#pragma once
// The segment-by-key calls the model makes on the 3D graphics system. The default does nothing,
// so the model runs without a map; the graphics layer installs the real one.

class SegmentAccessServices {
public:
    virtual ~SegmentAccessServices() = default;
    virtual void OpenSegmentByKey(long key) {}
    // Opens a sub-segment of the open segment and returns its key (0: none made).
    virtual long OpenSubSegment(const char* name) { return 0; }
    // Stores a value in the open segment's user data under the index.
    virtual void SetUserData(long index, void* data) {}
    // Removes the open segment's own visibility setting, so it follows its owner.
    virtual void UnsetVisibility() {}
    virtual void SetVisibility(const char* options) {}
    virtual void SetUserOptions(const char* options) {}
    virtual void CloseSegment() {}

    // The installed access, or the do-nothing default. Install(nullptr) restores the default.
    static SegmentAccessServices& Current();
    static void Install(SegmentAccessServices* access);
};
