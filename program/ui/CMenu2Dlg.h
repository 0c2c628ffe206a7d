#pragma once
// The button panel of the button menu: one large button per entry, in one column, two columns or
// two scrolling columns, with arrow-key moves, shortcut keys and taps that pick an entry.
#include "platform/framework/CDialog.h"
#include "platform/framework/CScrollBar.h"

#include <array>
#include <memory>
#include <vector>

class CBtn;
class CMenu1Dlg;

class CMenu2Dlg : public CDialog {
public:
    static constexpr UINT kTemplate = 2812;
    static constexpr UINT kScrollBarId = 1008;
    static constexpr UINT kFirstButtonId = 50000;
    static constexpr int kMaxButtons = 50;
    static constexpr UINT kFirstShortcutIcon = 2560;
    static constexpr int kShortcutCount = 12;
    static constexpr DWORD kThumbTrackInterval = 120;

    enum class Arrangement { OneColumn, TwoColumns, Scrolling };

    // Creates the panel window as a child of the menu dialog.
    explicit CMenu2Dlg(CMenu1Dlg* owner);
    ~CMenu2Dlg() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // The entry shown at a button position.
    int MapIndex(int position) const;
    UINT GetShortcutIcon(int position) const;
    // True when the key picked an entry through the owner (or was a shortcut key at all).
    bool OnShortcutKey(UINT key);

    bool FitsOneColumn() const;
    int GetButtonHeight() const { return buttonHeight_; }
    Arrangement GetArrangement() const { return arrangement_; }
    int GetScrollPosition() const { return lastScrollPos_; }
    CBtn* GetButton(int position) const;
    CScrollBar& ScrollBar() { return scrollBar_; }

private:
    void onPaint();
    void createButtons();
    void layoutButtons();
    void layoutRows(int left, int right, int top, int columnWidth);
    void onVScroll(UINT code, int pos, HWND bar);
    bool onNavigationKey(UINT key);
    void focusPosition(int position);
    int entryCount() const;
    int availableHeight() const;

    CMenu1Dlg* owner_;
    CScrollBar scrollBar_;
    std::array<std::unique_ptr<CBtn>, kMaxButtons> buttons_;
    int lastScrollPos_ = 0;
    CRect scrollRect_;
    CRect clipRect_;
    int buttonsCreated_ = 0;
    int layoutPending_ = 1;
    int buttonHeight_ = 0;
    DWORD lastThumbTrack_ = 0;
    Arrangement arrangement_ = Arrangement::OneColumn;
};
