/*
 * Shows the engine's first twelve codes as large buttons and hands each tap to the tool bar's
 * static selection. The engine is not kept here: Refresh asks the services for it each time and
 * rebuilds captions, checks and enabled states from it. Painting also keeps the window on the map
 * view's rectangle and places the buttons.
 */
#include "program/points/CGroupCodePanel.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/points/CheckButtonLook.h"
#include "program/ui/DialogScale.h"

using dlgscale::X;

CGroupCodePanel::CGroupCodePanel() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    for (int i = 0; i < kButtonCount; ++i)
        MapCommand(kFirstButton + UINT(i), [this, i] { CGroupCodeToolbar::SelectCodeAt(i, this); });
}

CGroupCodePanel::~CGroupCodePanel() = default;

void CGroupCodePanel::Initialize(CWnd* parent) {
    // A failed Create leaves created_ at 0, so the next call tries again and Refresh does nothing
    // until then.
    if (!created_) {
        if (!Create(kTemplate, parent)) return;
        ShowWindow(SW_SHOW);
        for (int i = 0; i < kButtonCount; ++i) {
            buttons_[i].AddButton(this, kFirstButton + UINT(i), 0, CRect(0, 0, 0, 0), 0, CString(), 1, 0, 1);
            ShowCheckState(buttons_[i]);
            buttons_[i].EnableLargeFont(TRUE);
        }
        created_ = 1;
    }
    Refresh();
}

void CGroupCodePanel::Refresh() {
    if (!created_) return;
    CGroupCodeEngine* engine = CGroupCodeServices::Current().GetEngine();
    CGroupCodeItem* current = engine ? engine->GetCurrentItem() : nullptr;
    for (int i = 0; i < kButtonCount; ++i) {
        CGroupCodeItem* item = engine ? engine->GetItem(i) : nullptr;
        CBtn& button = buttons_[i];
        button.EnableWindow(item ? TRUE : FALSE);
        CString caption;
        if (item) {
            CString line;
            item->GetLineText(line, engine->GetMultiCodeMode());
            caption = item->GetCode() + L"\r\n" + line;
        }
        button.SetWindowText(caption);
        // Without the test for item, an empty slot would equal a null current code and show as
        // checked.
        button.SetCheck(item && item == current ? 1 : 0);
    }
}

void CGroupCodePanel::Layout() {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int margin = w > 1500 ? X(15) : w > 1000 ? X(10) : X(5);
    const bool landscape = w > client.Height();
    const int columns = landscape ? 3 : 2;
    const int rows = kButtonCount / columns;
    // A margin stands before each column and after the last, hence columns + 1; rows are spaced
    // the same way.
    const int width = (w - (columns + 1) * margin) / columns;
    const int height = (client.Height() - (rows + 1) * margin) / rows;
    for (int i = 0; i < kButtonCount; ++i) {
        // Filled row by row: in landscape button 7 lands in row 2, column 1, counted from 0.
        const int row = i / columns;
        const int column = i % columns;
        buttons_[i].MoveWindow(client.left + margin + column * (width + margin),
                               client.top + margin + row * (height + margin), width, height);
    }
}

void CGroupCodePanel::paint() {
    CPaintDC dc(this);
    if (CWnd* map = CGroupCodeServices::Current().GetMapView()) {
        CRect mine;
        CRect area;
        GetWindowRect(&mine);
        map->GetWindowRect(&area);
        // An unconditional move could invalidate the window again and bring paint after paint.
        if (mine != area) MoveWindow(&area);
    }
    Layout();
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
}
