/*
 * Shows one point, from the project or from elsewhere, and runs commands on it such as edit,
 * delete, stake, store and browsing. m_role tells where the point comes from, m_idText, m_pnt and
 * m_point describe it, and m_valid is worked out by Refresh. Commands change these and mostly end
 * with Refresh, which sets prompt, buttons and map marker, and then showId, which updates the id
 * field. IsEnabled is the one rule for what is allowed, used for the buttons' state and again
 * before a command runs.
 */
#include "program/cogo/CPointTool.h"

#include "program/cogo/COffsetPointServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/drawing/NDCModel.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2DataPosition.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/LandXMLElemType.h"

#include <algorithm>

using cogotools::Units;

namespace {

enum Text : UINT {
    kTextClose = 23838,
    kTextDelete = 23839,
    kTextOffset = 23841,
    kTextZoom = 23842,
    kTextPrevious = 23843,
    kTextNext = 23844,
    kTextInverse = 23845,
    kTextSeed = 23846,
    kTextStore = 23847,
    kTextChoose = 23848,
    kTextNewPoint = 23849,
    kTextEdit = 23850,
    kTextStake = 23851,
    kTextDraw = 23852,
    kTextDrawingPoint = 23853,
    kTextDeleteAsk = 23859,
    kTextSeedTitle = 23860,
    kTextNoGeodetic = 23861,
    kTextNoGeodeticTail = 23862,
    kTextNoGeodeticTitle = 23863,
    kTextStoreDrawingPoint = 23865,
    kTextStoreOtherPoint = 23866,
    kTextProjectPoint = 23867,
    kTextOtherPoint = 23868,
    kTextDeleteAskCode = 23869,
    kTextDeleteStation = 15301,
    kTextDeleteStationCode = 15302,
    kTextDeleteBacksight = 15303,
    kTextDeleteBacksightCode = 15304,
    kTextStoreBlockPoint = 16301,
    kTextBlockPoint = 41001,
    kTextNoReceiver = 41002,
};

// An icon of 0 for the disabled state means that none is set. The captions double as window texts.
struct ButtonInfo {
    UINT id, icon, disabledIcon, caption;
};
// In the order of the bar's buttons array.
constexpr std::array<ButtonInfo, CPointTool::kButtonCount> kButtons{{
    {CPointTool::kNewPoint, 3055, 3204, kTextNewPoint},
    {CPointTool::kChoose, 394, 3107, kTextChoose},
    {CPointTool::kClose, 595, 0, kTextClose},
    {CPointTool::kZoom, 603, 0, kTextZoom},
    {CPointTool::kEdit, 3098, 3200, kTextEdit},
    {CPointTool::kStake, 637, 0, kTextStake},
    {CPointTool::kNext, 547, 0, kTextNext},
    {CPointTool::kPrevious, 546, 0, kTextPrevious},
    {CPointTool::kDelete, 3057, 3203, kTextDelete},
    {CPointTool::kOffset, 649, 3104, kTextOffset},
    {CPointTool::kDraw, 641, 3106, kTextDraw},
    {CPointTool::kStore, 0, 0, kTextStore},
    {CPointTool::kInverse, 653, 0, kTextInverse},
    {CPointTool::kSeed, 2647, 0, kTextSeed},
}};

constexpr const char* kLayer = "pointtoolbar";
constexpr int kPickCode = 2382, kCloseCode = 2472;
constexpr int kRoleEntered = 4, kEditFlags = 0;
constexpr int kMaxWidth = 400;
constexpr int kUnitProject = 0, kUnitMetres = 1;

COffsetPointServices& services() {
    return COffsetPointServices::Current();
}

CString format(UINT text, const CString& a) {
    CString out;
    out.Format(CString(CLoadStr(text)).GetString(), a.GetString());
    return out;
}

CString format(UINT text, const CString& a, const CString& b) {
    CString out;
    out.Format(CString(CLoadStr(text)).GetString(), a.GetString(), b.GetString());
    return out;
}

// Compares the coordinates exactly, without a tolerance: a copy that was not edited is equal to
// the bit, and a small change still counts as one.
bool sameRecord(const Pnt& a, const Pnt& b) {
    return a.idTxt == b.idTxt && a.desc == b.desc && a.east == b.east && a.north == b.north &&
           a.elev == b.elev;
}

} // namespace

