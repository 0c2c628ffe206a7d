/*
 * Moves a set of project points by rotation about a pivot, translation and scaling about a base
 * point, and can put the previous positions back. Leaving a field parses its text into m_in, and
 * RefreshFields writes m_in back as formatted text, so m_in is the state that counts. OnOK starts
 * Apply, which derives the vector, decides which operations have effect and then walks the points
 * in three passes, each starting from the positions stored by the one before. The points come from
 * the selected rows of a grid or, without a grid, from a typed range. The first pass also collects
 * the undo copies and the last writes the raw records, so the passes are walked even when their
 * operation is not chosen.
 */
#include "program/cogo/CPageRotTrans.h"

#include "platform/framework/CDataExchange.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CProgressWnd.h"
#include "program/cogo/CRotTransServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <unordered_set>

using cogotools::Units;

namespace {

// Smaller amounts than these three count as no operation in choose(), so rounding left over in a
// field does not start a run. A scale of 1.0000001 differs from 1 by 1e-7 and still counts.
constexpr double kMinRotation = 1e-5;
constexpr double kMinScaleChange = 1e-8;
constexpr double kMinShift = 1e-6;
constexpr int kFooterThreeButtons = 4;
constexpr int kMemoryKilobytes = 1024;
constexpr int kDefaultPrecision = -1;
constexpr int kPlainAngle = 0, kDirection = 1;
constexpr int kRoleCalculated = 4;
constexpr UINT kPointModes =
    CEditEx::kKeypad | CEditEx::kStorePoint | CEditEx::kBrowsePoint | CEditEx::kSelectPoint;
constexpr UINT kValueModes = CEditEx::kKeypad;
constexpr UINT kAzimuthModes = CEditEx::kKeypad | CEditEx::kInverse2;
constexpr UINT kDistanceModes = CEditEx::kKeypad | CEditEx::kInverse4;

// The input fields in the order of their texts, each with its tap modes.
struct FieldInfo {
    UINT control;
    UINT modes;
};
// The position in this table is also the index into m_fields and m_texts, so a field added here
// needs room in both.
constexpr std::array<FieldInfo, 13> kFields{{
    {CPageRotTrans::kStartPoint, kPointModes},
    {CPageRotTrans::kEndPoint, kPointModes},
    {CPageRotTrans::kPivot, kPointModes},
    {CPageRotTrans::kScaleBase, kPointModes},
    {CPageRotTrans::kShiftElev, kValueModes},
    {CPageRotTrans::kShiftColumn1, kValueModes},
    {CPageRotTrans::kShiftColumn0, kValueModes},
    {CPageRotTrans::kDistance, kDistanceModes},
    {CPageRotTrans::kAzimuth, kAzimuthModes},
    {CPageRotTrans::kScale, kValueModes},
    {CPageRotTrans::kRotation, kValueModes},
    {CPageRotTrans::kAzimuthTo, kAzimuthModes},
    {CPageRotTrans::kAzimuthFrom, kAzimuthModes},
}};

// A control missing from the table yields 0, the slot of the start point, so callers must pass
// only the controls listed in kFields.
size_t fieldIndex(UINT control) {
    for (size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i].control == control) return i;
    return 0;
}

// The index of a button is compared with m_mode, so the order here has to follow the numbers of
// the modes.
constexpr std::array<UINT, 3> kModeButtons{CPageRotTrans::kRotateMode, CPageRotTrans::kTranslateMode,
                                           CPageRotTrans::kScaleMode};
constexpr std::array<UINT, 5> kRotateAlways{CPageRotTrans::kRotateFirst, CPageRotTrans::kPivot,
                                            CPageRotTrans::kByAngle, CPageRotTrans::kByAzimuths, 2739};
// This set and the next share the rotate mode: OnLayout shows one or the other according to
// byAzimuths.
constexpr std::array<UINT, 2> kRotateByAngle{2733, CPageRotTrans::kRotation};
constexpr std::array<UINT, 4> kRotateByAzimuths{2736, CPageRotTrans::kAzimuthFrom, 2737,
                                                CPageRotTrans::kAzimuthTo};
// The first id of this group and of the scale group is the one alignGroup lines up with the rotate
// group, so it must stay first.
constexpr std::array<UINT, 15> kTranslateGroup{CPageRotTrans::kTranslateFirst,
                                               CPageRotTrans::kStartPoint,
                                               CPageRotTrans::kEndPoint,
                                               2740,
                                               2741,
                                               2708,
                                               2709,
                                               CPageRotTrans::kLabelColumn0,
                                               CPageRotTrans::kLabelColumn1,
                                               CPageRotTrans::kLabelColumn2,
                                               CPageRotTrans::kShiftColumn0,
                                               CPageRotTrans::kShiftColumn1,
                                               CPageRotTrans::kShiftElev,
                                               CPageRotTrans::kAzimuth,
                                               CPageRotTrans::kDistance};
