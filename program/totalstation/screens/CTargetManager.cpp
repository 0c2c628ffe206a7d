/*
 * Runs the dialog that picks the backsight and foresight targets on a private copy of the
 * program's collection. OnInitDialog fills that copy and reads the driver's present state, and
 * Refresh rebuilds the menus, labels and fields from both. The page, menu and toggle handlers
 * share one path: TakeInData moves the fields into the text members, validate parses both heights
 * into the model, the handler makes its change and Refresh shows it. The two height-default
 * handlers skip validate because they replace an entry. OnOK hands the results to the driver and
 * the program; closing without it drops the copy.
 */
#include "program/totalstation/screens/CTargetManager.h"

#include "platform/framework/CDataExchange.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CTargetHeightDefaults.h"
#include "program/totalstation/screens/CTargetListDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextTitle = 28849;
constexpr UINT kTextTargets = 28850;
constexpr UINT kTextListButton = 28846;
constexpr UINT kTextCancel = 27610;
constexpr UINT kTextBadHeight = 26563;
constexpr UINT kTextBadOtherHeight = 26564;
constexpr UINT kTextPrismDefault = 15801;
constexpr UINT kTextOtherDefault = 15802;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kMillimetres = 23;
constexpr double kMetresPerMillimetre = 0.001;
constexpr const wchar_t* kStandardMode = L"Standard";

struct ButtonText {
    UINT id, tip, caption;
};
// The order matters: m_buttons uses the same positions, so setPageControls takes 0 and 1 as the
// page buttons, and Refresh takes 2 as the height default and 7 as the other kind. A tip of 0
// leaves the tooltip empty and a caption of 0 becomes "..."; Refresh later writes the chosen
// mode's name on the EDM button.
constexpr ButtonText kButtons[8] = {{CTargetManager::kBacksightPage, 28851, 28851},
                                    {CTargetManager::kForesightPage, 28852, 28852},
                                    {CTargetManager::kHeightDefault, 15801, 0},
                                    {CTargetManager::kOtherDefault, 15803, 0},
                                    {CTargetManager::kDefaults, 15804, 15804},
                                    {CTargetManager::kTargetChoice, 0, 28850},
                                    {CTargetManager::kEdmChoice, 0, 0},
                                    {CTargetManager::kOtherKind, 15859, 15860}};

CString text(UINT id) {
    return CString(CLoadStr(id));
}

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

// Without a driver the family is 0, and Refresh then lists the targets whose manufacturer is 0.
int family() {
    T2* d = driver();
    return d ? d->GetTargetProtocol() : 0;
}

// Reads an entry in the project unit into metres. On false, the caller must not use metres; error
// is the text validate shows.
bool parseHeight(const CString& entry, double& metres, CString& error) {
    return units().TryParseUnitLen(entry, kProjectUnit, kMetres, 0, &error, 0, 0, &metres);
}

// The reverse of parseHeight, so a stored height can go into a field and be parsed again from
// there.
CString formatHeight(double metres) {
    return units().FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1);
}

// A mode fits a prism when it is neither reflectorless nor a tape mode, a reflectorless target
// when it is reflectorless and a tape target when it is a tape mode.
bool fits(T2& d, int mode, int type) {
    // The driver's answers are compared with 1, so any other value counts as no. A mode for which
    // both answers are no suits a prism and neither of the other two types.
    const bool reflectorless = d.IsReflectorlessMode(mode) == 1;
    const bool tape = d.IsTapeMode(mode) == 1;
    if (type == CTarget::kReflectorless) return reflectorless;
    if (type == CTarget::kTape) return tape;
    return !reflectorless && !tape;
}

// Families 1, 5 and 6 share one page and 2 to 4 another; anything else, including 0 for no driver,
// gets the general page.
const wchar_t* helpPage(int f) {
    if (f == 1 || f == 5 || f == 6) return L"screen_target_manager_Leica.htm";
    if (f >= 2 && f <= 4) return L"screen_target_manager_Lendric.htm";
    return L"screen_target_manager.htm";
}

} // namespace

