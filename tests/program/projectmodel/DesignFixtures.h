#pragma once
// Design objects as the project holds them: an alignment starting at station 1000 with a profile
// and its vertical alignment, filled from (distance, elevation) rows.
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CircCurve.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/UnsymParaCurve.h"

#include <memory>
#include <vector>

// One vertical element: a PVI, or a curve with its length(s) or radius.
struct VerticalRow {
    enum Kind { kPvi, kPara, kUnsym, kCirc };
    double distance;
    double elevation;
    Kind kind = kPvi;
    double a = 0; // L, Li or R
    double b = 0; // Lo
};

// A profile "P" with the vertical alignment "FG" on an alignment, filled from rows whose distances
// count from the alignment's start station.
class DesignProfile {
public:
    explicit DesignProfile(AlignmentQV& alignment) : start_(alignment.getStaStart()) {
        profile = new Profile(&alignment.Profiles());
        profile->setName(L"P");
        alignment.Profiles().Adopt(L"P", profile);
        vertical = new ProfAlignQV(&profile->ProfAligns());
        vertical->setName(L"FG");
        profile->ProfAligns().Adopt(L"FG", vertical);
    }

    void Add(const VerticalRow& row) {
        Object* parent = &vertical->PVIElements();
        VerticalElement* element = nullptr;
        switch (row.kind) {
        case VerticalRow::kPvi:
            element = new PVI(parent);
            break;
        case VerticalRow::kPara: {
            auto* c = new ParaCurve(parent);
            c->setLength(row.a);
            element = c;
            break;
        }
        case VerticalRow::kUnsym: {
            auto* c = new UnsymParaCurve(parent);
            c->setLengthIn(row.a);
            c->setLengthOut(row.b);
            element = c;
            break;
        }
        case VerticalRow::kCirc: {
            auto* c = new CircCurve(parent);
            c->setRadius(row.a);
            element = c;
            break;
        }
        }
        element->setStation(start_ + row.distance);
        element->setElevation(row.elevation);
        vertical->PVIElements().AddTail(element);
    }
    std::vector<double> Stations() const {
        std::vector<double> stations;
        for (int i = 0; i < vertical->PVIElements().GetCount(); ++i)
            stations.push_back(static_cast<VerticalElement*>(vertical->PVIElements().GetAt(i))->getStation());
        return stations;
    }

    Profile* profile = nullptr;
    ProfAlignQV* vertical = nullptr;

private:
    double start_;
};

class DesignAlignment {
public:
    static constexpr double kStart = 1000.0;

    // A straight alignment north from the origin, of the given length, in segments of equal
    // length.
    explicit DesignAlignment(double length = 2000.0, int pieces = 1) {
        alignment.setName(L"Main");
        alignment.setStaStart(kStart);
        CoordGeom* geometry = alignment.CoordGeoms().GetFirst();
        auto* own = static_cast<CoordGeomQV*>(geometry);
        for (int i = 0; i < pieces; ++i)
            own->AddLine(Pnt(0, length * i / pieces, 0), Pnt(0, length * (i + 1) / pieces, 0));
        design_ = std::make_unique<DesignProfile>(alignment);
        profile = design_->profile;
        vertical = design_->vertical;
    }

    ProfAlignQV& With(const std::vector<VerticalRow>& rows) {
        for (const VerticalRow& row : rows)
            Add(row);
        return *vertical;
    }
    void Add(const VerticalRow& row) { design_->Add(row); }

    AlignmentQV alignment;
    Profile* profile = nullptr;
    ProfAlignQV* vertical = nullptr;

private:
    std::unique_ptr<DesignProfile> design_;
};