constexpr std::array<UINT, 5> kScaleGroup{CPageRotTrans::kScaleFirst, CPageRotTrans::kScaleBase,
                                          CPageRotTrans::kScale, 2742, 1049};

CRotTransServices& services() {
    return CRotTransServices::Current();
}

UINT chooseTemplate() {
    return ::GetSystemMetrics(SM_CXSCREEN) > ::GetSystemMetrics(SM_CYSCREEN) ? CPageRotTrans::kTemplateWide
                                                                             : CPageRotTrans::kTemplate;
}

// A Pnt counts as a project point only while it carries its CgPoint. RotatePoint, ScalePoint and
// choose() all depend on this link.
bool isProjectPoint(const Pnt& point) {
    return point.cgPoint != nullptr;
}

// Takes the position together with the attributes StorePoint needs, so that Undo can restore a
// point from the copy alone. The attributes have to be read from the CgPoint here because the copy
// does not keep the link.
CPageRotTrans::UndoPoint undoCopy(const Pnt& pnt) {
    CPageRotTrans::UndoPoint copy;
    copy.pnt = pnt;
    // The copy stays in the undo list after the run, so it holds no pointer to a project point
    // that might be gone by then.
    copy.pnt.cgPoint = nullptr;
    if (const CgPoint* point = pnt.cgPoint) {
        copy.role = point->getRole();
        copy.dtm = point->getDTMAttribute();
        copy.surveyType = point->getPntSurv();
        copy.zone = int(point->getZoneNumber());
    } else {
        copy.role = kRoleCalculated;
    }
    return copy;
}

// The text resource must contain exactly one integer placeholder, since one int is all that is
// passed to Format.
CString formatted(UINT text, int value) {
    CString out;
    out.Format(CLoadStr(text).GetString(), value);
    return out;
}

// Ids without a control in the dialog are skipped, so one list can serve both the upright and the
// wide template.
template <class Ids> void showControls(CWnd& page, const Ids& ids, bool show) {
    for (UINT id : ids)
        if (CWnd* control = page.GetDlgItem(int(id))) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Moves the group so that its first control stands where the rotate group's first one does.
template <class Ids> void alignGroup(CWnd& page, const Ids& ids) {
    CWnd* anchor = page.GetDlgItem(int(CPageRotTrans::kRotateFirst));
    CWnd* first = page.GetDlgItem(int(ids[0]));
    if (!anchor || !first) return;
    CRect to, from;
    anchor->GetWindowRect(&to);
    first->GetWindowRect(&from);
    // Only the difference of the two screen positions is used. With the anchor at top 60 and the
    // group's first control at top 200, dy is -140 and each control of the group moves up by 140,
    // keeping the arrangement within the group.
    const int dx = to.left - from.left, dy = to.top - from.top;
    // After the first alignment the difference is zero, so repeated layouts leave the controls
    // where they are.
    if (dx == 0 && dy == 0) return;
    for (UINT id : ids) {
        CWnd* control = page.GetDlgItem(int(id));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        // MoveWindow on a child takes coordinates relative to the parent, while GetWindowRect
        // returns screen coordinates.
        page.ScreenToClient(&r);
        control->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
    }
}

} // namespace

CPageRotTrans::CPageRotTrans(CWnd* parent) : CXGDialog(chooseTemplate(), parent) {
    m_delta.InitPnt();
    // Each handler keeps its own copy of the control id, because it runs long after the loop has
    // ended.
    for (const FieldInfo& field : kFields)
        MapControl(EN_KILLFOCUS, field.control, [this, id = field.control] { readField(id); });
    MapCommand(kRotateMode, [this] { setMode(kModeRotate); });
    MapCommand(kTranslateMode, [this] { setMode(kModeTranslate); });
    MapCommand(kScaleMode, [this] { setMode(kModeScale); });
    MapCommand(kByAngle, [this] { setByAzimuths(0); });
    MapCommand(kByAzimuths, [this] { setByAzimuths(1); });
    MapCommand(kThirdButton, [this] { Undo(); });
    // No window exists yet, so this only fills the texts; putTexts leaves out the transfer to the
    // controls.
    RefreshFields();
}

CPageRotTrans::~CPageRotTrans() = default;

CString& CPageRotTrans::text(UINT control) {
    return m_texts[fieldIndex(control)];
}

const CString& CPageRotTrans::text(UINT control) const {
    return m_texts[fieldIndex(control)];
}

CString CPageRotTrans::GetFieldText(UINT control) const {
    return text(control);
}