// Page 0 is the backsight and page 1 the foresight; any startOnBacksight other than 1 opens the
// foresight. The template is fixed here by the orientation at construction.
CTargetManager::CTargetManager(CWnd* parent, int startOnBacksight)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent),
      m_page(startOnBacksight == 1 ? 0 : 1) {
    MapCommand(kBacksightPage, [this] { onPage(0); });
    MapCommand(kForesightPage, [this] { onPage(1); });
    MapCommand(kOtherKind, [this] { onOtherKind(); });
    MapCommand(kHeightDefault, [this] { onHeightDefault(); });
    MapCommand(kOtherDefault, [this] { onOtherDefault(); });
    MapCommand(kDefaults, [this] { onDefaults(); });
    MapCommand(kTargetChoice, [this] { onTargetChoice(); });
    MapCommand(kEdmChoice, [this] { onEdmChoice(); });
    MapControl(EN_KILLFOCUS, kHeight, [this] { onHeightLeft(); });
    MapControl(EN_KILLFOCUS, kOtherHeight, [this] { onOtherHeightLeft(); });
}

void CTargetManager::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kHeight, m_textHeight);
    DDX_Text(dx, kOtherHeight, m_textOtherHeight);
}

// Returns 1 once the text members hold what the fields show. Handlers stop on any other result,
// since validate reads the members and not the controls.
int CTargetManager::TakeInData() {
    return UpdateData(TRUE) ? 1 : 0;
}

BOOL CTargetManager::OnInitDialog() {
    CT2Services& services = CT2Services::Current();
    // Copied by value, so edits made here do not reach the program's collection until OnOK assigns
    // the copy back.
    if (CTargetCollection* program = services.GetTargetCollection()) m_working = *program;
    T2* d = driver();
    // This height belongs to the driver and not to a target, so it is read from there and goes
    // back there in OnOK.
    m_otherHeight = d ? d->GetTargetHeight(T2::kOtherTarget) : 0.0;
    SetTitle(text(kTextTitle));
    SetHelpPage(helpPage(family()));
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    for (int i = 0; i < 8; ++i) {
        const bool toggle = kButtons[i].id == kBacksightPage || kButtons[i].id == kForesightPage ||
                            kButtons[i].id == kOtherKind;
        m_buttons[i].Initialize(this, kButtons[i].id, 0, kButtons[i].tip ? text(kButtons[i].tip) : CString(),
                                toggle ? 1 : 0, 32, 1);
        // The default-height buttons have no caption of their own.
        m_buttons[i].SetWindowText(kButtons[i].caption ? text(kButtons[i].caption) : CString(L"..."));
    }
    m_editHeight.SubclassDlgItem(kHeight, this);
    m_editOtherHeight.SubclassDlgItem(kOtherHeight, this);
    m_editHeight.Init(CEditEx::kKeypad, this);
    m_editOtherHeight.Init(CEditEx::kKeypad, this);
    setPageControls();
    // Done before the indexes are read and the first Refresh, so both work on a collection that
    // has been prepared for this family.
    m_working.EnsureTargetsForFamily(family());
    m_foresightIndex = m_working.GetForesightIndex();
    m_backsightIndex = m_working.GetBacksightIndex();
    // Both targets are prepared, not just the one on the open page, because OnOK uses the two of
    // them even if the other page is never opened.
    for (int index : {m_foresightIndex, m_backsightIndex})
        if (CTarget* target = m_working.GetAt(index)) target->EnsureEdmMode();
    // m_otherKindWasOn keeps the state at opening. OnOK compares it with the toggle to decide
    // whether the driver's earlier kind has to be restored.
    if (d && d->GetMeasureTargetKind() == T2::kOtherTarget) m_otherKindOn = m_otherKindWasOn = 1;
    // No target can be chosen in this state, because Refresh sets both indexes itself each time it
    // runs.
    if (d && d->IsDistoSelected() == 1)
        if (CWnd* choice = GetDlgItem(kTargetChoice)) choice->EnableWindow(FALSE);
    Refresh();
    return TRUE;
}

