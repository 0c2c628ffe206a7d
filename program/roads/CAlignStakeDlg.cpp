/*
 * Stakes a point given by station and offsets along one alignment. Init binds the alignment and
 * resets or restores the values in v_; the edit handlers then read the fields, adjust the values
 * that depend on the changed one and call Solve. Flags on the alignment choose between cross
 * sections, template and surface, which decides where the station comes from and which controls
 * work. Some values are also kept in the alignment's work values, from which a later Init that is
 * not fresh continues. Staking closes the dialog before handing the solved target to the stake
 * bar, and shows it again if there is no target.
 */
#include "program/roads/CAlignStakeDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/roads/CRoadStakeServices.h"
#include "program/roads/RoadEditText.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kRight = 20243,
    kLeft = 20244,
    kOnLine = 20245,
    kTitle = 20246,
    kSettingsTip = 20247,
    kSettingsCaption = 20248,
    kStakeTip = 20249,
    kStakeCaption = 20250,
    kStakeDesignTip = 20251,
    kStakeDesignCaption = 20252,
    kMapTip = 20253,
    kZoomInTip = 20254,
    kZoomOutTip = 20255,
    kZoomResetTip = 20256,
    kBackTip = 20257,
    kForwardTip = 20258,
    kRightTip = 20259,
    kLeftTip = 20260,
    kStakeTitle = 20261,
    kXsLabel = 20262,
    kTemplateLabel = 20263,
    kSurfaceLabel = 20264,
    kNoTarget = 20265,
    // The dialogs' standard alternative caption of the second footer button.
    kCloseCaption = 26296,
};

constexpr int kCloseOnly = 2;

CRoadStakeServices& services() {
    return CRoadStakeServices::Current();
}

// Null without an application object; lengths are then written with three decimals and read with
// wcstod.
CSurveyUtilityBase* util() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// 0 for an undefined stake value.
double orZero(double value) {
    return defined(value) ? value : 0.0;
}

// The plain format also covers a utility that returns an empty text: 1.5 then shows as 1.500.
CString lengthText(double value) {
    CString text = util() ? util()->FormatUnitLen(value, 0, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", value);
    return text;
}

// Shows the parser's own box for a text it cannot read; 0 then.
double parseLength(const CString& text) {
    // An empty field is 0 without asking the parser, so clearing a field brings up no box.
    if (text.IsEmpty()) return 0.0;
    if (CSurveyUtilityBase* u = util()) return u->ParseUnitLen(text, 0, 0, 1, nullptr, 0, 0);
    return std::wcstod(text.GetString(), nullptr);
}

} // namespace

// The template is chosen once, by the screen at construction. The GetDlgItem tests throughout let
// a control be absent from either template.
CAlignStakeDlg::CAlignStakeDlg() : CXGDialog(roadedit::IsWideScreen() ? kTemplateWide : kTemplate, nullptr) {
    // Ten metres either side of the centreline, in the project's unit.
    if (auto* survey = dynamic_cast<CSurveyUtility*>(util())) halfWidth_ = survey->ConvertLength(10.0, 1, 0);
    MapControl(EN_KILLFOCUS, kStation, [this] { OnStationKillFocus(); });
    MapControl(CBN_SELCHANGE, kStationList, [this] { OnStationSelected(); });
    MapControl(EN_KILLFOCUS, kOffset, [this] { OnOffsetKillFocus(); });
    MapControl(EN_KILLFOCUS, kHorzOffset, [this] { OnHorzOffsetKillFocus(); });
    MapControl(EN_KILLFOCUS, kTotalOffset, [this] { OnTotalOffsetKillFocus(); });
    MapControl(EN_KILLFOCUS, kVertOffset, [this] { OnVertOffsetKillFocus(); });
    MapControl(EN_KILLFOCUS, kTargetElev, [this] { OnTargetElevKillFocus(); });
    MapControl(EN_KILLFOCUS, kInterval, [this] { OnIntervalKillFocus(); });
    MapCommand(kStationBack, [this] {
        StepStationBack();
        RefreshStation();
    });
    MapCommand(kStationForward, [this] {
        StepStationForward();
        RefreshStation();
    });
    MapCommand(kOffsetLeft, [this] { StepOffsetLeft(); });
    MapCommand(kOffsetRight, [this] { StepOffsetRight(); });
    MapCommand(kZoomIn, [this] { Zoom(1.5); });
    MapCommand(kZoomOut, [this] { Zoom(0.75); });
    MapCommand(kZoomReset, [this] {
        zoomed_ = 0;
        Redraw(1);
    });
    MapCommand(kStake, [this] { OnStake(); });
    MapCommand(kStakeDesign, [this] { OnStakeDesign(); });
    MapCommand(kSettings, [this] { OnSettings(); });
    MapCommand(kMap, [this] { OnMap(); });
    MapCommand(kClearMarks, [this] { ClearMapMarks(); });
}

