/*
 * Places the (offset, elevation) pairs of a section surface on the ground and draws them in plan
 * and in the section view. GetGroundPoint reaches the alignment through the section and its
 * collection, and DrawPlan calls it with rising indexes until it fails. DrawSection needs no
 * alignment: it reads the pair lists directly and adds the shared marker bitmap where there is
 * one.
 */
#include "program/projectmodel/CrossSectSurfQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"

#include <optional>
#include <vector>

namespace {
// How far past the alignment's end a station still lies on it.
constexpr double kEndTolerance = 0.001;

// The edge-marker bitmap of the section view, loaded once.
struct SectionMarker {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

const SectionMarker* sectionMarker() {
    static std::optional<SectionMarker> marker;
    // Without a map model nothing is kept, so a later call tries again. Once a load was tried its
    // result stays, even an empty one, and a failed load is not repeated.
    if (!marker) {
        NDCModel* model = CMapServices::Current().GetMapModel();
        if (!model) return nullptr;
        SectionMarker loaded;
        loaded.pixels =
            model->LoadBitmapImage(CrossSectSurfQV::kEdgeMarkerBitmap, loaded.width, loaded.height);
        marker = std::move(loaded);
    }
    return marker->pixels.empty() ? nullptr : &*marker;
}
} // namespace

CrossSectQV* CrossSectSurfQV::section() const {
    return dynamic_cast<CrossSectQV*>(getParent());
}

CString CrossSectSurfQV::GetLabel() const {
    if (!hasValue_Desc()) return getName();
    return getName() + L" (" + getDesc() + L")";
}

void CrossSectSurfQV::getHUDInfo(CString& text) const {
    text = CString(CLoadStr(kTextSurface)) + getName() + L"  " + getDesc();
    if (hasValue_State()) text += L" (" + EnumStateType::ToString(getState()) + L")";
    text += L"\n";
    if (CrossSectQV* parent = section()) {
        // The section's text is gathered in its own string and appended, so the surface's lines
        // stay whatever that method does to its argument.
        CString more;
        parent->getHUDInfo(more);
        text += more;
    }
}

int CrossSectSurfQV::GetGroundPoint(Pnt* point, int index, double extra, int outward) const {
    CrossSectQV* parent = section();
    CrossSectsQV* sections = parent ? parent->GetCrossSects() : nullptr;
    AlignmentQV* alignment = sections ? sections->GetAlignment() : nullptr;
    if (!point || !alignment) return 0;
    const double station = parent->getSta();
    const double distance = alignment->StationToDistance(station);
    // On an alignment 500 long, a distance of 500.0005 is still accepted and 500.002 is refused.
    if (distance < 0 || distance > alignment->GetLength() + kEndTolerance) return 0;
    double offset = 0, elevation = 0;
    if (!getOffsetElevAt(index, &offset, &elevation)) return 0;
    // Outward moves away from the alignment on both sides: with extra 2, offset 5 becomes 7 and
    // offset -5 becomes -7.
    if (outward && offset < 0) extra = -extra;
    if (!alignment->StationOffsetToPoint(station, offset + extra, point, 0)) return 0;
    point->elev = elevation;
    return 1;
}

void CrossSectSurfQV::DrawPlan() const {
    NDCModel* model = CMapServices::Current().GetMapModel();
    Pnt point;
    // The first point is fetched before the ink is restarted, so a surface without a ground point
    // starts no line.
    if (!model || !GetGroundPoint(&point, 0, 0.0, 1)) return;
    model->RestartInk();
    int index = 0;
    do {
        model->InkPnt(&point, 1);
    } while (GetGroundPoint(&point, ++index, 0.0, 1));
}

void CrossSectSurfQV::DrawSection(double verticalScale) {
    CalcMinMax();
    const SectionMarker* marker = sectionMarker();
    const PntList2DCollection& lists = getPntList2D();
    for (int k = 0; k < lists.GetCount(); ++k) {
        const PntList2D* list = lists.GetAt(k);
        if (!list) continue;
        const std::vector<double>& v = list->getCollection().values();
        std::vector<plg::Point> line;
        // Values come as offset, elevation in turn; a last value without a partner is left out, so
        // five values give two points.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            line.push_back({float(v[i]), float(v[i + 1] * verticalScale), 0.0f});
        if (line.empty()) continue;
        plg::InsertPolyline(line);
        // Without the bitmap the line is still drawn, only the markers are missing.
        if (!marker) continue;
        for (const plg::Point& at : line)
            plg::InsertImage(at, "rgb", marker->width, marker->height, marker->pixels);
    }
}
