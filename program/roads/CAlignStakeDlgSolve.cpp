// The computing half of the station and offset stakeout: the design section at the station, the
// design and target points with their elevations, and station and offset stepping.
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/projectmodel/AlignmentCrossSects.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CRoadStakeServices.h"
#include "shared-library/model/CrossSect.h"
#include "shared-library/model/CrossSectSurf.h"

#include <cmath>

namespace {

// The cross-section searches start here: sections at or beyond never count.
constexpr double kTopStation = 99999999.0;
constexpr double kBottomStation = -9999999.0;
// A typed offset equal to a section point's within this starts from that point.
constexpr double kSameOffset = 0.0001;

// Zero counts as right, so the side is never 0 and the product of side and offset stays usable for
// a centre-line point.
double sign(double offset) {
    return offset < 0 ? -1.0 : 1.0;
}

// The surface of the section whose display name is the label, or null.
CrossSectSurf* surfaceNamed(const AlignmentCrossSects& sections, const CrossSect& section,
                            const CString& label) {
    for (int k = 0; k < sections.GetSurfaceCount(section); ++k) {
        CrossSectSurf* surface = sections.GetSurface(section, k);
        if (surface && AlignmentQV::SurfaceLabel(*surface) == label) return surface;
    }
    return nullptr;
}

// The cross section nearest the station strictly before (forward false) or after it that has a
// surface of the label, and that surface. Sections without one are passed over: the station list
// does not offer them either, so stepping would otherwise stop short of the listed ones.
CrossSect* neighbourSection(const AlignmentCrossSects& sections, double station, bool forward,
                            const CString& label, CrossSectSurf** surface) {
    CrossSect* best = nullptr;
    double bestStation = forward ? kTopStation : kBottomStation;
    for (int i = 0; i < sections.GetSectionCount(); ++i) {
        CrossSect* section = sections.GetSection(i);
        if (!section) continue;
        const double s = section->getSta();
        // Both comparisons are strict. With sections at 0, 20 and 40 and the station at 20,
        // forward finds 40 and back finds 0, never 20 itself, so a step that succeeds does move.
        // Of two sections at one station the first in the list wins.
        if (!(forward ? (s > station && s < bestStation) : (s < station && s > bestStation))) continue;
        // bestStation narrows only once the label is found; narrowing it earlier would let an
        // unlabelled near section hide a labelled one farther away.
        if (CrossSectSurf* named = surfaceNamed(sections, *section, label)) {
            best = section;
            bestStation = s;
            *surface = named;
        }
    }
    return best;
}

} // namespace

int CAlignStakeDlg::sectionCount() const {
    return section_ ? section_->getCount() : 0;
}

int CAlignStakeDlg::sectionPoint(int index, double* offset, double* elev) const {
    return section_ && section_->getOffsetElevAt(index, offset, elev) == 1 ? 1 : 0;
}

int CAlignStakeDlg::surfaceZ(const Pnt& at, double* z) const {
    const CString name = CRoadStakeServices::Current().GetCurrentSurface();
    if (name.IsEmpty()) return 0;
    return qsGetZ(name.utf8().c_str(), at.east, at.north, z) == 1 ? 1 : 0;
}

// Stepping through section points needs both a source (a section or the TIN surface) and a design
// (cross sections, template or both designs). Without them the offset arrows only choose the side,
// and DrawPreview draws nothing.
int CAlignStakeDlg::CanStepOffsets() const {
    if (!alignment_) return 0;
    const bool source = section_ || alignment_->RoadSurface;
    const bool design = alignment_->RoadUseXsSurf || alignment_->RoadUseTemplate || v_.bothDesigns;
    return source && design ? 1 : 0;
}

// The dialog owns the section built from the template. The pointers into it, the alignment's
// RoadSectionSurface and section_, are cleared before the delete because both outlive it.
void CAlignStakeDlg::releaseTemplateSection() {
    if (!templateSection_) return;
    if (alignment_) {
        for (int i = 0; i < templateSection_->GetSurfaces().GetCount(); ++i)
            if (alignment_->RoadSectionSurface == templateSection_->GetSurfaces().GetAt(i))
                alignment_->RoadSectionSurface = nullptr;
    }
    if (section_ && section_->getParent() == templateSection_) section_ = nullptr;
    delete templateSection_;
    templateSection_ = nullptr;
}