CAlignStakeDlg::~CAlignStakeDlg() {
    releaseTemplateSection();
}

BOOL CAlignStakeDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Stake by station and offset"));
    SetButtonLayout(kCloseOnly);
    // On a portrait screen the close button shows its icon only.
    SetCancelButton(roadedit::IsWideScreen() ? CString(CLoadStr(kCloseCaption, L"Close")) : CString());
    SetHelpPage(L"alignment_staking_-_part_1.htm");
    CXGDialog::OnInitDialog();
    // A caption id of 0 means the button has no caption. The row number is also the index into
    // buttons_, so that array needs a slot for each row.
    const struct {
        UINT id, icon, tip, caption;
        const wchar_t* tipText;
        const wchar_t* captionText;
    } buttons[] = {
        {kSettings, 589, kSettingsTip, kSettingsCaption, L"Road stakeout settings", L"Setup"},
        {kStake, 637, kStakeTip, kStakeCaption, L"Stake the target", L"Stake"},
        {kStakeDesign, 637, kStakeDesignTip, kStakeDesignCaption, L"Stake the design point as a slope stake",
         L"Slope"},
        {kMap, 633, kMapTip, 0, L"Show the map", nullptr},
        {kZoomIn, 2644, kZoomInTip, 0, L"Zoom in", nullptr},
        {kZoomOut, 2645, kZoomOutTip, 0, L"Zoom out", nullptr},
        {kZoomReset, 682, kZoomResetTip, 0, L"Whole section", nullptr},
        {kStationBack, 0, kBackTip, 0, L"Previous station", nullptr},
        {kStationForward, 0, kForwardTip, 0, L"Next station", nullptr},
        {kOffsetRight, 0, kRightTip, 0, L"Next offset to the right", nullptr},
        {kOffsetLeft, 0, kLeftTip, 0, L"Next offset to the left", nullptr},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // A control the template lacks leaves its slot in buttons_ null.
        if (!GetDlgItem(int(buttons[i].id))) continue;
        const bool small = buttons[i].id == kZoomIn || buttons[i].id == kZoomOut ||
                           buttons[i].id == kZoomReset || buttons[i].id == kMap;
        buttons_[i] = std::make_unique<CBtn>();
        // The bottom row's columns are narrow on a portrait screen: small icons beside the captions.
        const bool row = buttons[i].caption != 0;
        // The zoom and map buttons get 16 on both screens, the captioned ones 16 on a portrait
        // screen and 32 on a wide one, and the step buttons 32.
        buttons_[i]->Initialize(this, buttons[i].id, buttons[i].icon,
                                CLoadStr(buttons[i].tip, buttons[i].tipText), 0,
                                small || (row && !roadedit::IsWideScreen()) ? 16 : 32, 1);
        if (buttons[i].caption)
            buttons_[i]->SetWindowText(CLoadStr(buttons[i].caption, buttons[i].captionText));
        if (small) buttons_[i]->SetAlign(CCeButtonST::ST_ALIGN_VERT);
    }
    for (CEditEx& field : fields_)
        if (field.GetSafeHwnd()) field.Init(CEditEx::kKeypad, this);
    // Index 1 is the side field in DoDataExchange's list. It is read-only because its text is
    // derived from the offset and the side sign and is never parsed.
    if (fields_[1].GetSafeHwnd()) fields_[1].SetReadOnly(1);
    if (GetDlgItem(kPreview)) {
        preview_.SubclassDlgItem(kPreview, this);
        preview_.EnablePanning(0);
        // OnLayout resizes the preview only if this is set, that is, if the control exists and has
        // a window key.
        previewReady_ = preview_.GetWindowKey() ? 1 : 0;
    }
    // A negative side means left, as formatFields reads it; with an offset of 0 the field still
    // says that the point is on the line.
    v_.side = -1.0;
    v_.offsetIndex = -1;
    SetLayoutPending();
    RefreshStation();
    return TRUE;
}

