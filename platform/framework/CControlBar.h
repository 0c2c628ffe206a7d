#pragma once
// A bar docked along one side of its frame. Its size across the side is fixed (the default size,
// or what CalcFixedLayout answers); the frame stretches it along the side. At idle time it
// updates its controls through the frame's update-command-UI handlers.
#include "platform/framework/CSize.h"
#include "platform/framework/CWnd.h"

class CFrameWnd;

inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_NOALIGN = 0x0000;

class CControlBar : public CWnd {
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The bar's extent: horizontal bars answer their height, vertical ones their width.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Updates the bar's controls through target's update handlers; a control without a handler
    // is disabled when disableIfNoHandler.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    // Commands of the bar's controls that the bar does not take go to its frame.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    CFrameWnd* m_pDockSite = nullptr;
    CSize m_sizeDefault;
    DWORD m_dwStyle = CBRS_ALIGN_TOP;

protected:
    // Docks the new bar on its parent frame.
    void dock(CWnd* parent);
};
