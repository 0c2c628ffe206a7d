// The point labels: window text over the finished map picture, not part of the graphics model.
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointLabelWindow.h"

#include "program/projectmodel/ProjectServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTextNoCode = 22087;
constexpr UINT kTextNoCodeCaption = 22088;
constexpr int kAreaPerLabel = 1000;
constexpr int kOrbitProjection = 1;
constexpr int kRoleStaked = 3;
constexpr int kRoleStoredStaked = 8;

// Shared by the groups of one redraw: the first group's pass resets it.
int g_labelDensity = 0;

struct WorldWindow {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Holds(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

bool hasCodeLabel(const CString& code) {
    return !code.IsEmpty() && code != CString(CLoadStr(kTextNoCode)) &&
           code != CString(CLoadStr(kTextNoCodeCaption));
}

bool isSetUpPoint(const CString& id) {
    CStakeServices& setup = CStakeServices::Current();
    return setup.IsOccupiedPoint(id) || setup.IsBacksightPoint(id);
}

bool skippedByStakeSettings(const CgPoint& point) {
    CQVBaseApp* app = CQVBaseApp::Current();
    StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr;
    if (!stake) return false;
    const int role = point.getRole();
    return (stake->GetStakeFade() && role == kRoleStaked) ||
           (!stake->GetShowStoredStakedPnts() && role == kRoleStoredStaked);
}

} // namespace

void CgPointsQV::DrawLabels(int reset, int mode, PointLabelWindow& window) {
    const PointLabelSettings settings = window.GetSettings();
    if (!settings.showId && !settings.showCode && !settings.showElevation) return;
    if (reset == 1) g_labelDensity = 0;
    const int height = window.GetFontHeight();
    const int lift = -int(1.5 * height);
    const float area = window.GetArea();
    WorldWindow world;
    window.GetWorldWindow(&world.minX, &world.minY, &world.maxX, &world.maxY);
    const auto modelOf = [&](const CgPoint& point, double& x, double& y, double& z) {
        window.ToModel(point.getEasting(), point.getNorthing(), point.getElevation(), &x, &y, &z);
    };

    if (settings.densityLimit && window.GetProjectionMode() != kOrbitProjection && mode == 1) {
        const float limit = float(window.ScaleX(kAreaPerLabel));
        bool crowded = false;
        map_.ForEach([&](const CString&, CgPoint* point) {
            if (crowded || !point->IsPointVisible()) return;
            double x, y, z;
            modelOf(*point, x, y, z);
            if (!world.Holds(x, y)) return;
            crowded = area / float(++g_labelDensity) < limit;
        });
        if (crowded) return;
    }

    CSurveyUtilityBase* units = CQVBaseApp::Current() ? CQVBaseApp::Current()->UtilBase() : nullptr;
    map_.ForEach([&](const CString& id, CgPoint* point) {
        if (mode == 0 && !isSetUpPoint(id)) return;
        if (skippedByStakeSettings(*point)) return;
        double x, y, z;
        modelOf(*point, x, y, z);
        if (!world.Holds(x, y)) return;
        int px = 0, py = 0;
        window.WorldToPixel(x, y, z, &px, &py);
        const bool visible = point->IsPointVisible();
        if (settings.showId && visible) window.DrawLabel(px, py, px + window.ScaleX(5), py + lift, id);
        if (settings.showCode && visible && hasCodeLabel(point->getCode()))
            window.DrawLabel(px, py, px + window.ScaleX(5), py + window.ScaleY(1), point->getCode());
        if (settings.showElevation && visible && defined(point->getElevation()) && units) {
            const CString text = units->FormatUnitLen(point->getElevation(), 0, 0, 0, -1);
            window.DrawLabel(px, py, px - window.TextWidth(text) - window.ScaleX(2), py + lift, text);
        }
    });
}