// On the way to the screen it formats the numbers first and then copies the texts. On the way back
// it parses the texts into v_ and passes some values on to the alignment.
void CAlignStakeDlg::DoDataExchange(CDataExchange* dx) {
    // The order fixes the indices into fields_; index 1, the side, is used directly elsewhere in
    // the class.
    static constexpr UINT kFields[] = {kOffset,     kSide,       kHorzOffset, kTotalOffset,
                                       kVertOffset, kTargetElev, kInterval,   kStation};
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (GetDlgItem(int(kFields[i]))) DDX_Control(dx, int(kFields[i]), fields_[i]);
    if (GetDlgItem(kStationList)) DDX_Control(dx, kStationList, stationList_);
    // Must come before the DDX_Text calls, which copy the finished strings. The station text is
    // not among them: RefreshStation prepares it.
    if (!dx->m_bSaveAndValidate) formatFields();
    DDX_Text(dx, kStation, stationText_);
    if (GetDlgItem(kStationList)) DDX_CBString(dx, kStationList, comboText_);
    DDX_Text(dx, kOffset, offsetText_);
    DDX_Text(dx, kSide, sideText_);
    DDX_Text(dx, kHorzOffset, horzText_);
    DDX_Text(dx, kTotalOffset, totalText_);
    DDX_Text(dx, kVertOffset, vertText_);
    DDX_Text(dx, kTargetElev, elevText_);
    DDX_Text(dx, kInterval, intervalText_);
    DDX_Text(dx, kSourceLabel, sourceLabel_);
    if (!dx->m_bSaveAndValidate) return;
    v_.targetElev = parseLength(elevText_);
    v_.interval = parseLength(intervalText_);
    // The offset may still be negative here; OnOffsetKillFocus splits it into a side and a
    // magnitude.
    v_.offset = parseLength(offsetText_);
    v_.totalOffset = parseLength(totalText_);
    v_.horzOffset = parseLength(horzText_);
    v_.vertOffset = parseLength(vertText_);
    if (!alignment_) return;
    // These two entries are what Init reads back when it is called without fresh.
    alignment_->m_workValues[kStakeVert] = v_.vertOffset;
    alignment_->m_workValues[kStakeHorz] = v_.horzOffset;
    // Only in cross-section mode does the exchange set the station, because the list then stands
    // in for the station field. In the other modes OnStationKillFocus parses it.
    if (!crossSectionMode()) return;
    double station = kUndefined;
    // A list text that cannot be read shows the error box and leaves the former station in place.
    if (parseStation(comboText_, &station)) v_.station = station;
}

void CAlignStakeDlg::formatFields() {
    offsetText_ = lengthText(v_.offset);
    // The offset is tested before the sign, so 0 is on the line whatever the side; 2.5 with side
    // -1 gives left.
    const UINT side = v_.offset == 0.0 ? kOnLine : v_.side > 0 ? kRight : kLeft;
    sideText_ = CLoadStr(side, side == kOnLine ? L"On line" : side == kRight ? L"Right" : L"Left");
    horzText_ = lengthText(v_.horzOffset);
    totalText_ = lengthText(v_.totalOffset);
    vertText_ = lengthText(v_.vertOffset);
    elevText_ = lengthText(v_.targetElev);
    intervalText_ = lengthText(v_.interval);
}

// Reads all fields, not just the edited one. A value changed in v_ but not yet written to its
// control is therefore overwritten by the old text, so changes need a writeFields before the next
// read.
void CAlignStakeDlg::readFields() {
    if (GetSafeHwnd()) UpdateData(TRUE);
}

// Without a window the strings are still formatted, so they agree with v_.
void CAlignStakeDlg::writeFields() {
    if (GetSafeHwnd())
        UpdateData(FALSE);
    else
        formatFields();
}

