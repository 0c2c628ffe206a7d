// The drawing tool bar's controls, value entry, map picks, preview and layout.
#include "program/points/CDrawToolbar.h"

#include "platform/framework/CPaintDC.h"
#include "program/points/CFigures.h"
#include "program/points/CPointToolServices.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

#include <algorithm>
#include <cmath>

using dlgscale::X;
using dlgscale::Y;

namespace {

// The mode names run from 32001 to 32005 and the connection kinds from 32009 to 32013. initialise
// adds 0 to 4 to the first of each, so the order of the texts must match the values of mode and
// connectKind.
enum Text : UINT {
    kFirstMode = 32001,
    kDeltaText = 32006,
    kChordText = 32007,
    kLengthText = 32008,
    kFirstKind = 32009,
    kPickStart = 32014,
    kThirdUnused = 32015,
    kThirdCentre = 32016,
    kThirdOnArc = 32017,
    kPickSecond = 32018,
    kPickCentre = 32019,
    kPickOnArc = 32020,
    kThirdCentrePortrait = 32024,
    kKindLabelPortrait = 32025,
    kPromptRadius = 15276,
    kPromptSmoothSecond = 15277,
    kPromptDistance = 15279,
    kPromptDirection = 15280,
    kPromptMode = 15281,
    kPromptTurnAngle = 15282,
    kPromptCurveDefinition = 15283,
    kPromptConnectKind = 15284,
    kPromptStartDirection = 15285,
    kPromptDelta = 15286,
    kPromptLength = 15287,
    kPromptChord = 15288,
    kNegativeDistance = 15496,
    kDistanceTitle = 15498,
};

constexpr int kDrawMode = 17;
constexpr int kPickCode = 2382;
constexpr UINT kKeypad = 256;
constexpr UINT kDirectionModes = 258;
constexpr UINT kDistanceModes = 260;
constexpr UINT kPointModes = 304;
// Row height and greatest width of the bar before scaling; layOutControls passes them through Y
// and X.
constexpr int kRowHeight = 21;
constexpr int kMaxWidth = 400;

// The edit fields, in the order of the bar's field array.
constexpr UINT kFieldIds[8] = {CDrawToolbar::kDirectionField,  CDrawToolbar::kDistanceField,
                               CDrawToolbar::kStartField,      CDrawToolbar::kRadiusField,
                               CDrawToolbar::kCurveValueField, CDrawToolbar::kStartDirectionField,
                               CDrawToolbar::kThirdField,      CDrawToolbar::kSecondField};
// The order matters: initialise assigns the captions by position, and it treats the first three,
// the two store buttons and Undo, differently from the rest.
constexpr UINT kButtonIds[8] = {CDrawToolbar::kStore,
                                CDrawToolbar::kStoreWithDialog,
                                CDrawToolbar::kUndo,
                                CDrawToolbar::kClose,
                                CDrawToolbar::kTurnLeft,
                                CDrawToolbar::kTurnRight,
                                CDrawToolbar::kCounterClockwise,
                                CDrawToolbar::kClockwise};

// The line, curve and connection groups take the same places on the bar, so showGroups may show
// just one of them at a time. The start field and the mode list belong to no group and are left
// alone.
const UINT kLineGroup[] = {CDrawToolbar::kDistanceLabel,  CDrawToolbar::kDistanceField,
                           CDrawToolbar::kDirectionLabel, CDrawToolbar::kDirectionField,
                           CDrawToolbar::kTurnLeft,       CDrawToolbar::kTurnRight,
                           CDrawToolbar::kTurnAngleCombo};
const UINT kCurveGroup[] = {CDrawToolbar::kStartDirectionLabel,  CDrawToolbar::kStartDirectionField,
                            CDrawToolbar::kCurveDefinitionCombo, CDrawToolbar::kCurveValueField,
                            CDrawToolbar::kRadiusLabel,          CDrawToolbar::kRadiusField,
                            CDrawToolbar::kCounterClockwise,     CDrawToolbar::kClockwise};
const UINT kConnectGroup[] = {CDrawToolbar::kConnectLabel, CDrawToolbar::kConnectCombo,
                              CDrawToolbar::kSecondLabel,  CDrawToolbar::kSecondField,
                              CDrawToolbar::kThirdLabel,   CDrawToolbar::kThirdField};

CPointToolServices& services() {
    return CPointToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

bool isLine(int mode) {
    return mode == CDrawToolbar::kLineFigure || mode == CDrawToolbar::kLine;
}

bool isCurve(int mode) {
    return mode == CDrawToolbar::kCurveFigure || mode == CDrawToolbar::kCurve;
}

bool needsThird(int kind) {
    // The range test relies on the arc kinds having consecutive values from kArcClockwise to
    // kArcThrough; a kind inserted between them would ask for a third point as well.
    return kind >= CDrawToolbar::kArcClockwise && kind <= CDrawToolbar::kArcThrough;
}

Pnt pntOf(const CgPoint& point) {
    Pnt p;
    point.getPnt(&p);
    return p;
}

} // namespace

CDrawToolbar::CDrawToolbar() : Object(nullptr) {
    mapMessages();
}

CDrawToolbar::~CDrawToolbar() {
    stopListening();
}

void CDrawToolbar::stopListening() {
    // The flag is set only when this bar registered itself in Start, so a bar that never listened
    // does not remove a listener another object has set. A second call, for example from the
    // destructor after Close, does nothing.
    if (!listening_) return;
    listening_ = false;
    services().SetReadingListener(nullptr);
}

void CDrawToolbar::mapMessages() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    MapCommand(kClose, [this] {
        clearPrompt();
        ClearUndo();
        // The listener is removed before the tool ends, so that the services no longer hold this
        // bar as the receiver of readings.
        stopListening();
        services().EndDrawTool();
    });
    MapCommand(kTurnLeft, [this] { OnTurn(-1); });
    MapCommand(kTurnRight, [this] { OnTurn(1); });
    MapCommand(kStore, [this] {
        clearPrompt();
        StoreStep();
    });
    MapCommand(kStoreWithDialog, [this] {
        clearPrompt();
        StoreStepWithDialog();
    });
    MapCommand(kUndo, [this] {
        clearPrompt();
        Undo();
    });
    MapCommand(kCounterClockwise, [this] {
        clearPrompt();
        // turnDirection is 1 for counterclockwise and 0 for clockwise. RefreshFields sets both
        // check buttons from it, which keeps them exclusive.
        turnDirection = 1;
        RefreshFields();
    });
    MapCommand(kClockwise, [this] {
        clearPrompt();
        turnDirection = 0;
        RefreshFields();
    });
    MapControl(CBN_SELCHANGE, kModeCombo, [this] { OnModeChanged(); });
    MapControl(CBN_SELCHANGE, kCurveDefinitionCombo, [this] { OnCurveDefinitionChanged(); });
    MapControl(CBN_SELCHANGE, kConnectCombo, [this] { OnConnectKindChanged(); });
    // While the selection is changing, the edit part of a combo box may still hold the old text,
    // so the angle is taken from the item data. An angle typed by hand is read from the text when
    // the box loses the focus.
    MapControl(CBN_SELCHANGE, kTurnAngleCombo, [this] {
        clearPrompt();
        turnAngle = comboValue(kTurnAngleCombo);
    });
    MapControl(CBN_KILLFOCUS, kTurnAngleCombo, [this] { OnValueChanged(kTurnAngleCombo, 1); });
    // Each keystroke arrives with leaving 0 and only updates the value and the preview; losing the
    // focus arrives with leaving 1 and settles or refuses the text. The id is captured by value
    // because the handlers outlive the loop.
    for (UINT id : {kDistanceField, kDirectionField, kStartDirectionField, kRadiusField, kCurveValueField}) {
        MapControl(EN_CHANGE, id, [this, id] { OnValueChanged(id, 0); });
        MapControl(EN_KILLFOCUS, id, [this, id] { OnValueChanged(id, 1); });
    }
    for (UINT id : {kStartField, kSecondField, kThirdField}) {
        MapControl(EN_SETFOCUS, id, [this, id] { OnFocusGained(id); });
        MapControl(EN_KILLFOCUS, id, [this, id] { OnPointFieldLeft(id); });
    }
    for (UINT id : {kRadiusField, kCurveValueField, kDirectionField, kDistanceField, kStartDirectionField})
        MapControl(EN_SETFOCUS, id, [this, id] { OnFocusGained(id); });
    for (UINT id : {kTurnAngleCombo, kCurveDefinitionCombo, kModeCombo, kConnectCombo})
        MapControl(CBN_SETFOCUS, id, [this, id] { OnFocusGained(id); });
    MapRegisteredMessage(L"T2_Message", [this](WPARAM wp, LPARAM) { return OnMeterReading(wp); });
}

