#include "program/ui/CXGDialog.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/appbase/SoftInputPanel.h"

#include <cmath>
#include <system_error>

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kFooterIds[4] = {IDOK, IDCANCEL, CXGDialog::kThirdButton, CXGDialog::kFourthButton};
enum { kOk = 0, kCancel = 1, kThird = 2, kFourth = 3 };

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

bool isDesktop() {
    return app() && app()->IsDesktop();
}

// Holds map redraws for as long as a modal dialog runs.
class MapRedrawHold {
public:
    MapRedrawHold() { CDialogServices::Current().BeginMapRedrawHold(); }
    ~MapRedrawHold() { CDialogServices::Current().EndMapRedrawHold(); }
    MapRedrawHold(const MapRedrawHold&) = delete;
    MapRedrawHold& operator=(const MapRedrawHold&) = delete;
};

// True when file is a regular file whose real path lies inside folder.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto realFile = std::filesystem::canonical(file, ec);
    if (ec) return false;
    const auto realFolder = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const auto rel = realFile.lexically_relative(realFolder);
    return !rel.empty() && *rel.begin() != "..";
}

std::optional<std::filesystem::path> hostPath(const CString& devicePath) {
    if (devicePath.IsEmpty()) return std::nullopt;
    return DeviceRoot::ToHost(devicePath.GetString());
}

} // namespace

CXGDialog::CXGDialog() : CXGDialog(0, nullptr) {}

CXGDialog::CXGDialog(UINT templateId, CWnd* parent, int noCaption, int noHeader)
    : CDialog(templateId, parent), m_buttonHeight(Y(32)), noCaption_(noCaption), noHeader_(noHeader) {
    const UINT standard[4] = {2629, 26291, 26296, 26297};
    for (int i = 0; i < 4; ++i)
        m_standardCaptions[i] = CLoadStr(standard[i]);
    captions_[kOk] = m_standardCaptions[0];
    captions_[kCancel] = m_standardCaptions[1];
    mapMessages();
}

CXGDialog::~CXGDialog() {
    header_.reset();
    for (auto& b : buttons_)
        b.reset();
}

void CXGDialog::mapMessages() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return LRESULT(0);
    });
    auto sized = [this](WPARAM, LPARAM) {
        OnSize();
        return Default();
    };
    MapMessage(WM_SIZE, sized);
    MapMessage(WM_MOVE, sized);
    MapMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        OnClose();
        return LRESULT(0);
    });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) {
        OnTimer(UINT_PTR(wp));
        return Default();
    });
    MapMessage(WM_USER, [this](WPARAM wp, LPARAM) { return OnRememberControl(wp); });
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lp) {
        OnLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return Default();
    });
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

// Templates and windows

bool CXGDialog::prepareTemplate(DialogTemplate& tmpl) const {
    auto found = ResourceLibrary::Instance().Dialog(GetTemplateId());
    if (!found) return false;
    tmpl = *found;
    const int points = tmpl.fontSize > 0 ? tmpl.fontSize : 8;
    tmpl.fontFace = L"Tahoma";
    tmpl.fontSize = dlgscale::Y2(points);
    return true;
}

INT_PTR CXGDialog::DoModal() {
    MapRedrawHold hold;
    if (app() && app()->IsHD()) {
        DialogTemplate tmpl;
        if (!prepareTemplate(tmpl)) return -1;
        InitModalIndirect(tmpl, nullptr);
    }
    modal_ = 1;
    const INT_PTR result = CDialog::DoModal();
    modal_ = 0;
    return result;
}

BOOL CXGDialog::CreateModeless() {
    if (app() && app()->IsHD()) {
        DialogTemplate tmpl;
        if (!prepareTemplate(tmpl)) return FALSE;
        return CreateIndirect(tmpl, nullptr);
    }
    return CDialog::Create(GetTemplateId(), m_pParentWnd);
}

void CXGDialog::PreSubclassWindow() {
    if (isDesktop() && noCaption_ == 0) ModifyStyle(0, WS_CAPTION);
    CDialog::PreSubclassWindow();
}

BOOL CXGDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_bodyControl && !m_bodyControl->GetSafeHwnd()) m_bodyControl->SubclassDlgItem(kBodyControl, this);
    createHeader();
    createButtons();
    if (modal_) StartBatteryTimer();
    PositionDialog();
    initialised_ = 1;
    layoutPending_ = 1;
    SetForegroundWindow();
    return FALSE;
}

