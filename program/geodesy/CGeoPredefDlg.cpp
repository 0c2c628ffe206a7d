#include "program/geodesy/CGeoPredefDlg.h"

#include "outside/plmap/CsMap.h"
#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kDontShowAgain = 15455,
    kTitle = 15479,
    kCanadaNotice = 16223,
    kNoticeAdvice = 16224,
    kUsNotice = 16225,
    kNoticeTitle = 28465,
};

constexpr int kGroupNameSize = 48;
constexpr int kGroupDescriptionSize = 64;

} // namespace

int CGeoPredefDlg::DatumNoticeRank(const CString& groupName) {
    if (groupName.CompareNoCase(L"CANADA_GNSS") == 0) return 2;
    for (const wchar_t* us : {L"HARN_GNSS", L"NAD83_GNSS", L"UTMHARN_GNSS", L"UTMNAD83_GNSS"})
        if (groupName.CompareNoCase(us) == 0) return 1;
    return 0;
}

CGeoPredefDlg::CGeoPredefDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(CBN_SELCHANGE, kGroups, [this] { OnGroupChanged(); });
    MapControl(CBN_SELCHANGE, kSystems, [this] { OnSystemChanged(); });
}

CGeoPredefDlg::~CGeoPredefDlg() = default;

CGPSPosition& CGeoPredefDlg::engine() {
    if (CGPSPosition* shared = CGeodesyServices::Current().GetEngine()) return *shared;
    if (!ownEngine_) ownEngine_ = std::make_unique<CGPSPosition>();
    return *ownEngine_;
}

int CGeoPredefDlg::SetExclusionList(const std::vector<CString>* keys) {
    exclusions_ = keys;
    return 1;
}

void CGeoPredefDlg::ShowDatumNotice(const CString& groupName, CWnd* parent) {
    CGeodesyServices& services = CGeodesyServices::Current();
    if (services.GetShowDatumWarning() != 1) return;
    const int rank = DatumNoticeRank(groupName);
    if (rank == 0) return;
    CPrompt box(CLoadStr(kNoticeTitle), parent);
    box.ShowMessage(CLoadStr(rank == 2 ? kCanadaNotice : kUsNotice) + L"\r\n\r\n" + CLoadStr(kNoticeAdvice),
                    CLoadStr(kDontShowAgain));
    if (box.m_checkState == 1) services.SetShowDatumWarning(0);
}

BOOL CGeoPredefDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    systems_.SubclassDlgItem(kSystems, this);
    groups_.SubclassDlgItem(kGroups, this);
    if (engine().CheckDictionary(GetTitle()) != 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CGeodesyServices& services = CGeodesyServices::Current();
    key_ = services.GetProjectCoordSys();
    if (key_.IsEmpty()) {
        int kind = 0;
        CString geoid;
        services.GetDefaultCoordSys(key_, kind, geoid);
    }
    CWaitCursor wait;
    engine().GetGroupOfSystem(key_, &group_, 0);
    FillLists();
    return TRUE;
}

int CGeoPredefDlg::selectedGroupPosition() const {
    const int index = groups_.GetCurSel();
    return index < 0 ? -1 : int(groups_.GetItemData(index));
}

void CGeoPredefDlg::FillLists() {
    engine().FillGroupCombo(&groups_, group_, 1);
    if (group_.IsEmpty()) groups_.SetCurSel(-1);
    engine().FillSystemCombo(&systems_, selectedGroupPosition(), key_, exclusions_);
    if (key_.IsEmpty()) systems_.SetCurSel(-1);
    key_.Empty();
    if (systems_.GetCurSel() >= 0) systems_.GetLBText(systems_.GetCurSel(), key_);
    description_.Empty();
    if (!key_.IsEmpty()) {
        CGeoCoordSys system;
        if (system.SetKeyName(key_)) description_ = system.GetDescriptionText();
    }
    SetDlgItemText(kDescription, description_);
}

void CGeoPredefDlg::OnSystemChanged() {
    key_.Empty();
    if (systems_.GetCurSel() >= 0) systems_.GetLBText(systems_.GetCurSel(), key_);
    FillLists();
}

void CGeoPredefDlg::OnGroupChanged() {
    const int position = selectedGroupPosition();
    if (position < 0) return;
    if (CGeodesyServices::Current().GetShowDatumWarning() == 1) {
        char name[kGroupNameSize] = {}, description[kGroupDescriptionSize] = {};
        if (CS_csGrpEnum(position, name, kGroupNameSize, description, kGroupDescriptionSize) > 0)
            ShowDatumNotice(CString(name), this);
    }
    engine().GetGroupDescription(position, &group_);
    CWaitCursor wait;
    FillLists();
    const int system = systems_.GetCurSel();
    if (system >= 0) engine().GetSystemKeyInGroup(position, int(systems_.GetItemData(system)), &key_);
}
