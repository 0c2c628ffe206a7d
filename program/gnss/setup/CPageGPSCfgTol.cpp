/*
 * Edits one tolerance set of the current profile, chosen by RunWithMode, as a tree of options
 * under a description field. BuildTree creates the items to suit the receiver model and fills them
 * from the set; ApplyItems carries their values back, and Validate judges the stored set. The two
 * mode switches and the solution are stored as soon as the tree reports them through OnNotify,
 * while the other items are collected when a deviation changes or OK is pressed. Item pointers
 * hold until the next BuildTree, and those of options the model does not offer are null.
 */
#include "program/gnss/setup/CPageGPSCfgTol.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT {
    kTitle = 27334,
    kRealTime = 15217,
    kObservations = 15218,
    kSolution = 15178,
    kElevation = 15219,
    kPdop = 15220,
    kSatellites = 15221,
    kDeviationHorz = 15223,
    kDeviationVert = 15224,
    kCorrectionAge = 28922,
    kPostProcess = 15225,
    kUsage = 15226,
    kUsageFirst = 15227,
    // First of a run of consecutive labels, one for each occupation time, so the numbers after it
    // must stay in step.
    kTimeFirst = 15230,
    kTimeFormat = 15235,
    kGroup = 26525,
    kOverride = 26527,
    kAutoStatistics = 28920,
    kAutoStore = 28921,
    kNothingApplies = 15236,
    kBadElevation = 27337,
    kBadPdop = 27339,
    kBadSatellites = 27341,
    kBadDeviationHorz = 27343,
    kBadDeviationVert = 27345,
    kBadObservations = 27347,
    kUsageWithoutRealTime = 15237,
};
constexpr const wchar_t* kHelp = L"Tolerance_Modes.htm";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kTextLimit = 256;
constexpr int kTreeInset = 20;
constexpr int kLastElevation = 89;
// Each value is one bit of the model's solutionTypes and also the number stored as the set's
// solution. Entries are offered in this order, which is not numeric: 0x40 comes before 0x20.
constexpr unsigned kSolutionKinds[] = {0x4,    0x8,    0x40,   0x20,   0x100,   0x200,   0x400,  0x800,
                                       0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000};

template <class Item> Item* insert(COptionTree& tree, COptionTreeItem* parent, UINT label) {
    return tree.Insert<Item>(parent, CString(CLoadStr(label)));
}

// The texts carry units such as the degree sign or an s, so the leading number is taken out before
// it is brought into the range of an int.
int editInt(const COptionTreeItemEdit* edit) {
    return ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(edit->GetEditText()));
}

} // namespace

CPageGPSCfgTol::CPageGPSCfgTol(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    MapControl(EN_KILLFOCUS, kDescription, [this] { onDescriptionKillFocus(); });
}

CPageGPSCfgTol::~CPageGPSCfgTol() {
    // The tree gets its window in OnInitDialog, so there may be none. It is destroyed here, before
    // tree_ deletes the object behind it.
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

INT_PTR CPageGPSCfgTol::RunWithMode(int set) {
    // Clamping lets set() index the array without a check of its own: -1 becomes 0, and a number
    // past the end becomes the last set.
    set_ = std::clamp(set, 0, structProfileG2::kToleranceSets - 1);
    return DoModal();
}

structToleranceG2& CPageGPSCfgTol::set() {
    return manager_.Profiles().CurrentProfile().tolerances[std::size_t(set_)];
}

void CPageGPSCfgTol::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kDescription, description_);
    DDX_Text(dx, kDescription, descriptionText_);
}

BOOL CPageGPSCfgTol::OnInitDialog() {
    // The title text is a format for the set's number, counted from 1, so set 0 is shown as 1.
    SetTitle(FormatText(CString(CLoadStr(kTitle)).GetString(), set_ + 1));
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    // Without a window the tree cannot be filled, so the dialog ends here and FillPage is not
    // reached.
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, options, kTree)) {
        EndDialog(IDOK);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    description_.SetMode(CEditEx::kKeypad);
    description_.LimitText(kTextLimit);
    FillPage();
    SetLayoutPending();
    return TRUE;
}

void CPageGPSCfgTol::FillPage() {
    descriptionText_ = set().description;
    UpdateData(FALSE);
    if (!BuildTree()) EndDialog(IDOK);
}