// Looks the section up afresh for the current station. section_ is cleared first, so a station
// without a matching section ends with none rather than with the previous station's.
void CAlignStakeDlg::FindSectionSurface() {
    section_ = nullptr;
    if (!alignment_) return;
    if (crossSectionMode()) {
        if (CrossSect* at = alignment_->GetCrossSectAtStation(v_.station))
            section_ = surfaceNamed(alignment_->GetCrossSects(), *at, alignment_->RoadXsSurfName);
    } else if (templateMode() && alignment_->RoadTemplate) {
        CrossSectQV* made = nullptr;
        CrossSectSurf* built = alignment_->RoadTemplate->BuildCrossSection(v_.station, 0, &made);
        // The old template section is released only when a new one was made, and before section_
        // is assigned, since the release may null section_.
        if (made) {
            releaseTemplateSection();
            templateSection_ = made;
        }
        section_ = built;
    }
    // When nothing was found the alignment keeps the surface it had.
    if (section_) alignment_->RoadSectionSurface = section_;
    // Solve comes before Redraw because the preview and the map marks are placed from the solved
    // offset and elevations.
    Solve();
    Redraw(0);
    writeFields();
}

// Works in two passes: a chosen section point first fixes offset, side and elevation, then the
// points are placed and their elevation is read from the source in use. The TIN surface takes
// precedence, then the section, then the vertical profile. If no lookup succeeds, the earlier
// elevations stand.
void CAlignStakeDlg::Solve() {
    if (!alignment_) return;
    const int n = sectionCount();
    double o = 0.0, e = 0.0;
    if (!surfaceMode() && section_) {
        if (v_.offsetIndex != -1 && v_.offsetIndex < n) {
            if (n > 0 && sectionPoint(v_.offsetIndex, &o, &e)) {
                // Splits the signed offset into size and side. A point at -12.5 with elevation
                // 101.2, a horizontal offset of 2 and a vertical one of 0.5 gives offset 12.5,
                // side -1, total 14.5 and target elevation 101.7.
                v_.offset = std::fabs(o);
                v_.side = sign(o);
                v_.designElev = e;
                v_.targetElev = e + v_.vertOffset;
                v_.totalOffset = v_.horzOffset + v_.offset;
            }
        } else if (n > 0 && sectionPoint(v_.side > 0 ? n - 1 : 0, &o, &e)) {
            // With no point chosen, or an index past the end of a shorter section, the outermost
            // point on the current side supplies the elevation. It stands if the lookups below
            // fail; the offset itself is left alone.
            v_.designElev = e;
            v_.targetElev = e + v_.vertOffset;
        }
    }
    // Both points are reset so that a station that cannot be placed does not keep coordinates from
    // the last one.
    v_.designPoint.InitPnt();
    v_.targetPoint.InitPnt();
    const bool placed =
        v_.station > kUndefined + 1.0 &&
        alignment_->StationOffsetToPoint(v_.station, v_.side * v_.totalOffset, &v_.targetPoint) == 1;
    if (placed) {
        alignment_->StationOffsetToPoint(v_.station, v_.side * v_.offset, &v_.designPoint);
        double z = 0.0;
        if (surfaceMode()) {
            // The elevation is read under the target, extra horizontal offset included, so
            // designElev can differ from the elevation at the design point, which is looked up
            // separately.
            if (surfaceZ(v_.targetPoint, &z)) {
                v_.designElev = z;
                v_.targetElev = v_.vertOffset + z;
            }
            if (surfaceZ(v_.designPoint, &z)) v_.designPoint.elev = z;
        } else if (section_ && v_.offsetIndex < 0) {
            if (section_->getOffsetElev(v_.side * v_.totalOffset, &z) == 1) {
                v_.designElev = z;
                v_.targetElev = v_.vertOffset + z;
            }
            if (section_->getOffsetElev(v_.side * v_.offset, &z) == 1) v_.designPoint.elev = z;
        } else if (section_) {
            // A chosen point lends its own elevation to the target, so here the extra horizontal
            // offset moves the target sideways without changing its height.
            if (sectionPoint(v_.offsetIndex, &o, &e)) {
                v_.designElev = e;
                v_.targetElev = v_.vertOffset + e;
                v_.designPoint.elev = v_.vertOffset + e;
            }
        } else if (ProfAlignQV* profile = alignment_->RoadProfile) {
            // The profile is asked by distance from the alignment's start: with a start of 1000,
            // station 1250 is looked up at 250.
            if (profile->GetElevationAtStation(&z, v_.station - alignment_->getStaStart()) == 1) {
                v_.designElev = z;
                v_.targetElev = v_.vertOffset + z;
            }
        }
        v_.targetPoint.elev = v_.targetElev;
    }
    writeFields();
}

