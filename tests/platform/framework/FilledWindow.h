/*
 * The paint handler is mapped in the constructor, before Make or MakeChild creates the window, so
 * even a first paint during creation is filled and counted.
 */
#pragma once
// A top-level or child window that fills itself with its colour when it paints, counting its paints.
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"

class FilledWindow : public CWnd {
public:
    explicit FilledWindow(COLORREF colour) {
        // The handler keeps this, so the object must stay at its address while its window lives.
        MapMessage(WM_PAINT, [this, colour](WPARAM, LPARAM) {
            CPaintDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, colour);
            ++paints;
            return 0;
        });
    }
    bool Make(const CRect& r) {
        return CreateEx(0, nullptr, L"filled", WS_POPUP | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                        nullptr, nullptr);
    }
    // The parent must already have its window, since its handle is read here.
    bool MakeChild(CWnd& parent, const CRect& r) {
        return CreateEx(0, nullptr, L"filled", WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                        parent.m_hWnd, nullptr);
    }
    int paints = 0;
};