// Control and text share one index, which keeps m_fields[i] and m_texts[i] on the same field of
// the table.
void CPageRotTrans::DoDataExchange(CDataExchange* dx) {
    for (size_t i = 0; i < kFields.size(); ++i) {
        DDX_Control(dx, int(kFields[i].control), m_fields[i]);
        DDX_Text(dx, int(kFields[i].control), m_texts[i]);
    }
}

BOOL CPageRotTrans::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterThreeButtons);
    SetOkButton(CLoadStr(kTextApply));
    SetThirdButton(CLoadStr(kTextUndo));
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(L"rotate_translate_scale_points.htm");
    CXGDialog::OnInitDialog();
    const UINT captions[3] = {kTextRotate, kTextTranslate, kTextScale};
    for (size_t i = 0; i < kModeButtons.size(); ++i) {
        m_modeButtons[i].Initialize(this, kModeButtons[i], 0, CString(CLoadStr(captions[i])), 1, 16, 1);
        m_modeButtons[i].SetWindowText(CString(CLoadStr(captions[i])));
        m_modeButtons[i].SetCheck(int(i) == m_mode ? 1 : 0);
    }
    // The radio buttons, like the mode buttons above, are set from the kept state and not from
    // fixed defaults, so they agree with the groups OnLayout shows.
    CheckRadioButton(int(kByAngle), int(kByAzimuths), int(m_in.byAzimuths ? kByAzimuths : kByAngle));
    for (size_t i = 0; i < kFields.size(); ++i)
        m_fields[i].Init(kFields[i].modes, nullptr);
    const UINT labels[3] = {kLabelColumn0, kLabelColumn1, kLabelColumn2};
    for (int column = 0; column < 3; ++column)
        SetDlgItemText(int(labels[column]), Units().GetCoordLabel(column, 1, 0, -1, 0));
    RefreshFields();
    return TRUE;
}

// The grid is remembered on every call, null meaning that OnOK asks for a range. The first call
// leaves the inputs alone; later calls offer to clear them, and any answer but yes keeps the
// earlier ones.
void CPageRotTrans::Start(CGridCtrl* grid) {
    m_sourceGrid = grid;
    if (!m_started) {
        m_started = 1;
        return;
    }
    CPrompt box(GetTitle(), this);
    if (box.AskYesNo(CLoadStr(kTextStartOver), 1) != 1) return;
    Inputs fresh;
    // The choice between angle and azimuths survives starting over, which also keeps it in line
    // with the radio buttons, as they are not set again here.
    fresh.byAzimuths = m_in.byAzimuths;
    SetInputs(fresh);
}

void CPageRotTrans::SetInputs(const Inputs& inputs) {
    m_in = inputs;
    RefreshFields();
}

// --- Fields ------------------------------------------------------------------------------------

void CPageRotTrans::readPoint(UINT control, Pnt& point) {
    // An empty id and an id that cannot be recalled end the same way, with an initialised point.
    // The second InitPnt removes whatever a failed recall may have left behind.
    const CString id = text(control).Trim();
    point.InitPnt();
    if (!id.IsEmpty() && !Units().RecallPnt(id, &point, 1)) point.InitPnt();
}

// Runs when a field loses focus. The point fields recall a project point and return at once; the
// others parse into m_in. Both ways end in RefreshFields, so the user sees the value as it was
// understood.
void CPageRotTrans::readField(UINT control) {
    // This fetches the texts of all fields, not just the one being left, and typed refers to the
    // stored text, so it has to come before parsing.
    if (GetSafeHwnd()) UpdateData(TRUE);
    CSurveyUtility& u = Units();
    CEditEx& field = m_fields[fieldIndex(control)];
    const CString& typed = text(control);
    const auto length = [&] { return u.ParseUnitLen(typed, 0, 0, 1, nullptr, 0, 0); };
    const auto angle = [&] { return u.ParseUnitAng(typed, 0, 0, 1, nullptr, 0, 0, 0); };
    switch (control) {
    case kPivot:
        return readPoint(control, m_in.pivot), RefreshFields();
    case kStartPoint:
        return readPoint(control, m_in.fromPnt), RefreshFields();
    case kEndPoint:
        return readPoint(control, m_in.toPnt), RefreshFields();
    case kScaleBase:
        return readPoint(control, m_in.scaleBase), RefreshFields();
    case kRotation:
        m_in.rotation = angle();
        break;
    case kAzimuthFrom:
        // A value held by the field itself takes precedence over its text; parsing is the fallback
        // for typed input. The other azimuths and the distance work the same way.
        m_in.azimuthFrom = field.HasValue() ? field.GetValue() : angle();
        break;
    case kAzimuthTo:
        m_in.azimuthTo = field.HasValue() ? field.GetValue() : angle();
        break;
    case kAzimuth:
        m_in.azimuth = field.HasValue() ? field.GetValue() : angle();
        break;
    case kDistance:
        m_in.distance = field.HasValue() ? field.GetValue() : length();
        break;
    case kScale:
        m_in.scale = length();
        break;
    case kShiftColumn0:
        // All three shifts are passed because the column number alone does not tell which
        // coordinate is meant; the utility picks the one to change.
        u.UpdateCoordValue0(length(), nullptr, &m_in.deltaNorth, &m_in.deltaEast, &m_in.deltaElev);
        break;
    case kShiftColumn1:
        u.UpdateCoordValue1(length(), nullptr, &m_in.deltaNorth, &m_in.deltaEast, &m_in.deltaElev);
        break;
    case kShiftElev:
        u.UpdateCoordValue2(length(), nullptr, &m_in.deltaNorth, &m_in.deltaEast, &m_in.deltaElev);
        break;
    default:
        break;
    }
    RefreshFields();
}

