/*
 * Edits a WGS84 position through either of two forms, holding seed_ in degrees and metres and
 * grid_ in metres. Leaving a field changes only the set belonging to the current form; the other
 * is brought up to date on a change of form, on choosing a project point, or on OK. The precisions
 * live in seed_ alone and are shared by both forms. Run sets the options before the modal loop,
 * because OnInitDialog reads them, and the caller fetches the result with GetSeed.
 */
#include "program/gnss/setup/CGPSDlgSeed.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/screens/CGnssToolServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

enum Text : UINT {
    kTitle = 26496,
    kOkCaption = 26497,
    kPointCaption = 26498,
    kLatitudeLabel = 26499,
    kLongitudeLabel = 26500,
    kHeightLabel = 26501,
    // First of three consecutive text ids, one for each precision row: UpdateDisplay adds 0 to 2,
    // giving 26502 to 26504. These ids have to stay together.
    kFirstPrecisionLabel = 26502,
    kGridPrecisionPrefix = 26505,
    kNoGridPosition = 26506,
};
// Stands here also for a missing engine and for an empty grid, so that one test covers every case
// without a result.
constexpr int kBusy = 4;

CGnssMeasureServices& units() {
    return CGnssMeasureServices::Current();
}

} // namespace

CGPSDlgSeed::CGPSDlgSeed(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kLandscapeTemplate : kTemplate, parent), manager_(manager) {
    MapControl(CBN_SELCHANGE, kForm, [this] { OnFormChange(); });
    MapCommand(kChoosePoint, [this] { OnChoosePoint(); });
    // Field indices run 0 to 2 for the position and 3 to 5 for the precisions, the same layout as
    // texts_ and labelTexts_.
    for (int i = 0; i < 3; ++i) {
        MapControl(EN_KILLFOCUS, kFields[std::size_t(i)], [this, i] { OnFieldKillFocus(i); });
        MapControl(EN_KILLFOCUS, kPrecisions[std::size_t(i)], [this, i] { OnFieldKillFocus(3 + i); });
    }
}

int CGPSDlgSeed::Run(int showPrecisions, const CString& title) {
    showPrecisions_ = showPrecisions;
    title_ = title;
    return DoModal() == IDOK ? 1 : 0;
}

int CGPSDlgSeed::component(int column) {
    // The project's column order, read back from how it shows a probe point.
    const Pnt probe(2.0, 1.0, 3.0);
    // The probe has northing 1, easting 2 and elevation 3, so the number shown names the
    // component. In a project that lists easting first, column 0 shows 2 and yields component 1. A
    // number that matches none of them falls back to the column's own index.
    const double shown = CSurveyUtility::LeadingNumber(units().GetCoordValue(column, probe));
    return shown == 1.0 ? 0 : shown == 2.0 ? 1 : shown == 3.0 ? 2 : column;
}

BOOL CGPSDlgSeed::OnInitDialog() {
    SetTitle(title_.IsEmpty() ? CString(CLoadStr(kTitle)) : title_);
    SetButtonLayout(4);
    SetOkButton(CLoadStr(kOkCaption), CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    SetThirdButton(CLoadStr(kPointCaption), 0, 0);
    SetCancelButton(m_standardCaptions[1]);
    SetHelpPage(L"GPS_QuendrySolvaneQuickStart.htm");
    CXGDialog::OnInitDialog();
    formList_.ResetContent();
    // Form_ is used as the list index below, so the entries have to be added in the order of the
    // Form values.
    formList_.SetItemData(formList_.AddString(L"Geodetic"), kGeodetic);
    formList_.SetItemData(formList_.AddString(L"Cartesian"), kCartesian);
    formList_.SetCurSel(form_);
    OnFormChange();
    for (UINT id : kPrecisions)
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(showPrecisions_ ? SW_SHOW : SW_HIDE);
    for (UINT id : kPrecisionLabels)
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(showPrecisions_ ? SW_SHOW : SW_HIDE);
    UpdateDisplay();
    return TRUE;
}

void CGPSDlgSeed::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kForm, formList_);
    for (std::size_t i = 0; i < 3; ++i) {
        DDX_Control(dx, kFields[i], fields_[i]);
        DDX_Control(dx, kPrecisions[i], precisions_[i]);
        DDX_Text(dx, kFields[i], texts_[i]);
        DDX_Text(dx, kPrecisions[i], texts_[3 + i]);
        DDX_Text(dx, kLabels[i], labelTexts_[i]);
        DDX_Text(dx, kPrecisionLabels[i], labelTexts_[3 + i]);
    }
    DDX_Text(dx, kSystem, systemText_);
}

// Derives the form now chosen from the values of the other one: choosing "Cartesian" converts
// seed_ into grid_, choosing "Geodetic" converts grid_ into seed_.
void CGPSDlgSeed::OnFormChange() {
    const int index = formList_.GetCurSel();
    if (index >= 0) form_ = int(formList_.GetItemData(index));
    if (form_ == kGeodetic)
        UpdateGeodeticFromGrid();
    else
        UpdateGridFromGeodetic();
    UpdateDisplay();
}

int CGPSDlgSeed::UpdateGridFromGeodetic() {
    CGPSPosition* engine = manager_.Engine();
    double n = 0, e = 0, z = 0;
    const int result =
        engine ? engine->GeodeticToGrid(seed_.latitude, seed_.longitude, seed_.height, &n, &e, &z) : kBusy;
    // Zeros replace the old grid values so that they cannot pass for the present position;
    // UpdateGeodeticFromGrid takes three zeros as no position.
    if (result == kBusy) {
        grid_ = {0, 0, 0};
        return 0;
    }
    grid_ = {n, e, z};
    return 1;
}

