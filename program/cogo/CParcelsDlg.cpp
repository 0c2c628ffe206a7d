/*
 * Shows the parcel groups in a two-column grid, with the parcels of an expanded group listed below
 * it, and stores the boundary of the chosen parcel. FillList rebuilds the rows from the project's
 * groups, and each row carries the pointer of its object, which OnListClick reads back to tell a
 * group from a parcel. Two states stay apart: m_selected follows taps on a name and is what Store
 * uses, while m_marked follows taps on a box and decides which parcel is ticked. Taps that change
 * a group or a tick alter the model or m_marked first and then refill the list.
 */
#include "program/cogo/CParcelsDlg.h"

#include "program/cogo/CCogoServices.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr int kFooterThreeButtons = 4;
constexpr int kStoreIcon = 605, kStoreDisabledIcon = 3115;
constexpr int kStakeIcon = 637, kStakeDisabledIcon = 3103;
constexpr UINT kLegacyImages = 3173, kImages = 430;
constexpr int kBoxWidth = 24, kRowHeight = 18;
constexpr COLORREF kRowWhite = RGB(255, 255, 255), kRowTint = RGB(245, 245, 255);

// Stores the boundary of the parcel after the question: yes the points only, no with a figure.
int storeBoundary(ParcelQV* parcel, const CString& title, UINT question, CWnd* parent) {
    // With nothing selected the question isn't asked.
    if (!parcel) return 0;
    CPrompt box(title, parent);
    const int pointsOnly = box.AskYesNo(CLoadStr(question), 0) == 1 ? 1 : 0;
    CoordGeomQV* boundary = parcel->GetGeometry();
    if (!boundary) return 0;
    boundary->ToFigure(pointsOnly);
    return 1;
}

} // namespace

CParcelsDlg::CParcelsDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    m_bodyControl = &m_list;
    // The strip of 32-pixel cells where the screen doubles the 16-pixel ones.
    const bool large = dlgscale::X(16) >= 32;
    m_images.Create(large ? kLegacyImages : kImages, large ? 32 : 16, 1, RGB(255, 255, 255));
    MapNotify(NM_CLICK, kList, [this](NMHDR* header, LRESULT*) {
        const auto* click = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnListClick(click->iRow, click->iColumn);
    });
    // The third button has no action of its own; it stays hidden.
    MapCommand(kThirdButton, [] {});
}

CParcelsDlg::~CParcelsDlg() = default;

BOOL CParcelsDlg::OnInitDialog() {
    // Set before the first FillList, which uses it to open a lone group.
    m_firstFill = 1;
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterThreeButtons);
    SetOkButton(L"Store", kStoreIcon, kStoreDisabledIcon);
    SetThirdButton(L"Stake", kStakeIcon, kStakeDisabledIcon);
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(L"Parcels_(XML).htm");
    CXGDialog::OnInitDialog();
    hideStake();
    // The fill may select the only parcel, which the buttons then follow.
    FillList();
    UpdateButtons();
    return TRUE;
}

// Enables the store and third buttons only while a parcel is selected; call it after m_selected
// may have changed.
void CParcelsDlg::UpdateButtons() {
    for (UINT id : {UINT(IDOK), kThirdButton})
        if (CWnd* button = GetDlgItem(int(id))) button->EnableWindow(m_selected ? TRUE : FALSE);
}

// The object is taken as Object* so that the stored address is that of the base. GetRowObject
// casts back to the same type, and dynamic_cast can then find the real class; storing a derived
// pointer directly could break this.
int CParcelsDlg::addRow(Object* object, const CString& name, int box, int image) {
    const int row = m_list.InsertRow(L"");
    m_list.SetItemText(row, kNameColumn, name);
    m_list.SetItemImage(row, kBoxColumn, box);
    m_list.SetItemImage(row, kNameColumn, image);
    m_list.SetItemData(row, kBoxColumn, LPARAM(object));
    return row;
}