void CXGDialog::createHeader() {
    header_.reset();
    if (noHeader_) return;
    int flags = 0;
    if (m_helpIcon == 1 && !helpPage_.IsEmpty()) flags |= CXGHeader::kHelp;
    if (m_calculatorIcon == 1) flags |= CXGHeader::kCalculator;
    if (m_taskBarIcon == 1) flags |= CXGHeader::kTaskBar;
    if (m_keypadIcon == 1) flags |= CXGHeader::kKeypad;
    if (m_battery == 1) flags |= CXGHeader::kBattery;
    header_ = std::make_unique<CXGHeader>();
    header_->Create(title_, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHeaderId);
    header_->m_iconFlags = flags;
    header_->m_leftColour = RGB(146, 164, 176);
    header_->m_rightColour = RGB(255, 255, 255);
    header_->m_textColour = RGB(0, 0, 0);
}

void CXGDialog::createButtons() {
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_unique<CBtn>();
        button->AddButton(this, kFooterIds[i], 0, CRect(0, 0, 0, 0), UINT(icons_[i][0]), tooltips_[i], 0, 32,
                          0);
        button->EnableLargeFont(TRUE);
        button->SetWindowText(captions_[i]);
        button->SetFlat(FALSE);
        if (captions_[i].IsEmpty()) button->SetAlign(CCeButtonST::ST_ALIGN_VERT);
        button->SetDisabledIcon(UINT(icons_[i][1]));
        buttons_[i] = std::move(button);
    }
}

BOOL CXGDialog::DestroyWindow() {
    for (auto& b : buttons_)
        b.reset();
    return CDialog::DestroyWindow();
}

CBtn* CXGDialog::GetFooterButton(UINT id) const {
    for (int i = 0; i < 4; ++i)
        if (kFooterIds[i] == id)
            return buttons_[i] && buttons_[i]->GetSafeHwnd() ? buttons_[i].get() : nullptr;
    return nullptr;
}

// Placement and layout

void CXGDialog::PositionDialog() {
    CWnd* main = AfxGetMainWnd();
    CRect r;
    if (main && main != this)
        main->GetClientRect(&r);
    else
        r = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CWnd* mapView = CDialogServices::Current().GetMapView();
    const int frameX = ::GetSystemMetrics(SM_CXDLGFRAME);
    if (m_overMapView == 1 && mapView) {
        CRect view;
        mapView->GetClientRect(&view);
        r.right = r.left + view.Width() + (app() && app()->IsLandscape() ? 2 * frameX : 0);
    }
    if (main && main != this) main->ClientToScreen(&r);

    if (isDesktop()) {
        int width = 0;
        int height = 0;
        if (m_overMapView == 1 && mapView) {
            CRect view;
            mapView->GetClientRect(&view);
            width = view.Width() + 2 * frameX;
            height = r.Height();
        } else {
            width = app()->GetScreenWidth() + 2 * frameX;
            height = app()->GetScreenHeight() + ::GetSystemMetrics(SM_CYCAPTION) +
                     2 * ::GetSystemMetrics(SM_CYDLGFRAME);
        }
        POINT at = app()->GetXGDialogPosition();
        if (at.x == -1 && at.y == -1) {
            at.x = (r.left + r.right) / 2 - width / 2;
            at.y = (r.top + r.bottom) / 2 - height / 2;
        }
        windowRect_ = CRect(at.x, at.y, at.x + width, at.y + height);
    } else {
        windowRect_ = r;
    }

    if (m_bodyControl && m_bodyControl->GetSafeHwnd() && m_bodyAutoSize == 1) {
        m_bodyControl->MoveWindow(1, m_bodyTop, windowRect_.Width() - X(3),
                                  windowRect_.Height() - m_bodyTop - Y(6) - Y(32));
    } else if (CWnd* item = GetDlgItem(kBodyControl)) {
        item->ShowWindow(SW_HIDE);
    }
    MoveWindow(windowRect_, TRUE);
}

int CXGDialog::GetHeaderHeight() {
    return Y(20);
}

int CXGDialog::GetButtonHeight() {
    return Y(32);
}

