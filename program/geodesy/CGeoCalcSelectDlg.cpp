#include "program/geodesy/CGeoCalcSelectDlg.h"

#include "outside/plmap/CsMap.h"
#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoPredefDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTitle = 22368;
constexpr int kGroupNameSize = 48;
constexpr int kGroupDescriptionSize = 64;

CString selectedText(const CComboBox& combo) {
    CString text;
    if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

int selectedData(const CComboBox& combo) {
    return combo.GetCurSel() < 0 ? -1 : int(combo.GetItemData(combo.GetCurSel()));
}

CString groupName(const CComboBox& groups) {
    char name[kGroupNameSize] = {}, description[kGroupDescriptionSize] = {};
    const int position = selectedData(groups);
    if (position < 0 || CS_csGrpEnum(position, name, kGroupNameSize, description, kGroupDescriptionSize) < 1)
        return CString();
    return CString(name);
}

} // namespace

CGeoCalcSelectDlg::CGeoCalcSelectDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(CBN_SELCHANGE, kGroup1, [this] { UpdateLists(1, 1, 0, 0); });
    MapControl(CBN_SELCHANGE, kGroup2, [this] { UpdateLists(0, 0, 1, 1); });
    MapControl(CBN_SELCHANGE, kSystem1, [this] {
        first_.key = selectedText(first_.system);
        UpdateLists(0, 1, 0, 0);
    });
    MapControl(CBN_SELCHANGE, kSystem2, [this] {
        second_.key = selectedText(second_.system);
        UpdateLists(0, 0, 0, 1);
    });
    MapControl(CBN_SELCHANGE, kVertical1, [this] { first_.verticalText = selectedText(first_.vertical); });
    MapControl(CBN_SELCHANGE, kVertical2, [this] { second_.verticalText = selectedText(second_.vertical); });
}

CGeoCalcSelectDlg::~CGeoCalcSelectDlg() = default;

CGPSPosition& CGeoCalcSelectDlg::engine() {
    if (CGPSPosition* shared = CGeodesyServices::Current().GetEngine()) return *shared;
    if (!ownEngine_) ownEngine_ = std::make_unique<CGPSPosition>();
    return *ownEngine_;
}

void CGeoCalcSelectDlg::SetSystems(const CString& key1, const CString& vertical1, const CString& key2,
                                   const CString& vertical2) {
    first_.key = key1;
    first_.verticalText = vertical1;
    second_.key = key2;
    second_.verticalText = vertical2;
}

void CGeoCalcSelectDlg::GetSystems(CString* key1, CString* vertical1, CString* key2,
                                   CString* vertical2) const {
    if (key1) *key1 = first_.key;
    if (vertical1) *vertical1 = first_.verticalText;
    if (key2) *key2 = second_.key;
    if (vertical2) *vertical2 = second_.verticalText;
}

BOOL CGeoCalcSelectDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Coordinate_Calculator.htm");
    CXGDialog::OnInitDialog();
    first_.vertical.SubclassDlgItem(kVertical1, this);
    first_.system.SubclassDlgItem(kSystem1, this);
    first_.group.SubclassDlgItem(kGroup1, this);
    second_.vertical.SubclassDlgItem(kVertical2, this);
    second_.system.SubclassDlgItem(kSystem2, this);
    second_.group.SubclassDlgItem(kGroup2, this);
    {
        CWaitCursor wait;
        initSide(first_);
        initSide(second_);
    }
    UpdateLists(1, 1, 1, 1);
    return TRUE;
}

void CGeoCalcSelectDlg::initSide(Side& side) {
    side.groupText.Empty();
    engine().GetGroupOfSystem(side.key, &side.groupText, 0);
    engine().FillGroupCombo(&side.group, side.groupText, 0);
    int kind = 0;
    CString geoid;
    CGPSPosition::ParseVerticalModel(side.verticalText, &kind, &geoid);
    engine().FillVerticalModelCombo(&side.vertical, kind, geoid, side.key, 1);
    if (side.verticalText.IsEmpty() || side.vertical.GetCurSel() < 0) side.vertical.SetCurSel(0);
    side.verticalText = selectedText(side.vertical);
}

void CGeoCalcSelectDlg::refillSystem(Side& side) {
    CWaitCursor wait;
    const int group = selectedData(side.group);
    engine().FillSystemCombo(&side.system, group, side.key, nullptr);
    const int system = selectedData(side.system);
    if (system >= 0) engine().GetSystemKeyInGroup(group, system, &side.key);
}

void CGeoCalcSelectDlg::describe(Side& side) {
    side.description.Empty();
    CGeoCoordSys system;
    if (!side.key.IsEmpty() && system.SetKeyName(side.key)) side.description = system.GetDescriptionText();
}

void CGeoCalcSelectDlg::showDatumNotice() {
    const CString name1 = groupName(first_.group), name2 = groupName(second_.group);
    const int rank1 = CGeoPredefDlg::DatumNoticeRank(name1), rank2 = CGeoPredefDlg::DatumNoticeRank(name2);
    if (rank1 == 0 && rank2 == 0) return;
    CGeoPredefDlg::ShowDatumNotice(rank1 >= rank2 ? name1 : name2, this);
}

void CGeoCalcSelectDlg::UpdateLists(int system1, int description1, int system2, int description2) {
    if (CGeodesyServices::Current().GetShowDatumWarning() == 1) showDatumNotice();
    if (system1 == 1) refillSystem(first_);
    if (description1 == 1) describe(first_);
    if (system2 == 1) refillSystem(second_);
    if (description2 == 1) describe(second_);
    SetDlgItemText(kDescription1, first_.description);
    SetDlgItemText(kDescription2, second_.description);
}
