// The point group's answers to the map's picks, to the search for a point near a position and
// to the choice of a point from a list.
#include "program/projectmodel/CgPointsQV.h"

#include "platform/framework/CWinApp.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CSmartMenu.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/CgPoint.h"

CgPoint* CgPointsQV::FindPointByKey(long key) const {
    CgPoint* found = nullptr;
    map_.ForEach([&](const CString&, CgPoint* point) {
        if (!found && point->getNDCkey() == key) found = point;
    });
    return found;
}

CgPoint* CgPointsQV::FindNearestPoint(double radius, const CgPoint* probe, int threeD) const {
    if (!probe) return nullptr;
    CgPoint* best = nullptr;
    double bestDistance = 0;
    map_.ForEach([&](const CString& id, CgPoint* point) {
        if (id == probe->getName()) return;
        const double distance = probe->Distance(point, threeD == 1 ? 1 : 0);
        if (best && distance >= bestDistance) return;
        best = point;
        bestDistance = distance;
    });
    return best && bestDistance <= radius ? best : nullptr;
}

CgPoint* CgPointsQV::FindNearestPointAt(double radius, double north, double east, double elevation,
                                        int threeD) {
    CgPoint probe(this);
    probe.setNorthing(north);
    probe.setEasting(east);
    probe.setElevation(elevation);
    return FindNearestPoint(radius, &probe, threeD);
}

namespace {

enum ListText : UINT {
    kFirstHeader = 27598,
    kDefaultTitle = 27609,
    kCancelCaption = 27610,
    kOkCaption = 27611
};

// Length and angle unit codes of the geodetic columns: metres, latitude and longitude style.
constexpr int kMetres = 1;
constexpr int kDegrees = 6;
constexpr int kLatitude = 9;
constexpr int kLongitude = 10;

void fillListRow(CGridCtrl& grid, int row, const CgPoint& point, int geodetic) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* units = app ? app->UtilBase() : nullptr;
    auto length = [&](double value, int unit) {
        return units ? units->FormatUnitLen(value, 0, unit, unit, -1) : CString();
    };
    grid.SetItemText(row, 0, point.getName());
    grid.SetItemText(row, 1, point.getCode());
    grid.SetItemText(row, 2, length(point.getNorthing(), 0));
    grid.SetItemText(row, 3, length(point.getEasting(), 0));
    grid.SetItemText(row, 4, length(point.getElevation(), 0));
    if (!geodetic || !units) return;
    grid.SetItemText(row, 5, units->FormatUnitAng(point.GetLat(), 0, kDegrees, kLatitude, -1));
    grid.SetItemText(row, 6, units->FormatUnitAng(point.GetLon(), 0, kDegrees, kLongitude, -1));
    grid.SetItemText(row, 7, length(point.GetHgt(), kMetres));
    grid.SetItemText(row, 8, length(point.GetLatStdDev(), kMetres));
    grid.SetItemText(row, 9, length(point.GetLonStdDev(), kMetres));
    grid.SetItemText(row, 10, length(point.GetHgtStdDev(), kMetres));
}

} // namespace

int CgPointsQV::ChoosePointFromList(CgPoint** point, int listMode, const CString& title) {
    if (!point) return 0;
    const int geodetic = listMode == 1 ? 1 : 0;
    const int columns = geodetic ? 11 : 5;
    CGridCtrl grid;
    grid.SetColumnCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(0);
    grid.SetGridLines(3);
    grid.SetListMode(TRUE);
    grid.SetEditable(FALSE);
    grid.SetSingleRowSelection(TRUE);
    for (int c = 0; c < columns; ++c) {
        grid.SetItemText(0, c, CLoadStr(kFirstHeader + UINT(c)));
        grid.SetColumnWidth(c, dlgscale::X(c < 2 ? 60 : 80));
    }
    // Only the geodetic list has a listing rule; any other mode lists none.
    map_.ForEach([&](const CString&, CgPoint* p) {
        if (listMode == 0 || (geodetic && p->HasGeodetic()))
            fillListRow(grid, grid.InsertRow(nullptr), *p, geodetic);
    });
    grid.SortItems(0, TRUE);
    int initial = -1;
    for (int r = 1; *point && r < grid.GetRowCount(); ++r)
        if (grid.GetItemText(r, 0) == (*point)->getName()) initial = r;
    if (initial > 0) grid.SetSelectedRange(initial, 0, initial, columns - 1);
    CSmartMenu menu(AfxGetMainWnd());
    menu.SetCancelButton(CLoadStr(kCancelCaption));
    menu.SetOkButton(CLoadStr(kOkCaption));
    menu.Init(this, &grid, title.IsEmpty() ? CString(CLoadStr(kDefaultTitle)) : title, 0);
    menu.m_selectedRow = initial;
    if (menu.Run() != 1) return 0;
    const int row = grid.GetSelectedCellRange().GetMinRow();
    CgPoint* chosen = nullptr;
    if (row < 1 || map_.Lookup(grid.GetItemText(row, 0), chosen, 0) != 1) return 0;
    *point = chosen;
    return 1;
}

void CgPointsQV::RedrawAllPoints() {
    map_.ForEach([this](const CString&, CgPoint* p) {
        attachFeature(p);
        p->DrawCoord();
    });
}