void CPageRotTrans::RefreshFields() {
    CSurveyUtility& u = Units();
    text(kPivot) = m_in.pivot.GetIdTxt();
    text(kStartPoint) = m_in.fromPnt.GetIdTxt();
    text(kEndPoint) = m_in.toPnt.GetIdTxt();
    text(kScaleBase) = m_in.scaleBase.GetIdTxt();
    // The coordinates are handed to the utility first, since the three GetCoordValue calls below
    // take only a column number and read what was set here.
    u.SetCoordValue(m_in.deltaNorth, m_in.deltaEast, m_in.deltaElev);
    text(kShiftColumn0) = u.GetCoordValue(0, 0, 0, kDefaultPrecision);
    text(kShiftColumn1) = u.GetCoordValue(1, 0, 0, kDefaultPrecision);
    text(kShiftElev) = u.GetCoordValue(2, 0, 0, kDefaultPrecision);
    text(kAzimuth) = u.FormatUnitAng(m_in.azimuth, kDirection, 0, 0, kDefaultPrecision);
    text(kAzimuthFrom) = u.FormatUnitAng(m_in.azimuthFrom, kDirection, 0, 0, kDefaultPrecision);
    text(kAzimuthTo) = u.FormatUnitAng(m_in.azimuthTo, kDirection, 0, 0, kDefaultPrecision);
    text(kRotation) = u.FormatUnitAng(m_in.rotation, kPlainAngle, 0, 0, kDefaultPrecision);
    text(kDistance) = u.FormatUnitLen(m_in.distance, 0, 0, 0, kDefaultPrecision);
    text(kScale).Format(L"%.6f", m_in.scale);
    putTexts();
}

// Also reached from the constructor and while the dialog is being set up, when there are no
// controls ready to receive texts.
void CPageRotTrans::putTexts() {
    if (GetSafeHwnd() && IsInitialised()) UpdateData(FALSE);
}

// Only marks the layout as pending; showing and hiding the groups is left to OnLayout, which reads
// m_mode.
void CPageRotTrans::setMode(int mode) {
    m_mode = mode;
    for (size_t i = 0; i < m_modeButtons.size(); ++i)
        if (m_modeButtons[i].GetSafeHwnd()) m_modeButtons[i].SetCheck(int(i) == m_mode ? 1 : 0);
    SetLayoutPending();
    Invalidate(FALSE);
}

void CPageRotTrans::setByAzimuths(int on) {
    m_in.byAzimuths = on;
    SetLayoutPending();
    Invalidate(FALSE);
}

void CPageRotTrans::OnLayout(const CRect& body) {
    const int top = body.top + dlgscale::Y(2), height = dlgscale::Y(20), gap = dlgscale::X(1);
    // Three buttons have four gaps around and between them. With a body 320 wide and a gap of 1,
    // each gets 316 / 3 = 105.
    const int width = (body.Width() - 4 * gap) / 3;
    for (size_t i = 0; i < m_modeButtons.size(); ++i) {
        CBtn& button = m_modeButtons[i];
        if (!button.GetSafeHwnd()) continue;
        const int left = body.left + gap + int(i) * (width + gap);
        // The last button runs to the right edge and takes up the remainder of the division: in
        // the same example it spans 213 to 319 and is 106 wide.
        const int right = i + 1 == m_modeButtons.size() ? body.right - gap : left + width;
        button.MoveWindow(left, top, right - left, height);
    }
    alignGroup(*this, kTranslateGroup);
    alignGroup(*this, kScaleGroup);
    showControls(*this, kRotateAlways, m_mode == kModeRotate);
    showControls(*this, kRotateByAngle, m_mode == kModeRotate && !m_in.byAzimuths);
    showControls(*this, kRotateByAzimuths, m_mode == kModeRotate && m_in.byAzimuths);
    showControls(*this, kTranslateGroup, m_mode == kModeTranslate);
    showControls(*this, kScaleGroup, m_mode == kModeScale);
}

