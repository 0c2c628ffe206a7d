#pragma once
// Drawing contexts of a window over the screen: the client area (CClientDC), the whole window
// with its frame (CWindowDC), and the client area's update region while handling WM_PAINT (CPaintDC).
#include "platform/framework/CDC.h"
#include "platform/framework/WindowSystem.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    CClientDC() = default;
    // Targets the window's client area (or, with whole, its window rectangle) on the screen.
    void attach(HWND hwnd, bool whole);
    HWND m_hWnd = nullptr;
    RECT m_screenArea;
};

class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* window);
};

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
};