CPointTool::CPointTool() : Object(nullptr) {
    m_pnt.InitPnt();
    for (const ButtonInfo& b : kButtons) {
        // Copied to a local so that each handler captures its own button id by value.
        const UINT id = b.id;
        MapCommand(id, [this, id] { RunCommand(id); });
        MapUpdateCommandUI(
            id, [this, id](CCmdUI* ui) { ui->Enable(IsEnabled(id, m_valid, m_role) ? TRUE : FALSE); });
    }
    MapCommand(kEscapeCommand, [this] { close(); });
    // Both messages lead to OnIdChange; the argument tells leaving the field (1) from typing in it
    // (0).
    MapControl(EN_KILLFOCUS, kIdField, [this] { OnIdChange(1); });
    MapControl(EN_CHANGE, kIdField, [this] { OnIdChange(0); });
    SetLayoutNeeded(1);
}

CPointTool::~CPointTool() = default;

// Depends on its arguments alone. A valid drawing point, for example, can be stored, zoomed to,
// staked and used for an inverse, but not edited or deleted; with a project point Store is off and
// the rest follows valid, except that choosing, a new point and closing need no valid point.
bool CPointTool::IsEnabled(UINT button, int valid, int role) {
    const bool foreign = role == kDrawingPoint || role == kOtherPoint;
    switch (button) {
    case kClose:
        return true;
    case kChoose:
    case kNewPoint:
        return !foreign;
    case kStore:
        return foreign;
    case kInverse:
    case kZoom:
    case kStake:
    case kPrevious:
    case kNext:
        return valid != 0;
    default:
        return valid != 0 && !foreign;
    }
}

void CPointTool::setUp() {
    m_idField.SubclassDlgItem(kIdField, this);
    m_idField.Init(CEditEx::kKeypad, this);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonInfo& b = kButtons[i];
        // m_buttons runs parallel to kButtons: the same index must mean the same button in both.
        CBtn& button = m_buttons[i];
        button.Initialize(this, b.id, b.icon, CString(CLoadStr(b.caption)), 0, 32, 1);
        if (b.disabledIcon) button.SetDisabledIcon(b.disabledIcon);
        if (b.id != kStore) button.SetAlign(1);
        button.SetWindowText(CString(CLoadStr(b.caption)));
    }
    SetEscapeCmd(kEscapeCommand);
}

void CPointTool::Start(PointType* point, const void* blockInsert) {
    m_blockInsert = blockInsert;
    m_valid = 0;
    // With a null point the id, the record and the role of the previous use stay, and Refresh
    // looks the project point up again by its id.
    m_point = point;
    if (point) {
        m_idText = point->getName();
        m_pnt.InitPnt();
        // A survey point hands over its whole record, other kinds of point just their coordinates;
        // the id is then set in either case.
        if (auto* cg = dynamic_cast<CgPoint*>(point))
            cg->getPnt(&m_pnt);
        else
            m_pnt.SetCoords(point->getEasting(), point->getNorthing(), point->getElevation());
        m_pnt.idTxt = m_idText;
        m_role = RoleOf(*point, m_role);
    }
    if (!GetInitialized()) setUp();
    SetLayoutNeeded(1);
    // Set before Refresh and after setUp, since OnIdChange ignores the field's messages until the
    // bar is initialized.
    SetInitialized(1);
    Refresh();
    showId();
    Invalidate();
}

int CPointTool::RoleOf(const PointType& point, int otherwise) {
    // A drawing's tapped marker is a survey point whose parent is the drawing's layer.
    const Object* parent = point.getParent();
    // This test must come first: a drawing's marker has the survey point type too and would
    // otherwise be sorted as a project or other point. For a type that is neither, the caller's
    // role is returned unchanged.
    if (point.getType() == kDXFObject ||
        (point.getType() == kCgPoint && parent && parent->getType() == kDXFObject))
        return kDrawingPoint;
    if (point.getType() != kCgPoint) return otherwise;
    return services().IsProjectPoint(&point) ? kProjectPoint : kOtherPoint;
}

