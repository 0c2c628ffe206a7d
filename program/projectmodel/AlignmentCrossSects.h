#pragma once
// The cross sections of an alignment as the alignment's own queries read them: the sections in
// order and the surfaces of each. The project's cross sections (CrossSectsQV) derive from this;
// tests install a factory of their own.
#include "shared-library/model/CrossSects.h"

#include <functional>
#include <memory>

class CrossSect;
class CrossSectSurf;

class AlignmentCrossSects : public CrossSects {
public:
    using Factory = std::function<std::unique_ptr<AlignmentCrossSects>(Object* parent)>;

    explicit AlignmentCrossSects(Object* parent = nullptr) : CrossSects(parent) {}
    ~AlignmentCrossSects() override = default;

    // The installed factory's collection, or the project's cross sections.
    static std::unique_ptr<AlignmentCrossSects> Make(Object* parent);
    // An empty factory puts the default back.
    static void InstallFactory(Factory factory);

    // An empty list writes no element; the cross-section code writes its sections.
    void toXml(FStream&) const override {}
    virtual int GetSectionCount() const { return 0; }
    virtual CrossSect* GetSection(int index) const { return nullptr; }
    virtual int GetSurfaceCount(const CrossSect& section) const { return 0; }
    virtual CrossSectSurf* GetSurface(const CrossSect& section, int index) const { return nullptr; }
};