// --- Applying ----------------------------------------------------------------------------------

void CPageRotTrans::OnOK() {
    // Without a grid the points have to be named first. Cancelling or leaving the range empty
    // returns with the page still open and nothing changed.
    if (!m_sourceGrid) {
        CPrompt box(GetTitle(), this);
        if (box.AskText(CLoadStr(kTextRange), m_range, 0) != 1) return;
        m_range = box.GetInputText();
        if (m_range.IsEmpty()) return;
    }
    // process() only ever raises this flag, so it must be cleared before the run for the test
    // below to speak of this run alone.
    m_setupTouched = 0;
    Apply();
    services().RedrawFigures();
    if (m_setupTouched) {
        services().ResetStationSetup();
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(CLoadStr(kTextSetupCleared));
    }
    services().ClearMenuStack();
    OnCancel();
}

// Also the normal end of OnOK. The grid decides where the user lands: back at the point table, or
// at the program menu.
void CPageRotTrans::OnCancel() {
    if (GetSafeHwnd()) CloseModeless();
    if (m_sourceGrid)
        services().ShowPointTable();
    else
        services().PostProgramMenu();
}

// Adds the typed shifts and the azimuth with distance into one vector by treating the shifts as a
// point and traversing on from it. With a shift of 10 east and a course of 5 due east at scale
// factor 1, the result is 15 east and 0 north.
void CPageRotTrans::computeVector() {
    Pnt from;
    from.SetCoords(m_in.deltaEast, m_in.deltaNorth, UNDEFINED_VALUE);
    // If either horizontal shift is undefined, both start from zero, so the traverse always has a
    // usable origin.
    if (!defined(from.east) || !defined(from.north)) from.SetCoords(0.0, 0.0, UNDEFINED_VALUE);
    m_vectorEast = from.east;
    m_vectorNorth = from.north;
    if (defined(m_in.azimuth) && defined(m_in.distance)) {
        Pnt to;
        if (dcalc_trav(&from, m_in.azimuth, m_in.distance, &to, cogo_scaleFactor()) == 1) {
            m_vectorEast = to.east;
            m_vectorNorth = to.north;
        }
    }
    // The elevation bypasses the traverse and may remain undefined; choose() and runPass test for
    // that.
    m_vectorElev = m_in.deltaElev;
}

// Reads the rotation and the vector members, so Apply must have set both before calling it.
// Rotation and scale need a project point as their centre as well as an effective amount.
CPageRotTrans::Chosen CPageRotTrans::choose() const {
    Chosen c;
    c.rotate = std::fabs(m_in.rotation) > kMinRotation && isProjectPoint(m_in.pivot);
    c.scale = std::fabs(1.0 - m_in.scale) > kMinScaleChange && isProjectPoint(m_in.scaleBase);
    // Two fields naming the same point give no translation, whatever coordinates the two copies
    // hold.
    c.byPoints = isProjectPoint(m_in.fromPnt) && isProjectPoint(m_in.toPnt) &&
                 m_in.fromPnt.GetIdTxt() != m_in.toPnt.GetIdTxt();
    c.byVector = std::fabs(m_vectorEast) > kMinShift || std::fabs(m_vectorNorth) > kMinShift ||
                 (defined(m_vectorElev) && std::fabs(m_vectorElev) > kMinShift);
    return c;
}

// Logs the inputs whose fields are filled in, not the operations chosen, and takes the values from
// the formatted texts. Does nothing when there is no raw file.
void CPageRotTrans::writeNotes() {
    CTDSRaw* raw = services().GetRawFile();
    if (!raw) return;
    const auto note = [raw](UINT label, const CString& value) {
        raw->WriteNote(CString(CLoadStr(label)) + value);
    };
    raw->WriteNote(CString(CLoadStr(kTextRunNote)));
    if (!m_in.pivot.GetIdTxt().IsEmpty()) {
        note(kTextPivot, m_in.pivot.GetIdTxt());
        if (m_in.byAzimuths == 1) {
            note(kTextAzimuthFrom, text(kAzimuthFrom));
            note(kTextAzimuthTo, text(kAzimuthTo));
        } else {
            note(kTextAngle, text(kRotation));
        }
    }
    if (!m_in.fromPnt.GetIdTxt().IsEmpty() && !m_in.toPnt.GetIdTxt().IsEmpty()) {
        note(kTextStart, m_in.fromPnt.GetIdTxt());
        note(kTextEnd, m_in.toPnt.GetIdTxt());
    }
    if (m_in.deltaEast != 0.0 || m_in.deltaNorth != 0.0 || m_in.deltaElev != 0.0) {
        const UINT columns[3] = {kShiftColumn0, kShiftColumn1, kShiftElev};
        for (int column = 0; column < 3; ++column)
            note(kTextShift[column],
                 Units().GetCoordLabel(column, 1, 0, -1, 0) + L" " + text(columns[column]));
    }
    if (m_in.distance != 0.0) {
        note(kTextAzimuth, text(kAzimuth));
        note(kTextDistance, text(kDistance));
    }
    if (!m_in.scaleBase.GetIdTxt().IsEmpty()) {
        note(kTextBase, m_in.scaleBase.GetIdTxt());
        note(kTextScaleFactor, text(kScale));
    }
}

