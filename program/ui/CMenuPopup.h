#pragma once
// A short list of text lines shown as a popup menu at a screen position; answers the line chosen.
#include "platform/framework/CWnd.h"
#include "shared-library/appbase/CMenuOD.h"

#include <vector>

class CMenuPopup : public CWnd {
public:
    static constexpr UINT kFirstCommand = 2413;
    static constexpr int kMaxLines = 16;

    CMenuPopup();
    ~CMenuPopup() override;

    // titleFirst 1 makes the first line an unselectable title; markedIndex -1 marks nothing.
    bool Build(const std::vector<CString>& lines, int titleFirst, int markedIndex);
    // A negative coordinate centres the menu on the owner (the main window when none); answers the
    // chosen line's index after the title, or -1.
    int Track(int x, int y, CWnd* owner);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    CMenuOD menu_;
    int titleFlag_ = 0;
    int markedIndex_ = -1;
    int width_ = 0;
    int height_ = 0;
};
