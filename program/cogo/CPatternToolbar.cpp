/*
 * Places a pattern of offsets around a base point, turned by a rotation, previews the result in
 * the map and stores it as points. Input from the fields, a map tap or a file ends up in
 * m_strBasePoint, m_dRotation and m_listPattern; Refresh then looks up the base point, rewrites
 * the fields and redraws. DrawPatternPreview and OnStore work from the same base, list and
 * rotation. The edit handlers do nothing before setUp has finished or while writeTexts runs.
 */
#include "program/cogo/CPatternToolbar.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/WaitCursor.h"
#include "program/cogo/CPatternDlg.h"
#include "program/cogo/CTemplateServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

using cogotools::Map;
using cogotools::PntOf;
using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT { kBasePrompt = 15047, kDescription = 15048 };

constexpr const char* kSketch = "patterntoolbar";
constexpr const wchar_t* kFilter = L"Pattern File(*.pattern)|*.pattern||";
constexpr const wchar_t* kPattern = L"*.pattern";
constexpr UINT kBrowseOpen = 2;
constexpr int kPickCode = 2382;
constexpr int kPickOneByOne = 2;
constexpr UINT kBaseModes = 304;
constexpr UINT kRotationModes = 258;
constexpr UINT kCloseIcon = 595;
constexpr int kMaxWidth = 400;

} // namespace

CPatternToolbar::CPatternToolbar() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // The paint object is needed even though nothing is drawn: it validates the window, and
        // without it Windows would keep sending WM_PAINT. A pending layout is done here, at the
        // next paint.
        CPaintDC dc(this);
        if (GetInitialized() && GetLayoutNeeded()) layOut();
        return 0;
    });
    MapCommand(kClose, [this] { OnClose(); });
    MapCommand(kEdit, [this] { OnEditPattern(); });
    MapCommand(kOpen, [this] { OnOpenPattern(); });
    MapCommand(kStore, [this] { OnStore(); });
    MapControl(EN_SETFOCUS, kBaseField, [this] { OnBasePointSetFocus(); });
    MapControl(EN_KILLFOCUS, kBaseField, [this] { OnBasePointKillFocus(); });
    MapControl(EN_CHANGE, kRotationField, [this] { OnRotationChange(); });
    MapControl(EN_KILLFOCUS, kRotationField, [this] { OnRotationKillFocus(); });
    MapControl(EN_SETFOCUS, kRotationField, [this] { endPicking(); });
}

CPatternToolbar::~CPatternToolbar() = default;

void CPatternToolbar::setUp() {
    buttons_[0].Initialize(this, kStore, 0, CString(), 0, 32, 1);
    buttons_[1].Initialize(this, kOpen, 0, CString(), 0, 32, 1);
    buttons_[2].Initialize(this, kEdit, 0, CString(), 0, 32, 1);
    buttons_[3].Initialize(this, kClose, kCloseIcon, CString(), 0, 32, 1);
    buttons_[3].SetAlign(1);
    fields_[0].SubclassDlgItem(kBaseField, this);
    fields_[0].Init(kBaseModes, this);
    fields_[1].SubclassDlgItem(kRotationField, this);
    fields_[1].Init(kRotationModes, this);
    writeTexts();
    // Set last, so that focus and change messages sent while the controls are being made are
    // ignored by the handlers.
    SetInitialized(1);
}

int CPatternToolbar::Activate(const CString& file) {
    if (!GetInitialized()) setUp();
    // An empty name keeps the pattern of the previous use.
    if (!file.IsEmpty()) {
        m_strFile = file;
        m_listPattern = pointpattern::LoadPattern(m_strFile);
    }
    Refresh();
    // Giving the field the focus also starts picking, through OnBasePointSetFocus, so a map tap
    // can supply the base point at once.
    if (CWnd* field = GetDlgItem(kBaseField)) field->SetFocus();
    SetLayoutNeeded(1);
    return 1;
}

void CPatternToolbar::endPicking() {
    Map().SetPromptText(CString());
    Map().ClearToolState();
}

void CPatternToolbar::readTexts() {
    GetDlgItemText(kBaseField, m_strBasePoint);
    GetDlgItemText(kRotationField, m_strRotation);
}

void CPatternToolbar::writeTexts() {
    // SetDlgItemText sends EN_CHANGE before it returns. Without the flag OnRotationChange would
    // read the formatted text back and could replace m_dRotation by a rounded value.
    writing_ = 1;
    SetDlgItemText(kBaseField, m_strBasePoint);
    SetDlgItemText(kRotationField, m_strRotation);
    writing_ = 0;
}

void CPatternToolbar::Refresh() {
    CgPoint* found = nullptr;
    // The point is looked up by name at each refresh instead of trusting the kept pointer, which
    // this class does not own. A name that finds nothing empties the field and leaves no base
    // point, which also disables Store.
    m_pBasePoint = Units().RecallPoint(m_strBasePoint, &found, 0) ? found : nullptr;
    if (!m_pBasePoint) m_strBasePoint.Empty();
    m_strRotation = Units().FormatUnitAng(m_dRotation, 1, 0, 0, -1);
    writeTexts();
    DrawPatternPreview(0);
}

void CPatternToolbar::OnBasePointSetFocus() {
    if (!GetInitialized() || writing_) return;
    Map().SetPromptText(CLoadStr(kBasePrompt));
    Map().SetToolState(kPickOneByOne, this);
}

