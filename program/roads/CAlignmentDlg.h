#pragma once
// The roads main dialog: every horizontal alignment the open project knows, grouped by the
// alignment groups of the project's LandXML document and of each background LandXML document.
// From it an alignment is made current, created in the project, deleted, or its road stakeout
// settings opened; the map can be looked at with the dialog set aside. Modeless; the stake manager
// makes it once and shows it again each time (ShowCurrent resynchronises it with the document).
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/map/CNDCControl.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class AlignmentQV;
class Alignments;
class CBtn;
class LXDocQV;
class Object;

class CAlignmentDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2171;
    enum Control : UINT {
        kGrid = 1150,
        kNew = 2807,
        kSettings = 1184,
        kDelete = 1188,
        kMap = 1186,
        kPreview = 2611,
    };
    // Images of the icon strip: a closed group, an open group, an alignment.
    enum Image : int { kClosedGroup = 26, kOpenGroup = 27, kAlignmentImage = 28 };

    CAlignmentDlg();
    ~CAlignmentDlg() override;

    // The document's current alignment becomes the dialog's; the list and buttons follow.
    void ShowCurrent();
    void FillList();
    void EnableButtons();
    void OnGridClick(int row, int col);
    void OnGridDoubleClick(int row);
    void OnNew();
    void OnSettings();
    void OnDelete();
    void OnMap();
    void OnCancel() override;
    BOOL OnInitDialog() override;

    AlignmentQV* GetCurrent() const { return current_; }
    CGridCtrl& Grid() { return grid_; }
    // The model object a row shows (a group or an alignment), null outside the list.
    Object* RowObject(int row) const;

protected:
    void OnLayout(const CRect& body) override;

private:
    void addDocumentRows(LXDocQV& document, const CString& label, int* currentRow);
    void makeCurrent(AlignmentQV* alignment);

    AlignmentQV* current_ = nullptr;
    CGridCtrl grid_;
    CImageList images_;
    CNDCControl preview_;
    std::unique_ptr<CBtn> buttons_[4];
    int previewReady_ = 0;
};
