/*
 * Binds a modeless window to one alignment and keeps the controls, the exchanged members and the
 * alignment's Road fields in step. Open and the editors' callbacks lead to Refresh, which fills
 * the lists, picks defaults and writes the members to the screen; clicks and list choices go the
 * other way. Editors and the line picker take this window's place while they work and come back
 * through the owner callbacks. OnStake copies the modes into the alignment before the stake
 * manager gets it. The profile and template lists hold raw pointers as item data, so deleting such
 * an object calls for a refill.
 */
#include "program/roads/CAlignSettings.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ProfAlignCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/CAlignSettings_StartDlg.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/roads/RoadEditText.h"
#include "program/roads/RoadEditors.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/FigInfo.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// String ids for CLoadStr; the text beside each use is its fallback. The texts of kDefaultProfile
// and kDefaultTemplate are Format patterns and need exactly one %d for the running number.
enum Text : UINT {
    kNoReference = 16380,
    kStartTip = 16379,
    kTitle = 20199,
    kStakeCaption = 20200,
    kProfileMenuTip = 20201,
    kTemplateMenuTip = 20202,
    kXsMenuTip = 20203,
    kSurfaceMenuTip = 20204,
    kAlignmentMenuTip = 20205,
    kTitlePrefix = 20208,
    kUnnamedProfile = 20209,
    kDefaultProfile = 20210,
    kProfileMessage = 20211,
    kProfileTitle = 20212,
    kReplaceProfile = 20213,
    kUnnamedTemplate = 20216,
    kDefaultTemplate = 20217,
    kTemplateMessage = 20218,
    kTemplateTitle = 20219,
    kReplaceTemplate = 20220,
    kStartLabel = 20225,
    kLengthLabel = 20226,
    kProfileLabel = 20240,
    kTemplateLabel = 20228,
    kXsLabel = 20229,
    kSurfaceLabel = 20230,
    kRefLineLabel = 20231,
    kNewProfileItem = 20232,
    kEditProfileItem = 20233,
    kNewTemplateItem = 20234,
    kEditTemplateItem = 20235,
    kEditAlignmentItem = 20236,
    kSurfaceManagerItem = 20237,
    kSettingsItem = 20238,
};

constexpr int kFooterOkStakeCancel = 4;
// The check box of each mode, in mode order.
constexpr UINT kModeIds[] = {CAlignSettings::kXsMode, CAlignSettings::kTemplateMode,
                             CAlignSettings::kSurfaceMode, CAlignSettings::kRefLineMode};
constexpr UINT kMenuIcon = 723;
constexpr UINT kStakeIcon = 637;
constexpr UINT kStakeDisabledIcon = 3103;
// Longest name, in characters, that the prompts for a new profile or template are asked to accept.
constexpr int kNameLength = 64;
constexpr int kSettingsPage = 2;
constexpr auto kEditorPause = std::chrono::milliseconds(100);

// Marks a list fill under way for its scope.
class Filling {
public:
    // The destructor clears the flag on each way out of a fill, early returns included. It clears
    // to 0 rather than to the former value, so a fill must not run inside another: the inner one
    // would end the guard of the outer.
    explicit Filling(int& flag) : flag_(flag) { flag_ = 1; }
    ~Filling() { flag_ = 0; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    int& flag_;
};

CRoadEditorServices& services() {
    return CRoadEditorServices::Current();
}

// May give null; the callers here test the result before using it.
StkManager* stakeManager() {
    return services().GetStakeManager();
}

CString lengthText(double value) {
    return roadedit::LengthText(value);
}

} // namespace

CAlignSettings::CAlignSettings()
    : CXGDialog(kTemplate, nullptr), startDlg_(std::make_unique<CAlignSettings_StartDlg>(this)) {
    refLineText_ = CLoadStr(kNoReference, L"Pick a reference line");
    MapCommand(kXsMode, [this] { OnModeClicked(kModeXs); });
    MapCommand(kTemplateMode, [this] { OnModeClicked(kModeTemplate); });
    MapCommand(kSurfaceMode, [this] { OnModeClicked(kModeSurface); });
    MapCommand(kRefLineMode, [this] { OnModeClicked(kModeRefLine); });
    MapCommand(kRefLineButton, [this] { OnPickReferenceLine(); });
    MapCommand(kStartButton, [this] { OnStartStation(); });
    MapCommand(kNewProfile, [this] { OnNewProfile(); });
    MapCommand(kEditProfile, [this] { OnEditProfile(); });
    MapCommand(kNewTemplate, [this] { OnNewTemplate(); });
    MapCommand(kEditTemplate, [this] { OnEditTemplate(); });
    MapCommand(kEditAlignment, [this] { OnEditAlignment(); });
    MapCommand(kSurfaceManager, [this] { OnSurfaceManager(); });
    MapCommand(kProgramSettings, [this] { OnProgramSettings(); });
    MapCommand(kThirdButton, [this] { OnStake(); });
    // The list of TIN surfaces has no handler: its selection is read only when Stake is pressed.
    MapControl(CBN_SELCHANGE, kProfiles, [this] { OnProfileSelected(); });
    MapControl(CBN_SELCHANGE, kTemplates, [this] { OnTemplateSelected(); });
    MapControl(CBN_SELCHANGE, kXsSurfaces, [this] { OnXsSurfaceSelected(); });
}