CEditEx& CDrawToolbar::Field(UINT id) {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (kFieldIds[i] == id) return fields_[i];
    // An id that is not in the table yields the first field, the direction field, because a
    // reference must be returned. Callers should pass only ids from kFieldIds.
    return fields_[0];
}

void CDrawToolbar::SetFieldText(UINT id, const CString& text) {
    // Setting the text of an edit control sends EN_CHANGE before the call returns. Without the
    // flag OnValueChanged would parse the written text as typed input, replacing the held value by
    // its rounded display form and redrawing the preview for each field.
    inFocusChange_ = 1;
    SetDlgItemText(int(id), text);
    inFocusChange_ = 0;
}

void CDrawToolbar::fillCombo(UINT id, const std::vector<std::pair<CString, int>>& entries, int selected) {
    SendDlgItemMessage(int(id), CB_RESETCONTENT);
    for (const auto& [text, value] : entries) {
        // The index comes from the list itself, since a sorted list may insert the entry elsewhere
        // than at the end. The meaning of an entry travels in its item data, so no other code
        // depends on its position.
        const int index = int(SendDlgItemMessage(int(id), CB_ADDSTRING, 0, LPARAM(text.GetString())));
        SendDlgItemMessage(int(id), CB_SETITEMDATA, WPARAM(index), LPARAM(value));
    }
    SelectComboValue(id, selected);
}

