/*
 * Holds the code groups together with the state of coding points: an active flag, a figure waiting
 * for the next stored point, and the multi-code and store-all modes. The current item is the
 * current group's current item, and the getters fall back to null, 0 or empty text when either is
 * absent. SelectItem moves it by hand, and OnPointStored finishes a point and steps on to the next
 * code.
 */
#include "program/points/CGroupCodeEngine.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeServices.h"
#include "shared-library/model/FigInfo.h"

namespace {

struct BuiltInGroup {
    const wchar_t* name;
    int pattern;
    int showPanel;
    std::initializer_list<std::pair<const wchar_t*, int>> codes;
};

// The code lists are sequences in which a code may recur: Road-2Lane has E/ASPH at both ends and
// FL on both sides of C/L.
const BuiltInGroup kBuiltIn[] = {
    {L"Road-2Lane", 1, 0, {{L"E/ASPH", 1}, {L"FL", 1}, {L"C/L", 1}, {L"FL", 1}, {L"E/ASPH", 1}}},
    {L"Road-4Lane",
     1,
     0,
     {{L"E/ASPH", 1}, {L"FL", 1}, {L"LL", 1}, {L"C/L", 1}, {L"LL", 1}, {L"FL", 1}, {L"E/ASPH", 1}}},
    {L"Structures",
     0,
     1,
     {{L"HOUSE", 1},
      {L"DECK", 1},
      {L"O/HANG", 0},
      {L"EAVE", 0},
      {L"PEAK", 0},
      {L"GARAGE", 1},
      {L"OUTBLDG", 1},
      {L"B/WALL", 1},
      {L"T/WALL", 1},
      {L"CHLFENCE", 1},
      {L"WOODFENCE", 1},
      {L"FP", 0}}},
    {L"Utilities",
     0,
     1,
     {{L"U/POLE", 0},
      {L"ANCHOR", 0},
      {L"LAMP", 0},
      {L"SIGN", 0},
      {L"CB", 0},
      {L"DMH", 0},
      {L"SMH", 0},
      {L"MH", 0},
      {L"HYDRANT", 0},
      {L"W/METER", 0},
      {L"W/VALVE", 0},
      {L"G/VALVE", 0}}},
};

} // namespace

CGroupCodeEngine::CGroupCodeEngine(const CGroupCodeEngine& other)
    : CSettingsCollection(other.m_pOwner), groups_(other.groups_), active_(other.active_),
      pendingFigure_(other.pendingFigure_), multiCode_(other.multiCode_), storeAll_(other.storeAll_) {}

// Unlike the copy constructor, this leaves multiCode_ and storeAll_ as they are in the target.
// When the engine in use is edited through a copy, assigning the copy back therefore does not undo
// a store-all switch made meanwhile.
CGroupCodeEngine& CGroupCodeEngine::operator=(const CGroupCodeEngine& other) {
    if (this == &other) return *this;
    groups_ = other.groups_;
    active_ = other.active_;
    pendingFigure_ = other.pendingFigure_;
    return *this;
}

void CGroupCodeEngine::Clear() {
    groups_.RemoveAll();
    active_ = 0;
    pendingFigure_ = 0;
}

void CGroupCodeEngine::CreateDefaultGroups() {
    for (const BuiltInGroup& builtIn : kBuiltIn) {
        CGroupCodeGroup* group = nullptr;
        // A name already present is skipped and its group stays untouched. Every added group
        // becomes current, so an empty collection ends with Utilities current.
        if (!groups_.AddGroup(builtIn.name, &group)) continue;
        group->SetPattern(builtIn.pattern);
        group->SetShowPanel(builtIn.showPanel);
        for (const auto& [code, toggle] : builtIn.codes)
            group->AddItem(code, toggle);
    }
}

CGroupCodeItem* CGroupCodeEngine::GetCurrentItem() const {
    CGroupCodeGroup* group = GetCurrentGroup();
    return group ? group->GetCurrentItem() : nullptr;
}

CGroupCodeItem* CGroupCodeEngine::GetItem(int index) const {
    CGroupCodeGroup* group = GetCurrentGroup();
    return group ? group->GetAt(index) : nullptr;
}

void CGroupCodeEngine::GetCurrentCode(CString& code) const {
    const CGroupCodeItem* item = GetCurrentItem();
    code = item ? item->GetCode() : CString();
}

int CGroupCodeEngine::GetCurrentFigure() const {
    const CGroupCodeItem* item = GetCurrentItem();
    return item ? item->GetFigure() : 0;
}

// The first choice of an item makes it current; choosing it again offers a figure for it. With
// item 2 current, index 5 only selects, and a second 5 opens the figure dialog. Leaving that
// dialog without a choice still returns 1.
int CGroupCodeEngine::SelectItem(int index, CString& error) {
    error.Empty();
    CGroupCodeGroup* group = GetCurrentGroup();
    if (!group) return 0;
    if (index != group->GetCurrentIndex()) {
        group->SetCurrentIndex(index);
        return 1;
    }
    CFigures* figures = CFigureServices::Current().GetFigures();
    FigInfo* chosen = nullptr;
    if (!figures || !figures->SelectFigureDlg(nullptr, 0, &chosen)) return 1;
    CGroupCodeItem* item = group->GetCurrentItem();
    if (!item) return 1;
    return item->SetFigure(group, chosen->figNum, &error);
}

// The step comes last, because the waiting figure and the arc reset belong to the item the point
// was stored with. An arc toggle and running offsets hold for one point only.
void CGroupCodeEngine::OnPointStored() {
    CGroupCodeGroup* group = GetCurrentGroup();
    if (!group) return;
    CGroupCodeItem* item = group->GetCurrentItem();
    if (pendingFigure_ != 0) {
        if (item) item->SetFigure(group, pendingFigure_, nullptr);
        pendingFigure_ = 0;
    }
    if (item && item->IsArc()) item->SetLineToggle(CGroupCodeItem::kStraight);
    if (COffsets* offsets = CGroupCodeServices::Current().GetRunningOffsets())
        if (offsets->IsRunning()) offsets->SetRunningState(COffsets::kOff);
    if (multiCode_ == 0) group->Step();
}
