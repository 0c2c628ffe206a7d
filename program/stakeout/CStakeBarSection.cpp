// The stake bar's cross-section view: the alignment's section surface across the alignment
// (offset right positive, elevation up, in the plane z = 0), the hinge with its cut and fill
// slopes, the current position and the centre line; and the template points it takes hinges from.
#include "program/stakeout/CStakeBar.h"

#include "outside/plgraphics/Graphics.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/stakeout/StkManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A surface's extents beyond these were never set.
constexpr double kUnsetMinimum = 99999998.0;
constexpr double kUnsetMaximum = -99999989.0;
// The slope lines run this far up and down from the hinge.
constexpr double kSlopeRise = 50.0;
// The centre line reaches this many section heights past the extents.
constexpr double kCentreLineReach = 20.0;
constexpr double kMarginShare = 0.1;
constexpr double kViewMargin = 0.05;
// A section wider than this many times its height is drawn to scale, a narrower one stretched.
constexpr double kStretchRatio = 4.0;

using Extents = CStakeBar::SectionExtents;

// The surface's extents with the defaults of a section that has none.
Extents sectionExtents(const CrossSectSurf& surface) {
    Extents e{surface.getMinOffset(), surface.getMaxOffset(), surface.getMinElev(), surface.getMaxElev()};
    const bool noMaxOffset = e.maxOffset < kUnsetMaximum;
    if (e.minOffset > kUnsetMinimum) e.minOffset = noMaxOffset ? -50.0 : -e.maxOffset;
    if (noMaxOffset) e.maxOffset = e.minOffset + 100.0;
    if (e.minElev > kUnsetMinimum) e.minElev = -20.0;
    if (e.maxElev < kUnsetMaximum) {
        e.maxElev = 20.0;
        e.minElev = -10.0;
    }
    if (e.minElev == e.maxElev) {
        e.maxElev += 1.0;
        e.minElev -= 1.0;
    }
    return e;
}

plg::Point at(double offset, double elev) {
    return {float(offset), float(elev), 0.0f};
}

bool defined3(const Pnt& p) {
    return defined(p.east) && defined(p.north) && defined(p.elev);
}

} // namespace

CrossSectSurfQV* CStakeBar::sectionSurface() const {
    return m_pAlign ? dynamic_cast<CrossSectSurfQV*>(m_pAlign->RoadSectionSurface) : nullptr;
}

int CStakeBar::GetSectionElevation(int index, Pnt* out) {
    CrossSectSurfQV* surface = sectionSurface();
    if (!surface || !out) return 0;
    out->InitPnt();
    surface->GetGroundPoint(out, index, 0.0, 1);
    return 1;
}

void CStakeBar::DrawSection() {
    CrossSectSurfQV* surface = sectionSurface();
    if (!m_pSectionSeg || !surface) return;
    plg::OpenSegmentByKey(m_pSectionSeg);
    plg::FlushContents(".", "geometry,segments");
    plg::SetColor("markers=blue,lines=blue");
    plg::SetMarkerSymbol("[*]");
    plg::SetMarkerSize(3.0f);
    surface->DrawSection(1.0);
    Extents e = sectionExtents(*surface);

    plg::OpenSegment("current");
    plg::SetMarkerSymbol("(*)");
    plg::SetColor("markers=black");
    plg::SetMarkerSize(5.0f);
    if (defined3(m_pntCurrent)) drawPosition(e);
    plg::CloseSegment();

    double h = e.maxElev - e.minElev;
    plg::OpenSegment("cl");
    plg::SetColor("line=black");
    plg::InsertLine(at(0.0, e.minElev - kCentreLineReach * h), at(0.0, e.maxElev + kCentreLineReach * h));
    plg::CloseSegment();
    plg::CloseSegment();

    h = e.maxElev - e.minElev;
    const double m = std::fabs(h) * kMarginShare;
    const double low = e.minElev - m, high = e.maxElev + m;
    const int stretched = std::fabs((e.maxOffset - e.minOffset) / (high - low)) < kStretchRatio ? 1 : 0;
    CStakeBarServices::Current().FrameSectionView(m_pSectionSeg, e.minOffset, e.maxOffset, low, high,
                                                  kViewMargin, stretched);
}

// Into the open "current" segment: the slopes from the hinge and the position, the extents
// widened to show them.
void CStakeBar::drawPosition(SectionExtents& e) {
    const double hint = m_dStation;
    double s = kUndefined, o1 = kUndefined, o2 = kUndefined;
    if (!m_pAlign->PointToStationOffset(m_pntCurrent, &s, &o1, 0, &hint)) return;
    const bool hinge = defined3(m_pntHinge) && m_pAlign->PointToStationOffset(m_pntHinge, &s, &o2, 0, &hint);
    const double side = o1 < 0 ? -1.0 : 1.0;
    e.minElev = std::min(e.minElev, m_pntCurrent.elev);
    e.maxElev = std::max(e.maxElev, m_pntCurrent.elev);
    e.minOffset = std::min(e.minOffset, o1);
    e.maxOffset = std::max(e.maxOffset, o1);
    if (hinge) {
        // Beyond the hinge the view starts at the hinge rather than across the whole section.
        if (std::fabs(o1) > std::fabs(o2)) (side > 0 ? e.minOffset : e.maxOffset) = o2;
        const double z = m_pntHinge.elev;
        plg::OpenSegment("cutfill");
        plg::SetColor("line=black");
        plg::SetLinePattern("- -");
        plg::InsertLine(at(o2, z), at(o2 + side * manager().GetCutSlope() * kSlopeRise, z + kSlopeRise));
        plg::InsertLine(at(o2, z), at(o2 + side * manager().GetFillSlope() * kSlopeRise, z - kSlopeRise));
        plg::CloseSegment();
    }
    plg::OpenSegment("position");
    plg::SetMarkerSymbol(m_bInTolerance == 1 ? "(*)" : "()");
    plg::SetColor("markers=red");
    plg::InsertMarker(at(o1, m_pntCurrent.elev));
    plg::CloseSegment();
}