// Without an effective operation it returns before notes, undo list or points are touched. A
// failed store ends the run, but the points stored up to then keep their new positions and can be
// undone.
CPageRotTrans::RunResult CPageRotTrans::Apply() {
    RunResult result;
    m_delta.InitPnt();
    // With two azimuths the angle is derived here, before choose() compares it with the threshold.
    if (m_in.byAzimuths == 1) m_in.rotation = difazm(m_in.azimuthFrom, m_in.azimuthTo);
    computeVector();
    const Chosen chosen = choose();
    if (!chosen.rotate && !chosen.scale && !chosen.byPoints && !chosen.byVector) return result;
    result.chosen = 1;
    writeNotes();
    CgPointsQV* group = services().GetPointGroup();
    // Immediate flushing is off during the passes and must come back on afterwards. That is why a
    // failure leaves the loop with break instead of returning from inside it.
    if (group) group->SetFlushImmediate(0);
    if (!m_sourceGrid && group) collectRange(*group);
    m_runUndo.clear();
    m_storedIds.clear();
    m_storedPoints.clear();
    m_storedPoints.reserve(m_rangePoints.size());
    m_runUndo.reserve(m_rangePoints.size());
    // The order affects the result. With pivot and base at the origin, a point 10 north turned by
    // 90 degrees lies 10 east, shifted 5 east it lies at 15, and scaled by 2 at 30; scaling before
    // the shift would give 25.
    for (Pass pass : {Pass::Rotate, Pass::Translate, Pass::Scale}) {
        // The count is replaced by each pass, not added up: 20 points walked three times are
        // reported as 20.
        result.processed = runPass(pass, chosen, &result.failed);
        if (result.failed) break;
    }
    if (group) group->SetFlushImmediate(1);
    m_rangePoints.clear();
    // Only a run that moved points takes the undo over.
    if (!m_storedIds.empty()) m_undoList.swap(m_runUndo);
    m_runUndo.clear();
    // The raw records are normally written in the scale pass, which a failed run may not have
    // reached, so the stored points are recorded separately.
    if (result.failed) {
        if (group) recordStoredPoints(*group);
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CLoadStr(kTextStoreFailed));
        return result;
    }
    CPrompt box(GetTitle(), this);
    box.ShowMessage(formatted(kTextMoved, result.processed));
    return result;
}

// Replaces a reference point's coordinates with those the project holds now, since an earlier pass
// may have moved it. If the id is no longer found, the point keeps its old values.
void CPageRotTrans::reread(Pnt& point) const {
    CgPointsQV* group = services().GetPointGroup();
    CgPoint* found = nullptr;
    if (!group || !isProjectPoint(point) || !group->GetPointMap().Lookup(point.GetIdTxt(), found, 0)) return;
    found->getPnt(&point);
    point.cgPoint = found;
}

// Prepares one pass: refreshes its reference points, works out the shift for a translation and
// walks the points. When runs is false the walk still takes place, for the undo copies and raw
// records made in process().
int CPageRotTrans::runPass(Pass pass, const Chosen& chosen, int* failed) {
    CgPointsQV* group = services().GetPointGroup();
    if (!group) return 0;
    bool runs = false;
    UINT status = kTextWalking;
    if (pass == Pass::Rotate) {
        reread(m_in.pivot);
        runs = chosen.rotate;
        if (runs) status = kTextRotating;
    } else if (pass == Pass::Translate) {
        reread(m_in.toPnt);
        reread(m_in.fromPnt);
        // Starting from zero means that a coordinate undefined in either point leaves that
        // direction unshifted.
        m_delta.SetCoords(0.0, 0.0, 0.0);
        if (chosen.byPoints) {
            if (defined(m_in.toPnt.east) && defined(m_in.fromPnt.east))
                m_delta.east = m_in.toPnt.east - m_in.fromPnt.east;
            if (defined(m_in.toPnt.north) && defined(m_in.fromPnt.north))
                m_delta.north = m_in.toPnt.north - m_in.fromPnt.north;
        }
        // The vector is added to the shift between the points. From east 100 to east 110 with a
        // vector of 2 east gives 12. Elevation comes from the vector alone; the two points never
        // contribute to it.
        if (chosen.byVector) {
            m_delta.east += m_vectorEast;
            m_delta.north += m_vectorNorth;
            m_delta.elev = defined(m_vectorElev) ? m_vectorElev : 0.0;
        }
        runs = chosen.byPoints || chosen.byVector;
        if (runs) status = kTextTranslating;
    } else {
        reread(m_in.scaleBase);
        runs = chosen.scale;
        if (runs) status = kTextScaling;
    }
    CProgressWnd progress(services().GetMainWindow(), CString(CLoadStr(kTextProgressTitle)));
    CWriteNotice::Batch failures;
    const int count = m_sourceGrid ? m_sourceGrid->GetRowCount() : int(m_rangePoints.size());
    // The upper limit is at least 1, so an empty selection does not produce an empty progress
    // range.
    progress.SetRange(0, std::max(count, 1), 1);
    progress.SetText(formatted(status, count));
    return m_sourceGrid ? walkGrid(*group, pass, runs, progress, failed)
                        : walkRange(pass, runs, progress, failed);
}