// Turns a station as displayed into the alignment's internal one; RefreshStation goes the other
// way through ApplyStationEquations. Returns 1 on success. Otherwise *station is untouched, and a
// box shows the reason unless there is simply no alignment.
int CAlignStakeDlg::parseStation(const CString& text, double* station) {
    if (!alignment_) return 0;
    double value = 0.0;
    CString message;
    if (alignment_->GetInternalStation(text, &value, &message) != 1) {
        stationError(message);
        return 0;
    }
    *station = value;
    return 1;
}

void CAlignStakeDlg::stationError(const CString& message) {
    CPrompt box(L"Station Error", this);
    box.ShowMessage(message);
}

// The three mode tests read the alignment's flags at each call, so a changed setting counts at
// once. Nothing here makes the flags exclusive: Init asks for cross sections first, then template,
// then surface.
int CAlignStakeDlg::crossSectionMode() const {
    return alignment_ && alignment_->RoadUseXsSurf ? 1 : 0;
}

int CAlignStakeDlg::templateMode() const {
    return alignment_ && alignment_->RoadUseTemplate ? 1 : 0;
}

int CAlignStakeDlg::surfaceMode() const {
    return alignment_ && alignment_->RoadUseSurface ? 1 : 0;
}

// A null alignment is stored too, which unbinds the former one, and 0 is returned. With fresh set,
// the station starts at the alignment's start and the offsets at 0; otherwise the alignment's work
// values are taken up.
int CAlignStakeDlg::Init(AlignmentQV* alignment, int fresh) {
    alignment_ = alignment;
    if (!alignment_) return 0;
    if (fresh) {
        v_.station = alignment_->hasValue_StaStart() ? alignment_->getStaStart() : 0.0;
        v_.horzOffset = v_.vertOffset = v_.totalOffset = 0.0;
        v_.offsetIndex = 0;
        // v_.station holds the internal station while the list text holds the displayed one, hence
        // the station equations here.
        comboText_ = roadedit::StationText(alignment_->ApplyStationEquations(v_.station, 0, nullptr));
    } else {
        v_.horzOffset = orZero(alignment_->m_workValues[kStakeHorz]);
        v_.vertOffset = orZero(alignment_->m_workValues[kStakeVert]);
        v_.totalOffset = orZero(alignment_->m_workValues[kStakeTotal]);
        // Not passed through orZero like the offsets: an undefined station must stay undefined, so
        // that RefreshStation shows an empty field instead of station 0.
        v_.station = alignment_->m_workValues[kStakeStation];
    }
    // The section was found for the former alignment or station and must not be used for the new
    // one.
    section_ = nullptr;
    SetLayoutPending();
    v_.interval = services().GetStationInterval();
    // True if the alignment also has the other kind of design: a profile and a template name in
    // cross-section mode, a cross-section surface name in the other modes.
    v_.bothDesigns = crossSectionMode() ? (alignment_->RoadProfile && !alignment_->RoadTemplateName.IsEmpty())
                                        : !alignment_->RoadXsSurfName.IsEmpty();
    SetTitle(CString(CLoadStr(kStakeTitle, L"Stake ")) + alignment_->getName());
    if (crossSectionMode()) {
        if (fresh) {
            sourceLabel_ = CString(CLoadStr(kXsLabel, L"Cross sections: ")) + alignment_->RoadXsSurfName;
            if (stationList_.GetSafeHwnd()) {
                alignment_->FillCrossSectStationCombo(stationList_, alignment_->RoadXsSurfName);
                // Selecting the first entry also puts its text in comboText_, from which the
                // station is parsed just below.
                if (stationList_.GetCount() > 0) {
                    stationList_.GetLBText(0, comboText_);
                    stationList_.SetCurSel(0);
                }
            }
        }
        // In this mode the list text decides: its station replaces the one set above, unless it
        // cannot be read or is undefined.
        double station = kUndefined;
        if (parseStation(comboText_, &station) && defined(station)) v_.station = station;
    } else if (templateMode()) {
        sourceLabel_ = CString(CLoadStr(kTemplateLabel, L"Template: ")) + alignment_->RoadTemplateName;
    } else if (surfaceMode() && alignment_->RoadSurface) {
        const CString name = CString::FromUtf8(alignment_->RoadSurface->getNameChar());
        sourceLabel_ = CString(CLoadStr(kSurfaceLabel, L"Surface: ")) + name;
        services().SetCurrentSurface(name);
    }
    // Follows the mode branches because cross-section mode may still have changed the station
    // there.
    if (!surfaceMode()) FindSectionSurface();
    EnableControls();
    RefreshStation();
    return 1;
}

