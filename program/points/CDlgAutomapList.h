#pragma once
// The codes of the feature-code library in a grid, with a code field that completes while typing,
// a filter for the codes drawn in the map, and new, edit and delete. OK makes the code the current
// one and hands it back.
#include "platform/framework/CButton.h"
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class AutomapObjectQV;
class CEdFcfDoc;

class CDlgAutomapList : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2096;
    static constexpr UINT kCode = 1286;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kUsedOnly = 1402;
    static constexpr UINT kNew = 1190;
    static constexpr UINT kEdit = 1184;
    static constexpr UINT kDelete = 1188;

    explicit CDlgAutomapList(CEdFcfDoc& library, CWnd* parent = nullptr);
    ~CDlgAutomapList() override;

    // Runs the dialog starting from the code (none for empty or a no-code label); 1 for OK, after
    // which GetTypedCode has the chosen code.
    virtual int SelectCode(const CString& code);
    const CString& GetTypedCode() const { return typedCode_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void FillList();
    void SelectByText(const CString& text);
    CGridCtrl& GetGrid() { return grid_; }

    // Whether the list shows only codes drawn in the map; kept while the program runs.
    static int usedOnlyFilter;

private:
    void onCodeChange();
    void onGridClick(bool doubleTap);
    void onUsedOnly();
    void onNewCode();
    void onEditCode();
    void onDeleteCode();
    void validateCode();
    void showCode(const CString& code, int selectFrom);
    void selectRow(int row);
    int rowOf(const CString& code) const;
    void widenToTexts();
    AutomapObjectQV* selectedEntry() const;
    void afterLibraryChange(const CString& select);
    void layout();
    void OnLayout(const CRect& body) override;

    CEdFcfDoc& library_;
    CEditEx codeField_;
    CGridCtrl grid_;
    CButton usedOnly_;
    CImageList symbols_;
    CString typedCode_;
    int startCode_ = 0;
    int completing_ = 1;
    int leftCodeField_ = 0;
    bool updating_ = false;
};
