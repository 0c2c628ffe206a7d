#include "program/app/AppStorePointServices.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CNoteDlg.h"
#include "program/app/CPntEditAdvanced.h"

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

int AppStorePointServices::EditAdvanced(const CString& timeStamp, StoreAttributes& attributes) {
    CPntEditAdvanced dialog(AfxGetMainWnd());
    dialog.SetTimeStamp(timeStamp);
    dialog.m_role = attributes.role;
    dialog.m_dtmAttribute = attributes.dtmAttribute;
    dialog.m_surveyType = attributes.surveyType;
    dialog.m_pointGeometry = attributes.pointGeometry;
    dialog.m_zoneNumber = attributes.zoneNumber;
    if (dialog.DoModal() != IDOK) return 0;
    attributes = {dialog.m_role, dialog.m_dtmAttribute, dialog.m_surveyType, dialog.m_pointGeometry,
                  dialog.m_zoneNumber};
    return 1;
}
