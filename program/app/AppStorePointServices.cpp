#include "program/app/AppStorePointServices.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CNoteDlg.h"

int AppStorePointServices::EditNote(const CString& id, CString& note) {
    Pnt point;
    point.idTxt = id;
    point.note = note;
    CNoteDlg dialog(AfxGetMainWnd());
    dialog.SetKeepNote(keepNote_);
    dialog.SetPoint(&point);
    if (dialog.DoModal() != IDOK) return 0;
    note = dialog.GetNote();
    keepNote_ = dialog.GetKeepNote();
    note_ = keepNote_ ? note : CString();
    return 1;
}
