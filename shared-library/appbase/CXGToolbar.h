#pragma once
// The base of the program's tool bars: the hardware Enter and Escape keys become commands, Enter
// walks the focus, a size change asks the subclass for a new layout, and dialog initialisation
// gives the subclass its scaling hook. The bar is a dialog bar, so the main frame docks it.
#include "platform/framework/CDialogBar.h"
#include "platform/framework/CFont.h"

class CXGToolbar : public CDialogBar {
public:
    CXGToolbar();
    ~CXGToolbar() override;

    void SetInitialized(int on) { initialized_ = on; }
    int GetInitialized() const { return initialized_; }
    void SetTab(int on) { tab_ = on; }
    // Enter while that window has the focus sends the command.
    void SetFocusCmd(CWnd* window, int command) {
        focusWindow_ = window;
        focusCmd_ = command;
    }
    void SetEscapeCmd(int command) { escapeCmd_ = command; }
    int GetLayoutNeeded() const { return layoutNeeded_; }
    void SetLayoutNeeded(int on) { layoutNeeded_ = on; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnSize();

protected:
    // The subclass resizes and moves its controls for the screen here.
    virtual void ApplyScaling() {}
    // What the dialog does with a message the bar passes on.
    virtual BOOL BaseTranslate(MSG* msg) { return ::IsDialogMessage(m_hWnd, msg); }

    CFont m_font;

private:
    void focusNextTabStop();

    int layoutNeeded_ = 1;
    int initialized_ = 0;
    int tab_ = 1;
    CWnd* focusWindow_ = nullptr;
    int focusCmd_ = 1;
    int escapeCmd_ = 2;
};
