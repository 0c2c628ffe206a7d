/*
 * Runs the road tool bar: seven buttons that act on the current road held by the road editor
 * services. Activate takes over the picked road, binds the buttons once and requests a layout,
 * which the next paint carries out. Previous and Next collect the roads anew and step through them
 * by index, with no current road as a valid position before the first. The update handlers use the
 * same index to switch the buttons on and off.
 */
#include "program/roads/CRoadTool.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CPaintDC.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

int CRoadTool::bound_ = 0;

namespace {

constexpr UINT kOffsetCaption = 23841;
constexpr int kIconSize = 32;
constexpr int kMaxWidth = 400;
constexpr int kButtonHeight = 32;
constexpr int kIconAbove = 1;

struct ButtonSpec {
    UINT id;
    const wchar_t* caption;
    UINT icon;
    UINT disabledIcon;
};

// Row i configures buttons_[i], so the order here is the order on the bar and the table needs a
// row for each button. The last row is placed separately by layOut. A null caption is loaded from
// the string resources, and a disabled icon of 0 means none is set.
const ButtonSpec kButtons[] = {
    {CRoadTool::kRoadManager, L"Road Manager", 1971, 0},
    {CRoadTool::kStakeRoad, L"Stake Road", 3566, 3567},
    {CRoadTool::kPreviousRoad, L"Select Previous Road", 516, 3370},
    {CRoadTool::kNextRoad, L"Select Next Road", 2653, 3369},
    {CRoadTool::kOffsetTool, nullptr, 649, 3104},
    {CRoadTool::kRoadingOptions, L"Roading Options", 3049, 0},
    {CRoadTool::kClose, L"Close Roading Tool", 595, 0},
};

CRoadEditorServices& services() {
    return CRoadEditorServices::Current();
}

} // namespace

CRoadTool::CRoadTool() {
    MapCommand(kRoadManager, [this] { OnRoadManager(); });
    MapCommand(kStakeRoad, [this] { OnStakeRoad(); });
    MapCommand(kPreviousRoad, [this] { OnPreviousRoad(); });
    MapCommand(kNextRoad, [this] { OnNextRoad(); });
    MapCommand(kOffsetTool, [this] { OnOffsetTool(); });
    MapCommand(kRoadingOptions, [this] { OnRoadingOptions(); });
    MapCommand(kClose, [this] { OnClose(); });
    for (UINT id : {kRoadManager, kRoadingOptions, kClose})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { enableKeepingFocus(ui, true); });
    for (UINT id : {kStakeRoad, kOffsetTool})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { enableKeepingFocus(ui, CanStakeOrOffset()); });
    MapUpdateCommandUI(kPreviousRoad, [this](CCmdUI* ui) { enableKeepingFocus(ui, CanSelectPrevious()); });
    MapUpdateCommandUI(kNextRoad, [this](CCmdUI* ui) { enableKeepingFocus(ui, CanSelectNext()); });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // The paint DC is needed even when layOut returns early: it validates the window, and
        // without it Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        layOut();
        return 0;
    });
}

CRoadTool::~CRoadTool() = default;

void CRoadTool::enableKeepingFocus(CCmdUI* ui, bool on) {
    HWND focus = ::GetFocus();
    ui->Enable(on ? TRUE : FALSE);
    // If enabling or disabling moved the keyboard focus, it goes back to its former window,
    // provided that window still exists.
    if (focus && ::GetFocus() != focus && ::IsWindow(focus)) ::SetFocus(focus);
}

void CRoadTool::Activate() {
    services().SetCurrentRoad(services().GetPickedRoad());
    if (!bound_) bindButtons();
    // layOut returns early unless both flags are set, so they precede the repaint request.
    SetInitialized(1);
    SetLayoutNeeded(1);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CRoadTool::bindButtons() {
    // Without a window bound_ stays 0, so a later Activate tries again.
    if (!GetSafeHwnd()) return;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        const CString caption = spec.caption ? CString(spec.caption) : CLoadStr(kOffsetCaption, L"Offsets");
        CBtn& button = buttons_[i];
        button.Initialize(this, spec.id, spec.icon, caption, 0, kIconSize, 1);
        button.SetWindowText(caption);
        if (spec.disabledIcon) button.SetDisabledIcon(spec.disabledIcon);
        button.SetAlign(kIconAbove);
    }
    SetEscapeCmd(kClose);
    bound_ = 1;
}