void CPointTool::showId() {
    if (!m_idField.GetSafeHwnd()) return;
    CString shown;
    m_idField.GetWindowText(shown);
    // An equal text is not written again, which keeps the caret in place while the user types.
    if (shown == m_idText) return;
    // Writing the field sends EN_CHANGE at once; the flag stops OnIdChange from treating that as
    // typing.
    m_writing = 1;
    m_idField.SetWindowText(m_idText);
    m_writing = 0;
}

// Null unless the role is the project's, so offset and delete cannot act on a drawing's or another
// source's point.
CgPoint* CPointTool::projectPoint() const {
    return m_role == kProjectPoint ? dynamic_cast<CgPoint*>(m_point) : nullptr;
}

// Rebuilds what is shown from role, id and point, and returns m_valid. In the project role the
// record is read again by id, so m_pnt follows changes made elsewhere; an empty id or "0" leaves
// the bar without a valid point. For the foreign roles m_pnt stays as it was set.
int CPointTool::Refresh() {
    m_valid = 0;
    m_prompt.Empty();
    const bool foreign = m_role == kDrawingPoint || m_role == kOtherPoint;
    if (m_role == kDrawingPoint) {
        m_valid = 1;
        m_prompt = CLoadStr(m_blockInsert ? kTextBlockPoint : kTextDrawingPoint);
    } else if (m_role == kOtherPoint && m_point) {
        m_valid = 1;
        const CString code = m_point->getCode();
        // The description stands in when the point has no code.
        m_prompt = format(kTextOtherPoint, m_point->getName(), code.IsEmpty() ? m_point->getDesc() : code);
    } else if (m_role == kProjectPoint && !m_idText.IsEmpty() && m_idText != L"0") {
        m_valid = 1;
        if (CgPoint* found = CSurveyUtilityServices::Current().GetPoint(m_idText)) {
            m_point = found;
            m_pnt.InitPnt();
            found->getPnt(&m_pnt);
            m_prompt = format(kTextProjectPoint, found->getName(), found->getCode());
        }
    }
    // Skipped while there is no window; the prompt and the marker below do not depend on one.
    if (GetSafeHwnd()) {
        const UINT storeCaption = m_role == kOtherPoint ? kTextStoreOtherPoint
                                  : m_blockInsert       ? kTextStoreBlockPoint
                                                        : kTextStoreDrawingPoint;
        SetDlgItemText(int(kStore), CString(CLoadStr(foreign ? storeCaption : kTextStore)));
        // Store lies over the place of the browsing buttons and the id field, so exactly one of
        // the two groups may be visible.
        ShowControl(kPrevious, !foreign);
        ShowControl(kNext, !foreign);
        ShowControl(kIdField, !foreign);
        ShowControl(kStore, foreign);
        for (const ButtonInfo& b : kButtons)
            if (CWnd* button = GetDlgItem(int(b.id))) button->EnableWindow(IsEnabled(b.id, m_valid, m_role));
    }
    services().SetPrompt(m_prompt);
    // The argument means hide, hence the reversal: 1 when there is no valid point.
    DrawMarker(m_valid == 0 ? 1 : 0);
    return m_valid;
}

void CPointTool::DrawMarker(int hide) {
    // Cleared in every case before drawing, so a moved or changed point leaves no second ring
    // behind.
    services().ClearSketch(kLayer);
    if (!hide && m_valid == 1 && services().GetUIMode() == kUIMode) {
        const long layer = services().OpenSketch(kLayer);
        services().InsertSketchMarker(layer, m_pnt, 1, NDCModel::kRingMarker, 4, 1, 2);
    }
    services().UpdateDisplay();
}

void CPointTool::OnIdChange(int leaving) {
    if (m_writing || !GetInitialized() || !m_idField.GetSafeHwnd()) return;
    m_idField.GetWindowTextW(m_idText);
    const int valid = Refresh();
    // While typing, a zoom is tried at each change, so with points 1 and 12 in the project typing
    // "12" goes to 1 and then to 12. onZoom looks the id up itself and does nothing if it finds no
    // point. On leaving, the zoom also needs a valid id.
    if (!leaving || valid) onZoom();
    if (leaving) showId();
}

