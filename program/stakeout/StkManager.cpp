/*
 * Holds the staking settings and carries a staking command through to the screen that stakes.
 * StakePoint checks the instrument and orientation, takes the given point or lets choosePoint find
 * one, and dispatch hands it to the point dialog or to one of two services. The searches behind it
 * work on the stake list or on the whole point table, as useStakeList says. Instrument and point
 * access goes through StkServices. The point and line dialogs are made on first use and kept; the
 * reference line is dropped when its alignment or project goes.
 */
#include "program/stakeout/StkManager.h"

#include "platform/framework/CWinApp.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/raw/CCutSheetRpt.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/stakeout/CStkLineDlg.h"
#include "program/stakeout/CStkPntDlg.h"
#include "program/stakeout/StkDialogServices.h"
#include "program/stakeout/StkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"

namespace {

enum : UINT {
    kTextNotReadyTitle = 24887,
    kTextNotReady = 24888,
    kTextRefusedTitle = 15501,
    kTextStationPoint = 15291,
    kTextForeignTitle = 15502,
    kTextBackgroundPoint = 15503,
    kTextCollectionPoint = 15504,
    kTextStakeAgain = 15500,
    kTextNoNextTitle = 27486,
    kTextListEmpty = 15329,
    kTextPickPoint = 15506,
    kTextNoLengthTitle = 20146,
    kTextNoLength = 20147,
    kTextStakingMenu = 16614,
    kTextMenuCancel = 20490,
    kTextMenuPoint = 19027,
    kTextMenuRobotic = 15585,
    kTextMenuGuideLight = 15653,
    kTextMenuSearch = 15586,
    kTextMenuTrack = 15587,
};

// Offered with the empty-list message; choosePoint reads the answer from m_checkState and, when it
// is 1, searches again without the list.
constexpr const wchar_t* kTurnListOff = L"Turn Off 'Use Staking List' option.";
constexpr int kMenuCancelIcon = 2744;

// Instrument types of the application.
enum : UINT {
    kTypeTotalStation = 2,
    kTypeTotalStationDemo = 3,
    kTypeGnssRover = 4,
    kTypeGnssReference = 16,
    kTypeGnssRoverDemo = 32,
    kTypeDisto = 256,
};

// Owner kinds of a Pnt: only points of none or of the point store are staked.
constexpr int kOwnerBackground = 2;
constexpr int kOwnerCollection = 3;

constexpr int kRoleStaked = 3;
constexpr int kRoleStakedStored = 8;

// Either role takes a point out of the searches along the table, whatever IsPointStaked says of
// it.
bool isStaked(const CgPoint& point) {
    const int role = point.getRole();
    return role == kRoleStaked || role == kRoleStakedStored;
}

StkServices& services() {
    return StkServices::Current();
}

// Asked anew at each call and not cached, because Install can swap the object while the manager
// lives.
StkDialogServices& dialogs() {
    return StkDialogServices::Current();
}

// The project's unit conversion; without a project the factory defaults (metres).
const CSurveyUtility& utility() {
    static const CSurveyUtility defaults;
    // Looked up on each call, so a change of project counts at once; a utility object of another
    // type also falls back to the defaults.
    CQVBaseApp* app = CQVBaseApp::Current();
    const auto* own = app ? dynamic_cast<const CSurveyUtility*>(app->UtilBase()) : nullptr;
    return own ? *own : defaults;
}

double toMetres(double value, int unit) {
    return utility().ConvertLength(value, unit, StkManager::kMetres);
}

double fromMetres(double value, int unit) {
    return utility().ConvertLength(value, StkManager::kMetres, unit);
}

// The code is independent of the row's position: counted from 0, row 3 of the total station table
// has code 2 and row 3 of the GNSS table has code 7.
struct RefModeEntry {
    UINT caption;
    int code;
    int picture;
};

constexpr RefModeEntry kRefModesTS[] = {
    {27931, 0, 3439}, {27932, 8, 3440}, {28933, 1, 3441}, {28934, 2, 3342}, {28935, 4, 633}, {28936, 6, 0},
};
constexpr RefModeEntry kRefModesGNSS[] = {
    {27931, 0, 3439}, {27932, 8, 3440}, {28935, 4, 633}, {29004, 7, 0}, {28936, 6, 0},
};

template <std::size_t N>
void fillRefModes(const RefModeEntry (&entries)[N], std::vector<CString>* captions, std::vector<int>* codes,
                  std::vector<int>* pictures) {
    // The three vectors are cleared and filled together, so index i means the same mode in each;
    // none of the pointers may be null.
    captions->clear();
    codes->clear();
    pictures->clear();
    for (const RefModeEntry& entry : entries) {
        captions->push_back(CString(CLoadStr(entry.caption)));
        codes->push_back(entry.code);
        pictures->push_back(entry.picture);
    }
}

void tell(UINT title, UINT text) {
    CPrompt box{CString(CLoadStr(title))};
    box.ShowMessage(CLoadStr(text));
}

} // namespace

