#pragma once
// Taps on the rows of a property tree, as a user makes them: a row tapped where its value is, and
// an entry of a choice row taken as a tap on its dropped list does.
#include "platform/framework/TestHarness.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"

inline void TapTreeItem(COptionTree* tree, COptionTreeItem* item) {
    tree->EnsureVisible(item);
    TestHarness::PumpUntilIdle();
    CPoint p = item->GetAttributeRect().TopLeft() + CPoint(4, 6);
    tree->GetList().ClientToScreen(&p);
    TestHarness::TapAlone(p);
    TestHarness::PumpUntilIdle();
}

inline void ChooseTreeEntry(COptionTree* tree, COptionTreeItemComboBox* choice, int data) {
    TapTreeItem(tree, choice);
    choice->SelectItemData(data, 1);
    ::SendMessage(::GetParent(choice->GetSafeHwnd()), WM_COMMAND,
                  MAKEWPARAM(choice->GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(choice->GetSafeHwnd()));
    TestHarness::PumpUntilIdle();
}
