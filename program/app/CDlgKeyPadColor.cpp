#include "program/app/CDlgKeyPadColor.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWinApp.h"
#include "program/app/ColourIndexTable.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBitmapDC.h"
#include "shared-library/appbase/CLoadStr.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr int kModeText = 0;
constexpr int kModeBack = 1;
constexpr int kIndexLimit = 255;

bool inTable(int index) {
    return index >= 0 && index <= kIndexLimit;
}

} // namespace

CDlgKeyPadColor::CDlgKeyPadColor(CWnd* parent, int textColour)
    : CXGDialog(kTemplate, parent), mode_(textColour ? kModeText : kModeBack), textIndex_(textColour ? 1 : 0),
      backIndex_(textColour ? 0 : 1) {
    MapNotify(NM_CLICK, kListId, [this](NMHDR*, LRESULT* result) { onClickColorList(result); });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return LRESULT(0);
    });
}

CDlgKeyPadColor::~CDlgKeyPadColor() = default;

COLORREF CDlgKeyPadColor::SwatchColour(int index) {
    const COLORREF colour = ColourIndexTable::At(index);
    return colour == RGB(255, 255, 255) ? kWhiteSwatch : colour;
}

void CDlgKeyPadColor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kListId, m_list);
}

int CDlgKeyPadColor::IsValid(CString* message) const {
    if (!inTable(textIndex_)) {
        if (message) *message = CLoadStr(kTextTextRange);
        return 0;
    }
    if (!inTable(backIndex_)) {
        if (message) *message = CLoadStr(kTextBackRange);
        return 0;
    }
    return 1;
}

BOOL CDlgKeyPadColor::OnInitDialog() {
    SetTitle(L"Key Pad Color");
    SetButtonLayout(3);
    SetCancelButton(CLoadStr(kTextCancel));
    CXGDialog::OnInitDialog();
    const int size = Y(16);
    const int edge = Y(15);
    images_.Create(size, size, ILC_COLORDDB, 0, 1);
    for (int i = 0; i < kSwatches; ++i) {
        CBitmapDC swatch(size, size, nullptr, SwatchColour(i));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = swatch.SelectObject(&pen);
        swatch.MoveTo(0, 0);
        swatch.LineTo(edge, 0);
        swatch.LineTo(edge, edge);
        swatch.LineTo(0, edge);
        swatch.LineTo(0, 0);
        swatch.SelectObject(old);
        bitmaps_.emplace_back(swatch.Close());
        images_.Add(bitmaps_.back().get(), static_cast<CBitmap*>(nullptr));
    }
    fillColorList();
    firstPaint_ = 1;
    if (CWinApp* winApp = AfxGetApp()) winApp->DoWaitCursor(-1);
    return TRUE;
}

void CDlgKeyPadColor::fillColorList() {
    UpdateData(FALSE);
    m_list.SetImageList(&images_, LVSIL_NORMAL);
    m_list.DeleteAllItems();
    m_list.SetIconSpacing(X(30), Y(30));
    for (int i = 0; i < kSwatches; ++i)
        m_list.InsertItem(i, L"", i);
}

void CDlgKeyPadColor::onClickColorList(LRESULT* result) {
    const int mark = m_list.GetSelectionMark();
    if (mark != -1) (mode_ == kModeText ? textIndex_ : backIndex_) = mark;
    if (result) *result = 0;
}

void CDlgKeyPadColor::onPaint() {
    CXGDialog::OnPaint();
    if (firstPaint_ != 1 || !m_list.GetSafeHwnd()) return;
    CRect r;
    GetClientRect(&r);
    LayoutControls(r);
    m_list.SetWindowPos(nullptr, r.left + 1, r.top + Y(25), r.Width() - 2, r.Height() - Y(25) - 2,
                        SWP_NOZORDER);
    firstPaint_ = 0;
}

void CDlgKeyPadColor::OnOK() {
    UpdateData(TRUE);
    CString message;
    if (IsValid(&message)) {
        CXGDialog::OnOK();
        return;
    }
    CPrompt box{CLoadStr(kTextRangeTitle)};
    box.ShowMessage(message);
}