StkManager::StkManager() : m_refLogic(std::make_unique<CAlignStakeRefLogic>()) {
    ResetSettings();
}

StkManager::~StkManager() {
    // The dialog was built on this manager, so its window is taken down while the manager still
    // exists.
    if (m_stakeLineDlg) m_stakeLineDlg->DestroyModeless();
}

// Also run by the constructor, so these are the start values. The tolerance and compass threshold
// are in metres. The last found point, the reference held by m_refLogic and any open dialogs are
// left alone.
void StkManager::ResetSettings() {
    m_tolerance = 0.03;
    m_compassThreshold = 4.0;
    m_autoDisto = 0;
    m_cutSlope = 1.0;
    m_fillSlope = 1.0;
    m_refModeTS = 1;
    m_refModeGS = 0;
    m_refPnt.Empty();
    m_refLine1.Empty();
    m_refLine2.Empty();
    m_turn3D = 1;
    m_robot = 1;
    m_lineMode = 0;
    m_surface = 0;
    m_fade = 0;
    m_showResults = 1;
    m_showLayout = 1;
    m_storePoint = 1;
    m_showStoredStaked = 1;
    m_useStkList = 0;
    m_findNextNearest = 0;
    m_sortById = 1;
    m_sortByPath = 0;
    m_stakeMode = kModeNone;
    m_forceTangential = 0;
    m_dynamicHorizontal = 1;
    m_stationInterval = 10.0;
    m_offsetInterval = 1.0;
    m_stakeSystem = kDefaultStakeSystem;
    m_useCurrentPoint = 0;
}

double StkManager::GetHorzTolerance(int unit) const {
    return fromMetres(m_tolerance, unit);
}

// Kept in metres whatever unit the caller uses, so a change of unit does not alter the tolerance:
// the default 0.03 reads back as about 0.098 in feet.
void StkManager::SetHorzTolerance(double value, int unit) {
    m_tolerance = toMetres(value, unit);
}

double StkManager::GetCompassThreshold(int unit) const {
    return fromMetres(m_compassThreshold, unit);
}

void StkManager::SetCompassThreshold(double value, int unit) {
    m_compassThreshold = toMetres(value, unit);
}

// A ratio of 0 becomes 1.0, the same value a reset gives; any other ratio, negative ones included,
// is kept as it comes.
void StkManager::SetCutSlope(double ratio) {
    m_cutSlope = ratio == 0.0 ? 1.0 : ratio;
}

void StkManager::SetFillSlope(double ratio) {
    m_fillSlope = ratio == 0.0 ? 1.0 : ratio;
}

bool StkManager::isTotalStationType() const {
    const UINT type = services().GetInstType();
    return type == kTypeTotalStation || type == kTypeTotalStationDemo || type == kTypeDisto;
}

bool StkManager::isGnssType() const {
    const UINT type = services().GetInstType();
    return type == kTypeGnssRover || type == kTypeGnssReference || type == kTypeGnssRoverDemo;
}

// Each instrument family keeps its own mode, so a change from total station to GNSS and back finds
// the earlier choice again. A type in neither family reads as 0.
int StkManager::GetRefMode() const {
    if (isTotalStationType()) return m_refModeTS;
    return isGnssType() ? m_refModeGS : 0;
}

// The code is stored as given, and dropped when the instrument belongs to neither family.
void StkManager::SetRefMode(int code) {
    if (isTotalStationType()) m_refModeTS = code;
    if (isGnssType()) m_refModeGS = code;
}

// Switching one sort order on switches the other off, but switching it off leaves the other alone,
// so both can be off.
void StkManager::SetSortStakeListById(int on) {
    m_sortById = on;
    if (on == 1) m_sortByPath = 0;
}

void StkManager::SetSortStakeListByPath(int on) {
    m_sortByPath = on;
    if (on == 1) m_sortById = 0;
}

int StkManager::HasPointOffset() const {
    // The dialog exists only once dispatch has needed it; until then there is no offset to report.
    return m_stakePointsDlg && m_stakePointsDlg->HasOffset() ? 1 : 0;
}

