#pragma once
// One cell of the grid: text, image, item data, state, draw format, colours and font, and the
// program's input-field modes for editing it in place.
#include "platform/framework/CString.h"
#include "platform/framework/GdiTypes.h"

#include <optional>
#include <vector>

// Cell state bits.
inline constexpr UINT GVIS_FOCUSED = 0x0001;
inline constexpr UINT GVIS_SELECTED = 0x0002;
inline constexpr UINT GVIS_READONLY = 0x0040;
inline constexpr UINT GVIS_FIXED = 0x0080;
inline constexpr UINT GVIS_MODIFIED = 0x0200;

class CGridCell {
public:
    CGridCell() = default;
    CGridCell(const CGridCell&) = default;
    CGridCell& operator=(const CGridCell&) = default;
    virtual ~CGridCell() = default;

    void SetText(const CString& text) { text_ = text; }
    const CString& GetText() const { return text_; }
    void SetImage(int image) { image_ = image; }
    int GetImage() const { return image_; }
    void SetData(LPARAM data) { data_ = data; }
    LPARAM GetData() const { return data_; }
    void SetState(UINT state) { state_ = state; }
    UINT GetState() const { return state_; }
    void SetFormat(DWORD format) { format_ = format; }
    // CLR_DEFAULT in a cell's format or colours means: the default cell's.
    DWORD GetFormat() const { return format_; }
    void SetTextClr(COLORREF c) { textColor_ = c; }
    COLORREF GetTextClr() const { return textColor_; }
    void SetBackClr(COLORREF c) { backColor_ = c; }
    COLORREF GetBackClr() const { return backColor_; }
    void SetFont(const LOGFONT* font) {
        if (font)
            font_ = *font;
        else
            font_.reset();
    }
    const LOGFONT* GetFont() const { return font_ ? &*font_ : nullptr; }
    bool IsReadOnly() const { return (state_ & GVIS_READONLY) != 0; }

    // The input-field modes offered while the cell is edited, and whether they show.
    void SetEditEx(UINT modes, int show) {
        editExModes_ = modes;
        editExShow_ = show;
    }
    UINT GetEditExMode() const { return editExModes_; }
    int GetEditExShow() const { return editExShow_; }

    // A drop-down list cell is edited by a pick from its texts.
    void SetOptions(std::vector<CString> options) { options_ = std::move(options); }
    const std::vector<CString>& GetOptions() const { return options_; }
    // A check-box cell shows a box instead of its text; a tap ticks it or clears it, read-only or not.
    void SetCheckBox(bool on) { checkBox_ = on; }
    bool IsCheckBox() const { return checkBox_; }
    void SetCheck(bool on) { checked_ = on; }
    bool GetCheck() const { return checked_; }

private:
    CString text_;
    int image_ = -1;
    LPARAM data_ = 0;
    UINT state_ = 0;
    DWORD format_ = CLR_DEFAULT;
    COLORREF textColor_ = CLR_DEFAULT;
    COLORREF backColor_ = CLR_DEFAULT;
    std::optional<LOGFONT> font_;
    UINT editExModes_ = 0;
    int editExShow_ = 0;
    std::vector<CString> options_;
    bool checkBox_ = false;
    bool checked_ = false;
};
