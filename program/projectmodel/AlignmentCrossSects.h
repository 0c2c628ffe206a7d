#pragma once
// The cross sections of an alignment as the alignment's own queries read them: the sections in
// order and the surfaces of each. The cross-section code derives its collection from this and
// installs a factory; until then an alignment's cross sections are an empty list.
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

    // The installed factory's collection, or an empty one.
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