void StkManager::FillRefModeListTS(std::vector<CString>* captions, std::vector<int>* codes,
                                   std::vector<int>* pictures) {
    fillRefModes(kRefModesTS, captions, codes, pictures);
}

void StkManager::FillRefModeListGNSS(std::vector<CString>* captions, std::vector<int>* codes,
                                     std::vector<int>* pictures) {
    fillRefModes(kRefModesGNSS, captions, codes, pictures);
}

void StkManager::SetStakeMode(UINT mode) {
    m_stakeMode = mode;
    const int disto = services().IsDistoMode();
    // The range test relies on the numbering of the modes: a new mode numbered between these two
    // would count as remote as well.
    const bool remote = mode >= kModeSearch && mode <= kModeGuideLight;
    // Point mode attaches the measuring bar only in disto mode, the remote modes only outside it.
    if ((mode == kModePoint && disto == 1) || (remote && disto == 0)) services().AttachMeasuringBar();
}

void StkManager::StartStakeMode() {
    m_stakeMode = kModePoint;
    if (services().IsDistoMode() == 1) services().AttachMeasuringBar();
}

bool StkManager::IsStakeMode(int code) const {
    if (code == kAnyRemote) return m_stakeMode >= kModeSearch && m_stakeMode <= kModeGuideLight;
    // Other negative codes are turned away before the cast, which would make large mode numbers of
    // them.
    return code >= 0 && m_stakeMode == UINT(code);
}

bool StkManager::instrumentDelivers() const {
    return services().IsConnected() == 1 || services().IsReceiverActive() == 1;
}

// The state is read again after the instrument profile has run, so 1 means that something delivers
// now, not merely that the user went through the screen.
int StkManager::IsInstrumentReady() {
    if (instrumentDelivers()) return 1;
    tell(kTextNotReadyTitle, kTextNotReady);
    services().RunInstrumentProfile();
    return instrumentDelivers() ? 1 : 0;
}

int StkManager::GetCurrentPosition(Pnt* out) {
    if (!out) return 0;
    StkServices& s = services();
    if (s.IsConnected() == 1) {
        const int live = s.GetLiveUpdate();
        // Live update is on only while the shot is reduced; a former 0 goes to 1 here and back to
        // 0 below.
        if (live == 0) s.SetLiveUpdate(1);
        // The service's last reading is the fallback for when there is no stake bar or it has no
        // value.
        if (!dialogs().ReduceLiveShot(out)) s.ReduceLastReading(out);
        s.SetLiveUpdate(live);
    } else if (s.IsReceiverActive() == 1) {
        s.GetGnssPosition(out);
    }
    // With neither source out is left as passed, so callers hand in an empty Pnt to make 0 mean
    // that there is no position.
    return out->IsDefined() ? 1 : 0;
}

int StkManager::IsStationPoint(const Pnt* point) const {
    if (!point || isGnssType()) return 0;
    return services().IsStationPoint(point->GetIdTxt()) ? 1 : 0;
}

// The tests run from the flat refusals (station point, foreign owner) to the one the user may
// override, a point already staked. With ask other than 1 nothing is shown and a staked point is
// refused, which lets the searches use this as a silent filter.
int StkManager::CanStakePoint(const Pnt* point, int useStakeList, int ask) {
    if (!point) return 0;
    if (IsStationPoint(point)) {
        if (ask == 1) tell(kTextRefusedTitle, kTextStationPoint);
        return 0;
    }
    if (point->flag == kOwnerBackground || point->flag == kOwnerCollection) {
        if (ask == 1)
            tell(kTextForeignTitle,
                 point->flag == kOwnerBackground ? kTextBackgroundPoint : kTextCollectionPoint);
        return 0;
    }
    const CgPoint* stored = services().GetPoint(point->GetIdTxt());
    // An id the project does not hold, such as that of a free position, has no staking record and
    // passes.
    if (!stored || !stored->IsPointStaked(useStakeList)) return 1;
    if (ask != 1) return 0;
    CString question;
    // The text resource has to hold exactly one string placeholder, for the id.
    question.Format(CLoadStr(kTextStakeAgain).GetString(), point->GetIdTxt().GetString());
    CPrompt box{CString(CLoadStr(kTextRefusedTitle))};
    return box.AskYesNo(question) == 1 ? 1 : 0;
}