CAlignSettings::~CAlignSettings() {
    // OnSurfaceManager gives the manager the address of this member, so the manager has to let go
    // of it before the combo is destroyed.
    CSurfaceMgrDlg::Get().ReleaseCombo(&surfaces_);
}

BOOL CAlignSettings::OnInitDialog() {
    SetLayoutPending();
    SetTitle(CLoadStr(kTitle, L"Road settings"));
    SetButtonLayout(kFooterOkStakeCancel);
    SetThirdButton(CLoadStr(kStakeCaption, L"Stake"), kStakeIcon, kStakeDisabledIcon);
    SetHelpPage(L"road_settings.htm");
    CXGDialog::OnInitDialog();
    // The order matters: the two plain buttons come first, then the five menu buttons in the same
    // order as the entries of lists below. buttons_ has room for exactly these seven.
    const struct {
        UINT id;
        UINT icon;
        UINT tip;
        const wchar_t* text;
        int size;
    } buttons[] = {{kStartButton, 0, kStartTip, L"Start station", 32},
                   {kRefLineButton, 0, kRefLineLabel, L"Reference line", 32},
                   {kProfileMenu, kMenuIcon, kProfileMenuTip, L"Profile", 12},
                   {kTemplateMenu, kMenuIcon, kTemplateMenuTip, L"Template", 12},
                   {kXsMenu, kMenuIcon, kXsMenuTip, L"Cross sections", 12},
                   {kSurfaceMenu, kMenuIcon, kSurfaceMenuTip, L"Surface", 12},
                   {kAlignmentMenu, kMenuIcon, kAlignmentMenuTip, L"Alignment", 12}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons_[i] = std::make_unique<CBtn>();
        buttons_[i]->Initialize(this, buttons[i].id, buttons[i].icon,
                                CLoadStr(buttons[i].tip, buttons[i].text), 0, buttons[i].size, 1);
    }
    struct MenuItem {
        UINT command, text;
        const wchar_t* fallback;
    };
    // One popup per menu button, in button order. The cross section menu holds only the program
    // settings.
    const std::vector<MenuItem> lists[] = {
        {{kNewProfile, kNewProfileItem, L"New profile"}, {kEditProfile, kEditProfileItem, L"Edit profile"}},
        {{kNewTemplate, kNewTemplateItem, L"New template"},
         {kEditTemplate, kEditTemplateItem, L"Edit template"}},
        {{kProgramSettings, kSettingsItem, L"Settings"}},
        {{kSurfaceManager, kSurfaceManagerItem, L"Surface manager"}},
        {{kEditAlignment, kEditAlignmentItem, L"Edit alignment"}}};
    for (size_t m = 0; m < std::size(lists); ++m) {
        menus_[m].CreatePopupMenu();
        for (const MenuItem& item : lists[m])
            menus_[m].AppendMenu(MF_STRING, item.command, CLoadStr(item.text, item.fallback));
        // Skips the start station and reference line buttons, so menu 0 (profile) goes to
        // buttons_[2] and menu 4 (alignment) to buttons_[6].
        buttons_[2 + m]->SetMenu(&menus_[m], this);
    }
    const struct {
        UINT id, text;
        const wchar_t* fallback;
    } checks[] = {{kXsMode, kXsLabel, L"Cross sections"},
                  {kTemplateMode, kTemplateLabel, L"Template"},
                  {kSurfaceMode, kSurfaceLabel, L"Surface"},
                  {kRefLineMode, kRefLineLabel, L"Reference line"}};
    for (const auto& check : checks)
        SetDlgItemText(check.id, CLoadStr(check.text, check.fallback));
    SetDlgItemText(kStartLabelId, CLoadStr(kStartLabel, L"Start station"));
    SetDlgItemText(kLengthLabelId, CLoadStr(kLengthLabel, L"Length"));
    SetDlgItemText(kProfileLabelId, CLoadStr(kProfileLabel, L"Profile"));
    // Open may have run before there was a window, when Refresh could set the members but not the
    // lists. Filling again here brings the new controls up to date.
    if (alignment_) Refresh(0, 0);
    UpdateControls();
    UpdateData(FALSE);
    return TRUE;
}

void CAlignSettings::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kProfiles, profiles_);
    DDX_Control(dx, kTemplates, templates_);
    DDX_Control(dx, kXsSurfaces, xsSurfaces_);
    DDX_Control(dx, kTinSurfaces, surfaces_);
    DDX_Text(dx, kStartStation, startStation_);
    DDX_Text(dx, kLength, length_);
    DDX_CBString(dx, kProfiles, profileName_);
    DDX_CBString(dx, kTemplates, templateName_);
    DDX_CBString(dx, kXsSurfaces, xsName_);
    DDX_CBString(dx, kTinSurfaces, surfaceName_);
    DDX_Text(dx, kRefLineButton, refLineText_);
    // The check boxes are exchanged by hand, and that needs a window. kModeIds has to follow the
    // order of Mode, because the same index serves both arrays.
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < kModeCount; ++i) {
        if (dx->m_bSaveAndValidate)
            modes_[i] = IsDlgButtonChecked(kModeIds[i]) ? 1 : 0;
        else
            CheckDlgButton(kModeIds[i], modes_[i]);
    }
}