// The range is read once a run: the points in it stay the same through the passes.
void CPageRotTrans::collectRange(const CgPointsQV& group) {
    CPntNames names;
    std::vector<CPntNames::Pair> pairs;
    m_rangePoints.clear();
    // A range that cannot be parsed leaves the list empty, and the passes then process no points.
    if (!names.ParseRange(m_range, &pairs)) return;
    group.GetPointMap().ForEach([&](const CString& id, CgPoint* point) {
        if (names.IsInPairs(id, pairs)) m_rangePoints.push_back(point);
    });
}

// Walks the selected rows from row 1 on. Unlike walkRange it stores each point in every pass, even
// when the operation is not chosen. Rows whose record or point cannot be found are skipped and not
// counted.
int CPageRotTrans::walkGrid(CgPointsQV& group, Pass pass, bool runs, CProgressWnd& progress, int* failed) {
    int stored = 0;
    CCgPointDB& table = group.GetTable();
    for (int row = 1; row < m_sourceGrid->GetRowCount() && !*failed; ++row) {
        progress.StepIt();
        if (!m_sourceGrid->IsCellSelected(row, 1)) continue;
        if (table.RecGoto(group.SortedRecordNumber(row)) != 1) continue;
        // The table record serves only to get the name; the point that is processed is the one
        // from the group's map.
        CgPoint record(&group);
        table.RecGet(&record);
        CgPoint* point = nullptr;
        if (!group.GetPointMap().Lookup(record.getName(), point, 0)) continue;
        if (!process(*point, pass, runs, true)) {
            *failed = 1;
            break;
        }
        ++stored;
    }
    return stored;
}

int CPageRotTrans::walkRange(Pass pass, bool runs, CProgressWnd& progress, int* failed) {
    int processed = 0;
    for (CgPoint* point : m_rangePoints) {
        progress.StepIt();
        // Here a pass that is not chosen stores nothing, yet its points are still processed and
        // counted.
        if (!process(*point, pass, runs, runs)) {
            *failed = 1;
            break;
        }
        ++processed;
    }
    return processed;
}

// Takes one point through one pass: undo copy, operation, store, raw record. It returns false only
// when the store fails, and the caller then stops the whole run.
bool CPageRotTrans::process(const CgPoint& point, Pass pass, bool runs, bool store) {
    Pnt p;
    point.getPnt(&p);
    // The walk takes the points from the project's own group.
    p.cgPoint = const_cast<CgPoint*>(&point);
    // The rotate pass comes first, so the copy made here still holds the position from before the
    // run. It is taken before the store, so a point whose store fails is in the list too.
    if (pass == Pass::Rotate) {
        services().CheckFreeMemory(kMemoryKilobytes);
        m_runUndo.push_back(undoCopy(p));
    }
    if (runs && pass == Pass::Rotate) RotatePoint(p, m_in.pivot, m_in.rotation);
    if (runs && pass == Pass::Translate) TranslatePoint(p, m_delta.east, m_delta.north, m_delta.elev);
    if (runs && pass == Pass::Scale) ScalePoint(p, m_in.scaleBase, m_in.scale);
    if (store) {
        // The id is noted only for the first successful store, so a point stored in three passes
        // appears once in m_storedIds. Apply uses that list to decide whether the undo list is
        // replaced.
        const bool first = !storedBefore(point);
        CString id = first ? p.idTxt : CString();
        if (services().StorePoint(p, point.getRole(), point.getDTMAttribute(), point.getPntSurv(),
                                  int(point.getZoneNumber())) != 1)
            return false;
        if (first) noteStored(point, std::move(id));
    }
    // After the last pass the position is final, so a completed run writes one raw record per
    // point.
    if (pass == Pass::Scale)
        if (CTDSRaw* raw = services().GetRawFile()) raw->WriteAddPoint(p);
    if (services().IsSetupPoint(p.idTxt)) m_setupTouched = 1;
    return true;
}

