#pragma once
// The base of the program's dialogs: a title header with tap icons, up to four footer buttons in
// one of seven layouts, placement over the main window or the map view, modal and modeless use,
// and the program's key handling (Enter moves on, Esc never cancels, key-map OK/Cancel/keypad).
#include "platform/framework/CDialog.h"
#include "program/ui/CXGHeader.h"

#include <memory>

class CBtn;
class CDC;

class CXGDialog : public CDialog {
public:
    static constexpr UINT kThirdButton = 2624;
    static constexpr UINT kFourthButton = 3764;
    static constexpr UINT kBodyControl = 1150;
    static constexpr UINT kHeaderId = 0xFFFF;
    static constexpr UINT kBatteryTimer = 1;

    CXGDialog();
    CXGDialog(UINT templateId, CWnd* parent, int noCaption = 0, int noHeader = 0);
    ~CXGDialog() override;

    void PreSubclassWindow() override;
    BOOL DestroyWindow() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void OnPaintDialog(CDC* dc) {}
    virtual int ShowModeless(int show);

    void CloseModeless();
    void DestroyModeless();
    BOOL CreateModeless();
    // Lays header and footer out in the client rectangle; rect becomes the body rectangle.
    void LayoutControls(CRect& rect);
    void PositionDialog();

    void SetTitle(const CString& title);
    const CString& GetTitle() const { return title_; }
    void SetButtonLayout(int layout) { footerLayout_ = layout; }
    int GetButtonLayout() const { return footerLayout_; }
    // The footer's icons: OK and Cancel, each with its disabled look.
    static constexpr int kIconOk = 594, kIconOkDisabled = 628, kIconCancel = 595, kIconCancelDisabled = 3153;

    void SetOkButton(const CString& caption, int icon = -1, int disabledIcon = -1);
    void SetCancelButton(const CString& caption, int icon = -1, int disabledIcon = -1);
    void SetThirdButton(const CString& caption, int icon = -1, int disabledIcon = -1);
    void SetFourthButton(const CString& caption, int icon = -1, int disabledIcon = -1);
    void SetThirdButtonTooltip(const CString& text) { tooltips_[2] = text; }
    void SetWideFirstButton(int on) { wideFirstButton_ = on; }
    void UpdateButtons();
    static int GetHeaderHeight();
    static int GetButtonHeight();
    void SetHelpPage(const CString& fileName);
    const CString& GetHelpPage() const { return helpPage_; }
    void ToggleKeypad();
    void StartBatteryTimer();
    void StopBatteryTimer();

    // The footer button with the command id (1, 2, 2624, 3764), null when it does not exist.
    CBtn* GetFooterButton(UINT id) const;
    CXGHeader* GetHeader() const { return header_.get(); }
    int IsModeless() const { return modeless_; }
    int IsModalRunning() const { return modal_; }
    int IsInitialised() const { return initialised_; }
    const CRect& GetWindowRectangle() const { return windowRect_; }
    UINT GetBatteryTimerId() const { return batteryTimer_; }
    CWnd* GetLastControl() const { return lastControl_; }

    // Switches and texts that subclasses set before OnInitDialog.
    int m_helpIcon = 1;
    int m_keypadIcon = 1;
    int m_taskBarIcon = 0;
    int m_calculatorIcon = 1;
    int m_battery = 0;
    int m_overMapView = 0;
    int m_bodyAutoSize = 1;
    int m_fourButtonLayout6 = 1;
    int m_bodyTop = 2;
    int m_buttonHeight;
    // Attached to dialog item 1150 and sized to the body.
    CWnd* m_bodyControl = nullptr;
    CString m_standardCaptions[4];

protected:
    void OnPaint();
    void OnSize();
    void OnClose();
    void OnTimer(UINT_PTR id);
    LRESULT OnRememberControl(WPARAM wp);
    void OnLButtonDown(POINT p);
    void OpenHelpPage();
    // The layout is done again at the next paint.
    void SetLayoutPending() { layoutPending_ = 1; }
    // Places the body's controls: called once for each pending layout, with the body rectangle left
    // between header and footer after they were placed.
    virtual void OnLayout(const CRect& body) {}

private:
    struct Footer {
        UINT id;
        CString caption;
        CString tooltip;
        int icon;
        int disabledIcon;
    };
    void mapMessages();
    void setButton(int index, const CString& caption, int icon, int disabledIcon);
    bool prepareTemplate(DialogTemplate& tmpl) const;
    void createHeader();
    void createButtons();
    void placeFooter(const CRect& rect, int x0, int y, int width);
    void eraseUncovered(CDC& dc);
    bool handleKey(MSG* msg);

    int modeless_ = 0;
    int modal_ = 0;
    int initialised_ = 0;
    CString helpPage_;
    int layoutPending_ = 1;
    int footerLayout_ = 3;
    CString tooltips_[4];
    UINT batteryTimer_ = 0;
    CWnd* lastControl_ = nullptr;
    CString captions_[4];
    CString title_ = L"Quovale";
    int icons_[4][2] = {{kIconOk, kIconOkDisabled}, {kIconCancel, kIconCancelDisabled}, {0, 0}, {0, 0}};
    std::unique_ptr<CBtn> buttons_[4];
    std::unique_ptr<CXGHeader> header_;
    CRect windowRect_;
    int noCaption_ = 0;
    int wideFirstButton_ = 0;
    int noHeader_ = 0;
};