// Null without an alignment, and also when the alignment's parent is not an LXDocQV. A non-null
// result therefore proves alignment_ is set, which FillTemplates, FitTemplatesToAlignment and
// OnNewTemplate rely on.
LXDocQV* CAlignSettings::document() const {
    return alignment_ ? dynamic_cast<LXDocQV*>(alignment_->GetLXDocParent()) : nullptr;
}

void CAlignSettings::Open(AlignmentQV* alignment, int fromAlignments) {
    fromAlignments_ = fromAlignments;
    // Read before the current road is replaced, since OnCancel puts this one back.
    previous_ = services().GetCurrentRoad();
    services().SetCurrentRoad(alignment);
    // Opening the same alignment again keeps the mode and the reference line; another alignment
    // starts with neither.
    if (alignment != alignment_) {
        std::fill(std::begin(modes_), std::end(modes_), 0);
        refLine_ = nullptr;
        refLineText_ = CLoadStr(kNoReference, L"Pick a reference line");
    }
    alignment_ = alignment;
    if (alignment_) {
        profileName_ = alignment_->RoadProfileName;
        templateName_ = alignment_->RoadTemplateName;
        xsName_ = alignment_->RoadXsSurfName;
        SetTitle(CLoadStr(kTitlePrefix, L"Road: ") + alignment_->getName());
    }
    // The fill of templates only ever raises its flag, so it has to be lowered here, or the
    // templates of the previous alignment would keep the check box enabled.
    templatesExist_ = 0;
    xsSurfacesExist_ = 0;
    Refresh(0, 0);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Works with or without a window: the defaults and names are set either way, and only the parts
// that touch controls test for a handle. The fills must come before the choice of mode, because
// that choice reads the names they set.
void CAlignSettings::Refresh(int modified, int fromTemplateTool) {
    if (!alignment_) return;
    // The alignment is stationed from 0 when it has no start station of its own.
    if (!alignment_->hasValue_StaStart()) alignment_->setStaStart(0.0);
    const double length = alignment_->GetLength();
    ShowStartStation();
    FillProfiles();
    FillTemplates();
    FitTemplatesToAlignment();
    FillXsSurfaces();
    if (surfaces_.GetSafeHwnd()) CSurfaceMgrDlg::Get().FillSurfaceCombo(surfaces_);
    // After a change in an editor the design is saved and the mode stays, unless the template tool
    // made the change and a template is named. Otherwise the only kind of data present decides:
    // with a template "Template 1" and no cross sections, template mode alone goes on. With both
    // or neither, the modes stay as they were.
    if (modified == 1) {
        saveDesignFile();
        if (fromTemplateTool == 1 && !templateName_.IsEmpty()) setOnlyMode(kModeTemplate);
    } else if (templateName_.IsEmpty() && !xsName_.IsEmpty()) {
        setOnlyMode(kModeXs);
    } else if (!templateName_.IsEmpty() && xsName_.IsEmpty()) {
        setOnlyMode(kModeTemplate);
    }
    length_ = lengthText(length);
    // The alignment's own names win over what the members hold. FillProfiles may have chosen a
    // default profile without setting profileName_, so this is where that name reaches the screen.
    if (!alignment_->RoadXsSurfName.IsEmpty()) xsName_ = alignment_->RoadXsSurfName;
    if (!alignment_->RoadTemplateName.IsEmpty()) templateName_ = alignment_->RoadTemplateName;
    if (!alignment_->RoadProfileName.IsEmpty()) profileName_ = alignment_->RoadProfileName;
    UpdateControls();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CAlignSettings::OnProgramSettings() {
    // The settings step aside for the program settings and come back when those close.
    CloseModeless();
    // The callback holds this object, so the dialog must still exist when the program settings
    // close.
    services().ShowProgramSettings(kSettingsPage, [this] { ShowModeless(1); });
}

// Turns one mode on and the others off, and writes the cross section and template flags at once.
// The surface and reference line flags wait for OnStake. Needs a bound alignment, which Refresh
// has checked.
void CAlignSettings::setOnlyMode(int mode) {
    std::fill(std::begin(modes_), std::end(modes_), 0);
    modes_[mode] = 1;
    alignment_->RoadUseXsSurf = mode == kModeXs ? 1 : 0;
    alignment_->RoadUseTemplate = mode == kModeTemplate ? 1 : 0;
}

// Drops the pointers without touching what they point to; the alignment and the figure are not
// owned here.
void CAlignSettings::Reset() {
    alignment_ = nullptr;
    previous_ = nullptr;
    refLine_ = nullptr;
    picking_ = 0;
    refLineText_ = CLoadStr(kNoReference, L"Pick a reference line");
    std::fill(std::begin(modes_), std::end(modes_), 0);
}

CString CAlignSettings::startStationText() const {
    return roadedit::StationText(alignment_ && alignment_->hasValue_StaStart() ? alignment_->getStaStart()
                                                                               : 0.0);
}

void CAlignSettings::OnStartStation() {
    if (!alignment_) return;
    double length = 0.0;
    startDlg_->SetAlignment(alignment_, &length);
    CloseModeless();
    startDlg_->ShowModeless(1);
}

// A new start station also moves the station range of the templates, so they are fitted again
// along with the text.
void CAlignSettings::ShowStartStation() {
    if (!alignment_) return;
    startStation_ = startStationText();
    FitTemplatesToAlignment();
    UpdateControls();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Gives each template of this alignment the alignment's start and length. Templates belong to an
// alignment by name, not by pointer, so those that refer to another name are passed over.
void CAlignSettings::FitTemplatesToAlignment() {
    LXDocQV* doc = document();
    if (!doc) return;
    const double start = alignment_->getStaStart();
    // Without geometry the length counts as 0, so the range shrinks to the start station.
    const double length = alignment_->Geometry() ? alignment_->GetLength() : 0.0;
    GradeModelCollectionQV& models = doc->GetGradeModels();
    for (int i = 0; i < models.GetCount(); ++i)
        if (auto* model = dynamic_cast<GradeModelQV*>(models.GetAt(i)))
            model->GetGradeSurfaces().ForEach([&](const CString&, GradeSurface* surface) {
                auto* grade = dynamic_cast<GradeSurfaceQV*>(surface);
                if (grade && grade->hasValue_AlignmentRef() &&
                    grade->getAlignmentRef() == alignment_->getName())
                    grade->SetTemplateStations(start, length);
            });
}

void CAlignSettings::FillProfiles() {
    // The lists' own selection changes while they fill are no choices of the user.
    const Filling filling(filling_);
    if (profiles_.GetSafeHwnd()) profiles_.ResetContent();
    if (!alignment_) return;
    int selected = -1;
    alignment_->GetProfiles().ForEach([&](const CString&, Profile* container) {
        container->ProfAligns().ForEach([&](const CString&, ProfAlignQV* profile) {
            CString text = profile->getName();
            // The shown name falls back from the profile to its container and then to a general
            // text, so no row is blank; OnProfileSelected ignores blank rows.
            if (text.IsEmpty()) text = container->getName();
            if (text.IsEmpty()) text = CLoadStr(kUnnamedProfile, L"Profile");
            // The first profile met becomes the road's profile when none is chosen. This comes
            // before the window test so that the default is also set while the dialog is closed.
            if (!alignment_->RoadProfile) {
                alignment_->RoadProfile = profile;
                alignment_->RoadProfileName = text;
            }
            // Leaves only this call of the lambda; the walk goes on with the next profile.
            if (!profiles_.GetSafeHwnd()) return;
            const int at = profiles_.AddString(text);
            // The pointer is what OnProfileSelected hands to the alignment, so two profiles with
            // the same text stay distinct.
            profiles_.SetItemData(at, DWORD_PTR(profile));
            if (profile == alignment_->RoadProfile) selected = at;
        });
    });
    // With -1 the list shows no selection, as when the alignment has no profiles.
    if (profiles_.GetSafeHwnd()) profiles_.SetCurSel(selected);
}

void CAlignSettings::FillTemplates() {
    // The lists' own selection changes while they fill are no choices of the user.
    const Filling filling(filling_);
    if (templates_.GetSafeHwnd()) templates_.ResetContent();
    LXDocQV* doc = document();
    if (!doc) return;
    int selected = -1;
    GradeModelCollectionQV& models = doc->GetGradeModels();
    for (int i = 0; i < models.GetCount(); ++i) {
        auto* model = dynamic_cast<GradeModelQV*>(models.GetAt(i));
        if (!model) continue;
        model->GetGradeSurfaces().ForEach([&](const CString&, GradeSurface* surface) {
            auto* grade = dynamic_cast<GradeSurfaceQV*>(surface);
            if (!grade || !grade->hasValue_AlignmentRef() ||
                grade->getAlignmentRef() != alignment_->getName())
                return;
            CString text = grade->getName();
            if (text.IsEmpty()) text = model->getName();
            if (text.IsEmpty()) text = CLoadStr(kUnnamedTemplate, L"Template");
            // The fallback name is written back to the template, so that findTemplate, which
            // compares names, can find it under the text the user sees.
            grade->setName(text);
            templatesExist_ = 1;
            // As with profiles, the first match becomes the default, window or not. A template
            // already chosen is left alone.
            if (!alignment_->RoadTemplate) {
                alignment_->RoadTemplate = grade;
                alignment_->RoadTemplateName = text;
            }
            if (!templates_.GetSafeHwnd()) return;
            const int at = templates_.AddString(text);
            templates_.SetItemData(at, DWORD_PTR(grade));
            if (grade == alignment_->RoadTemplate) selected = at;
        });
    }
    templateName_ = alignment_->RoadTemplateName;
    if (templates_.GetSafeHwnd()) templates_.SetCurSel(selected);
}

void CAlignSettings::FillXsSurfaces() {
    // The lists' own selection changes while they fill are no choices of the user.
    const Filling filling(filling_);
    if (!alignment_) return;
    std::vector<CString> names;
    alignment_->ListCrossSectSurfaceNames(names);
    xsSurfacesExist_ = names.empty() ? 0 : 1;
    // Cross sections are kept by name alone, without item data. With names "EG" and "FG" and
    // nothing chosen, "EG" becomes the choice; a stored name is kept even if the list lacks it,
    // and then no row is selected.
    if (!names.empty() && alignment_->RoadXsSurfName.IsEmpty()) alignment_->RoadXsSurfName = names.front();
    xsName_ = alignment_->RoadXsSurfName;
    if (!xsSurfaces_.GetSafeHwnd()) return;
    xsSurfaces_.ResetContent();
    int selected = -1;
    for (const CString& name : names) {
        const int at = xsSurfaces_.AddString(name);
        if (name == xsName_) selected = at;
    }
    xsSurfaces_.SetCurSel(selected);
}

int CAlignSettings::CanStake() const {
    // Written as a negated comparison so that a length that is not a number is refused as well as
    // zero or a negative one.
    if (!alignment_ || !(alignment_->GetLength() > 0.0)) return 0;
    if (modes_[kModeTemplate] || modes_[kModeSurface]) return 1;
    // Only cross section mode needs a name here. With no mode on, or only the reference line,
    // staking is allowed; in cross section mode an empty name gives 0.
    return !modes_[kModeXs] || !xsName_.IsEmpty() ? 1 : 0;
}

// Derives what can be used from the modes and the two exist flags, so it has to be called after
// either changes. Without an alignment or a window it leaves everything as it is.
void CAlignSettings::UpdateControls() {
    if (!alignment_ || !GetSafeHwnd()) return;
    auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kAlignmentMenu, alignment_->HasValidStart() != 0);
    enable(kTemplateMode, templatesExist_ != 0);
    enable(kXsMode, xsSurfacesExist_ != 0);
    enable(kSurfaceMode, true);
    enable(kRefLineMode, true);
    // A profile can be chosen with a template, a reference line or no mode. Cross section and
    // surface modes lock the list.
    enable(kProfiles, !modes_[kModeXs] && !modes_[kModeSurface] && profiles_.GetCount() > 0);
    enable(kTemplates, modes_[kModeTemplate] && templatesExist_);
    enable(kXsSurfaces, modes_[kModeXs] && xsSurfacesExist_);
    enable(kTinSurfaces, modes_[kModeSurface] != 0);
    if (CWnd* stake = GetFooterButton(kThirdButton)) stake->EnableWindow(CanStake() ? TRUE : FALSE);
    // Sets the boxes from modes_, so code that changes a mode needs no full UpdateData to show it.
    for (int i = 0; i < kModeCount; ++i)
        CheckDlgButton(kModeIds[i], modes_[i]);
}

void CAlignSettings::OnModeClicked(Mode mode) {
    // Reads the boxes first, then keeps only the clicked one. With template on and cross sections
    // just checked, modes_ reads 1,1,0,0 and ends as 1,0,0,0. Unchecking a box leaves all four at
    // 0.
    UpdateData(TRUE);
    const int on = modes_[mode];
    std::fill(std::begin(modes_), std::end(modes_), 0);
    modes_[mode] = on;
    if (mode == kModeTemplate) applyTemplateSelection();
    if (mode == kModeXs) applyXsSelection();
    UpdateControls();
    UpdateData(FALSE);
}

void CAlignSettings::OnProfileSelected() {
    if (filling_) return;
    const int at = profiles_.GetCurSel();
    if (!alignment_ || at < 0) return;
    CString text;
    profiles_.GetLBText(at, text);
    if (text.IsEmpty()) return;
    profileName_ = text;
    alignment_->RoadProfileName = text;
    alignment_->RoadProfile = reinterpret_cast<ProfAlignQV*>(profiles_.GetItemData(at));
}

// Copies the selected row to the member and the alignment: name, pointer and use flag together.
// Without a selection nothing changes. OnStake later sets the use flags again from modes_, so that
// is where they become final.
void CAlignSettings::applyTemplateSelection() {
    const int at = templates_.GetCurSel();
    if (!alignment_ || at < 0) return;
    CString text;
    templates_.GetLBText(at, text);
    if (text.IsEmpty()) return;
    templateName_ = text;
    alignment_->RoadTemplateName = text;
    alignment_->RoadTemplate = reinterpret_cast<GradeSurfaceQV*>(templates_.GetItemData(at));
    alignment_->RoadUseTemplate = 1;
}

// The same for cross sections, which the alignment knows by name only.
void CAlignSettings::applyXsSelection() {
    const int at = xsSurfaces_.GetCurSel();
    if (!alignment_ || at < 0) return;
    CString text;
    xsSurfaces_.GetLBText(at, text);
    if (text.IsEmpty()) return;
    xsName_ = text;
    alignment_->RoadXsSurfName = text;
    alignment_->RoadUseXsSurf = 1;
}

void CAlignSettings::OnTemplateSelected() {
    if (!filling_) applyTemplateSelection();
}

void CAlignSettings::OnXsSurfaceSelected() {
    if (!filling_) applyXsSelection();
}

void CAlignSettings::OnNewProfile() {
    if (!alignment_) return;
    CString name;
    // Suggests the next number by count: with two profiles listed it offers "Profile 3". The name
    // may be taken already, which the replace question below covers.
    name.Format(CLoadStr(kDefaultProfile, L"Profile %d").GetString(), profiles_.GetCount() + 1);
    CPrompt ask(CLoadStr(kProfileTitle, L"New profile"), this);
    if (ask.AskText(CLoadStr(kProfileMessage, L"Name of the new profile:"), name, kNameLength) != 1) return;
    name = ask.GetInputText();
    ProfileCollection& containers = alignment_->GetProfiles();
    Profile* container = containers.Find(name);
    if (!container) {
        // The container and the profile inside it share the name typed by the user, so a missing
        // container is made first.
        container = new Profile(&containers);
        container->setName(name);
        containers.Adopt(name, container);
    }
    ProfAlignCollectionQV& profiles = container->ProfAligns();
    if (ProfAlignQV* old = profiles.Find(name)) {
        CPrompt replace(CLoadStr(kProfileTitle, L"New profile"), this);
        if (replace.AskYesNo(
                CLoadStr(kReplaceProfile, L"There is already a profile of that name. Replace it?")) != 1)
            return;
        // The old profile leaves its collection and the alignment before it is deleted, so neither
        // keeps a dangling pointer. Its graphics go while the object can still give their key.
        profiles.RemoveKey(name);
        if (alignment_->RoadProfile == old) alignment_->RoadProfile = nullptr;
        if (old->getNDCkey()) plg::DeleteByKey(old->getNDCkey());
        delete old;
    }
    auto* profile = new ProfAlignQV(&profiles);
    profile->setName(name);
    profiles.Adopt(name, profile);
    // Set before the refill, so that FillProfiles selects the new profile instead of falling back
    // to the first one.
    alignment_->RoadProfile = profile;
    alignment_->RoadProfileName = name;
    profileName_ = name;
    FillProfiles();
    UpdateControls();
    OnEditProfile();
    // OnEditProfile closes this window before the editor opens, so the handle is tested again.
    if (GetSafeHwnd()) UpdateData(FALSE);
}

GradeSurfaceQV* CAlignSettings::findTemplate(GradeModelQV& model, const CString& name) const {
    GradeSurfaceQV* found = nullptr;
    model.GetGradeSurfaces().ForEach([&](const CString&, GradeSurface* surface) {
        // The walk does not stop at a match, so the test of found keeps the first one. Names are
        // compared, not the collection's keys.
        if (!found && surface->getName() == name) found = dynamic_cast<GradeSurfaceQV*>(surface);
    });
    return found;
}

void CAlignSettings::OnNewTemplate() {
    LXDocQV* doc = document();
    if (!doc) return;
    GradeModelCollectionQV& models = doc->GetGradeModels();
    // New templates go into the first grade model, which is made if the collection is empty. The
    // name checks below look at this model only.
    auto* model = models.GetCount() ? dynamic_cast<GradeModelQV*>(models.GetAt(0)) : nullptr;
    if (!model) {
        model = new GradeModelQV(&models);
        model->CreateNDCSegment(L"GradeModel");
        models.AddTail(model);
    }
    CString name;
    // Counts up to the first free name: with "Template 1" and "Template 2" taken it offers
    // "Template 3". A pattern without %d would give the same name each time, and the loop would
    // not end if that name were taken.
    for (int n = 1;; ++n) {
        name.Format(CLoadStr(kDefaultTemplate, L"Template %d").GetString(), n);
        if (!findTemplate(*model, name)) break;
    }
    CPrompt ask(CLoadStr(kTemplateTitle, L"New template"), this);
    if (ask.AskText(CLoadStr(kTemplateMessage, L"Name of the new template:"), name, kNameLength) != 1) return;
    name = ask.GetInputText();
    if (GradeSurfaceQV* old = findTemplate(*model, name)) {
        CPrompt replace(CLoadStr(kTemplateTitle, L"New template"), this);
        if (replace.AskYesNo(
                CLoadStr(kReplaceTemplate, L"There is already a template of that name. Replace it?")) != 1)
            return;
        CString key;
        // The key is found by comparing pointers, because findTemplate matched the name and that
        // need not equal the key.
        model->GetGradeSurfaces().ForEach([&](const CString& each, GradeSurface* surface) {
            if (surface == old) key = each;
        });
        model->GetGradeSurfaces().RemoveKey(key);
        if (alignment_->RoadTemplate == old) alignment_->RoadTemplate = nullptr;
        // The zone graphics and the template's own segment are removed while the object still
        // exists; after the delete its key could not be read.
        old->EraseZoneGraphics();
        if (old->getNDCkey()) plg::DeleteByKey(old->getNDCkey());
        delete old;
    }
    auto* surface = new GradeSurfaceQV(model);
    surface->setName(name);
    // FillTemplates lists only templates that refer to this alignment by name, so without this
    // line the new one would not appear.
    surface->setAlignmentRef(alignment_->getName());
    model->GetGradeSurfaces().Adopt(name, surface);
    // A new template gets one empty zone set for each side of the road.
    for (int side : {ZonesQV::kLeft, ZonesQV::kRight}) {
        auto* zones = new ZonesQV(surface);
        zones->setSide(side);
        surface->GetTemplates().AddTail(zones);
    }
    alignment_->RoadTemplateName = name;
    alignment_->RoadTemplate = surface;
    templateName_ = name;
    templatesExist_ = 1;
    FillTemplates();
    UpdateControls();
    OnEditTemplate();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CAlignSettings::OnEditProfile() {
    if (!alignment_ || !alignment_->RoadProfile) return;
    CloseModeless();
    // Passing this as owner lets the editor report back, and that brings the dialog up again.
    roadedit::EditProfile(alignment_, alignment_->RoadProfile, this);
}

void CAlignSettings::OnEditTemplate() {
    if (!alignment_ || !alignment_->RoadTemplate) return;
    CloseModeless();
    roadedit::EditTemplate(alignment_->RoadTemplate, this);
}

CAlignEditor* CAlignSettings::GetAlignEditor() {
    return &roadedit::AlignEditor();
}

void CAlignSettings::OnEditAlignment() {
    if (!alignment_) return;
    CAlignEditor* editor = GetAlignEditor();
    CloseModeless();
    editor->ShowModeless(1);
    // Blocks this thread for 100 ms between showing the editor and giving it the alignment. The
    // editor must be shown before EditAlignment is called.
    std::this_thread::sleep_for(kEditorPause);
    editor->EditAlignment(alignment_, this);
}

void CAlignSettings::OnSurfaceManager() {
    CSurfaceMgrDlg& manager = CSurfaceMgrDlg::Get();
    manager.ShowModeless(1);
    manager.Refresh();
    // This dialog stays open under the manager, which keeps the address of the combo to refill it.
    // The destructor takes that address back.
    manager.SetComboToRefill(&surfaces_);
}

void CAlignSettings::ShowOwner() {
    ShowModeless(1);
}

// The alignment passed in is ignored; the one bound by Open is read again. Only a result of 1
// counts as a change and leads to a save.
int CAlignSettings::Refresh(AlignmentQV*, int result) {
    Refresh(result == 1 ? 1 : 0, 0);
    return 1;
}

int CAlignSettings::OnTemplateEditorClosed(GradeSurfaceQV*, int result, int fromTemplateTool) {
    Refresh(result == 1 ? 1 : 0, fromTemplateTool);
    return 1;
}

void CAlignSettings::OnPickReferenceLine() {
    // Saves the controls into the members before the window closes, so the choices are there when
    // it is shown again.
    UpdateData(TRUE);
    CloseModeless();
    picking_ = 1;
    services().SelectLine(1, this);
}

void CAlignSettings::OnLinePicked(void* figure) {
    // The picker hands over an untyped pointer, which must be a FigInfo: the cast checks nothing.
    OnReferenceLinePicked(static_cast<FigInfo*>(figure));
}

void CAlignSettings::OnReferenceLinePicked(FigInfo* line) {
    picking_ = 0;
    refLine_ = line;
    StkManager* stake = stakeManager();
    CAlignStakeRefLogic* logic = stake ? &stake->GetRefLogic() : nullptr;
    // A DXF line counts whatever its number; any other figure needs a number other than 0. A null
    // line, as well as a figure numbered 0 that is no DXF line, turns the mode off and clears the
    // reference.
    if (line && (line->figType == CAlignStakeRefLogic::kDxfLine || line->figNum != 0)) {
        modes_[kModeRefLine] = 1;
        CQVBaseApp* app = CQVBaseApp::Current();
        if (logic) logic->SetReference(app ? app->UtilBase() : nullptr, alignment_, line);
    } else {
        modes_[kModeRefLine] = 0;
        if (logic) logic->ClearReference();
    }
    refLineText_ = logic ? logic->GetReferenceText() : CLoadStr(kNoReference, L"Pick a reference line");
    // Keeps to one mode at most. The other three go off even when no line was accepted.
    modes_[kModeXs] = modes_[kModeTemplate] = modes_[kModeSurface] = 0;
    UpdateControls();
    // The window must be back before UpdateData can fill it; UpdateControls above does nothing
    // while it is closed.
    ShowModeless(1);
    UpdateData(FALSE);
}

void CAlignSettings::OnStake() {
    if (!alignment_) return;
    UpdateData(TRUE);
    if (modes_[kModeSurface]) {
        const int at = surfaces_.GetCurSel();
        // The selection is tested first, because -1 is no row to read item data from. With no
        // surface chosen the mode goes off and staking continues without it.
        auto* surface = at < 0 ? nullptr : reinterpret_cast<SurfaceQV*>(surfaces_.GetItemData(at));
        if (surface) {
            CSurfaceMgrServices::Current().SetCurrentSurface(CString::FromUtf8(surface->getNameChar()));
            alignment_->RoadSurface = surface;
        } else {
            modes_[kModeSurface] = 0;
        }
    }
    // Reference line mode means nothing without a line, so a box checked before one was picked is
    // dropped here.
    if (!refLine_) modes_[kModeRefLine] = 0;
    alignment_->RoadUseXsSurf = modes_[kModeXs];
    alignment_->RoadUseSurface = modes_[kModeSurface];
    alignment_->RoadUseTemplate = modes_[kModeTemplate];
    alignment_->RoadUseRefLine = modes_[kModeRefLine];
    StkManager* stake = stakeManager();
    // The flags above are already written when the check runs, and they stay written if it
    // refuses. The dialog then stays open.
    if (!stake || stake->CheckAlignment(alignment_) != 1) return;
    CloseModeless();
    if (modes_[kModeRefLine] && refLine_)
        stake->StakeRefLine(alignment_, refLine_);
    else
        stake->StakeAlignment(alignment_, 1);
}

void CAlignSettings::saveDesignFile() {
    CRoadEditorServices::SaveDesignOf(alignment_);
}

// Geometry and display are brought up to date before the design is saved. The road opened here
// remains the current one, unlike after Cancel.
void CAlignSettings::OnOK() {
    if (!alignment_) return;
    alignment_->UpdateGeometry(1);
    alignment_->UpdateDisplay();
    saveDesignFile();
    returnToCaller();
}

void CAlignSettings::OnCancel() {
    // Puts back the road that was current before Open. Choices already written to the alignment's
    // Road fields are not undone.
    services().SetCurrentRoad(previous_);
    returnToCaller();
}

void CAlignSettings::returnToCaller() {
    CloseModeless();
    StkManager* stake = stakeManager();
    // Falls back to the normal layout when there is no stake manager, even if the alignments
    // dialog was the caller.
    if (fromAlignments_ && stake)
        stake->ShowAlignmentsDlg();
    else
        services().RestoreLayout();
}

void CAlignSettings::OnLayout(const CRect& body) {
    // A screen wider than tall has no height for a mode's list under its check box: each mode
    // takes one line, its check box beside its list, in rows a little lower.
    const bool wide = body.Width() > body.Height();
    const int rowHeight = dlgscale::Y(wide ? 22 : 24);
    const int gap = dlgscale::Y(wide ? 2 : 3);
    const int menuWidth = dlgscale::X(22);
    const int l = body.left + dlgscale::X(2), r = body.right - dlgscale::X(2);
    const int labelWidth = wide ? (r - l) / 3 : (r - l) / 2;
    int y = body.top + gap;
    auto place = [this](UINT id, int x, int top, int w, int h) {
        // Widths come from subtraction and can fall below 0 on a very narrow body, so they are
        // held at 0.
        if (CWnd* control = GetDlgItem(id)) control->MoveWindow(x, top, std::max(w, 0), std::max(h, 0));
    };
    const int comboDrop = rowHeight;
    // Start station with its button, then the length.
    place(kStartLabelId, l, y + dlgscale::Y(4), labelWidth, rowHeight - dlgscale::Y(4));
    place(kStartStation, l + labelWidth, y, r - l - labelWidth - rowHeight - gap, rowHeight);
    place(kStartButton, r - rowHeight, y, rowHeight, rowHeight);
    y += rowHeight + gap;
    place(kLengthLabelId, l, y + dlgscale::Y(4), labelWidth, rowHeight - dlgscale::Y(4));
    place(kLength, l + labelWidth, y, r - l - labelWidth - menuWidth - gap, rowHeight);
    place(kAlignmentMenu, r - menuWidth, y, menuWidth, rowHeight);
    y += rowHeight + gap;
    // Profile, then one row per mode: check box, list, menu button.
    place(kProfileLabelId, l, y + dlgscale::Y(4), labelWidth, rowHeight - dlgscale::Y(4));
    place(kProfiles, l + labelWidth, y, r - l - labelWidth - menuWidth - gap, comboDrop);
    place(kProfileMenu, r - menuWidth, y, menuWidth, rowHeight);
    y += rowHeight + gap;
    const struct {
        UINT check, list, menu;
    } rows[] = {{kTemplateMode, kTemplates, kTemplateMenu},
                {kXsMode, kXsSurfaces, kXsMenu},
                {kSurfaceMode, kTinSurfaces, kSurfaceMenu}};
    // On a tall screen each mode's check box has a line of its own and its list goes below it,
    // under the box's caption, so that the list is wide enough for a template's or a surface's
    // whole name.
    const int checkHeight = wide ? rowHeight : dlgscale::Y(18);
    // On a tall body 240 wide, with scaling that changes nothing, l is 2, r is 238 and labelWidth
    // 118. A list beside its label would be 93 wide; starting at 19 it gets 194.
    const int listLeft = wide ? l + labelWidth : l + dlgscale::X(17);
    for (const auto& row : rows) {
        place(row.check, l, y, wide ? labelWidth : r - l, checkHeight);
        // Moves down only when the check box has its own line. A mode then takes 18 + 24 + 3 = 45
        // unscaled units on a tall screen, against 22 + 2 = 24 on a wide one.
        if (!wide) y += checkHeight;
        place(row.list, listLeft, y, r - listLeft - menuWidth - gap, comboDrop);
        place(row.menu, r - menuWidth, y, menuWidth, rowHeight);
        y += rowHeight + gap;
    }
    place(kRefLineMode, l, y, labelWidth, rowHeight);
    place(kRefLineButton, l + labelWidth, y, r - l - labelWidth, wide ? rowHeight : dlgscale::Y(32));
}