// Shows the internal station with the station equations applied, leaving v_.station itself alone.
// An undefined station or a missing alignment gives an empty field. All other fields are rewritten
// as well.
void CAlignStakeDlg::RefreshStation() {
    stationText_.Empty();
    if (alignment_ && defined(v_.station)) {
        const double shown = alignment_->ApplyStationEquations(v_.station, 0, nullptr);
        stationText_ = util() ? util()->FormatUnitLen(shown, 1, 0, 0, -1) : CString();
        if (stationText_.IsEmpty()) stationText_ = roadedit::StationText(shown);
    }
    writeFields();
}

void CAlignStakeDlg::EnableControls() {
    if (!GetSafeHwnd()) return;
    // The preview, its zoom buttons and the map button appear and vanish together, depending on
    // whether offsets can be stepped.
    const int show = CanStepOffsets() ? SW_SHOW : SW_HIDE;
    for (UINT id : {kPreview, kZoomIn, kZoomOut, kZoomReset, kMap})
        if (CWnd* control = GetDlgItem(int(id))) control->ShowWindow(show);
    auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(int(id))) control->EnableWindow(on ? TRUE : FALSE);
    };
    // Cross-section stations come from the list, so an interval has no use there.
    enable(kInterval, !crossSectionMode());
    enable(kIntervalLabel, !crossSectionMode());
    enable(kOffsetLeft, !surfaceMode());
    enable(kOffsetRight, !surfaceMode());
    // With an interval of 0 a step would not move the station, so the buttons are off; in
    // cross-section mode they work without one.
    const bool steps = crossSectionMode() || v_.interval > 0.0;
    enable(kStationBack, steps);
    enable(kStationForward, steps);
    if (fields_[1].GetSafeHwnd()) fields_[1].SetReadOnly(1);
}

