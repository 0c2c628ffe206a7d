#include "program/cogo/CInvertTool.h"

#include "platform/framework/CPaintDC.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kCloseTip = 22521,
    kStoreTip = 22522,
    kStoreCaption = 22523,
    kPickTip = 22524,
    kPickCaption = 22525,
    kPickPrompt = 22526,
};

constexpr UINT kConfirmIcon = 594, kConfirmDisabledIcon = 628, kCancelIcon = 595, kPickIcon = 633;
constexpr int kIconSize = 32;
constexpr UINT kKeypadMode = 256;
constexpr int kPicked = 2382;
constexpr int kStoreMeasured = 1;
constexpr int kMaxWidth = 400;

CInvertTool* instance = nullptr;

CCogoServices& services() {
    return CCogoServices::Current();
}

} // namespace

CInvertTool::CInvertTool() {
    instance = this;
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (GetInitialized() && GetLayoutNeeded() && m_setUp) layOut();
        return 0;
    });
    MapCommand(kStore, [this] { Store(); });
    MapCommand(kPick, [this] { OnPick(); });
    MapCommand(kClose, [this] { OnClose(); });
    MapControl(EN_KILLFOCUS, kLength, [this] { OnLengthKillFocus(); });
}

CInvertTool::~CInvertTool() {
    if (instance == this) instance = nullptr;
}

CInvertTool* CInvertTool::Instance() {
    return instance;
}

void CInvertTool::setUp() {
    m_buttons[2].Initialize(this, kClose, kCancelIcon, CString(CLoadStr(kCloseTip)), 0, kIconSize, 1);
    SetEscapeCmd(int(kClose));
    // A screen no wider than high shows the captions alone.
    CQVBaseApp* app = CQVBaseApp::Current();
    const bool icons = app && app->IsLandscape();
    m_buttons[0].Initialize(this, kStore, icons ? kConfirmIcon : 0, CString(CLoadStr(kStoreTip)), 0,
                            kIconSize, 1);
    if (icons) m_buttons[0].SetDisabledIcon(kConfirmDisabledIcon);
    m_buttons[0].SetWindowText(CString(CLoadStr(kStoreCaption)));
    SetFocusCmd(&m_buttons[0], int(kStore));
    m_buttons[1].Initialize(this, kPick, icons ? kPickIcon : 0, CString(CLoadStr(kPickTip)), 0, kIconSize, 1);
    m_buttons[1].SetWindowText(m_name.IsEmpty() ? CString(CLoadStr(kPickCaption)) : m_name);
    m_lengthField.SubclassDlgItem(kLength, this);
    m_setUp = 1;
}

void CInvertTool::Start() {
    if (!m_setUp) setUp();
    m_lengthField.Init(kKeypadMode, this);
    SetInitialized(1);
    SetLayoutNeeded(1);
    showLength();
    updateStore();
    Invalidate();
}

void CInvertTool::showLength() {
    SetDlgItemText(int(kLength), Units().FormatUnitLen(m_length, 0, 0, 0, -1));
}

void CInvertTool::updateStore() {
    if (CWnd* store = GetDlgItem(int(kStore))) store->EnableWindow(m_ready ? TRUE : FALSE);
}

void CInvertTool::OnPick() {
    services().SelectPoint(1, CString(CLoadStr(kPickPrompt)), m_name, &CInvertTool::OnPointSelected);
}

void CInvertTool::OnPointSelected(int code, CgPoint* point) {
    services().SelectPoint(0, CString(), CString(), nullptr);
    if (!instance) return;
    if (code == kPicked && point) {
        instance->takePoint(point);
        return;
    }
    services().ClearConstructionLines(0);
    services().ClearMarkers(0);
    services().UpdateDisplay();
}

void CInvertTool::takePoint(CgPoint* point) {
    m_name = point->getName();
    point->getPnt(&m_picked);
    m_picked.cgPoint = point;
    m_record = m_picked;
    SetDlgItemText(int(kPick), m_name);
}

void CInvertTool::OnLengthKillFocus() {
    if (!GetInitialized()) return;
    CString text;
    GetDlgItemText(int(kLength), text);
    m_length = text.IsEmpty() ? 0.0 : Units().ParseUnitLen(text, 0, 0, 1, nullptr, 0, 0);
    if (m_picked.cgPoint && defined(m_length)) m_ready = 1;
    showLength();
    updateStore();
}

void CInvertTool::Store() {
    if (m_ready != 1) return;
    // Measuring down from a point without elevation would store "undefined less the length".
    if (!defined(m_picked.elev)) {
        CPrompt(CLoadStr(kStoreCaption)).ShowSingleChoice(CLoadStr(kTextNoElevation));
        return;
    }
    m_record = m_picked;
    m_record.cgPoint = nullptr;
    m_record.idTxt.Empty();
    m_record.flag = 0;
    m_record.elev = m_picked.elev - m_length;
    if (services().StorePoint(m_record, kStoreMeasured, CString()) == 1) {
        if (CTDSRaw* raw = services().GetRawFile()) {
            CString note;
            note.Format(L"OS,OP%s,FP%s,ND0.000,ED0.000,LD%.3f", m_name, m_record.idTxt, m_length);
            raw->WriteNote(note);
            raw->WriteStorePoint(m_record);
        }
    }
    services().UpdateDisplay();
}

void CInvertTool::OnClose() {
    services().EndInvertTool();
}

// One row within 400 pixels: store, pick, label and field each two ninths, the close button the rest.
void CInvertTool::layOut() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int usable = std::min(int(client.Width()), X(kMaxWidth));
    const int w = 2 * (usable / 9 - 1);
    const int height = std::max(int(client.Height()) - 2, Y(10));
    auto move = [this](UINT id, int x, int y, int cx, int cy) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, cx, cy);
    };
    int x = X(1);
    move(kStore, x, 1, w, height);
    x += w + X(2);
    move(kPick, x, 1, w, height);
    x += w + X(2);
    move(kLengthLabel, x, Y(8), w, std::min(Y(16), height));
    x += w + X(2);
    move(kLength, x, Y(5), w, std::min(Y(22), height));
    x += w + X(2);
    move(kClose, x, 1, std::max(usable - x - X(1), X(20)), height);
}