// The two containers go together: the set answers whether a point was stored before, and the list
// keeps the ids in the order of storing.
void CPageRotTrans::noteStored(const CgPoint& point, CString id) {
    m_storedPoints.insert(&point);
    m_storedIds.push_back(std::move(id));
}

// A run that stopped early still records where the points it stored now stand.
void CPageRotTrans::recordStoredPoints(CgPointsQV& group) {
    CTDSRaw* raw = services().GetRawFile();
    if (!raw) return;
    // Points are looked up again by id and their present coordinates are written, whichever pass
    // they had reached.
    for (const CString& id : m_storedIds) {
        CgPoint* point = nullptr;
        if (!group.GetPointMap().Lookup(id, point, 0)) continue;
        Pnt p;
        point->getPnt(&p);
        raw->WriteAddPoint(p);
    }
}

// --- The point operations ----------------------------------------------------------------------

void CPageRotTrans::RotatePoint(Pnt& point, const Pnt& pivot, double angle) {
    // The pivot is recognised by its id and stays put; a point without a project link is left
    // unchanged.
    if (!isProjectPoint(point) || point.idTxt == pivot.idTxt) return;
    // Turns the point by its polar position: a point 10 north of the pivot has azimuth 0, and with
    // an angle of 90 degrees it ends up 10 east at the same distance.
    const double azimuth = azm(&pivot, &point) + angle;
    const double distance = dist(&pivot, &point, cogo_scaleFactor());
    // trav writes into the point itself, so the elevation is saved and put back: a rotation
    // changes only the horizontal position.
    const double elev = point.elev;
    trav(&pivot, &azimuth, &distance, &point);
    point.elev = elev;
}

void CPageRotTrans::TranslatePoint(Pnt& point, double east, double north, double elev) {
    point.east += east;
    point.north += north;
    // An undefined elevation stays undefined.
    if (defined(point.elev)) point.elev += elev;
}

void CPageRotTrans::ScalePoint(Pnt& point, const Pnt& base, double factor) {
    if (!isProjectPoint(point) || point.idTxt == base.idTxt) return;
    // Scales the distance from the base: with base east 100, point east 110 and factor 1.5, the
    // result is 100 - (-10 * 1.5) = 115. The elevation is not scaled.
    point.east = base.east - (base.east - point.east) * factor;
    point.north = base.north - (base.north - point.north) * factor;
}

// --- Undo --------------------------------------------------------------------------------------

void CPageRotTrans::AddUndoPoint(const Pnt* pnt) {
    // Adds straight to the list Undo works on. The next run that stores a point replaces that
    // list, including what was added here.
    if (!pnt) return;
    services().CheckFreeMemory(kMemoryKilobytes);
    m_undoList.push_back(undoCopy(*pnt));
}

// Stores the saved copies back as a new change, with its own note and raw records. Returns 0 when
// the list is empty or the user declines, otherwise 1, even if single points could not be stored.
int CPageRotTrans::Undo() {
    CPrompt box(GetTitle(), GetSafeHwnd() ? this : nullptr);
    if (m_undoList.empty()) {
        box.ShowSingleChoice(CLoadStr(kTextNothingToUndo));
        return 0;
    }
    if (box.AskYesNo(CLoadStr(kTextUndoQuestion), 1) != 1) return 0;
    CProgressWnd progress(services().GetMainWindow(), CString(CLoadStr(kTextProgressTitle)));
    CWriteNotice::Batch failures;
    progress.SetRange(0, int(m_undoList.size()), 1);
    progress.SetText(CString(CLoadStr(kTextUndoing)));
    CTDSRaw* raw = services().GetRawFile();
    if (raw) raw->WriteNote(CString(CLoadStr(kTextUndoNote)));
    CgPointsQV* group = services().GetPointGroup();
    if (group) group->SetFlushImmediate(0);
    int count = 0;
    for (UndoPoint& saved : m_undoList) {
        progress.StepIt();
        progress.PeekAndPump(FALSE);
        // A point that fails does not end the undo; it is left out of the raw file and of the
        // count shown at the end.
        if (services().StorePoint(saved.pnt, saved.role, saved.dtm, saved.surveyType, saved.zone) != 1)
            continue;
        if (raw) raw->WriteAddPoint(saved.pnt);
        ++count;
    }
    if (group) group->SetFlushImmediate(1);
    // The list is used up, so a second Undo reports that there is nothing to undo instead of
    // storing the same positions again.
    m_undoList.clear();
    services().RedrawFigures();
    CPrompt done(GetTitle(), GetSafeHwnd() ? this : nullptr);
    done.ShowSingleChoice(formatted(kTextUndone, count));
    return 1;
}