void CAlignStakeDlg::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    const bool wide = roadedit::IsWideScreen();
    const int width = std::min(int(body.Width()), X(400));
    const int l = body.left + X(2), r = body.left + width - X(2);
    const int row = Y(22), gap = Y(2), button = row;
    // On a wide screen the fields keep to the left half and leave the right half to the preview;
    // on a portrait screen they take the full width and the preview goes below.
    const int fieldsRight = wide ? l + (r - l) / 2 : r;
    const int label = (fieldsRight - l) * 2 / 5;
    auto place = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* control = GetDlgItem(int(id))) control->MoveWindow(x, y, std::max(w, 0), std::max(h, 0));
    };
    int y = body.top + gap;
    // Station with its step buttons; the cross-section list stands in the field's place.
    const int stationField = kStationList;
    place(kStationBack, l, y, button, row);
    place(kStation, l + button + gap, y, fieldsRight - l - 2 * (button + gap), row);
    // The height given to a combo box includes its drop-down part, so 120 is the room for the open
    // list, not the height of the row.
    place(stationField, l + button + gap, y, fieldsRight - l - 2 * (button + gap), Y(120));
    place(kStationForward, fieldsRight - button, y, button, row);
    // Field and list share one place, so exactly one of them may be visible.
    if (CWnd* field = GetDlgItem(kStation)) field->ShowWindow(crossSectionMode() ? SW_HIDE : SW_SHOW);
    if (CWnd* list = GetDlgItem(kStationList)) list->ShowWindow(crossSectionMode() ? SW_SHOW : SW_HIDE);
    y += row + gap;
    // Offset with its step buttons and the side.
    const int sideWidth = (fieldsRight - l - 2 * (button + gap)) / 3;
    place(kOffsetLeft, l, y, button, row);
    place(kOffset, l + button + gap, y, fieldsRight - l - 2 * (button + gap) - sideWidth - gap, row);
    place(kSide, fieldsRight - button - gap - sideWidth, y, sideWidth, row);
    place(kOffsetRight, fieldsRight - button, y, button, row);
    y += row + gap;
    const struct {
        UINT label, field;
    } rows[] = {{1301, kHorzOffset},
                {1302, kTotalOffset},
                {1303, kVertOffset},
                {1304, kTargetElev},
                {kIntervalLabel, kInterval}};
    for (const auto& line : rows) {
        place(line.label, l, y + Y(3), label, row - Y(3));
        place(line.field, l + label, y, fieldsRight - l - label, row);
        y += row + gap;
    }
    place(kSourceLabel, l, y, fieldsRight - l, Y(16));
    y += Y(16) + gap;
    // The preview fills the rest, with its zoom buttons and the map button beside it.
    const int top = wide ? body.top + gap : y;
    const int left = wide ? fieldsRight + X(4) : l;
    const int bottom = body.bottom - gap;
    // Four buttons and three gaps must fit the height, up to 28 a button: with a height of 100 and
    // gaps of 2, (100 - 6) / 4 gives 23, and the column takes 98.
    const int small = std::min(int(Y(28)), (bottom - top - 3 * gap) / 4);
    place(kPreview, left, top, r - left - small - gap, bottom - top);
    int by = top;
    for (UINT id : {kZoomIn, kZoomOut, kZoomReset, kMap}) {
        place(id, r - small, by, small, small);
        by += small + gap;
    }
    // The bottom row: stake, slope stake, settings and the footer's close button.
    // The close button shows only its icon on a portrait screen: the three columns share the rest.
    const int column = wide ? width / 4 : (width - X(44)) / 3;
    // This row lies below the body, in the footer, beside the dialog's own close button.
    const int by2 = body.bottom + Y(1);
    int x = body.left + X(1);
    for (UINT id : {kStake, kStakeDesign, kSettings}) {
        place(id, x, by2, column - X(1), Y(32));
        x += column;
    }
    // The close button takes what is left, including the remainder of the division. With unscaled
    // units, a width of 400 and a left edge of 0, portrait columns are 118 wide, x ends at 355 and
    // the button gets 44.
    place(IDCANCEL, x, by2, body.left + width - X(1) - x, Y(32));
    // The preview must learn its new size after the move and before the redraw.
    if (previewReady_) preview_.SetPhysicalSize();
    Redraw(0);
}

void CAlignStakeDlg::OnCancel() {
    ClearMapMarks();
    CloseModeless();
}

void CAlignStakeDlg::OnStationKillFocus() {
    readFields();
    // Cleared first so that an empty or unreadable text leaves no station, instead of quietly
    // keeping the old one; RefreshStation then empties the field.
    v_.station = kUndefined;
    double station = kUndefined;
    if (!stationText_.IsEmpty() && parseStation(stationText_, &station)) v_.station = station;
    RefreshStation();
    // A new station needs its own section before Solve runs.
    FindSectionSurface();
    Solve();
    Redraw(0);
}

void CAlignStakeDlg::OnStationSelected() {
    if (stationList_.GetSafeHwnd()) {
        const int at = stationList_.GetCurSel();
        if (at >= 0) stationList_.GetLBText(at, comboText_);
    }
    // In cross-section mode this read also parses the list text into v_.station, so no separate
    // parse is needed here.
    readFields();
    writeFields();
    FindSectionSurface();
    Solve();
}

void CAlignStakeDlg::OnOffsetKillFocus() {
    readFields();
    // Typing -3 gives side -1 and offset 3; with a horizontal offset of 0.5 the total becomes 3.5,
    // and the section index is looked up at -3. An offset of 0 counts as side 1 but shows as on
    // the line.
    v_.side = v_.offset < 0 ? -1.0 : 1.0;
    v_.offset = std::fabs(v_.offset);
    v_.totalOffset = v_.horzOffset + v_.offset;
    if (section_) v_.offsetIndex = section_->getOffsetIndex(v_.side * v_.offset);
    Solve();
    // Written after Solve so that the fields also show whatever it has changed.
    writeFields();
    Redraw(0);
}

