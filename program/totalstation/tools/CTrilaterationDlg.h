#pragma once
// Trilateration: new points from two known base points by one distance from each, as with a tape
// or a hand-held distance meter. Each new point lies on one of the two intersections of the
// circles about the base points, on the side of the base line the surveyor gives; the points are
// listed, their distances entered or measured, and stored one by one with a note and an SP record.
// Modeless; the measurement controller creates it once and starts it at every use, and the list
// survives closing for the next start.
//
// Units: distances ground distances in the project's length unit, -99999999.0 until entered.
#include "platform/kits/CGridCtrl.h"
#include "program/totalstation/tools/CTrilaterationAddDlg.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>
#include <list>
#include <memory>

class CgPoint;

class CTrilaterationDlg : public CXGDialog {
public:
    static constexpr UINT kTemplateLandscape = 2805;
    static constexpr UINT kTemplatePortrait = 2803;
    enum Control : UINT {
        kBase1Field = 2753,
        kBase2Field = 2754,
        kAdd = 1190,
        kStore = 1263,
        kShowMap = 1157,
        kSwitchSide = 1151,
        kGrid = 1150,
        kDistance2 = CXGDialog::kThirdButton,
    };
    enum Column { kIdColumn, kDistance1Column, kDistance2Column, kSideColumn, kStateColumn, kColumns };

    explicit CTrilaterationDlg(CWnd* parent = nullptr);
    ~CTrilaterationDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Each start: a list left from the last time may be begun anew.
    void Start();
    void OnBase1KillFocus();
    void OnBase2KillFocus();
    void OnAddPoint();
    // Footer OK and 2624: the first or second distance of the selected point.
    void OnOK() override;
    void OnEditDistance2();
    void OnSwitchSide();
    void OnStore();
    void OnShowMap();
    void OnCancel() override;
    void Refresh();
    void DrawSketch(int clearOnly);
    // The point's position from the base points and distances: 1 computed, 0 not possible.
    int ComputePoint(structTrilaterationPoint& point) const;
    // The id offered for the next new point.
    CString ProposeId() const;

    int GetCount() const { return int(m_points.size()); }
    structTrilaterationPoint* GetPoint(int index);
    structTrilaterationPoint* GetCurrent() const { return m_pCurrent; }
    CgPoint* GetBase(int which) const { return which == 2 ? m_pBase2 : m_pBase1; }
    void SelectRow(int row);
    CGridCtrl& GetGrid() { return m_grid; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void baseKillFocus(int which);
    void editDistance(int which);
    void setupGrid();
    void close();
    structTrilaterationPoint* selectedPoint();

    CgPoint* m_pBase1 = nullptr;
    CgPoint* m_pBase2 = nullptr;
    std::list<std::unique_ptr<structTrilaterationPoint>> m_points;
    structTrilaterationPoint* m_pCurrent = nullptr;
    int m_editDistance = -1;
    int m_lastSide = 1;
    CString m_base1Text, m_base2Text;
    CGridCtrl m_grid;
    std::array<CEditEx, 2> m_baseFields;
    std::array<CBtn, 4> m_buttons;
};