void CPointTool::InputCallback(int code, void* data, long, unsigned int) {
    if (code == kCloseCode) {
        close();
        return;
    }
    if (code != kPickCode || !data) return;
    auto* point = static_cast<PointType*>(data);
    m_point = point;
    // These are coordinates and name only; in the project role Refresh replaces them by the full
    // record found under that name.
    m_pnt.InitPnt();
    m_pnt.SetCoords(point->getEasting(), point->getNorthing(), point->getElevation());
    m_idText = point->getName();
    m_pnt.idTxt = m_idText;
    Refresh();
    showId();
}

void CPointTool::clearSketch() {
    services().ClearSketch(kLayer);
    services().UpdateDisplay();
}

void CPointTool::close() {
    // The ring is removed while the tool is still the current one; the same order holds where
    // RunCommand hands over to another tool.
    clearSketch();
    services().EndPointTool();
}

void CPointTool::RunCommand(UINT button) {
    // Tested again here because a command message can arrive although the button was disabled or
    // hidden since its state was last set.
    if (!IsEnabled(button, m_valid, m_role)) return;
    switch (button) {
    case kClose:
        close();
        return;
    case kInverse:
        clearSketch();
        services().StartInverseTool(dynamic_cast<CgPoint*>(m_point));
        return;
    case kDraw:
        clearSketch();
        services().StartDrawTool(m_pnt);
        return;
    case kOffset:
        clearSketch();
        services().StartOffsetTool(projectPoint());
        return;
    case kZoom:
        onZoom();
        return;
    case kStake:
        clearSketch();
        onStake();
        return;
    case kPrevious:
    case kNext:
        onStep(button == kNext ? 1 : 0);
        return;
    case kChoose:
        onChoose();
        return;
    case kEdit:
        onEdit();
        return;
    case kDelete:
        onDelete();
        return;
    case kNewPoint:
        onNewPoint();
        return;
    case kStore:
        onStore();
        return;
    case kSeed:
        onSeed();
        return;
    default:
        return;
    }
}

// Zooms to the project's current coordinates for the id, read into a local record, so m_pnt is not
// touched.
void CPointTool::onZoom() {
    if (CgPoint* point = CSurveyUtilityServices::Current().GetPoint(m_idText)) {
        Pnt at;
        point->getPnt(&at);
        services().ZoomToPoint(at);
    }
}

void CPointTool::onStake() {
    if (services().IsDistoMode()) {
        // A result of 0 drops the command, before any point is handed over for staking.
        if (services().ChooseStakeMode() == 0) return;
    } else {
        services().StartStakeMode();
    }
    services().StakePoint(m_pnt);
}

void CPointTool::onStep(int forward) {
    // The search works on a copy: when there is no further point, the shown one stays.
    Pnt step = m_pnt;
    const int found = forward ? services().GetNextPoint(&step) : services().GetPrevPoint(&step);
    if (!found) return;
    m_pnt = step;
    m_idText = step.idTxt;
    Refresh();
    showId();
}

void CPointTool::onChoose() {
    if (CgPoint* chosen = services().BrowsePoint()) {
        m_idText = chosen->getName();
        Refresh();
    }
    // Outside the test, so the field shows m_idText again after a cancelled choice as well.
    showId();
}

void CPointTool::onEdit() {
    const Pnt before = m_pnt;
    Pnt edited = m_pnt;
    // The dialog edits a copy. A record goes to the field book, and the bar takes the values over,
    // when the edit was confirmed and really changed something; confirming an untouched point
    // writes nothing.
    if (services().EditPoint(edited, kEditFlags) == 1 && !sameRecord(before, edited)) {
        if (CTDSRaw* raw = services().GetRawFile()) raw->WriteStorePoint(edited);
        m_pnt = edited;
        m_idText = edited.idTxt;
        showId();
    }
    // Runs after a cancelled edit too and puts the ring at m_pnt, whether that is the old or the
    // new place.
    DrawMarker(0);
}