void CAlignStakeDlg::OnHorzOffsetKillFocus() {
    readFields();
    // Keeps the rule that the total is the horizontal offset plus the offset; the design offset
    // itself stands.
    v_.totalOffset = v_.horzOffset + v_.offset;
    writeFields();
    Solve();
    Redraw(0);
}

void CAlignStakeDlg::OnTotalOffsetKillFocus() {
    readFields();
    // The same rule solved for the horizontal offset: a total of 5 at an offset of 3 gives 2.
    v_.horzOffset = v_.totalOffset - v_.offset;
    if (!surfaceMode() && v_.bothDesigns && section_)
        v_.offsetIndex = section_->getOffsetIndex(v_.side * v_.offset);
    Solve();
    writeFields();
    Redraw(0);
}

void CAlignStakeDlg::OnVertOffsetKillFocus() {
    readFields();
    // Vertical offset and target elevation are tied through the design elevation: with a design of
    // 100, an offset of 0.2 gives a target of 100.2.
    v_.targetElev = v_.designElev + v_.vertOffset;
    writeFields();
    Solve();
    Redraw(0);
}

void CAlignStakeDlg::OnTargetElevKillFocus() {
    readFields();
    // The reverse of OnVertOffsetKillFocus: a target of 99.5 over a design of 100 gives a vertical
    // offset of -0.5.
    v_.vertOffset = v_.targetElev - v_.designElev;
    writeFields();
    Solve();
    Redraw(0);
}

void CAlignStakeDlg::OnIntervalKillFocus() {
    readFields();
    // Saved only when it differs from the stored interval, so merely leaving the field writes
    // nothing.
    if (v_.interval != services().GetStationInterval()) services().SaveStationInterval(v_.interval);
    writeFields();
    Solve();
    // An interval changed to or from 0 switches the station step buttons.
    EnableControls();
    Redraw(0);
}

// Common path of both stake buttons. With designOnly the design point is staked as a slope stake,
// without the horizontal offset in the signed offset passed on; otherwise the target with its
// total offset is staked.
void CAlignStakeDlg::startStake(int designOnly) {
    if (!alignment_) return;
    services().EndWorkerTool();
    services().CloseAlignmentsDlg();
    // A slope stake starts without the instrument check, but both kinds need the orientation. If
    // either condition fails, the dialog closes and nothing is staked.
    const int ready = designOnly || services().IsInstrumentReady() == 1;
    if (!ready || services().RequireOrientation() != 1) {
        CloseModeless();
        return;
    }
    CloseModeless();
    if (designOnly) v_.totalOffset = v_.offset;
    Solve();
    readFields();
    // Clears the mark of an earlier slope stake, which would otherwise stay on the alignment.
    if (!designOnly) alignment_->StakeSlope = 0;
    StoreToAlignment();
    if (designOnly) alignment_->StakeSlope = 1;
    // A station that was emptied or an alignment without geometry places no target.
    if (!v_.targetPoint.IsDefined()) {
        CPrompt box(L"Station Error", this);
        box.ShowMessage(
            CLoadStr(kNoTarget, L"The target cannot be placed: enter a station on the alignment."));
        // The dialog was closed above, so it has to be shown again for the station to be
        // corrected.
        ShowModeless(1);
        return;
    }
    if (designOnly) services().SetStakeHinge(v_.designPoint);
    // The stake bar gets a signed offset, negative to the left: with side -1, offset 3 and total
    // 3.5 it is -3 for the design point and -3.5 for the target.
    const double offset = v_.side * (designOnly ? v_.offset : v_.totalOffset);
    services().ActivateStakeBar(alignment_, v_.targetPoint, v_.station, offset, nullptr);
}

void CAlignStakeDlg::OnStake() {
    startStake(0);
}

void CAlignStakeDlg::OnStakeDesign() {
    startStake(1);
}

void CAlignStakeDlg::OnSettings() {
    CloseModeless();
    services().ShowAlignSettings(alignment_);
}

void CAlignStakeDlg::OnMap() {
    CloseModeless();
    // The tool gets this dialog, which therefore has to outlive the closing of its window;
    // startStake ends the worker tool before it stakes.
    services().StartWorkerTool(this);
}
