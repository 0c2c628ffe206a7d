/*
 * Shows a popup menu made from lines of text and answers the index of the chosen one. Build fills
 * the menu and adds up the text size; Track uses that size to keep the menu within the owner's
 * window, so Build comes first. A menu object serves one Build, since lines are only ever
 * appended.
 */
#include "program/ui/CMenuPopup.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"

#include <algorithm>

namespace {

constexpr int kWidthMargin = 12;

CWnd* mainWindow() {
    if (CWnd* main = AfxGetMainWnd()) return main;
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetMainFrame() : nullptr;
}

} // namespace

CMenuPopup::CMenuPopup() {
    menu_.CreatePopupMenu();
}

CMenuPopup::~CMenuPopup() {
    menu_.DestroyMenu();
}

bool CMenuPopup::Build(const std::vector<CString>& lines, int titleFirst, int markedIndex) {
    CWnd* main = mainWindow();
    CDC* dc = main ? main->GetDC() : nullptr;
    width_ = 0;
    height_ = 0;
    titleFlag_ = titleFirst;
    markedIndex_ = markedIndex;
    // Lines beyond kMaxLines are dropped without an error.
    const int count = std::min<int>(int(lines.size()), kMaxLines);
    for (int line = 0; line < count; ++line) {
        const bool title = line == 0 && titleFlag_ == 1;
        UINT flags = MF_STRING;
        UINT id = 0;
        if (!title) {
            const int item = line - titleFlag_;
            id = kFirstCommand + UINT(item);
            if (markedIndex_ >= 0 && item == markedIndex_) flags |= MF_CHECKED;
        }
        if (!menu_.AppendMenu(flags, id, lines[size_t(line)])) {
            if (dc) main->ReleaseDC(dc);
            return false;
        }
        if (title) menu_.AppendMenu(MF_SEPARATOR);
        if (dc) {
            const CSize size = dc->GetTextExtent(lines[size_t(line)]);
            width_ = std::max<int>(width_, size.cx);
            height_ += size.cy;
        }
    }
    width_ += kWidthMargin;
    if (dc) main->ReleaseDC(dc);
    return true;
}

int CMenuPopup::Track(int x, int y, CWnd* owner) {
    CWnd* reference = owner ? owner : mainWindow();
    CRect r(0, 0, 0, 0);
    if (reference) reference->GetWindowRect(&r);
    if (x < 0) {
        x = (r.left + r.right) / 2 - width_ / 2;
    } else if (x + width_ > r.right) {
        x = r.right - width_;
    }
    // TPM_VCENTERALIGN makes y the menu's middle. The half is rounded up, so a height of 41 gives
    // 21.
    const int half = height_ - height_ / 2;
    if (y < 0) {
        y = (r.top + r.bottom) / 2;
    } else if (y + half > r.bottom) {
        y = r.bottom - half;
    } else if (y - half < r.top) {
        y = r.top + half;
    }
    menu_.SetupOwnerDraw();
    const UINT command = UINT(menu_.TrackPopupMenu(TPM_VCENTERALIGN | TPM_RETURNCMD, x, y, reference));
    // TrackPopupMenu gives 0 when the menu is dismissed; ids below kFirstCommand become -1.
    if (command < kFirstCommand) return -1;
    return int(command - kFirstCommand);
}