void CTargetManager::setPageControls() {
    // The other kind's height, toggle and default button belong to the foresight page only.
    const int show = m_page == 1 ? SW_SHOW : SW_HIDE;
    for (UINT id : {kOtherHeight, kOtherKind, kOtherDefault})
        if (CWnd* control = GetDlgItem(int(id))) control->ShowWindow(show);
    m_buttons[0].SetCheck(m_page == 0 ? 1 : 0);
    m_buttons[1].SetCheck(m_page == 1 ? 1 : 0);
}

// Looks up by collection index, not by position in the menu. An index that is not listed gives an
// empty string, which blanks the button.
CString CTargetManager::choiceName(int index) const {
    for (const auto& [name, i] : m_targetChoices)
        if (i == index) return name;
    return CString();
}

CString CTargetManager::edmName(int index) const {
    for (const auto& [name, i] : m_edmChoices)
        if (i == index) return name;
    return CString();
}

// Rebuilds everything shown from the model, so a handler changes its members first and calls this
// last. It writes the text members back to the fields, which is why handlers call TakeInData
// first: typed text would be lost otherwise.
void CTargetManager::Refresh() {
    T2* d = driver();
    const int f = family();
    m_targetChoices.clear();
    m_edmChoices.clear();
    m_targetBitmaps.clear();
    for (int i = 0; i < m_working.GetCount(); ++i) {
        const CTarget* target = m_working.GetAt(i);
        // Keeps the family's own targets, and those of manufacturer 0 with icon 4 for every
        // family. For family 2, a target of manufacturer 2 is listed, one of manufacturer 0 only
        // with icon 4, and one of manufacturer 3 is not.
        if (target->GetManufacturer() != f && !(target->GetManufacturer() == 0 && target->GetIcon() == 4))
            continue;
        // The collection index goes with the name because filtering leaves gaps: if targets 0, 3
        // and 5 pass, the menu ids are 0, 3 and 5. The bitmap list is filled in step, so one
        // position serves both lists.
        m_targetChoices.emplace_back(target->GetName(), i);
        m_targetBitmaps.push_back(CTargetCollection::GetIconBitmap(target->GetIcon(), 0));
    }
    if (d && d->IsDistoSelected() == 1) {
        // Both pages are put on the first target with this name; if none has it, the index stays
        // 0.
        int reflectorless = 0;
        for (int i = 0; i < m_working.GetCount(); ++i)
            if (m_working.GetAt(i)->GetName() == L"Default Reflectorless") {
                reflectorless = i;
                break;
            }
        m_foresightIndex = m_backsightIndex = reflectorless;
    }
    // The page's target is shown if it is listed, otherwise the first listed one. With 0 and 3
    // listed, page index 3 shows 3, while page index 4 shows 0. An empty list leaves the page's
    // index.
    m_shownIndex = m_targetChoices.empty() ? pageIndex() : m_targetChoices.front().second;
    for (const auto& choice : m_targetChoices)
        if (choice.second == pageIndex()) m_shownIndex = pageIndex();
    SetDlgItemText(kTargetChoice, choiceName(m_shownIndex).GetString());
    for (int page = 0; page < 2; ++page) {
        // Both page buttons carry their target's icon, so the target of the hidden page stays
        // visible too.
        const CTarget* target = m_working.GetAt(page == 1 ? m_foresightIndex : m_backsightIndex);
        if (target) m_buttons[page].SetIcon(UINT(CTargetCollection::GetIconBitmap(target->GetIcon(), 0)), 32);
    }
    CTarget* shown = m_working.GetAt(m_shownIndex);
    if (shown) {
        const UINT label = f == 1 || f == 5 ? 28847 : f >= 2 && f <= 4 ? 28867 : 28848;
        SetDlgItemText(kConstant, (text(label) + units().FormatUnitLen(shown->GetPrismConstant(), 0,
                                                                       kMillimetres, kMillimetres, 1))
                                      .GetString());
    }
    CTarget* target = pageTarget();
    // Mode indexes run from 0 to the first empty name, and stop at 14 at the latest. Without a
    // driver the loop does not run and the list stays empty. Without a target each named mode is
    // listed.
    for (int i = 0; d; ++i) {
        const CString name = d->GetEdmModeName(i);
        if (name.IsEmpty() || i >= 15) break;
        if (!target || fits(*d, i, target->GetType())) m_edmChoices.emplace_back(name, i);
    }
    CWnd* edm = GetDlgItem(kEdmChoice);
    if (edm) edm->EnableWindow(TRUE);
    // With nothing to choose from, a single standard entry of index 0 fills the button, which is
    // then disabled.
    if (m_edmChoices.empty()) {
        m_edmChoices.emplace_back(CString(kStandardMode), 0);
        m_edmIndex = 0;
        if (edm) edm->EnableWindow(FALSE);
    } else if (target) {
        // Called before the mode is read, so that the index shown is the one the target settles
        // on.
        target->EnsureEdmMode();
        m_edmIndex = target->GetEdmMode();
    }
    SetDlgItemText(kEdmChoice, edmName(m_edmIndex).GetString());
    // A height that failed to parse is not overwritten, so the user's text stays in the field to
    // be corrected. The same holds for the other height below.
    if (m_heightValid == 1 && target) m_textHeight = formatHeight(target->GetHeight());
    if (m_otherHeightValid == 1) m_textOtherHeight = formatHeight(m_otherHeight);
    // The button sets a different default for a prism than for other targets, as onHeightDefault
    // does, so its tooltip follows the type.
    m_buttons[2].SetTooltipText(text(target && !target->IsPrism() ? kTextOtherDefault : kTextPrismDefault));
    m_buttons[7].SetCheck(m_otherKindOn);
    if (CWnd* field = GetDlgItem(kOtherHeight)) field->EnableWindow(m_otherKindOn == 1 ? TRUE : FALSE);
    if (CWnd* button = GetDlgItem(kOtherDefault)) button->EnableWindow(m_otherKindOn == 1 ? TRUE : FALSE);
    UpdateData(FALSE);
}