// Rebuilds the tree while it is hidden. False means that the control of some item could not be
// created; the tree is then incomplete, and FillPage closes the dialog.
bool CPageGPSCfgTol::BuildTree() {
    CWaitCursor wait;
    COptionTree& tree = *tree_;
    tree.ShowWindow(SW_HIDE);
    tree.DeleteAllItems();
    // The deleted items leave old pointers behind. These members are cleared because their options
    // depend on the model, and a null tells the other methods that the option is absent; the
    // remaining pointers are assigned anew by each full build.
    elevation_ = nullptr;
    postProcess_ = nullptr;
    usage_ = nullptr;
    times_.fill(nullptr);

    const structToleranceG2& t = set();
    const structModelG2& model = manager_.Profiles().CurrentModel();
    // The tree draws no value on its top rows, so the two switches sit under a heading of the set.
    COptionTreeItem* heading = tree.InsertItem(new COptionTreeItem, nullptr, GetTitle());
    realTime_ = insert<COptionTreeItemCheckBox>(tree, heading, kRealTime);
    if (!realTime_->CreateCheckBoxItem(t.realTime, COptionTreeCheckButton::kShowCheck)) return false;
    observations_ = insert<COptionTreeItemEdit>(tree, realTime_, kObservations);
    solution_ = insert<COptionTreeItemComboBox>(tree, realTime_, kSolution);
    // For other models the row is missing, and the stored elevation is neither changed by
    // ApplyItems nor checked by Validate.
    if (model.toleranceOption == 1) elevation_ = insert<COptionTreeItemEdit>(tree, realTime_, kElevation);
    pdop_ = insert<COptionTreeItemEdit>(tree, realTime_, kPdop);
    satellites_ = insert<COptionTreeItemEdit>(tree, realTime_, kSatellites);
    deviationHorz_ = insert<COptionTreeItemEdit>(tree, realTime_, kDeviationHorz);
    deviationVert_ = insert<COptionTreeItemEdit>(tree, realTime_, kDeviationVert);
    correctionAge_ = insert<COptionTreeItemEdit>(tree, realTime_, kCorrectionAge);
    for (COptionTreeItemEdit* edit :
         {observations_, elevation_, pdop_, satellites_, deviationHorz_, deviationVert_, correctionAge_})
        if (edit && !edit->CreateEditItem(0, 0, kTextLimit)) return false;
    if (!solution_->CreateComboItem(0)) return false;
    // The bit itself becomes the entry's data. A mask of 0x44 offers 0x4 and 0x40 and nothing
    // else.
    for (unsigned kind : kSolutionKinds)
        if (std::uint32_t(model.solutionTypes) & kind)
            solution_->AddItem(manager_.GetSolutionText(kind, 0), int(kind));
    solution_->SelectItemData(t.solution, 1);
    observations_->SetWindowText(CString(FormatText(L"%d", t.observations)));
    if (elevation_) elevation_->SetWindowText(CString(FormatText(L"%d\u00B0", t.svElevation)));
    pdop_->SetWindowText(CString(FormatText(L"%.2lf", t.pdop)));
    satellites_->SetWindowText(CString(FormatText(L"%d", t.svComputed)));
    // The age is shown in whole seconds and read back from this text, so a stored 7.6 shows as 8s
    // and becomes 8 with the next ApplyItems.
    correctionAge_->SetWindowText(CString(FormatText(L"%.0fs", t.correctionAge)));

    // The branch needs both the option and at least one raw log format. Without it usage_ and
    // times_ stay null, and ApplyItems leaves the stored usage and times alone.
    if (model.postProcessing == 1 && model.rawLogFormats != 0) {
        postProcess_ = insert<COptionTreeItemCheckBox>(tree, heading, kPostProcess);
        if (!postProcess_->CreateCheckBoxItem(t.postProcess, COptionTreeCheckButton::kShowCheck))
            return false;
        usage_ = insert<COptionTreeItemComboBox>(tree, postProcess_, kUsage);
        if (!usage_->CreateComboItem(0)) return false;
        for (int i = 0; i < 3; ++i)
            usage_->AddItem(CLoadStr(kUsageFirst + UINT(i)), i);
        usage_->SelectItemData(t.ppUsage, 1);
        // This order must match the labels from kTimeFirst and the pointer array in ApplyItems:
        // index 0 is ppTime4SV and index 4 is ppTime8SV in both arrays. Changing one alone would
        // store times in the wrong members.
        const int minutes[kOccupationTimes] = {t.ppTime4SV, t.ppTime5SV, t.ppTime6SV, t.ppTime7SV,
                                               t.ppTime8SV};
        const CString format = CLoadStr(kTimeFormat);
        for (int i = 0; i < kOccupationTimes; ++i) {
            times_[std::size_t(i)] = insert<COptionTreeItemEdit>(tree, postProcess_, kTimeFirst + UINT(i));
            if (!times_[std::size_t(i)]->CreateEditItem(0, 0, kTextLimit)) return false;
            times_[std::size_t(i)]->SetWindowText(CString(FormatText(format.GetString(), minutes[i])));
        }
    }

    COptionTreeItem* group = insert<COptionTreeItem>(tree, nullptr, kGroup);
    override_ = insert<COptionTreeItemCheckBox>(tree, group, kOverride);
    autoStatistics_ = insert<COptionTreeItemCheckBox>(tree, group, kAutoStatistics);
    autoStore_ = insert<COptionTreeItemCheckBox>(tree, group, kAutoStore);
    if (!override_->CreateCheckBoxItem(t.override, COptionTreeCheckButton::kShowCheck) ||
        !autoStatistics_->CreateCheckBoxItem(t.autoStatistics, COptionTreeCheckButton::kShowCheck) ||
        !autoStore_->CreateCheckBoxItem(t.autoStore, COptionTreeCheckButton::kShowCheck))
        return false;

    // All branches are opened first, then UpdateCollapse closes those whose switch is off.
    // FormatDeviations fills the two deviation rows, which have had no text so far.
    tree.ExpandAllItems();
    FormatDeviations();
    UpdateCollapse();
    tree.ShowWindow(SW_SHOW);
    tree.SendUpdateMessage();
    return true;
}

