#pragma once
// The parcels list: the parcel groups of a LandXML document as a two-level list. A tap on a
// group's name opens or closes it, on its box shows or hides it in the map; a tap on a parcel's
// name selects it for storing, on its box marks it. Store puts the selected parcel's boundary
// points into the project, with or without a figure through them. The main frame makes the
// dialog once and keeps it; it is shown modeless.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class Object;
class ParcelQV;
class ParcelsCollectionQV;
class ParcelsQV;

class CParcelsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2559;
    static constexpr UINT kList = kBodyControl;
    static constexpr UINT kTextTitle = 23658, kTextStoreTitle = 23662, kTextStoreQuestion = 23663;
    // Cells of the list's image strip.
    static constexpr int kImageUnticked = 32, kImageTicked = 33, kImageClosed = 26, kImageOpen = 27,
                         kImageParcel = 28;
    static constexpr int kBoxColumn = 0, kNameColumn = 1;

    explicit CParcelsDlg(CWnd* parent = nullptr);
    ~CParcelsDlg() override;

    // The groups listed (not owned) and the selected parcel; the next fill shows them.
    void SetGroups(ParcelsCollectionQV* groups) { m_groups = groups; }
    void SetSelected(ParcelQV* parcel) { m_selected = parcel; }
    ParcelQV* GetSelected() const { return m_selected; }
    ParcelQV* GetMarked() const { return m_marked; }

    // Footer buttons 1 and 2624 follow the selection.
    void UpdateButtons();
    void FillList();
    // A tap in the list at the row and column; nothing for a negative row.
    void OnListClick(int row, int column);
    // Stores the selected parcel's boundary after the question: yes the points alone, no with a
    // figure. 0 without a selection.
    int Store();
    // The object a list row shows (a group or a parcel), null for another row.
    Object* GetRowObject(int row) const;
    CGridCtrl& GetList() { return m_list; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnLayout(const CRect& body) override;

private:
    int addRow(Object* object, const CString& name, int box, int image);
    void hideStake();

    CGridCtrl m_list;
    ParcelQV* m_selected = nullptr;
    ParcelsCollectionQV* m_groups = nullptr;
    ParcelQV* m_marked = nullptr;
    CImageList m_images;
    int m_firstFill = 0;
};