void CDrawToolbar::SelectComboValue(UINT combo, int value) {
    const int count = int(SendDlgItemMessage(int(combo), CB_GETCOUNT));
    // A value without an entry leaves the selection as it was; right after fillCombo has emptied
    // the list that means nothing is selected, and comboValue then returns -1.
    for (int i = 0; i < count; ++i)
        if (int(SendDlgItemMessage(int(combo), CB_GETITEMDATA, WPARAM(i))) == value)
            SendDlgItemMessage(int(combo), CB_SETCURSEL, WPARAM(i));
}

int CDrawToolbar::comboValue(UINT id) const {
    const int index = int(const_cast<CDrawToolbar*>(this)->SendDlgItemMessage(int(id), CB_GETCURSEL));
    if (index < 0) return -1;
    return int(const_cast<CDrawToolbar*>(this)->SendDlgItemMessage(int(id), CB_GETITEMDATA, WPARAM(index)));
}

void CDrawToolbar::initialise() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const UINT id = kButtonIds[i];
        const bool check = id == kCounterClockwise || id == kClockwise;
        buttons_[i].Initialize(this, id, 0, CString(), check ? 1 : 0, i < 3 ? 32 : 16, 1);
    }
    const std::pair<UINT, const wchar_t*> captions[] = {
        {kStore, L"Store"},        {kStoreWithDialog, L"Store..."},
        {kUndo, L"Undo"},          {kClose, L"X"},
        {kTurnLeft, L"<"},         {kTurnRight, L">"},
        {kCounterClockwise, L"<"}, {kClockwise, L">"}};
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i].SetWindowText(captions[i].second);
    std::vector<std::pair<CString, int>> modes, kinds;
    for (int v = 0; v < 5; ++v) {
        modes.push_back({CString(CLoadStr(kFirstMode + UINT(v))), v});
        kinds.push_back({CString(CLoadStr(kFirstKind + UINT(v))), v});
    }
    fillCombo(kModeCombo, modes, mode);
    fillCombo(kTurnAngleCombo, {{L"90\u00B0", 90}, {L"45\u00B0", 45}, {L"30\u00B0", 30}}, int(turnAngle));
    fillCombo(kCurveDefinitionCombo,
              {{CString(CLoadStr(kDeltaText)), kDelta},
               {CString(CLoadStr(kChordText)), kChord},
               {CString(CLoadStr(kLengthText)), kArcLength}},
              curveDefinition);
    fillCombo(kConnectCombo, kinds, connectKind);
    // Input modes in the order of kFieldIds: both direction fields take directions, distance and
    // radius take lengths, and the three point fields take points. The curve value starts with the
    // keypad, and OnCurveDefinitionChanged switches its mode later.
    const UINT modesOf[8] = {kDirectionModes, kDistanceModes,  kPointModes, kDistanceModes,
                             kKeypad,         kDirectionModes, kPointModes, kPointModes};
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i].SubclassDlgItem(kFieldIds[i], this);
        fields_[i].Init(modesOf[i], this);
    }
    // The flag must be set before the three handlers below run, because OnCurveDefinitionChanged
    // sets the field's mode only on an initialised bar. They are called directly since selecting
    // an entry by message sends no CBN_SELCHANGE.
    initialised_ = 1;
    SetInitialized(1);
    OnModeChanged();
    OnCurveDefinitionChanged();
    OnConnectKindChanged();
}

int CDrawToolbar::Start(const Pnt* start, FigInfo* figureToContinue) {
    clearPrompt();
    CPointToolServices& s = services();
    if (s.HasRangefinder()) {
        s.SetReadingListener(this);
        listening_ = true;
    }
    if (!initialised_) initialise();
    activeFigure = 0;
    // The previous start point is the fallback. A given point that can be found replaces it, else
    // the last point of the figure to continue; when neither is found, the bar goes on from where
    // it was.
    CgPoint* candidate = s.FindPoint(startId);
    if (start) {
        if (CgPoint* found = s.FindPoint(start->idTxt)) {
            candidate = found;
            SetFieldText(kStartField, found->getName());
            if (mode == kConnect && connectKind != kArcThrough) focusNextPointField();
        }
    } else if (figureToContinue) {
        activeFigure = figureToContinue->figNum;
        CFigures* figures = s.GetFigures();
        SegmentPnt* last = figures ? figures->GetLastSegment(figureToContinue) : nullptr;
        if (CgPoint* found = last ? s.FindPoint(last->pnt.idTxt) : nullptr) {
            candidate = found;
            SetFieldText(kStartField, found->getName());
        }
        // A continued figure starts off in the direction in which its last segment arrives, so a
        // step without a turn prolongs it straight.
        direction = last ? CFigures::GetArrivalAzimuth(last) : UNDEFINED_VALUE;
    }
    if (CFigures* figures = s.GetFigures()) figures->DrawActiveFigure(nullptr);
    if (candidate) startId = candidate->getName();
    RefreshFields();
    ClearUndo();
    SetLayoutNeeded(1);
    // Without any start point nothing can be drawn, so the user is taken to the field that asks
    // for one.
    if (!candidate)
        if (CWnd* field = GetDlgItem(kStartField)) field->SetFocus();
    return 1;
}