// Needs a successful TakeInData first. It parses both heights, also the one hidden on the
// backsight page, and on failure shows the error, selects the whole entry and returns false. The
// first height is already stored in the page's target when the second one fails.
bool CTargetManager::validate() {
    CString error;
    double metres = 0;
    if (!parseHeight(m_textHeight, metres, error)) {
        CPrompt box{text(kTextBadHeight), this};
        box.ShowMessage(error);
        m_editHeight.SetFocus();
        m_editHeight.SetSel(0, -1);
        return false;
    }
    if (CTarget* target = pageTarget()) target->SetHeight(metres);
    if (!parseHeight(m_textOtherHeight, metres, error)) {
        CPrompt box{text(kTextBadOtherHeight), this};
        box.ShowMessage(error);
        m_editOtherHeight.SetFocus();
        m_editOtherHeight.SetSel(0, -1);
        return false;
    }
    m_otherHeight = metres;
    return true;
}

void CTargetManager::onPage(int page) {
    if (TakeInData() != 1) return;
    if (!validate()) {
        m_buttons[page].SetCheck(0);
        return;
    }
    // Changed only after validate, which stores the height in the target of the page being left.
    // Switching earlier would give that height to the other page's target.
    m_page = page;
    setPageControls();
    Refresh();
}

void CTargetManager::onOtherKind() {
    if (TakeInData() != 1) return;
    if (!validate()) {
        // The model has not changed, so the button is set back to match it.
        m_buttons[7].SetCheck(m_otherKindOn);
        return;
    }
    m_otherKindOn = m_otherKindOn == 1 ? 0 : 1;
    Refresh();
}