// Closing a branch removes no items: ApplyItems still reads the values under a mode that is
// switched off.
void CPageGPSCfgTol::UpdateCollapse() {
    realTime_->Expand(set().realTime ? 1 : 0);
    if (postProcess_) postProcess_->Expand(set().postProcess ? 1 : 0);
    tree_->RefreshTree();
}

// Deviations are written with FormatLength and read with ParseLength, so the two calls must stay a
// pair.
void CPageGPSCfgTol::FormatDeviations() {
    CGnssServices& services = CGnssServices::Current();
    deviationHorz_->SetWindowText(services.FormatLength(set().stdDevHorz));
    deviationVert_->SetWindowText(services.FormatLength(set().stdDevVert));
}

// Copies the items into the set without judging ranges. The real-time and post-process switches
// are missing here because onItemChanged stores them at once. A list without a selection keeps the
// stored value, as does an option without a row.
void CPageGPSCfgTol::ApplyItems() {
    structToleranceG2& t = set();
    CGnssServices& services = CGnssServices::Current();
    if (solution_->GetCurSel() >= 0) t.solution = solution_->GetSelectedData();
    if (elevation_) t.svElevation = editInt(elevation_);
    t.pdop = CSurveyUtility::LeadingNumber(pdop_->GetEditText());
    t.svComputed = editInt(satellites_);
    services.ParseLength(deviationHorz_->GetEditText(), t.stdDevHorz);
    services.ParseLength(deviationVert_->GetEditText(), t.stdDevVert);
    t.correctionAge = double(editInt(correctionAge_));
    t.observations = editInt(observations_);
    if (usage_ && usage_->GetCurSel() >= 0) t.ppUsage = usage_->GetSelectedData();
    int* minutes[kOccupationTimes] = {&t.ppTime4SV, &t.ppTime5SV, &t.ppTime6SV, &t.ppTime7SV, &t.ppTime8SV};
    for (int i = 0; i < kOccupationTimes; ++i)
        if (times_[std::size_t(i)]) *minutes[i] = editInt(times_[std::size_t(i)]);
    t.autoStatistics = autoStatistics_->GetCheck();
    t.autoStore = autoStore_->GetCheck();
    t.override = override_->GetCheck();
}

