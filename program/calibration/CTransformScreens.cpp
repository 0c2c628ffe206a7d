// The calibration's screens: the GNSS control-point dialog (one instance, made on first use and
// kept, hidden or shown, until it asks to be closed) and the parameter settings.
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CTransformControlDlg.h"
#include "program/calibration/CTransformControlRTSDlg.h"
#include "program/calibration/CTransformSettingsDlg.h"

void CTransform::ShowControlMatch() {
    if (!MatchDlg) MatchDlg = std::make_unique<CTransformControlDlg>();
    MatchDlg->ShowModeless(1);
    MatchDlg->Open(this);
}

void CTransform::AddMeasuredControl(double latitude, double longitude, double height) {
    const bool created = !MatchDlg;
    if (created) MatchDlg = std::make_unique<CTransformControlDlg>();
    if (Type == kTypeNone) {
        Type = kTypeSimilarity;
        Similarity.Calculate = 1;
    }
    MatchDlg->ShowModeless(1);
    // An open dialog keeps its unsaved work.
    MatchDlg->OpenWithPosition(created ? this : nullptr, latitude, longitude, height);
}

void CTransform::CloseControlMatch() {
    if (MatchDlg) {
        MatchDlg->DestroyModeless();
        MatchDlg.reset();
    }
    CCalibrationServices::Current().ResumeMenus();
}

void CTransform::ShowRTSMatch(CGridCtrl* openedFrom) {
    if (!RtsMatchDlg) RtsMatchDlg = std::make_unique<CTransformControlRTSDlg>();
    RtsOpenedFrom = openedFrom;
    RtsMatchDlg->ShowModeless(1);
    RtsMatchDlg->Open(this, openedFrom);
}

void CTransform::CloseRTSMatch() {
    if (!RtsMatchDlg) return;
    RtsMatchDlg->DestroyModeless();
    RtsMatchDlg.reset();
    CCalibrationServices& services = CCalibrationServices::Current();
    if (RtsOpenedFrom)
        services.ReturnToPointTable();
    else
        services.ResumeMenus();
    RtsOpenedFrom = nullptr;
}

int CTransform::ShowSettings() {
    CTransformSettingsDlg dialog;
    return int(dialog.Run(this));
}
