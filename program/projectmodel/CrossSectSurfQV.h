#pragma once
// One surface of a cross section: (offset, elevation) pairs across the alignment, their points
// on the ground and the cut and fill slopes a design section carries.
#include "shared-library/model/CrossSectSurf.h"

class CrossSectQV;
class Pnt;

class CrossSectSurfQV : public CrossSectSurf {
public:
    enum : unsigned { kTextSurface = 27710 };
    enum : int { kEdgeMarkerBitmap = 3185 };

    explicit CrossSectSurfQV(Object* parent = nullptr) : CrossSectSurf(parent) {}

    void getHUDInfo(CString& text) const override;
    // 1 with the plan position of pair index (over all lists) moved by extra along the section
    // (away from the alignment when outward is set) and the pair's elevation; else 0.
    int GetGroundPoint(Pnt* point, int index, double extra, int outward) const;
    CString GetLabel() const;
    // The surface as a 3D polyline on the ground, into the open segment.
    void DrawPlan() const;
    // The surface in the section view (offset, elevation x scale) with a marker at each pair,
    // into the open segment; the extents are computed for the caller to frame the view.
    void DrawSection(double verticalScale);

    double GetCutSlope() const { return cutSlope_; }
    double GetFillSlope() const { return fillSlope_; }
    void SetCutFill(double cut, double fill) {
        cutSlope_ = cut;
        fillSlope_ = fill;
    }
    // 1 for a section built from the road templates, 0 for one read from the file.
    int IsDesignLoaded() const { return designLoaded_; }
    void SetDesignLoaded(int loaded) { designLoaded_ = loaded; }

private:
    CrossSectQV* section() const;

    double cutSlope_ = 0.0;
    double fillSlope_ = 0.0;
    int designLoaded_ = 0;
};