int CPageGPSCfgTol::Validate() {
    const structToleranceG2& t = set();
    UINT message = 0;
    COptionTreeItem* item = nullptr;
    // The checks do not stop at the first failure: each later one overwrites message and item, so
    // the last failing one is reported. With a PDOP of 0.5 and 0 observations the user is told
    // about the observations.
    auto fail = [&](bool failing, UINT text, COptionTreeItem* at) {
        if (!failing) return;
        message = text;
        item = at;
    };
    // At least one mode must be on. No single row is at fault here, so the message appears without
    // a jump into the tree.
    fail(t.realTime == 0 && t.postProcess == 0, kNothingApplies, nullptr);
    fail(elevation_ && (t.svElevation < 0 || t.svElevation > kLastElevation), kBadElevation, elevation_);
    fail(t.pdop < 1.0, kBadPdop, pdop_);
    fail(t.svComputed < 3, kBadSatellites, satellites_);
    fail(t.stdDevHorz <= 0, kBadDeviationHorz, deviationHorz_);
    fail(t.stdDevVert <= 0, kBadDeviationVert, deviationVert_);
    fail(t.observations < 1, kBadObservations, observations_);
    // Any usage other than 0 needs real time to be on as well; usage 1 with real time off fails.
    fail(usage_ && t.ppUsage != 0 && t.realTime == 0, kUsageWithoutRealTime, usage_);
    if (message == 0) return 1;
    CPrompt(GetTitle(), this).ShowMessage(CLoadStr(message));
    if (item) {
        // The row may lie in a closed branch, so its parent is opened before the tree scrolls to
        // it. The old selection is cleared so that the failing row alone is marked.
        if (item->GetParent()) item->GetParent()->Expand(1);
        tree_->RefreshTree();
        tree_->EnsureVisible(item);
        tree_->SelectItems(nullptr, 0);
        item->Select(1);
        tree_->SetFocusedItem(item);
    }
    return 0;
}

void CPageGPSCfgTol::OnOK() {
    // A description still being typed has not gone through its focus handler yet, so it is stored
    // here.
    if (GetFocus() == &description_) onDescriptionKillFocus();
    // The item focus is released before ApplyItems reads the texts, and Validate comes last
    // because it reads what ApplyItems stored.
    tree_->SetFocusedItem(nullptr);
    ApplyItems();
    if (Validate() == 1) CXGDialog::OnOK();
}

// Notices from other controls, or without data, go to the base class. Those of the tree are all
// reported as handled with result 0, though a changed item is the one kind acted upon.
BOOL CPageGPSCfgTol::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    return TRUE;
}

// A switch or the solution is stored alone, and the branches are opened or closed to match. Other
// items, apart from the deviations, wait for the next ApplyItems.
void CPageGPSCfgTol::onItemChanged(COptionTreeItem* item) {
    structToleranceG2& t = set();
    if (item == realTime_ || item == postProcess_ || item == solution_) {
        if (item == realTime_) t.realTime = realTime_->GetCheck();
        if (item == postProcess_) t.postProcess = postProcess_->GetCheck();
        if (item == solution_ && solution_->GetCurSel() >= 0) t.solution = solution_->GetSelectedData();
        UpdateCollapse();
        tree_->SendUpdateMessage();
        return;
    }
    if (item == deviationHorz_ || item == deviationVert_) {
        // ApplyItems takes in the whole tree and not just the deviation. The stored lengths are
        // then written back, so both rows show them in the common format.
        ApplyItems();
        FormatDeviations();
    }
}

void CPageGPSCfgTol::onDescriptionKillFocus() {
    UpdateData(TRUE);
    set().description = descriptionText_;
}

// Puts the label and the description field on one row and gives the tree the space below it.
void CPageGPSCfgTol::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    CWnd* label = GetDlgItem(int(kDescriptionLabel));
    CRect labelRect, fieldRect;
    if (label) label->GetWindowRect(&labelRect);
    description_.GetWindowRect(&fieldRect);
    const int fieldTop = body.top + Y(4);
    const int labelRight = body.left + X(5) + labelRect.Width();
    // The label is centred on the field's height: with the field at 10 and 30 high, a label 20
    // high runs from 10 + 5 = 15 to 10 + 25 = 35.
    if (label)
        label->MoveWindow(CRect(body.left + X(5), fieldTop + (fieldRect.Height() - labelRect.Height()) / 2,
                                labelRight, fieldTop + (fieldRect.Height() + labelRect.Height()) / 2));
    description_.MoveWindow(
        CRect(labelRight + X(1), fieldTop, body.right - X(2), fieldTop + fieldRect.Height()));
    // The tree's height is what remains under this line: with the body ending at 300, a lower
    // margin of 8 and treeTop at 60, it is 232.
    const int treeTop = fieldTop + fieldRect.Height() + Y(5);
    tree_->SetWindowPos(nullptr, body.left + 1, treeTop, body.Width() - 2, body.bottom - Y(4) - treeTop,
                        SWP_NOZORDER);
}