void CXGDialog::LayoutControls(CRect& rect) {
    rect.top = 0;
    const int width = rect.right - rect.left;
    const int x0 = rect.left + X(1);
    const int y = rect.bottom - Y(1) - Y(32);
    const int unit = std::min(width / 6, X(120));
    if (header_ && header_->GetSafeHwnd()) header_->MoveWindow(rect.left, rect.top, width, Y(20));
    placeFooter(rect, x0, y, unit);
    for (int index : {kCancel, kThird, kFourth, kOk})
        if (buttons_[index] && buttons_[index]->GetSafeHwnd())
            buttons_[index]->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    rect.top += Y(20);
    // The body ends where the footer's buttons start.
    if (footerLayout_ != 0) rect.bottom = y;
}

void CXGDialog::placeFooter(const CRect& rect, int x0, int y, int unit) {
    const int h = Y(32);
    const int width = rect.right - rect.left;
    auto exists = [this](int i) { return buttons_[i] && buttons_[i]->GetSafeHwnd(); };
    auto place = [&](int i, int x, int w) {
        if (exists(i)) buttons_[i]->MoveWindow(x, y, w, h);
    };
    auto rest = [&](int x) { return rect.right - X(1) - x; };
    auto show = [&](int i, bool on) {
        if (exists(i)) buttons_[i]->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    // Buttons placed one after the other, each a gap after the previous one.
    auto chain = [&](const double* fractions, int count, const int* order) {
        int x = x0;
        for (int k = 0; k < count; ++k) {
            const int i = order[k];
            const int w = int(std::trunc(fractions[k] * width));
            if (i != kOk) show(i, true);
            place(i, x, w);
            if (i == kOk || exists(i)) x += X(1) + w;
        }
        place(kCancel, x, rest(x));
        show(kCancel, true);
    };

    switch (footerLayout_) {
    case 0:
        for (int i = 0; i < 4; ++i)
            show(i, false);
        break;
    case 1:
        place(kOk, x0, width - 2 * X(1));
        show(kThird, false), show(kFourth, false), show(kCancel, false);
        break;
    case 2:
        place(kCancel, x0, width - 2 * X(1));
        show(kCancel, true);
        show(kOk, false), show(kThird, false), show(kFourth, false);
        break;
    case 3: {
        const int k = wideFirstButton_ == 1 ? 4 : 3;
        place(kOk, x0, k * unit - 1);
        place(kCancel, x0 + k * unit, rest(x0 + k * unit));
        show(kCancel, true);
        show(kThird, false), show(kFourth, false);
        break;
    }
    case 4: {
        place(kOk, x0, 2 * unit - X(1));
        show(kThird, true);
        place(kThird, x0 + 2 * unit, 2 * unit - X(1));
        show(kFourth, false);
        const int x = x0 + 2 * unit + (exists(kThird) ? 2 * unit : 0);
        place(kCancel, x, rest(x));
        show(kCancel, true);
        break;
    }
    case 5: {
        const double f[] = {0.4, 0.2};
        const int order[] = {kOk, kThird};
        show(kFourth, false);
        chain(f, 2, order);
        break;
    }
    case 6:
        if (m_fourButtonLayout6 == 1) {
            const bool wide = app() && app()->IsLandscape();
            const double f[] = {double(wide ? 0.29f : 0.14f), double(wide ? 0.23f : 0.30f),
                                double(wide ? 0.17f : 0.20f)};
            const int order[] = {kOk, kThird, kFourth};
            chain(f, 3, order);
        } else {
            const double f[] = {0.33, 0.33};
            const int order[] = {kOk, kThird};
            show(kFourth, false);
            chain(f, 2, order);
        }
        break;
    default:
        break;
    }
}

void CXGDialog::OnSize() {
    layoutPending_ = 1;
    Invalidate(TRUE);
}

void CXGDialog::OnPaint() {
    CPaintDC dc(this);
    if (layoutPending_ && initialised_) {
        layoutPending_ = 0;
        CRect body;
        GetClientRect(&body);
        LayoutControls(body);
        OnLayout(body);
        eraseUncovered(dc);
    }
    OnPaintDialog(&dc);
}

void CXGDialog::eraseUncovered(CDC& dc) {
    // The window's update was taken when this paint began: the places the layout's controls left
    // get the background now, around where the controls stand.
    const int saved = dc.SaveDC();
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible()) continue;
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        dc.ExcludeClipRect(&r);
    }
    SendMessage(WM_ERASEBKGND, WPARAM(&dc), 0);
    dc.RestoreDC(saved);
}

// Texts and buttons

