#pragma once
// The key pad colour chooser: the program's indexed colours as swatches; a tap picks the text or
// the background colour of the soft keypad. OK without a tap answers index 1 for the colour being
// chosen and 0 for the other.
#include "platform/framework/CImageList.h"
#include "platform/framework/CListCtrl.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CBitmap;

class CDlgKeyPadColor : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3562;
    static constexpr int kListId = 2718;
    static constexpr int kSwatches = 255;
    static constexpr int kTextCancel = 24735;
    static constexpr int kTextTextRange = 16232;
    static constexpr int kTextBackRange = 16233;
    static constexpr int kTextRangeTitle = 16234;
    // A white swatch is drawn this light yellow so that it shows on the white list.
    static constexpr COLORREF kWhiteSwatch = 0xF0FFFF;

    CDlgKeyPadColor(CWnd* parent, int textColour);
    ~CDlgKeyPadColor() override;

    int GetTextColorIndex() const { return textIndex_; }
    int GetBackColorIndex() const { return backIndex_; }
    int IsValid(CString* message) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    CListCtrl& GetList() { return m_list; }
    // The colour a swatch is drawn in.
    static COLORREF SwatchColour(int index);

private:
    void fillColorList();
    void onClickColorList(LRESULT* result);
    void onPaint();

    CListCtrl m_list;
    CImageList images_;
    std::vector<std::unique_ptr<CBitmap>> bitmaps_;
    int mode_;
    int textIndex_;
    int backIndex_;
    int firstPaint_ = 0;
};
