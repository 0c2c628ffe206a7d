#pragma once
// The grid's default cell: what a cell without its own format, colours or font uses. Its sizes
// pass through the program's scaler, and it carries a normal and a large-font variant of its font,
// chosen by the program's large-font setting.
#include "platform/framework/CSize.h"
#include "platform/kits/CGridCell.h"

class CGridDefaultCell : public CGridCell {
public:
    CGridDefaultCell();

    CSize GetSize() const { return size_; }
    void SetSize(CSize size) { size_ = size; }
    CSize GetMargin() const { return margin_; }
    // Text and background of a selected cell; CLR_DEFAULT: the system's highlight colours.
    void SetSelTextClr(COLORREF c) { selTextColor_ = c; }
    COLORREF GetSelTextClr() const { return selTextColor_; }
    void SetSelBackClr(COLORREF c) { selBackColor_ = c; }
    COLORREF GetSelBackClr() const { return selBackColor_; }
    // The variant the large-font setting asks for.
    const LOGFONT& GetActiveFont() const;
    const LOGFONT& GetNormalFont() const { return normal_; }
    const LOGFONT& GetLargeFont() const { return large_; }

private:
    CSize size_;
    CSize margin_;
    COLORREF selTextColor_ = CLR_DEFAULT;
    COLORREF selBackColor_ = CLR_DEFAULT;
    LOGFONT normal_;
    LOGFONT large_;
};
