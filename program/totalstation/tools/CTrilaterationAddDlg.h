#pragma once
// A new point of the trilateration list: its id, its description (from the automap code list)
// and the side of the base line it lies on.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

// One new point: its distances from the two base points (project unit, -99999999.0 until
// entered), its side of the directed base line (1 right, 0 left) and whether it was stored.
struct structTrilaterationPoint {
    Pnt m_pnt;
    double m_distance1 = UNDEFINED_VALUE;
    double m_distance2 = UNDEFINED_VALUE;
    int m_side = 1;
    int m_stored = 0;
};

class CTrilaterationAddDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2804;
    static constexpr UINT kIdField = 1282;
    static constexpr UINT kDescription = 1158;
    static constexpr UINT kLeftRadio = 1200;
    static constexpr UINT kRightRadio = 1207;

    CTrilaterationAddDlg(structTrilaterationPoint& point, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnIdKillFocus();
    void OnChooseDescription();

private:
    void fillControls();

    structTrilaterationPoint& m_point;
    CString m_idText;
    CEditEx m_idField;
    CBtn m_descriptionButton;
};