void CDrawToolbar::clearPrompt() {
    services().SetPromptText(CString());
    services().ClearToolState();
}

void CDrawToolbar::showGroups() {
    auto show = [this](const UINT* ids, size_t count, bool on) {
        for (size_t i = 0; i < count; ++i)
            if (CWnd* control = GetDlgItem(int(ids[i]))) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(kLineGroup, std::size(kLineGroup), isLine(mode));
    show(kCurveGroup, std::size(kCurveGroup), isCurve(mode));
    show(kConnectGroup, std::size(kConnectGroup), mode == kConnect);
    // A connection needs no store button: leaving the second point's field makes it, through
    // ConnectPoints.
    for (UINT id : {kStore, kStoreWithDialog})
        if (CWnd* b = GetDlgItem(int(id))) b->EnableWindow(mode != kConnect ? TRUE : FALSE);
    if (CWnd* undo = GetDlgItem(kUndo)) undo->EnableWindow(undoList_.empty() ? FALSE : TRUE);
}

void CDrawToolbar::OnModeChanged() {
    clearPrompt();
    const int chosen = comboValue(kModeCombo);
    // With nothing selected comboValue gives -1, and the current mode is kept.
    if (chosen >= 0) mode = chosen;
    showGroups();
    if (services().IsLandscapeScreen() == 0) SetDlgItemText(kConnectLabel, CLoadStr(kKindLabelPortrait));
    UpdatePreview(0);
    if (mode == kConnect && !startId.IsEmpty()) focusNextPointField();
    SetLayoutNeeded(1);
    Invalidate();
}

void CDrawToolbar::OnCurveDefinitionChanged() {
    clearPrompt();
    const int chosen = comboValue(kCurveDefinitionCombo);
    if (chosen >= 0) curveDefinition = chosen;
    // The number changes its meaning between an angle and a length, so the old one cannot be
    // carried over. A delta starts at 90; a chord or an arc length starts at 0, for which
    // previewCurve draws nothing until a value is typed.
    curveValue = curveDefinition == kDelta ? 90.0 : 0.0;
    if (initialised_) Field(kCurveValueField).SetMode(curveDefinition == kDelta ? kKeypad : kDistanceModes);
    RefreshFields();
}

void CDrawToolbar::setThirdLabel() {
    UINT text = kThirdUnused;
    if (connectKind == kArcClockwise || connectKind == kArcCounterClockwise)
        text = services().IsLandscapeScreen() ? kThirdCentre : kThirdCentrePortrait;
    if (connectKind == kArcThrough) text = kThirdOnArc;
    SetDlgItemText(kThirdLabel, CLoadStr(text));
    // Straight and smooth connections use no third point, so its field is disabled for them.
    if (CWnd* third = GetDlgItem(kThirdField)) third->EnableWindow(needsThird(connectKind) ? TRUE : FALSE);
}

void CDrawToolbar::OnConnectKindChanged() {
    clearPrompt();
    const int chosen = comboValue(kConnectCombo);
    if (chosen >= 0) connectKind = chosen;
    setThirdLabel();
    // Both ids are dropped because their role depends on the kind: a point entered as the centre
    // of an arc would otherwise be taken as a point on it. The start point stays.
    secondId.Empty();
    thirdId.Empty();
    SetFieldText(kSecondField, CString());
    SetFieldText(kThirdField, CString());
    RefreshFields();
    focusNextPointField();
}

void CDrawToolbar::focusNextPointField() {
    // For the arcs the third point is asked for first and the second last, because leaving the
    // second field is what makes the connection.
    if (CWnd* field = GetDlgItem(needsThird(connectKind) ? kThirdField : kSecondField)) field->SetFocus();
}

void CDrawToolbar::OnTurn(int sign) {
    clearPrompt();
    // A left turn has sign -1, a right turn 1. From direction 30 with a turn angle of 45, right
    // gives 75 and left gives -15 before normalising.
    direction = CSurveyUtility::NormalizeAngle(direction + sign * turnAngle, 6);
    RefreshFields();
}

namespace {

// What was read, 0 for nothing typed; false for a refused text, *value kept.
bool keep(typed::Taken taken, double read, double* value) {
    // A refused text leaves *value as it was, while an empty one counts as 0. The caller must
    // therefore test the result to tell a kept value from a new one.
    if (taken == typed::Taken::Refused) return false;
    *value = taken == typed::Taken::Value ? read : 0.0;
    return true;
}

} // namespace

bool CDrawToolbar::readLength(const CString& text, int leaving, double* value) {
    double read = 0.0;
    const typed::Taken taken = typed::Length(units(), text, &read, leaving != 0);
    return keep(taken, read, value);
}

bool CDrawToolbar::readAngle(const CString& text, int directionForm, int leaving, double* value) {
    double read = 0.0;
    const typed::Taken taken =
        typed::Angle(units(), text, &read, leaving != 0, 0, 0, 1, directionForm ? 0 : 1);
    return keep(taken, read, value);
}

// Maps a control to the member it edits. The two direction fields share one member, so a direction
// entered for a line also serves as the start direction of a curve. Point fields and the other
// combo boxes give null. OnValueChanged dereferences the result after a refused text, so each
// field handled in its switch needs an entry here.
double* CDrawToolbar::typedValue(UINT field) {
    switch (field) {
    case kDistanceField:
        return &distance;
    case kDirectionField:
    case kStartDirectionField:
        return &direction;
    case kRadiusField:
        return &radius;
    case kCurveValueField:
        return &curveValue;
    case kTurnAngleCombo:
        return &turnAngle;
    default:
        return nullptr;
    }
}

void CDrawToolbar::OnValueChanged(UINT field, int leaving) {
    if (!initialised_ || inFocusChange_) return;
    CString text;
    GetDlgItemText(int(field), text);
    // These three fields can hold a number of their own. It is then taken directly instead of
    // parsing the text, and counts as read.
    const bool toolValue =
        (field == kDistanceField || field == kDirectionField || field == kStartDirectionField) &&
        Field(field).HasValue() == 1;
    bool read = true;
    switch (field) {
    case kDistanceField:
        if (toolValue)
            distance = Field(field).GetValue();
        else
            read = readLength(text, leaving, &distance);
        // Checked only on leaving, so that a minus sign may stand while the user types. Values
        // down to -0.001 pass as rounding noise: -0.0005 is kept, whereas -0.5 brings the message,
        // becomes 0 and returns the focus to the field.
        if (leaving && distance < -0.001) {
            CPrompt(CLoadStr(kDistanceTitle), this).ShowMessage(CLoadStr(kNegativeDistance));
            distance = 0.0;
            GetDlgItem(kDistanceField)->SetFocus();
        }
        break;
    case kDirectionField:
    case kStartDirectionField:
        if (toolValue)
            direction = Field(field).GetValue();
        else
            read = readAngle(text, 1, leaving, &direction);
        break;
    case kRadiusField:
        read = readLength(text, leaving, &radius);
        break;
    case kCurveValueField:
        read = curveDefinition == kDelta ? readAngle(text, 0, leaving, &curveValue)
                                         : readLength(text, leaving, &curveValue);
        break;
    case kTurnAngleCombo:
        read = readAngle(text, 0, leaving, &turnAngle);
        break;
    default:
        return;
    }
    // While typing, only the preview follows. Refreshing the fields here would reformat the text
    // under the user's cursor.
    if (!leaving) {
        UpdatePreview(0);
        return;
    }
    // The readable beginning of a text may already have changed the value. If distance was 50 on
    // entry, typing 12 previews 12; should the finished text then be refused, 50 comes back. The
    // fields are refreshed before the control is handed to typed::Refuse.
    if (!read) *typedValue(field) = valueOnEntry_;
    clearPrompt();
    RefreshFields();
    if (!read) typed::Refuse(GetDlgItem(int(field)));
}

void CDrawToolbar::OnFocusGained(UINT control) {
    // Saved ahead of the checks below, so that the value on entry is known even when the focus
    // arrives while the bar is being set up. OnValueChanged restores it after a refused text.
    // Point fields have no number and leave it untouched.
    if (const double* value = typedValue(control)) valueOnEntry_ = *value;
    if (!initialised_ || inFocusChange_) return;
    const bool pointField = control == kStartField || control == kSecondField || control == kThirdField;
    if (!pointField) {
        clearPrompt();
        showPrompt(control);
        return;
    }
    // From here on a point picked in the map comes to InputCallback, and pickTarget tells it which
    // field to fill: 1 start, 2 second, 3 third. showPrompt reads pickTarget too, so it must be
    // set first.
    services().SetPickReceiver(this);
    pickTarget = control == kStartField ? 1 : control == kSecondField ? 2 : 3;
    showPrompt(control);
}

void CDrawToolbar::showPrompt(UINT control) {
    UINT text = 0;
    switch (control) {
    case kDistanceField:
        text = kPromptDistance;
        break;
    case kDirectionField:
        text = kPromptDirection;
        break;
    case kModeCombo:
        text = kPromptMode;
        break;
    case kTurnAngleCombo:
        text = kPromptTurnAngle;
        break;
    case kCurveDefinitionCombo:
        text = kPromptCurveDefinition;
        break;
    case kConnectCombo:
        text = kPromptConnectKind;
        break;
    case kStartDirectionField:
        text = kPromptStartDirection;
        break;
    case kCurveValueField:
        text = curveDefinition == kDelta       ? kPromptDelta
               : curveDefinition == kArcLength ? kPromptLength
                                               : kPromptChord;
        break;
    case kRadiusField:
        text = kPromptRadius;
        break;
    default:
        // Only the point fields get here, and they are told apart by pickTarget. For a third point
        // the kind decides whether the centre or a point on the arc is asked for; a kind without a
        // third point leaves the prompt empty.
        if (pickTarget == 1) text = kPickStart;
        if (pickTarget == 2) text = connectKind == kSmooth ? kPromptSmoothSecond : kPickSecond;
        if (pickTarget == 3 && needsThird(connectKind))
            text = connectKind == kArcThrough ? kPickOnArc : kPickCentre;
    }
    services().SetPromptText(text ? CString(CLoadStr(text)) : CString());
}

void CDrawToolbar::InputCallback(int code, void* object, long, unsigned int) {
    // Other codes, a null object and picks made before a point field had the focus are ignored.
    // The object is cast without a further check, so the pick code must come with a CgPoint.
    if (code != kPickCode || !object || pickTarget < 1 || pickTarget > 3) return;
    const UINT field = pickTarget == 1 ? kStartField : pickTarget == 2 ? kSecondField : kThirdField;
    // The name goes into the field first because OnPointFieldLeft reads the field's text. A picked
    // point thus takes the same path as a typed one.
    SetFieldText(field, static_cast<CgPoint*>(object)->getName());
    clearPrompt();
    OnPointFieldLeft(field);
}

void CDrawToolbar::OnPointFieldLeft(UINT field) {
    if (!initialised_ || inFocusChange_) return;
    CString text;
    GetDlgItemText(int(field), text);
    CPointToolServices& s = services();
    if (field == kStartField) {
        clearPrompt();
        CgPoint* found = s.FindPoint(text);
        if (!found) {
            // An unknown name keeps the user in the field, but an empty field may be left. In both
            // cases startId keeps its old value and the link to the figure is dropped.
            if (!text.IsEmpty()) refocus(kStartField);
            activeFigure = 0;
            return;
        }
        // Compared before startId is overwritten. Leaving the field unchanged keeps the figure
        // being continued; another start point no longer lies at that figure's end, so
        // activeFigure returns to 0.
        const bool moved = found->getName() != startId;
        startId = found->getName();
        if (moved) activeFigure = 0;
        UpdatePreview(0);
        if (mode == kConnect && moved) focusNextPointField();
        return;
    }
    CString& id = field == kSecondField ? secondId : thirdId;
    CgPoint* found = nullptr;
    // found starts as null and stays the only sign of success that is tested. On failure the
    // stored id is emptied, so no connection can use a point the field no longer names.
    units().RecallPoint(text, &found, 1);
    if (!found) {
        id.Empty();
        if (!text.IsEmpty()) refocus(field);
        return;
    }
    id = found->getName();
    if (field == kThirdField) {
        GetDlgItem(kSecondField)->SetFocus();
        return;
    }
    // The second point completes the input, so the connection is tried at once. If it fails for a
    // kind that needs a third point, the focus goes to that field, the likely gap.
    if (!ConnectPoints() && needsThird(connectKind)) GetDlgItem(kThirdField)->SetFocus();
}

void CDrawToolbar::refocus(UINT field) {
    CWnd* w = GetDlgItem(int(field));
    if (!w) return;
    w->SetFocus();
    // Selects the whole text, so that the next keystroke replaces the name that was not found.
    w->SendMessage(EM_SETSEL, 0, -1);
}

// Writes the whole state back to the controls, so handlers change the members first and then call
// this. Numbers are formatted in the user's units, and the display of the curve value follows the
// curve definition.
void CDrawToolbar::RefreshFields() {
    CSurveyUtility& u = units();
    const CString dir = u.FormatUnitAng(direction, 1, 0, 0, -1);
    SetFieldText(kDistanceField, u.FormatUnitLen(distance, 0, 0, 0, -1));
    SetFieldText(kRadiusField, u.FormatUnitLen(radius, 0, 0, 0, -1));
    SetFieldText(kDirectionField, dir);
    SetFieldText(kStartDirectionField, dir);
    turnText_ = u.FormatUnitAng(turnAngle, 0, 0, 0, -1);
    SetFieldText(kTurnAngleCombo, turnText_);
    SetFieldText(kCurveValueField, curveDefinition == kDelta ? u.FormatUnitAng(curveValue, 0, 0, 0, -1)
                                                             : u.FormatUnitLen(curveValue, 0, 0, 0, -1));
    CheckDlgButton(kClockwise, turnDirection == 0 ? 1 : 0);
    CheckDlgButton(kCounterClockwise, turnDirection == 1 ? 1 : 0);
    struct PointText {
        UINT field;
        CString* id;
    };
    for (const PointText& p :
         {PointText{kStartField, &startId}, {kSecondField, &secondId}, {kThirdField, &thirdId}}) {
        // Each point is looked up again, since it may have gone in the meantime, for example
        // through Undo. An id that is no longer found is emptied together with its field.
        CgPoint* found = services().FindPoint(*p.id);
        *p.id = found ? found->getName() : CString();
        SetFieldText(p.field, *p.id);
    }
    if (GetSafeHwnd()) showGroups();
    UpdatePreview(0);
}

int CDrawToolbar::computeStep(CgPoint& start) {
    // A distance of 0 gives no step, so the caller draws no line and the end point keeps its
    // earlier value. Otherwise the end takes the start's elevation, as a step is level, and
    // endDirection becomes the direction of the line.
    if (distance == 0.0) return 0;
    start.CalcTraverse(distance, direction, &endPoint);
    endPoint.setElevation(start.getElevation());
    endDirection = direction;
    return 1;
}

void CDrawToolbar::previewCurve(const CgPoint& start) {
    // With a radius or curve value of 0 there is no curve to compute, and previewValid stays 0 as
    // UpdatePreview set it.
    if (radius == 0.0 || curveValue == 0.0) return;
    Curve curve;
    curve.getStart()->setNorthing(start.getNorthing());
    curve.getStart()->setEasting(start.getEasting());
    curve.getStart()->setElevation(start.getElevation());
    curve.setDirStart(direction);
    curve.setRadius(radius);
    curve.setRot(turnDirection == 0 ? EnumClockwise::kCw : EnumClockwise::kCcw);
    // The sum tells the curve which elements are given: start point, rotation, radius and start
    // direction in all cases, plus exactly one of delta, length or chord. Each flag is added once,
    // so the sum equals their bitwise combination as long as they are distinct bits.
    unsigned given = Curve::kStartPoint + Curve::kRot + Curve::kRadius + Curve::kDirStart;
    if (curveDefinition == kDelta) {
        curve.setDelta(curveValue);
        given += Curve::kDelta;
    } else if (curveDefinition == kArcLength) {
        curve.setLength(curveValue);
        given += Curve::kLength;
    } else {
        curve.setChord(curveValue);
        given += Curve::kChord;
    }
    curve.SetCalcMethod(given);
    // Elements that make no curve, such as a chord longer than the diameter, leave here before the
    // end point, centre and end direction are touched.
    if (curve.CalcCurv() != 1) return;
    endDirection = CSurveyUtility::NormalizeAngle(curve.getDirEnd(), 6);
    endPoint.setNorthing(curve.getEnd()->getNorthing());
    endPoint.setEasting(curve.getEnd()->getEasting());
    endPoint.setElevation(start.getElevation());
    centrePoint.setNorthing(curve.getCenter()->getNorthing());
    centrePoint.setEasting(curve.getCenter()->getEasting());
    centrePoint.setElevation(start.getElevation());
    const Pnt a = pntOf(start), b = pntOf(endPoint), c = pntOf(centrePoint);
    // The arc is sketched together with the two radii from its centre, and only then does the
    // preview count as valid.
    services().SketchArc(a, b, c, turnDirection);
    services().SketchLine(c, a, 5, 0);
    services().SketchLine(c, b, 5, 0);
    previewValid = 1;
}

void CDrawToolbar::UpdatePreview(int ending) {
    CPointToolServices& s = services();
    // The preview starts as invalid and becomes valid only once a line or curve has been computed,
    // so endPoint may hold older values while previewValid is 0. A nonzero ending just clears the
    // sketch.
    previewValid = 0;
    s.ClearSketch();
    if (ending || s.GetUIMode() != kDrawMode || startId.IsEmpty()) return;
    s.OpenSketch();
    CgPoint* start = s.FindPoint(startId);
    if (start) {
        const Pnt a = pntOf(*start);
        s.SketchMarker(a);
        if (isLine(mode) && computeStep(*start)) {
            s.SketchLine(a, pntOf(endPoint), 1, 1);
            previewValid = 1;
        }
        if (isCurve(mode)) previewCurve(*start);
        // A connection is previewed as a straight line to the second point even when its kind is
        // an arc, and it never sets previewValid.
        CgPoint* second = mode == kConnect ? s.FindPoint(secondId) : nullptr;
        if (second) s.SketchLine(a, pntOf(*second), 1, 0);
    }
    s.UpdateDisplay();
}

void CDrawToolbar::paint() {
    // The paint object must be created even though nothing is drawn with it: it validates the
    // window, and without it WM_PAINT would keep coming. Changes only mark the layout as needed,
    // and the controls are moved here, once for several changes.
    CPaintDC dc(this);
    if (GetLayoutNeeded()) layOutControls();
}

// The widest text of the shown labels among ids, in the bar's font.
int CDrawToolbar::widestLabel(std::initializer_list<UINT> ids) {
    CClientDC dc(this);
    CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    int widest = 0;
    for (UINT id : ids)
        if (CWnd* label = GetDlgItem(int(id)); label && (label->GetStyle() & WS_VISIBLE)) {
            CString text;
            label->GetWindowText(text);
            widest = std::max(widest, int(dc.GetTextExtent(text).cx));
        }
    // The former font has to be selected back before the device context is released at the end of
    // the function.
    if (old) dc.SelectObject(old);
    return widest;
}

// Four columns of label and field pairs, rows 21 pixels high; the store and undo buttons fill the
// lower left, the turn buttons the lower right. The mode list, whose entries name themselves,
// spans the first label and field without a label; the second label column is no wider than
// its shown labels, so that the point kinds' list beside it shows its entries whole.
void CDrawToolbar::layOutControls() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int width = std::min(client.Width(), X(kMaxWidth));
    // Label and field share two units as 0.8 to 1.2. With a width of 400 a unit is 98, a label 78
    // and a field 117 pixels, so the second label column starts at 198.
    const int u = (width - 5) / 4;
    const int label = int(0.8 * u), field = int(1.2 * u);
    const int shownLabel = widestLabel({kDistanceLabel, kStartDirectionLabel, kConnectLabel, kDirectionLabel,
                                        kThirdLabel, kRadiusLabel, kSecondLabel}) +
                           X(2);
    // Curves keep the full label width because the list of curve definitions stands in this
    // column. In the other modes, at width 400, shown labels of 50 pixels move the last column
    // from 277 to 249 and widen it from 122 to 150.
    const int label2 = isCurve(mode) ? label : std::min(label, shownLabel);
    const int col[4] = {1, 2 + label, 3 + label + field, 4 + label + label2 + field};
    const int colWidth[4] = {label, field, label2, width - col[3] - 1};
    const int rowHeight = Y(kRowHeight);
    // One pixel separates the rows: at a height of 21 they begin at 1, 23, 45 and 67.
    auto row = [&](int r) { return 1 + r * (rowHeight + 1); };
    auto place = [&](UINT id, int c, int r, bool isLabel) {
        // Labels sit three pixels lower than their fields and are shorter by as much, so both end
        // at the same line.
        if (CWnd* w = GetDlgItem(int(id)))
            w->MoveWindow(col[c], row(r) + (isLabel ? 3 : 0), colWidth[c], rowHeight - (isLabel ? 3 : 0));
    };
    place(kStartLabel, 0, 0, true);
    place(kStartField, 1, 0, false);
    for (UINT id : {kDistanceLabel, kStartDirectionLabel, kConnectLabel})
        place(id, 2, 0, true);
    for (UINT id : {kDistanceField, kStartDirectionField, kConnectCombo})
        place(id, 3, 0, false);
    if (CWnd* modeLabel = GetDlgItem(kModeLabel)) modeLabel->ShowWindow(SW_HIDE);
    if (CWnd* modes = GetDlgItem(kModeCombo))
        modes->MoveWindow(col[0], row(1), col[1] + field - col[0], rowHeight);
    for (UINT id : {kDirectionLabel, kThirdLabel})
        place(id, 2, 1, true);
    place(kCurveDefinitionCombo, 2, 1, false);
    for (UINT id : {kDirectionField, kCurveValueField, kThirdField})
        place(id, 3, 1, false);
    for (UINT id : {kRadiusLabel, kSecondLabel})
        place(id, 2, 2, true);
    for (UINT id : {kRadiusField, kSecondField})
        place(id, 3, 2, false);
    const int bottom = client.bottom - 1;
    const int top = row(2);
    // Two buttons and the pixel between them fill the width of the first label and field; with the
    // second label column at 198 each is 98 wide. The space below row 1 is halved in height for
    // the two pairs.
    const int half = (col[2] - 2) / 2;
    const int middle = top + (bottom - top) / 2;
    auto move = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, h);
    };
    move(kStore, 1, top, half, middle - top);
    move(kStoreWithDialog, 2 + half, top, half, middle - top);
    move(kUndo, 1, middle + 1, half, bottom - middle - 1);
    move(kClose, 2 + half, middle + 1, half, bottom - middle - 1);
    const int right = colWidth[3] / 2;
    // A line uses only two rows of fields, so its turn buttons begin at row 2 and stop one pixel
    // above the turn angle list on the bottom row.
    move(kTurnLeft, col[3], row(2), right, bottom - rowHeight - row(2) - 1);
    move(kTurnRight, col[3] + right, row(2), colWidth[3] - right, bottom - rowHeight - row(2) - 1);
    // The height of four rows leaves room for the opened list, which reaches below the bar.
    move(kTurnAngleCombo, col[3], bottom - rowHeight, colWidth[3], rowHeight * 4);
    // A curve has its radius in row 2, so the rotation buttons begin one row lower than the turn
    // buttons and run to the bottom.
    move(kCounterClockwise, col[3], row(3), right, bottom - row(3));
    move(kClockwise, col[3] + right, row(3), colWidth[3] - right, bottom - row(3));
}