// Rebuilds the whole list, so row numbers from before a call no longer hold. Before the window
// exists it returns early and leaves m_firstFill as it was.
void CParcelsDlg::FillList() {
    if (!m_list.GetSafeHwnd()) return;
    m_list.DeleteAllItems();
    // With no fixed rows the first group is row 0, so row numbers run straight over the objects.
    m_list.SetFixedRowCount(0);
    m_list.SetFixedColumnCount(0);
    m_list.SetColumnCount(2);
    m_list.SetEditable(FALSE);
    m_list.SetHeaderSort(FALSE);
    m_list.SetSingleRowSelection(TRUE);
    m_list.SetColumnWidth(kBoxColumn, dlgscale::X(kBoxWidth));
    m_list.SetImageList(&m_images);
    const bool oneGroup = m_groups && m_groups->GetCount() == 1;
    if (m_groups)
        m_groups->ForEach([&](const CString& groupName, ParcelsQV* group) {
            // A lone group opens by itself only once; clearing the flag lets the user collapse it
            // afterwards without the next fill opening it again.
            if (oneGroup && m_firstFill) {
                group->SetExpanded(1);
                m_firstFill = 0;
            }
            addRow(group, groupName, group->isVisible() ? kImageTicked : kImageUnticked,
                   group->IsExpanded() ? kImageOpen : kImageClosed);
            // The parcels of a collapsed group get no rows, and the loop goes on with the next
            // group.
            if (!group->IsExpanded()) return;
            const bool oneParcel = oneGroup && group->GetParcels().GetCount() == 1;
            group->GetParcels().ForEach([&](const CString& parcelName, ParcelQV* parcel) {
                // The only parcel of the only group is selected on every fill that lists it.
                // Collapsing that group leaves m_selected null, since the click cleared it and the
                // fill stops before this point; expanding it selects the parcel again.
                if (oneParcel) m_selected = parcel;
                const bool marked = parcel == m_marked;
                // The fill carries m_marked over to the selection flag of each parcel it lists, so
                // at most one listed parcel is ticked. OnListClick reads that flag on the next
                // tap.
                if (marked)
                    parcel->setSelected();
                else
                    parcel->resetSelected();
                addRow(parcel, parcelName, marked ? kImageTicked : kImageUnticked, kImageParcel);
            });
        });
    // Heights are set once all rows are in, as the count is only final here.
    for (int row = 0; row < m_list.GetRowCount(); ++row)
        m_list.SetRowHeight(row, dlgscale::Y(kRowHeight));
    m_list.SetRowColors(kRowWhite, kRowTint);
    m_list.ExpandLastColumn();
    m_list.Invalidate();
}

// Null for a row outside the list; the pointer is not owned by the grid.
Object* CParcelsDlg::GetRowObject(int row) const {
    if (row < 0 || row >= m_list.GetRowCount()) return nullptr;
    return reinterpret_cast<Object*>(m_list.GetItemData(row, kBoxColumn));
}

// A negative row changes nothing, not even the selection. Other clicks drop the selection first,
// and a tap on a parcel's name, or a refill with a lone parcel, sets it again.
void CParcelsDlg::OnListClick(int row, int column) {
    if (row < 0) return;
    m_selected = nullptr;
    Object* object = GetRowObject(row);
    auto* group = dynamic_cast<ParcelsQV*>(object);
    auto* parcel = dynamic_cast<ParcelQV*>(object);
    if (column == kNameColumn) {
        if (group) {
            group->SetExpanded(group->IsExpanded() ? 0 : 1);
            // Refilled before UpdateButtons, because the fill itself may select a parcel.
            FillList();
        } else if (parcel) {
            m_selected = parcel;
        }
        UpdateButtons();
        return;
    }
    if (column != kBoxColumn) return;
    // Tapping a ticked parcel clears the mark, and tapping another moves it there; the flags
    // themselves change in the refill below.
    if (parcel) m_marked = parcel->isSelected() ? nullptr : parcel;
    if (group) {
        if (group->isVisible())
            group->resetVisible();
        else
            group->setVisible();
    }
    FillList();
    if (CQVBaseApp::RunsLandscape())
        if (NDCView* view = CQVBaseApp::Current()->GetNDCView()) view->UpdateDisplay(0);
}

int CParcelsDlg::Store() {
    return storeBoundary(m_selected, CLoadStr(kTextStoreTitle), kTextStoreQuestion, this);
}

// Storing leaves the dialog open, so further parcels can be stored; OnCancel is what closes it.
void CParcelsDlg::OnOK() {
    Store();
}

void CParcelsDlg::OnCancel() {
    CloseModeless();
    CCogoServices::Current().PostProgramMenu();
}

// The third button has nothing to start.
void CParcelsDlg::hideStake() {
    if (CWnd* stake = GetDlgItem(int(kThirdButton))) stake->ShowWindow(SW_HIDE);
}

// Hides the third button again at each layout, then fits the list: a body of 240 by 200 gives a
// list of 238 by 196, one pixel in from the left and top. The last column is stretched at the end,
// once the new width is known.
void CParcelsDlg::OnLayout(const CRect& body) {
    hideStake();
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 4);
    if (!CQVBaseApp::RunsLandscape())
        if (CWnd* close = GetDlgItem(IDCANCEL)) close->SetWindowText(CString());
    m_list.ExpandLastColumn();
}
