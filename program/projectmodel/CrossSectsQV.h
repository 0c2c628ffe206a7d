#pragma once
// The cross sections of one alignment, in the order they were read or built, found by station.
#include "program/projectmodel/AlignmentCrossSects.h"
#include "program/projectmodel/CrossSectQV.h"
#include "shared-library/model/CrossSects.h"
#include "shared-library/model/TypedPtrList.h"

class AlignmentQV;

class CrossSectCollectionQV : public TypedPtrList<CrossSectQV> {};

class CrossSectsQV : public AlignmentCrossSects {
public:
    // Stations this close count as the same station.
    static constexpr double kSameStation = 0.001;

    explicit CrossSectsQV(Object* parent = nullptr) : AlignmentCrossSects(parent) {}

    void toXml(FStream& stream) const override;
    void CreateSegment(const CString& name);
    CrossSectCollectionQV& GetSections() { return sections_; }
    const CrossSectCollectionQV& GetSections() const { return sections_; }
    AlignmentQV* GetAlignment() const;

    // The first section within kSameStation of the station, or null.
    CrossSectQV* FindAtStation(double station) const;
    // The nearest section strictly after or before the station, or null.
    CrossSectQV* FindNext(double station) const;
    CrossSectQV* FindPrevious(double station) const;

    int GetSectionCount() const override { return sections_.GetCount(); }
    CrossSect* GetSection(int index) const override;
    int GetSurfaceCount(const CrossSect& section) const override;
    CrossSectSurf* GetSurface(const CrossSect& section, int index) const override;

private:
    CrossSectCollectionQV sections_;
};

// The map's foreground colour index (that of the dark map without a map).
int mapForegroundIndex();