void CRoadTool::layOut() {
    if (!GetLayoutNeeded() || !GetInitialized() || !GetSafeHwnd() || !bound_) return;
    CRect client;
    GetClientRect(&client);
    const int used = std::min(int(client.Width()), dlgscale::X(kMaxWidth));
    // A seventh of the used width less a gap. At scale 1 and 400 wide, w is 400 / 7 - 1 = 56; the
    // first six buttons start at 1, 58, 115, 172, 229 and 286, and the last at 400 - 56 - 1 = 343.
    const int w = used / 7 - dlgscale::X(1);
    const int h = dlgscale::Y(kButtonHeight);
    int x = client.left + dlgscale::X(1);
    for (size_t i = 0; i + 1 < buttons_.size(); ++i) {
        if (buttons_[i].GetSafeHwnd()) buttons_[i].MoveWindow(x, client.top + dlgscale::Y(1), w, h);
        x += w + dlgscale::X(1);
    }
    // The close button hangs from the bottom edge, the others from the top; at scale 1 they share
    // one row when the client is 34 high.
    if (buttons_.back().GetSafeHwnd())
        buttons_.back().MoveWindow(client.left + used - w - dlgscale::X(1),
                                   client.bottom - dlgscale::Y(1) - h, w, h);
    // Later paints leave the buttons alone until a layout is requested again.
    SetLayoutNeeded(0);
}

// Fills the list even when it returns -1, which means either no current road or one that is no
// longer in the list. Callers rely on both results.
int CRoadTool::currentIndex(std::vector<AlignmentQV*>* roads) const {
    *roads = services().CollectRoads();
    AlignmentQV* current = services().GetCurrentRoad();
    if (!current) return -1;
    const auto found = std::find(roads->begin(), roads->end(), current);
    return found == roads->end() ? -1 : int(found - roads->begin());
}

bool CRoadTool::CanStakeOrOffset() const {
    return services().GetCurrentRoad() != nullptr;
}

bool CRoadTool::CanSelectPrevious() const {
    std::vector<AlignmentQV*> roads;
    // True for the first road as well, because stepping back from it clears the current road.
    return currentIndex(&roads) >= 0;
}

bool CRoadTool::CanSelectNext() const {
    std::vector<AlignmentQV*> roads;
    // The size is cast before subtracting, so an empty list gives -1 < -1, which is false. With
    // three roads and none current, -1 < 2 lets Next start at the first.
    return currentIndex(&roads) < int(roads.size()) - 1;
}

void CRoadTool::OnRoadManager() {
    if (AlignmentQV* road = services().GetCurrentRoad()) services().ShowRoadSettings(road);
}

void CRoadTool::OnStakeRoad() {
    AlignmentQV* road = services().GetCurrentRoad();
    // The staking check waits for the click because it may tell the user why a road cannot be
    // staked, which would not suit an update handler.
    if (road && services().CanStakeRoad(road) == 1) services().StakeRoad(road);
}

void CRoadTool::OnPreviousRoad() {
    std::vector<AlignmentQV*> roads;
    const int i = currentIndex(&roads);
    // From index 2 this selects roads[1]; from index 0, or with no current road, it leaves none
    // selected.
    services().SetCurrentRoad(i >= 1 ? roads[size_t(i - 1)] : nullptr);
}

void CRoadTool::OnNextRoad() {
    std::vector<AlignmentQV*> roads;
    const int i = currentIndex(&roads);
    // Index -1 leads to roads[0]. At the last road the button is off, and a command that still
    // arrives clears the current road.
    services().SetCurrentRoad(i < int(roads.size()) - 1 ? roads[size_t(i + 1)] : nullptr);
}

void CRoadTool::OnOffsetTool() {
    AlignmentQV* road = services().GetCurrentRoad();
    CMainFrame* frame = CMainFrame::Instance();
    if (road && frame) frame->ActivateOffsetTool(1, nullptr, road, 0, nullptr, 1);
}

void CRoadTool::OnRoadingOptions() {
    CMenuServices::Current().ShowSettingsDlg(kOptionsPage);
}

void CRoadTool::OnClose() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    frame->ActivateRoadTool(0);
    // Posted so that the menu opens after this handler has returned and the tool has been ended.
    frame->PostMessage(WM_COMMAND, kMenuCommand, 0);
}