// From a typed offset the first step finds its place among the section points. With points at -10,
// -4, 0, 4 and 10 and 2 typed, the search stops at 4 (index 3), backs up to 2, and the common
// increment lands on 3. Later steps just move the index.
void CAlignStakeDlg::StepOffsetRight() {
    if (!CanStepOffsets()) {
        v_.side = 1.0;
    } else {
        const int n = sectionCount();
        if (v_.offsetIndex == -1 && section_) {
            const double typed = v_.side * v_.offset;
            int index = section_->getOffsetIndex(typed);
            double o = 0.0, e = 0.0;
            for (int i = 0; index < 0 && i < n; ++i) {
                if (!sectionPoint(i, &o, &e) || o <= typed) continue;
                v_.offset = std::fabs(o);
                v_.side = sign(o);
                index = section_->getOffsetIndex(o) - 1;
                break;
            }
            v_.offsetIndex = index < -1 ? -1 : index;
        }
        v_.offsetIndex += 1;
        // Stops at the last point. Without a section n is 0, so the index returns to -1, meaning
        // no point chosen.
        if (v_.offsetIndex >= n) v_.offsetIndex = n - 1;
    }
    Solve();
    writeFields();
    Redraw(0);
}

// Mirrors StepOffsetRight from the other end: with points at -10, -4, 0, 4 and 10 and 2 typed, the
// search finds 0 (index 2), goes up to 3, and the decrement returns to 2.
void CAlignStakeDlg::StepOffsetLeft() {
    if (!CanStepOffsets()) {
        v_.side = -1.0;
    } else {
        const int n = sectionCount();
        if (v_.offsetIndex == -1 && section_) {
            const double typed = v_.side * v_.offset;
            int index = section_->getOffsetIndex(typed);
            double o = 0.0, e = 0.0;
            for (int i = n - 1; index < 0 && i >= 0; --i) {
                if (!sectionPoint(i, &o, &e) || o >= typed) continue;
                v_.offset = std::fabs(o);
                v_.side = sign(o);
                index = section_->getOffsetIndex(o) + 1;
                break;
            }
            v_.offsetIndex = index;
        }
        v_.offsetIndex -= 1;
        // The floor is 0 rather than -1, because -1 would mean that no point is chosen.
        if (v_.offsetIndex < 0) v_.offsetIndex = 0;
    }
    Solve();
    writeFields();
    Redraw(0);
}

// With cross sections it jumps to the previous section carrying the chosen surface and stays put
// when there is none. Otherwise it subtracts the interval and stops at 0, so station 15 with
// interval 20 gives 0.
void CAlignStakeDlg::StepStationBack() {
    if (crossSectionMode() && alignment_) {
        const AlignmentCrossSects& sections = alignment_->GetCrossSects();
        CrossSectSurf* surface = nullptr;
        CrossSect* previous =
            neighbourSection(sections, v_.station, false, alignment_->RoadXsSurfName, &surface);
        if (previous) {
            v_.station = previous->getSta();
            section_ = surface;
            RefreshStation();
            selectListedStation();
        }
    } else {
        v_.station -= v_.interval;
        if (v_.station < 0) v_.station = 0.0;
    }
    // Looks the section up again from the station, so section_, the solved values and the drawing
    // agree whichever branch ran.
    FindSectionSurface();
    RefreshStation();
}

void CAlignStakeDlg::StepStationForward() {
    if (crossSectionMode() && alignment_) {
        const AlignmentCrossSects& sections = alignment_->GetCrossSects();
        CrossSectSurf* surface = nullptr;
        CrossSect* next = neighbourSection(sections, v_.station, true, alignment_->RoadXsSurfName, &surface);
        if (next) {
            v_.station = next->getSta();
            section_ = surface;
            RefreshStation();
            selectListedStation();
        }
    } else {
        // No upper limit is applied here; past the end, Solve depends on StationOffsetToPoint to
        // say whether the station can be placed.
        v_.station += v_.interval;
    }
    FindSectionSurface();
    RefreshStation();
}

// Searches for stationText_, so the callers refresh the station first. comboText_ is read back
// from the list and thus holds the entry as listed.
void CAlignStakeDlg::selectListedStation() {
    if (!stationList_.GetSafeHwnd()) return;
    const int at = stationList_.SelectString(0, stationText_);
    if (at >= 0) stationList_.GetLBText(at, comboText_);
}

// The centre-line elevation comes from the profile if it covers the station, otherwise from the
// section at offset 0. When both fail, kStakeCentreElev keeps its former value, so the caller has
// to heed the 0.
int CAlignStakeDlg::StoreToAlignment() {
    if (!alignment_) return 0;
    alignment_->m_workValues[kStakeVert] = v_.vertOffset;
    alignment_->m_workValues[kStakeHorz] = v_.horzOffset;
    alignment_->m_workValues[kStakeStation] = v_.station;
    alignment_->m_workValues[kStakeTotal] = v_.totalOffset;
    double z = 0.0;
    if (ProfAlignQV* profile = alignment_->RoadProfile;
        profile && profile->GetElevationAtStation(&z, v_.station - alignment_->getStaStart()) == 1) {
        alignment_->m_workValues[kStakeCentreElev] = z;
        return 1;
    }
    if (section_ && section_->getOffsetElev(0.0, &z) == 1) {
        alignment_->m_workValues[kStakeCentreElev] = z;
        return 1;
    }
    return 0;
}