// Asks, finds the neighbour to show next, deletes, records the deletion and moves on to that
// neighbour.
void CPointTool::onDelete() {
    CgPoint* point = projectPoint();
    if (!point) return;
    // Copies are taken now because the name is still needed for the record after the point is
    // gone.
    const CString name = point->getName(), code = point->getCode();
    const int station = services().StationRole(point);
    // The question depends on the point's part in the set-up and on whether it has a code. A
    // station point with a code gets kTextDeleteStationCode, whose text is filled with both name
    // and code; without a code the name alone is passed.
    UINT text = code.IsEmpty() ? kTextDeleteAsk : kTextDeleteAskCode;
    if (station == 1) text = code.IsEmpty() ? kTextDeleteStation : kTextDeleteStationCode;
    if (station == 2) text = code.IsEmpty() ? kTextDeleteBacksight : kTextDeleteBacksightCode;
    CPrompt prompt(CString(CLoadStr(kTextDelete)), this);
    if (prompt.AskYesNo(code.IsEmpty() ? format(text, name) : format(text, name, code)) != 1) return;
    // The neighbours must be found before the deletion, as the search starts from this point. A
    // result with the same id does not count as a neighbour, since it would bring back the deleted
    // point.
    Pnt next = m_pnt, previous = m_pnt;
    const int hasNext = services().GetNextPoint(&next) && next.idTxt != m_idText;
    const int hasPrevious = services().GetPrevPoint(&previous) && previous.idTxt != m_idText;
    services().ClearSketch(kLayer);
    // The record follows the deletion, so that a refused delete leaves the field book true.
    if (services().DeletePoint(point) != 1) {
        // The marker was cleared ahead of the deletion, so a refused one has to draw it again.
        DrawMarker(0);
        return;
    }
    // Dropped at once so that nothing below uses the deleted object; Refresh finds the neighbour
    // through its id.
    m_point = nullptr;
    if (CTDSRaw* raw = services().GetRawFile()) raw->WriteDeletePoint(name);
    // The set-up must not keep a deleted point.
    if (station != 0) services().ResetStationSetup();
    if (hasNext || hasPrevious) {
        // The next point is preferred: deleting 5 between 4 and 6 shows 6, and 4 is shown when
        // there is no next one. With neither, the empty id makes Refresh disable the commands that
        // need a point.
        m_pnt = hasNext ? next : previous;
        m_idText = m_pnt.idTxt;
    } else {
        m_pnt.InitPnt();
        m_idText.Empty();
    }
    Refresh();
    showId();
}

// Common end of a new and a stored point: it writes the field book record and makes the point the
// current project point. The role must change before Refresh, which then brings back the id field
// and browsing in place of Store.
void CPointTool::showStored(const Pnt& stored) {
    if (CTDSRaw* raw = services().GetRawFile()) raw->WriteStorePoint(stored);
    m_role = kProjectPoint;
    m_pnt = stored;
    m_idText = stored.idTxt;
    // The record holds no pointer to the project's object, so it is looked up by the stored id.
    m_point = CSurveyUtilityServices::Current().GetPoint(stored.idTxt);
    SetLayoutNeeded(1);
    Invalidate();
    Refresh();
    showId();
}

void CPointTool::onNewPoint() {
    services().NotifyMeasuringBar();
    Pnt point;
    point.InitPnt();
    point.idTxt = services().GetNextPointId();
    // The next free id is just a proposal. If the dialog is not confirmed, the bar keeps its
    // current point and nothing is recorded.
    if (services().EditPoint(point, kRoleEntered) == 1) showStored(point);
}

void CPointTool::onStore() {
    if (!m_point) return;
    Pnt point;
    point.InitPnt();
    // A fresh record takes over coordinates and description alone. The proposed id is "1" for a
    // drawing point, while a point from another source keeps its own name.
    point.SetCoords(m_pnt.east, m_pnt.north, m_pnt.elev);
    point.desc = m_pnt.desc;
    point.idTxt = m_role == kDrawingPoint ? CString(L"1") : m_point->getName();
    if (services().EditPoint(point, kRoleEntered) == 1) showStored(point);
}