void CXGDialog::SetTitle(const CString& title) {
    title_ = title;
    if (header_ && header_->GetSafeHwnd()) {
        header_->SetWindowText(title_);
        header_->Invalidate();
    }
}

void CXGDialog::setButton(int index, const CString& caption, int icon, int disabledIcon) {
    captions_[index] = caption;
    if (icon == -1) return;
    icons_[index][0] = icon;
    icons_[index][1] = disabledIcon;
}

void CXGDialog::SetOkButton(const CString& caption, int icon, int disabledIcon) {
    setButton(kOk, caption, icon, disabledIcon);
}

void CXGDialog::SetCancelButton(const CString& caption, int icon, int disabledIcon) {
    setButton(kCancel, caption, icon, disabledIcon);
}

void CXGDialog::SetThirdButton(const CString& caption, int icon, int disabledIcon) {
    setButton(kThird, caption, icon, disabledIcon);
}

void CXGDialog::SetFourthButton(const CString& caption, int icon, int disabledIcon) {
    setButton(kFourth, caption, icon, disabledIcon);
}

void CXGDialog::UpdateButtons() {
    for (int i = 0; i < 4; ++i) {
        CBtn* b = buttons_[i].get();
        if (!b || !b->GetSafeHwnd()) continue;
        b->SetWindowText(captions_[i]);
        b->SetIcon(UINT(icons_[i][0]), 32);
        b->SetTooltipText(tooltips_[i]);
        b->SetAlign(captions_[i].IsEmpty() ? CCeButtonST::ST_ALIGN_VERT : CCeButtonST::ST_ALIGN_HORIZ, TRUE);
        b->SetDisabledIcon(UINT(icons_[i][1]));
    }
}

void CXGDialog::SetHelpPage(const CString& fileName) {
    const CString folder = CDialogServices::Current().GetHelpFolder();
    CString path = fileName;
    if (!folder.IsEmpty() && path.Find(folder) < 0) path = folder + path;
    const auto host = hostPath(path);
    std::error_code ec;
    helpPage_ = host && std::filesystem::is_regular_file(*host, ec) ? path : CString();
}

void CXGDialog::OpenHelpPage() {
    // Only a regular file inside the help folder is handed to the viewer; anything else does nothing.
    const auto page = hostPath(helpPage_);
    const auto folder = hostPath(CDialogServices::Current().GetHelpFolder());
    if (!page || !folder || !isInside(*page, *folder)) return;
    CDialogServices::Current().OpenDocument(*page);
}

// Modal and modeless life

void CXGDialog::OnOK() {
    StopBatteryTimer();
    if (modal_)
        CDialog::OnOK();
    else
        CloseModeless();
    SIP_SetState(0);
}

void CXGDialog::OnCancel() {
    StopBatteryTimer();
    if (modal_)
        CDialog::OnCancel();
    else
        CloseModeless();
    SIP_SetState(0);
}

void CXGDialog::OnClose() {
    StopBatteryTimer();
    SIP_SetState(0);
    Default();
}

int CXGDialog::ShowModeless(int show) {
    if (modeless_ == 1) {
        layoutPending_ = 1;
        if (show == 1) {
            // Shown again over the windows that came up while it was hidden.
            BringWindowToTop();
            ShowWindow(SW_SHOW);
            SetFocus();
            StartBatteryTimer();
            if (CQVBaseMainFrame* frame = app() ? app()->GetMainFrame() : nullptr)
                frame->CurrentModelessDlg_Set(this);
        }
        return 1;
    }
    if (CreateModeless() && GetSafeHwnd()) {
        modeless_ = 1;
        layoutPending_ = 1;
        if (show == 1) {
            ShowWindow(SW_SHOW);
            SetFocus();
        }
    }
    if (show == 1) StartBatteryTimer();
    if (CQVBaseMainFrame* frame = app() ? app()->GetMainFrame() : nullptr; frame && show == 1)
        frame->CurrentModelessDlg_Set(this);
    return 1;
}

void CXGDialog::CloseModeless() {
    if (CQVBaseMainFrame* frame = app() ? app()->GetMainFrame() : nullptr)
        frame->CurrentModelessDlg_Clear(this);
    ShowWindow(SW_HIDE);
    StopBatteryTimer();
    CDialogServices::Current().RestoreMainPlacement();
}

void CXGDialog::DestroyModeless() {
    if (GetSafeHwnd()) DestroyWindow();
    modeless_ = 0;
}