void CTargetManager::onHeightDefault() {
    if (TakeInData() != 1) return;
    T2* d = driver();
    CTarget* target = pageTarget();
    if (d && target) target->SetHeight(target->IsPrism() ? d->GetDefaultHeight1() : d->GetDefaultHeight2());
    // The default replaces whatever was typed, so a failed entry no longer counts and Refresh may
    // overwrite the field.
    m_heightValid = 1;
    Refresh();
}

void CTargetManager::onOtherDefault() {
    if (TakeInData() != 1) return;
    if (T2* d = driver()) m_otherHeight = d->GetDefaultHeight3();
    m_otherHeightValid = 1;
    Refresh();
}

void CTargetManager::onDefaults() {
    if (TakeInData() != 1 || !validate()) return;
    CTargetHeightDefaults defaults(this);
    defaults.DoModal();
    Refresh();
}

void CTargetManager::onTargetChoice() {
    if (TakeInData() != 1) return;
    if (!validate()) {
        m_shownIndex = pageIndex();
        SetDlgItemText(kTargetChoice, choiceName(m_shownIndex).GetString());
        return;
    }
    CMenu1Dlg menu(this);
    menu.SetTitle(text(kTextTargets));
    menu.SetButtonLayout(3);
    // The OK button stands for the target list here, so IDOK means opening the list and not
    // accepting a choice. Picking an item returns kPicked.
    menu.SetOkButton(text(kTextListButton), 3348);
    menu.SetCancelButton(text(kTextCancel));
    for (std::size_t i = 0; i < m_targetChoices.size(); ++i)
        menu.AddItem(m_targetChoices[i].first, m_targetChoices[i].second, m_targetBitmaps[i], 0, 1);
    const int result = menu.Run(1);
    if (result == IDOK) {
        openTargetList();
        return;
    }
    if (result == CMenu1Dlg::kPicked) m_shownIndex = menu.GetSelectedId();
    SetDlgItemText(kTargetChoice, choiceName(m_shownIndex).GetString());
    // Runs after a cancel as well, and then gives the page the index that was already on show.
    pageIndex() = m_shownIndex;
    Refresh();
}

void CTargetManager::onEdmChoice() {
    if (TakeInData() != 1) return;
    CTarget* target = pageTarget();
    if (!validate()) {
        if (target) m_edmIndex = target->GetEdmMode();
        SetDlgItemText(kEdmChoice, edmName(m_edmIndex).GetString());
        return;
    }
    CMenu1Dlg menu(this);
    menu.SetTitle(text(kTextTitle));
    menu.SetButtonLayout(2);
    menu.SetCancelButton(text(kTextCancel));
    for (const auto& [name, index] : m_edmChoices)
        menu.AddItem(name, index, 0, 0, 1);
    if (menu.Run(1) == CMenu1Dlg::kPicked) m_edmIndex = menu.GetSelectedId();
    SetDlgItemText(kEdmChoice, edmName(m_edmIndex).GetString());
    // The mode is kept in the target, so each target has its own, and Refresh reads it back from
    // there.
    if (target) target->SetEdmMode(m_edmIndex, 0, nullptr);
    Refresh();
}

// Leaving the field with a bad entry gives no message; it only clears the flag that lets Refresh
// rewrite the text. The message comes from validate at the next action that needs the height. A
// good entry is stored and shown again in standard format.
void CTargetManager::onHeightLeft() {
    if (TakeInData() != 1) return;
    CString error;
    double metres = 0;
    m_heightValid = parseHeight(m_textHeight, metres, error) ? 1 : 0;
    if (m_heightValid == 0) return;
    if (CTarget* target = pageTarget()) target->SetHeight(metres);
    Refresh();
}

