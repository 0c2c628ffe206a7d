#pragma once
// Edits one export format: its name (in new mode only) and its ordered field kinds in a grid of
// one row per field and an extra row that appends one; a row's kind is chosen from a drop-down
// list over its cell. Choosing the blank entry on the last field removes it; elsewhere it stays as
// an empty column. The Sort button opens the sort and GNSS time choices. OK refuses a name that
// breaks the name rules (or, in new mode, one the working collection holds) and stays open.
#include "platform/kits/CGridCtrl.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class CAsciiOutFormatDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3413;
    static constexpr UINT kTemplateLandscape = 3414;
    static constexpr UINT kName = 744;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kSort = 1151;
    // The drop-down list laid over the grid cell being chosen.
    static constexpr UINT kCellList = 1152;
    static constexpr int kModeEdit = 0;
    static constexpr int kModeNew = 1;

    explicit CAsciiOutFormatDlg(CWnd* parent = nullptr);
    ~CAsciiOutFormatDlg() override;

    void Init(int mode, const CAsciiOutFormat* format, CAsciiOutFormatCollection* formats);
    // Stores the dialog's values into the format (a user format); in new mode with a working
    // collection the collection takes the format over (the caller gives up its ownership, even
    // when the add is refused and the format deleted). 1 when stored (and added).
    int ApplyTo(CAsciiOutFormat* format);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The row's kind becomes the one whose entry text is the text (the extra row appends it).
    void OnGridEndEdit(int row, const CString& text);
    // Opens the drop-down list over the row's kind cell.
    void OpenCellList(int row);
    void OnSort();

    CGridCtrl& GetGrid() { return grid_; }
    CComboEx& GetCellList() { return cellList_; }
    const std::vector<int>& GetFields() const { return m_fields; }
    int m_sortDefine = CAsciiOutFormat::kSortDefault;
    int m_gnssTimeDefine = CAsciiOutFormat::kGpsTime;
    CString m_name;

protected:
    void OnLayout(const CRect& body) override;

private:
    void refillGrid();
    void onGridClick(NMHDR* header);
    void onCellChosen();
    void selectRow(int row);
    // The entries of a row's list: a blank one first on an existing field.
    static std::vector<std::pair<CString, int>> entries(bool withBlank);

    CGridCtrl grid_;
    CEditEx nameField_;
    CComboEx cellList_;
    int m_mode = kModeNew;
    std::vector<int> m_fields;
    int m_selectedRow = 0;
    int cellRow_ = -1;
    CAsciiOutFormatCollection* m_formats = nullptr;
};