int StkManager::findAlongTable(const Pnt* from, Pnt* out, int useStakeList, bool forward) {
    StkServices& s = services();
    // The list gives the order, the point store the coordinates. A listed id that the store no
    // longer holds ends this search with 0; it does not move on to the entry after it.
    if (useStakeList == 1) {
        StakingListQV* list = s.GetStakingList();
        Pnt next;
        const bool found = list && (forward ? list->GetNext(*from, next) : list->GetPrevious(*from, next));
        CgPoint* point = found ? s.GetPoint(next.GetIdTxt()) : nullptr;
        if (!point) return 0;
        point->getPnt(out);
        return 1;
    }
    if (from->flag != 0 && from->flag != 1) return 0;
    // The table calls move walk in place, so a copy keeps the caller's starting point intact.
    Pnt walk = *from;
    while (forward ? s.GetNextPoint(&walk) : s.GetPrevPoint(&walk)) {
        CgPoint* point = s.GetPoint(walk.GetIdTxt());
        if (!point || isStaked(*point) || !CanStakePoint(&walk, 0, 0)) continue;
        point->getPnt(out);
        return 1;
    }
    return 0;
}

// Second half of the search, begun at the far end of the table: the first point going forward, the
// last going back. With points 1 to 4 and from at 3, findAlongTable has judged 4 going forward,
// and this walk judges 1, 2 and 3.
int StkManager::wrapAround(const Pnt* from, Pnt* out, int useStakeList, bool forward) {
    StkServices& s = services();
    // Without the stake list the walk on from from has already judged every point after it by
    // the same rules, so the walk round stops at from.
    const bool walked = useStakeList != 1 && (from->flag == 0 || from->flag == 1);
    // Without an id the forward search already began from an empty point, as walk does below, so a
    // second round would judge the same points again.
    if (walked && forward && from->GetIdTxt().IsEmpty()) return 0;
    const CgPoint* stop = walked ? s.GetPoint(from->GetIdTxt()) : nullptr;
    Pnt walk;
    bool more = false;
    if (forward) {
        more = s.GetNextPoint(&walk) != 0;
    } else if (CgPoint* last = s.GetLastPoint()) {
        last->getPnt(&walk);
        more = true;
    }
    for (; more; more = forward ? s.GetNextPoint(&walk) != 0 : s.GetPrevPoint(&walk) != 0) {
        CgPoint* point = s.GetPoint(walk.GetIdTxt());
        if (!point) continue;
        if (point->IsPointStakable(useStakeList) && !isStaked(*point) && !s.IsStationPoint(walk.GetIdTxt())) {
            point->getPnt(out);
            return 1;
        }
        // Tested after the point was judged, so from itself can be the answer when nothing else
        // qualifies. The comparison is by address, and a null stop lets the walk run to the end of
        // the table.
        if (point == stop) return 0;
    }
    return 0;
}

int StkManager::FindNextPoint(const Pnt* from, Pnt* out, int useStakeList) {
    if (!from || !out) return 0;
    // The walk round runs only when the straight search fails; || binds tighter than ?:, so
    // success in either gives 1.
    return findAlongTable(from, out, useStakeList, true) || wrapAround(from, out, useStakeList, true) ? 1 : 0;
}

int StkManager::FindPrevPoint(const Pnt* from, Pnt* out, int useStakeList) {
    if (!from || !out) return 0;
    return findAlongTable(from, out, useStakeList, false) || wrapAround(from, out, useStakeList, false) ? 1
                                                                                                        : 0;
}

CgPoint* StkManager::nearestPoint(const Pnt& position, int useStakeList) {
    StkServices& s = services();
    if (useStakeList != 1) return s.FindNearestPoint(position.north, position.east, position.GetIdTxt());
    StakingListQV* list = s.GetStakingList();
    CgPoint* point = list ? list->FindNearest(position.north, position.east) : nullptr;
    // This reorders the project's list itself, starting from the point found, so asking for the
    // nearest point also changes the order that next and previous follow afterwards.
    if (point && m_sortByPath == 1) list->SortByPathFromPoint(point);
    return point;
}

// The list search starts from an empty point when there is no current one, and does not wrap
// round. In the table the start is the current point, else the id the position carries, else the
// search falls back to the nearest point.
CgPoint* StkManager::nextPointFor(const Pnt* current, const Pnt& position, int useStakeList) {
    StkServices& s = services();
    if (useStakeList == 1) {
        StakingListQV* list = s.GetStakingList();
        Pnt next;
        const Pnt none;
        return list && list->GetNext(current ? *current : none, next) ? s.GetPoint(next.GetIdTxt()) : nullptr;
    }
    const Pnt* from = current && !current->GetIdTxt().IsEmpty() ? current : nullptr;
    if (!from && !position.GetIdTxt().IsEmpty()) from = &position;
    if (!from) return nearestPoint(position, 0);
    Pnt found;
    return FindNextPoint(from, &found, 0) ? s.GetPoint(found.GetIdTxt()) : nullptr;
}

