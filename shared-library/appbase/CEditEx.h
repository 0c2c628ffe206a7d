#pragma once
// The program's universal input field: an edit control that can also fetch its value from the
// calculator, the keypad, a point picked in the map or the point table, the inverse tool, a
// distance meter, the store and edit point dialog or a measurement, chosen per field by mode bits.
// The field reaches those tools only through the application's and the main frame's hooks;
// tools that run on after the tap hand their result back through ModeReturn.
#include "platform/framework/CEdit.h"
#include "platform/framework/CFont.h"

#include <memory>

class CgPoint;

class CEditEx : public CEdit {
public:
    // The mode bits: what a tap on the field runs.
    static constexpr UINT kCalculator = 1;
    static constexpr UINT kInverse2 = 2;
    static constexpr UINT kInverse4 = 4;
    static constexpr UINT kSelectPoint = 8;
    static constexpr UINT kBrowsePoint = 16;
    static constexpr UINT kStorePoint = 32;
    static constexpr UINT kDefaultText = 64;
    static constexpr UINT kDisto = 128;
    static constexpr UINT kKeypad = 256;
    static constexpr UINT kKeypadLeftHalf = 512;
    static constexpr UINT kInverse1024 = 1024;
    static constexpr UINT kInverse2048 = 2048;
    static constexpr UINT kMeasure = 4096;

    CEditEx();
    ~CEditEx() override;

    // Creates the field as an "Edit" child window.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Gives the field its modes; parent null means the field's own parent window.
    void Init(UINT modes, CWnd* parent);
    void SetMode(UINT modes) { modes_ = modes; }
    UINT GetMode() const { return modes_; }
    // The result of a tool or dialog that a tap started.
    void ModeReturn(CString text, double value);
    // The window text without the marker text.
    void GetWindowTextW(CString& text) const;

    void SetDefault(CString text) { defaultText_ = text; }
    void SetSeedPnt(CString text) { seedPoint_ = text; }
    void SetElevationMode(int mode) { elevationMode_ = mode; }
    int GetElevationMode() const { return elevationMode_; }
    void SetOnChange(int on) { changeNotify_ = on; }
    void SetOnChange_Ignore(int on) { changeNotifyForced_ = on; }
    // 1 while the text last set by ModeReturn has not been edited since.
    int HasValue() const { return editCount_ == 0 || editCount_ == 1 ? 1 : 0; }
    double GetValue() const { return value_; }
    void SetFocusNext(int on) { advanceFocus_ = on; }
    void SetPointDatabaseOnly(int on) { pointDatabaseOnly_ = on; }
    void SetPoint(CgPoint* point) { point_ = point; }
    // Hands the point out once: the member is cleared.
    CgPoint* GetPoint() {
        CgPoint* p = point_;
        point_ = nullptr;
        return p;
    }
    int GetExtendedActive() const { return actionRunning_; }
    // While not 1 the field ignores the loss of focus entirely.
    void SetFocusLossHandling(int on) { focusLossHandling_ = on; }
    int IsReadingPending() const { return readingPending_; }
    int IsReadingReceived() const { return readingReceived_; }
    UINT GetModeInUse() const { return modeInUse_; }
    CString GetMarkerText() const { return marker_; }

    void SetPassword(int on);
    int SetReadOnly(int on);
    int SetFontName(CString face);
    int SetFontSize(int size);
    int SetFontBold(int bold);
    int GetFontSize() const;

    LRESULT OnDistoPost(WPARAM wp, LPARAM lp);
    // 1 keeps the change notification from the parent.
    int OnChange() const { return changeNotify_ == 0 && changeNotifyForced_ != 1 ? 1 : 0; }

protected:
    // area 1 is the left half of the field, 2 the right half.
    virtual void Click(int area);
    // Shows the application's menu of the modes; the chosen mode bit, 0 for none.
    UINT Menu();
    void ClearClickMsg();

    LRESULT OnLButtonDown(WPARAM wp, LPARAM lp, UINT extendedSetting);
    LRESULT OnKillFocus();
    CWnd* parent() const { return parent_; }

private:
    UINT modeToRun(UINT modes);
    void runMode(UINT mode, int area, const CString& text);
    void focusParentThenField();
    void focusNextTabStop(bool skipReserved);
    void advanceIfAsked();
    void setTextFocusAndAdvance(const CString& text);
    void hideParentBar();
    void keypad(bool skipReserved);
    bool savedBarIsParent() const;
    int replaceFont(void (*change)(LOGFONT&, const void*), const void* arg);

    UINT modes_ = 0;
    UINT modeInUse_ = 0;
    CWnd* parent_ = nullptr;
    // The main frame's worker bar at Init, kept for its identity only.
    const void* savedWorkerBar_ = nullptr;
    int savedUIMode_ = 0;
    CString defaultText_;
    int focusLossHandling_ = 1;
    int actionRunning_ = 0;
    CString seedPoint_;
    int readingPending_ = 0;
    int readingReceived_ = 0;
    int changeNotify_ = 1;
    int changeNotifyForced_ = 0;
    double value_ = 0.0;
    int editCount_ = 2;
    CString marker_;
    int advanceFocus_ = 1;
    int password_ = 0;
    int pointDatabaseOnly_ = 1;
    CgPoint* point_ = nullptr;
    std::unique_ptr<CFont> font_;
    int elevationMode_ = 0;
};
