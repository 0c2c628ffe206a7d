/*
 * Builds the dialog frame around a value grid and passes the grid's notifications to virtual
 * handlers, so a derived editor's overrides receive the taps and the finished edits. The grid
 * window is created at a token size, and OnLayout gives it the real one.
 */
#include "program/roads/CRoadValueEditor.h"

#include "program/roads/RoadEditGrid.h"
#include "program/ui/DialogScale.h"

#include <algorithm>

namespace {
constexpr int kFooterOkCancel = 3;
} // namespace

CRoadValueEditor::CRoadValueEditor(UINT templateId) : CXGDialog(templateId, nullptr) {
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* info = reinterpret_cast<const GV_DISPINFO*>(header);
        OnGridEndEdit(info->item.row, info->item.col, info->item.strText);
    });
}

BOOL CRoadValueEditor::OnInitDialog() {
    SetButtonLayout(kFooterOkCancel);
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    // The grid has to exist and be set as the body control before the base initialises, since the
    // base is what places it.
    CXGDialog::OnInitDialog();
    SetLayoutPending();
    return TRUE;
}

void CRoadValueEditor::OnGridClick(int row, int col) {
    if (row < 0 || col != 1) return;
    roadedit::ToggleCellEditor(grid_);
}

void CRoadValueEditor::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    // At scale one a body 200 wide gives a grid 198 wide; a tiny body gives zero, never a negative
    // size.
    grid_.MoveWindow(body.left + X(1), body.top + Y(2), std::max(body.Width() - X(2), 0),
                     std::max(body.Height() - Y(4), 0));
    grid_.SetColumnWidth(0, X(LabelWidth()));
    grid_.ExpandLastColumn();
    grid_.Refresh();
}