int StkManager::FindPointToStake(const Pnt* position, const Pnt* current, int nearest, int useStakeList,
                                 Pnt** out) {
    // Guide light mode needs no point: the answer is 1 with *out untouched, so a caller has to
    // expect a null point along with success.
    if (m_stakeMode == kModeGuideLight) return 1;
    Pnt station;
    const bool hasStation = services().GetStationPnt(&station) != 0;
    Pnt where;
    // A position counts only with both coordinates defined; otherwise the station stands in, and
    // without a station there is nowhere to search from.
    if (position && defined(position->east) && defined(position->north))
        where = *position;
    else if (hasStation)
        where = station;
    else
        return 0;
    CgPoint* point =
        nearest == 1 ? nearestPoint(where, useStakeList) : nextPointFor(current, where, useStakeList);
    if (!point || !out) return 0;
    // The result lives in the manager and is overwritten by the next successful search; a caller
    // that wants to keep it copies it, and must not delete it.
    point->getPnt(&m_found);
    *out = &m_found;
    return 1;
}

// Tries the current point if its switch is on, then a search, then, unless quiet is 1, the
// empty-list question and a pick from the table. It can answer 1 with *point still null: when a
// quiet search finds nothing, or in guide light mode.
int StkManager::choosePoint(Pnt& work, Pnt** point, int quiet) {
    StkServices& s = services();
    Pnt current;
    const bool hasCurrent = dialogs().GetCurrentPoint(&current) != 0;
    if (m_useCurrentPoint == 1 && hasCurrent) {
        // The stored record replaces the bar's copy when the id is known, so the project's present
        // coordinates are used.
        if (CgPoint* stored = s.GetPoint(current.GetIdTxt())) stored->getPnt(&current);
        work = current;
        *point = &work;
    }
    Pnt position;
    GetCurrentPosition(&position);
    if (*point) return 1;
    const Pnt* last = hasCurrent ? &current : nullptr;
    if (FindPointToStake(&position, last, m_findNextNearest, m_useStkList, point)) return 1;
    if (quiet == 1) return 1;
    if (m_useStkList == 1) {
        CPrompt box{CString(CLoadStr(kTextNoNextTitle))};
        box.ShowMessage(CLoadStr(kTextListEmpty), kTurnListOff);
        // Without the tick the stake list opens and this staking command ends, leaving the user to
        // fill the list.
        if (box.m_checkState != 1) {
            dialogs().ShowStakeList();
            return 0;
        }
        // This changes the setting itself, so the list stays off for later commands too.
        m_useStkList = 0;
        if (FindPointToStake(&position, last, m_findNextNearest, 0, point)) return 1;
    }
    tell(kTextNoNextTitle, kTextPickPoint);
    CgPoint* picked = s.SelectPointFromTable();
    if (!picked) return 0;
    picked->getPnt(&work);
    *point = &work;
    return 1;
}

void StkManager::dispatch(Pnt* point) {
    StkServices& s = services();
    const bool disto = s.IsDistoMode() == 1;
    // Layout and disto mode together pick the target: layout alone opens the dialog, disto alone
    // the stake bar, and both or neither go to ActivateStakePoint. Robotic and guide light modes
    // do not count as layout even with the switch on.
    const bool layout = m_showLayout == 1 && m_stakeMode != kModeRobotic && m_stakeMode != kModeGuideLight;
    if (layout && !disto) {
        if (!m_stakePointsDlg) m_stakePointsDlg = std::make_unique<CStkPntDlg>(*this);
        // The dialog is shown before it gets its point, the order SetPoint expects; a null point
        // keeps the design point it already has.
        m_stakePointsDlg->ShowModeless(1);
        m_stakePointsDlg->SetPoint(point);
        return;
    }
    if (!layout && disto)
        s.ActivateStakeBar(point);
    else
        s.ActivateStakePoint(point);
}