void CPatternToolbar::OnBasePointKillFocus() {
    if (!GetInitialized() || writing_) return;
    readTexts();
    CgPoint* found = nullptr;
    if (!Units().RecallPoint(m_strBasePoint, &found, 1) && !m_strBasePoint.IsEmpty()) {
        // The refusal must come before Refresh, which empties an unknown name. An empty field is
        // accepted and simply means no base point.
        typed::Refuse(GetDlgItem(kBaseField));
        if (CWnd* field = GetDlgItem(kBaseField)) field->SendMessage(EM_SCROLLCARET);
    }
    Refresh();
}

void CPatternToolbar::readRotation(int say) {
    readTexts();
    double value = 0.0;
    // Text that is no angle counts as 0.
    m_dRotation = typed::Angle(Units(), m_strRotation, &value, say != 0) == typed::Taken::Value ? value : 0.0;
}

void CPatternToolbar::OnRotationChange() {
    if (!GetInitialized() || writing_) return;
    readRotation(0);
    // Draws without Refresh, which would rewrite the field under the user's typing; the formatted
    // text comes when the field is left.
    DrawPatternPreview(0);
}

void CPatternToolbar::OnRotationKillFocus() {
    if (!GetInitialized() || writing_) return;
    readRotation(1);
    Refresh();
}

void CPatternToolbar::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPickCode || !object) return;
    m_strBasePoint = static_cast<CgPoint*>(object)->getName();
    // The name must be in the field first, because OnBasePointKillFocus reads the field again and
    // would otherwise take up the old text. A tapped point thus follows the same path as a typed
    // one.
    writeTexts();
    OnBasePointKillFocus();
}

void CPatternToolbar::DrawPatternPreview(int clearOnly) {
    Map().ClearSketch(kSketch);
    // The layer has already been cleared, so leaving this out in another map mode or without a
    // base point shows no old markers.
    if (!clearOnly && m_pBasePoint && Map().GetUIMode() == kUIMode) {
        pointpattern::DrawMarkers(Map().OpenSketch(kSketch), PntOf(*m_pBasePoint), m_listPattern,
                                  m_dRotation);
    }
    Map().UpdateDisplay();
    updateStore();
}

void CPatternToolbar::OnStore() {
    endPicking();
    if (!m_pBasePoint || m_listPattern.empty()) return;
    // A named object, so the lock lasts until the method returns and covers the whole loop.
    const CNDCUpdateLock hold;
    const CWaitCursor wait;
    // Base is a copy made before the first store, so the loop does not go back to the point
    // object.
    const Pnt base = PntOf(*m_pBasePoint);
    for (const Pattern& offset : m_listPattern) {
        Pnt record = pointpattern::Place(base, offset, m_dRotation);
        record.SetDesc(CLoadStr(kDescription), nullptr);
        cogotools::StoreAtNextId(record);
    }
}

void CPatternToolbar::OnOpenPattern() {
    endPicking();
    CFileBrowse browse;
    browse.SetFlags(kBrowseOpen);
    browse.SetFilter(kPattern, kFilter);
    browse.SetInitialDir(Map().GetProjectFolder());
    if (browse.DoModal() == IDOK) {
        m_strFile = browse.GetPathName();
        m_listPattern = pointpattern::LoadPattern(m_strFile);
    }
    Refresh();
}

void CPatternToolbar::OnEditPattern() {
    endPicking();
    // The editor is made at first use and then kept. It loads its own list from the file; what is
    // saved there reaches this bar when the file is loaded again by Activate or OnOpenPattern.
    if (!m_pPatternDlg) m_pPatternDlg = std::make_unique<CPatternDlg>(GetParent());
    m_pPatternDlg->ShowModeless(1);
    m_pPatternDlg->SetFile(m_strFile);
}

void CPatternToolbar::OnClose() {
    endPicking();
    DrawPatternPreview(1);
    Map().EndTool(CTemplateServices::Tool::Pattern);
}

// The same condition that OnStore tests before it stores.
void CPatternToolbar::updateStore() {
    if (CWnd* store = GetDlgItem(kStore))
        store->EnableWindow(m_pBasePoint && !m_listPattern.empty() ? TRUE : FALSE);
}

// Two rows within 400 pixels in four columns: the labels and fields, then open, edit, store, close.
void CPatternToolbar::layOut() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int width = std::min(client.Width(), X(kMaxWidth));
    // At scale 1 and 400 pixels q is 98 and the columns start at 1, 100, 199 and 298. The last
    // column takes what the division leaves over, here 101 pixels.
    const int q = (width - X(5)) / 4;
    CRect field;
    if (CWnd* base = GetDlgItem(kBaseField)) base->GetWindowRect(&field);
    const int row = std::max(int(field.Height()), Y(20));
    auto move = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, h);
    };
    auto column = [&](int i) { return X(1) + i * (q + X(1)); };
    move(kBaseLabel, column(0) + X(2), Y(3), q - X(2), row - Y(3));
    move(kBaseField, column(1), 0, q, row);
    move(kRotationLabel, column(2) + X(2), Y(3), q - X(2), row - Y(3));
    move(kRotationField, column(3), 0, width - X(1) - column(3), row);
    const int top = row + Y(1);
    // At least 10 scaled units, so a bar that is too low does not give the buttons a zero or
    // negative height.
    const int height = std::max(client.bottom - Y(1) - top, Y(10));
    const UINT buttons[] = {kOpen, kEdit, kStore};
    for (int i = 0; i < 3; ++i)
        move(buttons[i], column(i), top, q, height);
    move(kClose, column(3), top, width - X(1) - column(3), height);
}