// Battery

void CXGDialog::StartBatteryTimer() {
    if (m_battery != 1 || batteryTimer_ != 0 || !GetSafeHwnd()) return;
    const UINT_PTR id = SetTimer(kBatteryTimer, 10000);
    if (!id) {
        m_battery = 0;
        return;
    }
    batteryTimer_ = UINT(id);
    if (header_) header_->SetBatteryIcon(CDialogServices::Current().GetPowerStatus());
}

void CXGDialog::StopBatteryTimer() {
    if (batteryTimer_ == 0 || !GetSafeHwnd()) return;
    if (KillTimer(batteryTimer_)) batteryTimer_ = 0;
}

void CXGDialog::OnTimer(UINT_PTR id) {
    if (batteryTimer_ != 0 && id == batteryTimer_ && header_)
        header_->SetBatteryIcon(CDialogServices::Current().GetPowerStatus());
}

// Keys, taps and the keypad

BOOL CXGDialog::OnCommand(WPARAM wp, LPARAM lp) {
    const UINT code = HIWORD(wp);
    if (m_keypadIcon == 1 && lp && (code == EN_KILLFOCUS || code == CBN_CLOSEUP))
        lastControl_ = CWnd::FromHandle(reinterpret_cast<HWND>(lp));
    return CDialog::OnCommand(wp, lp);
}

LRESULT CXGDialog::OnRememberControl(WPARAM wp) {
    lastControl_ = GetDlgItem(int(wp));
    return 0;
}

BOOL CXGDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_HOTKEY)
        if (handleKey(msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

bool CXGDialog::handleKey(MSG* msg) {
    const UINT key = UINT(msg->wParam);
    if (key == VK_RETURN) {
        HWND focus = ::GetFocus();
        for (int i : {kOk, kCancel}) {
            if (buttons_[i] && focus && focus == buttons_[i]->GetSafeHwnd()) {
                PostMessage(WM_COMMAND, MAKEWPARAM(kFooterIds[i], BN_CLICKED), LPARAM(focus));
                return true;
            }
        }
        msg->wParam = VK_TAB;
        return false;
    }
    if (key == VK_ESCAPE) return true;
    CDialogServices& services = CDialogServices::Current();
    if (services.IsActionKey(CDialogServices::kActionKeypad, key)) {
        if (m_keypadIcon == 1) {
            lastControl_ = CWnd::GetFocus();
            ToggleKeypad();
        }
        return true;
    }
    if (services.IsActionKey(CDialogServices::kActionOk, key)) {
        PostMessage(WM_COMMAND, IDOK);
        return true;
    }
    if (services.IsActionKey(CDialogServices::kActionCancel, key)) {
        PostMessage(WM_COMMAND, IDCANCEL);
        return true;
    }
    return false;
}

void CXGDialog::ToggleKeypad() {
    const UINT type = app() ? app()->GetSIPType() : 0;
    if (type == 2 || type == 3 || SIP_GetState() == 1) {
        SIP_SetState(SIP_GetState() == 1 ? 0 : 1);
        return;
    }
    if (type == 1 && lastControl_ && app()) {
        const int numeric = (lastControl_->GetStyle() & ES_NUMBER) ? 1 : 0;
        CWnd* field = lastControl_;
        lastControl_ = nullptr;
        app()->KeyPad(field, numeric, 0, -1);
    }
}

void CXGDialog::OnLButtonDown(POINT p) {
    if (!header_ || !header_->GetSafeHwnd()) return;
    ::MapWindowPoints(m_hWnd, header_->GetSafeHwnd(), &p, 1);
    switch (header_->HitTest(p.x, p.y)) {
    case CXGHeader::kHelp:
        OpenHelpPage();
        break;
    case CXGHeader::kCalculator:
        if (app()) app()->Calculator(CString(), 0);
        break;
    case CXGHeader::kTaskBar:
        if (HWND tray = ::FindWindow(L"Shell_TrayWnd", nullptr))
            if (HWND first = ::GetWindow(tray, GW_CHILD)) ::SendMessage(first, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        break;
    case CXGHeader::kKeypad:
        lastControl_ = CWnd::GetFocus();
        ToggleKeypad();
        break;
    case CXGHeader::kBattery:
        CDialogServices::Current().ShowMessage(L"Battery Status",
                                               CDialogServices::Current().GetPowerStatusText());
        break;
    default:
        break;
    }
}
