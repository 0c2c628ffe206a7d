/*
 * Gathers the code, description and instance number of a new figure, and shows code and instance
 * together as one label. On opening, the code comes from the active figure's feature or, without
 * one, from the topo code. Picking another code looks its instance up again, and each transfer
 * towards the controls rebuilds the label from both values. The caller reads the public members
 * after OK, which closes the dialog only when the transfer from the controls succeeds.
 */
#include "program/points/CDlgNewFig.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"

namespace {
enum Text : UINT { kTitle = 21506, kPickCaption = 21507, kNoCode = 22087 };
}

CDlgNewFig::CDlgNewFig(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kCode, [this] { OnPickCode(); });
    MapControl(EN_KILLFOCUS, kDescription, [this] { onDescriptionKillFocus(); });
}

CDlgNewFig::~CDlgNewFig() = default;

int CDlgNewFig::nextInstanceOf(const CString& text) {
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    CFigures* figures = CFigureServices::Current().GetFigures();
    const FeatureControl* feature = library ? library->FindFeat(text) : nullptr;
    return feature && figures ? figures->GetNextInstance(feature) : 0;
}

BOOL CDlgNewFig::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"New_Figure.htm");
    CXGDialog::OnInitDialog();
    codeButton_.Initialize(this, kCode, 0, CString(), 0, 32, 1);
    codeButton_.SetWindowText(CLoadStr(kPickCaption));
    CFigures* figures = CFigureServices::Current().GetFigures();
    const FigInfo* active = figures ? figures->GetActiveFigure() : nullptr;
    if (active && active->feature) {
        code = active->feature->code;
        instance = figures->GetNextInstance(active->feature);
    } else {
        code = CGroupCodeServices::Current().GetTopoCode();
        instance = nextInstanceOf(code);
    }
    descriptionField_.SubclassDlgItem(kDescription, this);
    descriptionField_.Init(CEditEx::kKeypad, this);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgNewFig::DoDataExchange(CDataExchange* dx) {
    if (!dx->m_bSaveAndValidate) {
        if (code.IsEmpty() || code == L" ") code = CLoadStr(kNoCode);
        // The label is rebuilt from the two members on each write to the controls, so code TREE
        // with instance 3 always shows as TREE:3.
        label.Format(L"%s:%d", code.GetString(), instance);
        codeButton_.SetWindowText(code);
    }
    DDX_Text(dx, kDescription, description);
    DDV_MaxChars(dx, description, kMaxDescription);
    DDX_Text(dx, kLabel, label);
}

void CDlgNewFig::OnPickCode() {
    CString picked = code;
    if (CGroupCodeServices::Current().SelectAutomapCode(picked) != 1) return;
    // The typed description has to reach its member first: the UpdateData(FALSE) below writes that
    // member back and would otherwise overwrite the text on screen.
    UpdateData(TRUE);
    code = picked;
    instance = nextInstanceOf(code);
    UpdateData(FALSE);
}

void CDlgNewFig::onDescriptionKillFocus() {
    if (!UpdateData(TRUE)) return;
    UpdateData(FALSE);
}

void CDlgNewFig::OnOK() {
    if (!UpdateData(TRUE)) return;
    CXGDialog::OnOK();
}