int CGPSDlgSeed::UpdateGeodeticFromGrid() {
    CGPSPosition* engine = manager_.Engine();
    double latitude = 0, longitude = 0, height = 0;
    // Three exact zeros mean that nothing was entered; a single zero, such as an elevation of 0,
    // is still converted. Without a result the latitude, longitude and height are cleared but the
    // precisions stay.
    const bool empty = grid_[0] == 0 && grid_[1] == 0 && grid_[2] == 0;
    const int result = empty || !engine ? kBusy
                                        : engine->GridToGeodetic(grid_[0], grid_[1], grid_[2], &latitude,
                                                                 &longitude, &height);
    if (result == kBusy) {
        seed_.latitude = seed_.longitude = seed_.height = 0;
        return 0;
    }
    seed_.latitude = latitude;
    seed_.longitude = longitude;
    seed_.height = height;
    return 1;
}

void CGPSDlgSeed::UpdateDisplay() {
    CGnssMeasureServices& u = units();
    // In the order of the grid components, so that component() can index the deviations and grid_
    // alike.
    const double deviations[3] = {seed_.sdNorth, seed_.sdEast, seed_.sdVertical};
    if (form_ == kGeodetic) {
        systemText_.Empty();
        texts_[0] = u.FormatAngle(seed_.latitude);
        texts_[1] = u.FormatAngle(seed_.longitude);
        texts_[2] = u.FormatLength(seed_.height);
        for (std::size_t i = 0; i < 3; ++i) {
            labelTexts_[i] = CLoadStr(i == 0 ? kLatitudeLabel : i == 1 ? kLongitudeLabel : kHeightLabel);
            labelTexts_[3 + i] = CLoadStr(kFirstPrecisionLabel + UINT(i));
            texts_[3 + i] = u.FormatLength(deviations[i]);
        }
    } else {
        systemText_ = CGnssToolServices::Current().GetProjectCoordSys();
        for (int column = 0; column < 3; ++column) {
            // Both the value and its precision follow the project's column order: with easting
            // first, column 0 shows grid_[1] and sdEast.
            const int c = component(column);
            texts_[std::size_t(column)] = FormatText(L"%.3f", u.MetresToProject(grid_[std::size_t(c)]));
            texts_[std::size_t(3 + column)] = u.FormatLength(deviations[c]);
            labelTexts_[std::size_t(column)] = u.GetCoordLabel(column);
            labelTexts_[std::size_t(3 + column)] = CLoadStr(kGridPrecisionPrefix) + u.GetCoordLabel(column);
        }
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Reads one field into its value, lengths going from the project's unit to metres. A refused text
// leaves the value alone, and the final UpdateDisplay puts the old value back in the field. In the
// Cartesian form, index 3 is the precision of column 0, whose component decides which deviation is
// written.
void CGPSDlgSeed::OnFieldKillFocus(int index) {
    UpdateData(TRUE);
    CGnssMeasureServices& u = units();
    const CString& text = texts_[std::size_t(index)];
    double value = 0;
    double* deviations[3] = {&seed_.sdNorth, &seed_.sdEast, &seed_.sdVertical};
    if (index >= 3) {
        const int c = form_ == kGeodetic ? index - 3 : component(index - 3);
        if (u.ParseLength(text, value) == 1) *deviations[c] = u.ProjectToMetres(value);
    } else if (form_ == kGeodetic) {
        if (index < 2 && u.ParseAngle(text, value) == 1)
            (index == 0 ? seed_.latitude : seed_.longitude) = value;
        if (index == 2 && u.ParseLength(text, value) == 1) seed_.height = u.ProjectToMetres(value);
    } else if (u.ParseLength(text, value) == 1) {
        grid_[std::size_t(component(index))] = u.ProjectToMetres(value);
    }
    UpdateDisplay();
}

void CGPSDlgSeed::OnChoosePoint() {
    GnssChosenPoint point;
    if (CGnssToolServices::Current().ChooseProjectPoint(this, point) != 1) return;
    // A point with WGS84 values brings its own precisions, and the grid is derived from it.
    // Otherwise its grid coordinates are the source and the precisions are reset to 0, so that
    // those of an earlier position do not stay with the new one.
    if (point.hasGeodetic == 1) {
        seed_ = {point.latitude, point.longitude, point.height,
                 point.sdNorth,  point.sdEast,    point.sdVertical};
        UpdateGridFromGeodetic();
    } else {
        CGnssMeasureServices& u = units();
        grid_ = {u.ProjectToMetres(point.north), u.ProjectToMetres(point.east),
                 u.ProjectToMetres(point.elevation)};
        seed_.sdNorth = seed_.sdEast = seed_.sdVertical = 0;
        UpdateGeodeticFromGrid();
    }
    UpdateDisplay();
}

void CGPSDlgSeed::OnOK() {
    // Fields typed in the Cartesian form have changed only grid_, so the seed has to be derived
    // before the caller reads it. Without a result the dialog stays open.
    if (form_ == kCartesian && UpdateGeodeticFromGrid() == 0) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kNoGridPosition));
        return;
    }
    CXGDialog::OnOK();
}