void CTargetManager::onOtherHeightLeft() {
    if (TakeInData() != 1) return;
    CString error;
    double metres = 0;
    m_otherHeightValid = parseHeight(m_textOtherHeight, metres, error) ? 1 : 0;
    if (m_otherHeightValid == 0) return;
    m_otherHeight = metres;
    Refresh();
}

void CTargetManager::openTargetList() {
    if (TakeInData() != 1 || !validate()) return;
    CTargetListDlg list(this);
    // The list edits m_working directly, so its changes also wait for OnOK before they reach the
    // program's collection.
    list.SetContext(&m_working, pageIndex(), family());
    list.DoModal();
    Refresh();
}

void CTargetManager::OnOK() {
    if (TakeInData() != 1) return;
    // With no targets there is nothing to apply, so the dialog closes without touching the driver
    // or the program.
    if (m_working.GetCount() == 0) {
        CXGDialog::OnOK();
        return;
    }
    if (!validate()) return;
    // The indexes were kept apart from the copy while the dialog ran; they must go in before the
    // copy is assigned to the program's collection.
    m_working.SetForesightIndex(m_foresightIndex);
    m_working.SetBacksightIndex(m_backsightIndex);
    CT2Services& services = CT2Services::Current();
    T2* d = driver();
    if (d) {
        d->SetTargetHeight(m_otherHeight, T2::kOtherTarget);
        // If the toggle is on, the other kind is set. If it was on at opening and is now off, the
        // earlier kind is restored. If it was off both times, the driver's kind is left alone.
        if (m_otherKindOn == 1)
            d->SetMeasureTargetKind(T2::kOtherTarget);
        else if (m_otherKindWasOn == 1)
            d->RestoreMeasureTargetKind();
        // Prism constants are in millimetres and the driver's offsets in metres: a constant of -30
        // is sent as -0.03.
        if (const CTarget* backsight = m_working.GetAt(m_backsightIndex))
            d->SetPrismOffset(backsight->GetPrismConstant() * kMetresPerMillimetre, T2::kBacksight);
        if (const CTarget* foresight = m_working.GetAt(m_foresightIndex))
            d->SetPrismOffset(foresight->GetPrismConstant() * kMetresPerMillimetre, T2::kForesight);
    }
    services.SaveSettings();
    if (CTargetCollection* program = services.GetTargetCollection()) {
        *program = m_working;
        if (CSettingsXML* settings = services.GetSettingsFile()) CWriteNotice::SaveSettings(*settings);
        if (d)
            program->SaveCurrentIndexes(d->GetTSProfile(), services.GetInstType() == T2::kInstDemo ? 1 : 0);
    }
    // A result of 0 means the target was not applied; the failure is shown if there is a driver,
    // and the dialog closes in either case.
    if (CTargetCollection::ApplyCurrentTarget() == 0 && d) d->ShowFailure(0, CString());
    CMainFrame::PostToFrame(L"PL_TaregtUpdate");
    CXGDialog::OnOK();
}

void CTargetManager::OnLayout(const CRect& area) {
    // A layout can arrive before OnInitDialog has attached the buttons, and there is nothing to
    // move then.
    if (!m_buttons[0].GetSafeHwnd()) return;
    // The page buttons share the width in halves with a margin of 2 on each side. Unscaled, a
    // width of 240 puts them at 2 to 118 and 122 to 238.
    const int half = area.Width() / 2;
    const int height = dlgscale::Y(40);
    m_buttons[0].MoveWindow(area.left + dlgscale::X(2), area.top + dlgscale::Y(2), half - dlgscale::X(4),
                            height);
    m_buttons[1].MoveWindow(area.left + half + dlgscale::X(2), area.top + dlgscale::Y(2),
                            half - dlgscale::X(4), height);
}