void CPointTool::onSeed() {
    auto* point = dynamic_cast<CgPoint*>(m_point);
    if (!point || !point->HasGeodetic()) {
        CPrompt prompt(CString(CLoadStr(kTextNoGeodeticTitle)), this);
        const CString name = point ? point->getName() : m_idText;
        prompt.ShowSingleChoice(CString(CLoadStr(kTextNoGeodetic)) + name +
                                CString(CLoadStr(kTextNoGeodeticTail)));
        return;
    }
    // The choice starts at the current point and may replace it through the pointer.
    CgPoint* chosen = point;
    if (services().ChooseGeodeticPoint(&chosen, CString(CLoadStr(kTextSeedTitle))) != 1 || !chosen) return;
    m_point = chosen;
    // The receiver may have gone since the bar was laid out: it is asked for again now.
    G2Base* receiver = services().OffersSeedPosition() ? services().GetConnectedReceiver() : nullptr;
    if (!receiver) {
        CPrompt prompt(CString(CLoadStr(kTextNoGeodeticTitle)), this);
        prompt.ShowSingleChoice(CString(CLoadStr(kTextNoReceiver)));
        return;
    }
    const CSurveyUtility& units = Units();
    G2DataPosition seed;
    seed.geodetic.latitude = chosen->GetLat();
    seed.geodetic.longitude = chosen->GetLon();
    // Height and standard deviations are converted from project units to metres, for instance
    // 328.084 international feet to 100 m. Latitude and longitude are angles and pass unconverted.
    seed.geodetic.height = units.ConvertLength(chosen->GetHgt(), kUnitProject, kUnitMetres);
    seed.geodetic.sdNorth = units.ConvertLength(chosen->GetLatStdDev(), kUnitProject, kUnitMetres);
    seed.geodetic.sdEast = units.ConvertLength(chosen->GetLonStdDev(), kUnitProject, kUnitMetres);
    seed.geodetic.sdVertical = units.ConvertLength(chosen->GetHgtStdDev(), kUnitProject, kUnitMetres);
    receiver->SetSeedPosition(&seed, 1);
    close();
}

// Two rows of buttons within 400 pixels: the point's tools on top; zoom, stake, browsing with the
// id field, the seed button when offered and close below.
void CPointTool::Layout(const CRect& client) {
    // Asked at each layout, since the answer decides both whether the seed button shows and how
    // wide the id field is.
    m_seedOffered = services().OffersSeedPosition();
    ShowControl(kSeed, m_seedOffered != 0);
    const int usable = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int gap = Scaled(1);
    // Seven columns share the width. At scale 1 and 400 pixels w is 56 and the columns start at 1,
    // 58, 115 and so on up to 343, where Draw ends the top row.
    const int w = usable / 7 - gap;
    const int h = Scaled(32);
    const int right = usable - gap;
    int x = gap;
    for (UINT id : {kChoose, kInverse, kNewPoint, kEdit, kDelete, kOffset}) {
        MoveControl(id, x, gap, w, h);
        x += w + gap;
    }
    MoveControl(kDraw, x, gap, std::max(w, right - x), h);
    const int y = int(client.Height()) - gap - h;
    x = gap;
    MoveControl(kZoom, x, y, w, h);
    x += w + gap;
    MoveControl(kStake, x, y, w, h);
    x += w + gap;
    MoveControl(kPrevious, x, y, w, h);
    // Store covers four columns and the gaps between them, in the example from 115 to 342, which
    // ends just before Close.
    MoveControl(kStore, x, y, 4 * w + 3 * gap, h);
    x += w + gap;
    CRect field;
    m_idField.GetWindowRect(&field);
    // Without the seed button the field takes its column too: 113 instead of 56 pixels. Next then
    // starts at 286 instead of 229, and Close is at 343 either way.
    const int fieldW = m_seedOffered ? w : 2 * w + gap;
    const int fieldH = std::min(int(field.Height()), h);
    // A field lower than the buttons is aligned with their bottom edge.
    MoveControl(kIdField, x, y + h - fieldH, fieldW, fieldH);
    x += fieldW + gap;
    MoveControl(kNext, x, y, w, h);
    x += w + gap;
    if (m_seedOffered) {
        MoveControl(kSeed, x, y, w, h);
        x += w + gap;
    }
    // The last button takes the pixels left over by the division, but is never narrower than the
    // others.
    MoveControl(kClose, x, y, std::max(w, right - x), h);
}