int StkManager::StakePoint(Pnt* point, int quiet) {
    // Both checks come before any choice of point, so the user is not asked to pick one while the
    // instrument cannot stake it.
    if (IsInstrumentReady() == 0) return 0;
    if (services().RequireOrientation() == 0) return 0;
    // Backs the current or picked point and ends with this call, so whatever receives the pointer
    // from dispatch has to copy the point.
    Pnt work;
    if (point) {
        if (CanStakePoint(point, m_useStkList, 1) == 0) return 0;
    } else if (!choosePoint(work, &point, quiet)) {
        return 0;
    }
    // The point tool bar follows the project point being staked.
    if (point)
        if (CgPoint* stored = services().GetPoint(point->GetIdTxt())) services().SetPointToolPoint(stored);
    dispatch(point);
    return 1;
}

// A failed check passes on its own result, and 0 also means that the dialog could not be shown.
// The line must really be a FigInfo, since static_cast tests nothing.
int StkManager::StakeLine(void* line, int mode) {
    const int ready = IsInstrumentReady();
    if (ready != 1) return ready;
    const int oriented = services().RequireOrientation();
    if (oriented != 1) return oriented;
    if (!m_stakeLineDlg) m_stakeLineDlg = std::make_unique<CStkLineDlg>(*this);
    if (!m_stakeLineDlg->ShowModeless(1)) return 0;
    return m_stakeLineDlg->Start(static_cast<FigInfo*>(line), mode);
}

int StkManager::StakeRefLine(Alignment* alignment, void* line) {
    CQVBaseApp* app = CQVBaseApp::Current();
    // An alignment that is null or not an AlignmentQV reaches the reference logic as null. The
    // answer is 0 in every case, so it tells the caller nothing about success.
    m_refLogic->SetReference(app ? app->UtilBase() : nullptr, dynamic_cast<AlignmentQV*>(alignment),
                             static_cast<FigInfo*>(line));
    return 0;
}

int StkManager::StakingMenu() {
    // Outside disto mode there is nothing to choose: point mode starts at once and the menu is not
    // built.
    if (services().IsDistoMode() == 0) {
        StartStakeMode();
        return 1;
    }
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(kTextStakingMenu));
    menu.SetHelpPage(L"Staking_Menu.htm");
    menu.SetButtonLayout(2);
    menu.SetCancelButton(CLoadStr(kTextMenuCancel), kMenuCancelIcon);
    const struct {
        UINT caption;
        int command;
        int icon;
    } entries[] = {{kTextMenuPoint, 0, 2943},
                   {kTextMenuRobotic, 1, 3318},
                   {kTextMenuGuideLight, 2, 3351},
                   {kTextMenuSearch, 3, 3319},
                   {kTextMenuTrack, 4, 3317}};
    for (const auto& entry : entries)
        menu.AddItem(CLoadStr(entry.caption), entry.command, entry.icon, 0, 1);
    // Leaving the menu without a pick keeps the stake mode as it was.
    if (menu.Run(1) != CMenu1Dlg::kPicked) return 0;
    const int command = menu.GetSelectedId();
    if (command == 0) {
        StartStakeMode();
        return 1;
    }
    // Indexed by command less one, so the order has to follow the command numbers above: command 3
    // takes kModes[2], which is kModeSearch. Command 0 was dealt with before.
    constexpr UINT kModes[] = {kModeRobotic, kModeGuideLight, kModeSearch, kModeTrack};
    if (command >= 1 && command <= 4) SetStakeMode(kModes[command - 1]);
    return 1;
}

// Matched by address, so a reference to another alignment stays. A match clears the line and the
// unit conversion along with the alignment.
void StkManager::ForgetAlignment(const AlignmentQV* alignment) {
    if (m_refLogic->GetAlignment() == alignment) m_refLogic->SetReference(nullptr, nullptr, nullptr);
}

void StkManager::OnProjectClosed() {
    m_refLogic->SetReference(nullptr, nullptr, nullptr);
}

int StkManager::ShowCutSheetReport() {
    CTDSRaw* raw = services().GetRawFile();
    if (!raw) return 0;
    CCutSheetRpt sheet(*raw, AfxGetMainWnd());
    sheet.DoModal();
    // Once the sheet has been shown the answer is 1 however it was closed; 0 means only that there
    // is no raw file.
    return 1;
}

int StkManager::CheckAlignment(Alignment* alignment) {
    const auto* road = dynamic_cast<const AlignmentQV*>(alignment);
    // A null alignment and one of another type both come out of the cast as null, so they get the
    // same message as a road without length.
    if (road && road->GetLength() > 0.0) return 1;
    tell(kTextNoLengthTitle, kTextNoLength);
    return 0;
}
