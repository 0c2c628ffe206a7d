#pragma once
// The project model's segment calls, made on the map's graphics engine.
#include "shared-library/model/SegmentAccessServices.h"

class CMapSegmentAccess : public SegmentAccessServices {
public:
    void OpenSegmentByKey(long key) override;
    long OpenSubSegment(const char* name) override;
    void SetUserData(long index, void* data) override;
    void UnsetVisibility() override;
    void SetVisibility(const char* options) override;
    void SetUserOptions(const char* options) override;
    void CloseSegment() override;
};
