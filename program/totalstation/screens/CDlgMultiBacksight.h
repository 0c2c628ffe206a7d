#pragma once
// The multiple-backsight set-up screen. In list mode the surveyor names the occupied point and
// the instrument height and picks the backsight points in the map, one of them the designated
// backsight; in results mode, after every point was observed, it shows each point's orientation
// and residual with the mean correction and its standard error, lets points be left out or
// observed again, and hands the result to the measurement controller. Modeless; the controller
// creates, drives and deletes it.
//
// Units: angles in decimal degrees, lengths in the project's length unit.
#include "platform/kits/CGridCtrl.h"
#include "program/totalstation/measure/structMultiBacksight.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CgPoint;

class CDlgMultiBacksight : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3409;
    static constexpr UINT kTemplateLandscape = 3410;
    static constexpr UINT kStation = 2863;
    static constexpr UINT kHeight = 2657;
    static constexpr UINT kCorrection = 744;
    static constexpr UINT kStandardError = 745;
    static constexpr UINT kCorrectionLabel = 821;
    static constexpr UINT kStandardErrorLabel = 3276;
    static constexpr UINT kStationLabel = 3270;
    static constexpr UINT kHeightLabel = 3271;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kAdd = 1151;
    static constexpr UINT kObserveAgain = 1157;
    static constexpr UINT kDelete = 1158;
    static constexpr int kListMode = 0;
    static constexpr int kResultsMode = 1;
    static constexpr int kPickedCode = 2382;

    CDlgMultiBacksight();
    ~CDlgMultiBacksight() override;
    CDlgMultiBacksight(const CDlgMultiBacksight&) = delete;
    CDlgMultiBacksight& operator=(const CDlgMultiBacksight&) = delete;

    // The dialog the map-pick callback reaches; null when none exists.
    static CDlgMultiBacksight* Registered();
    // The map pick's callback: the code (2382 picked) and the picked project point.
    static void OnPointPicked(int code, CgPoint* point);

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

    void ShowInMode(int mode);
    void UpdateMode();
    int GetMode() const { return m_mode; }

    CgPoint* GetStationPoint() const;
    CgPoint* GetBacksightPoint() const;
    // The designated backsight's shot reduced by its residual; an undefined shot without one.
    void GetBacksightShot(Shot& out) const;
    // Azimuth from the station to the designated backsight, undefined without one.
    double GetBacksightAzimuth() const;
    double GetCorrection() const { return m_correction; }
    double GetInstrumentHeight() const { return m_instrumentHeight; }
    const CString& GetStationId() const { return m_stationId; }
    int GetReobservedIndex() const { return m_reobserved; }
    int GetPointCount() const { return int(m_record.points.size()); }
    CString GetPointId(int index) const;
    // A shot appended in list order, or in results mode replacing the one observed again.
    void AddObservation(const Shot& shot);
    const structMultiBacksight& GetRecord() const { return m_record; }
    CGridCtrl& GetGrid() { return m_grid; }

    void SetUsed(int index, int value);
    void SetBacksight(int index, int value);

private:
    void setupGrid();
    void fillGrid();
    void compute();
    void showResultControls(bool results);
    void onAdd();
    void addPicked(CgPoint* point);
    void onDelete();
    void onHeightLeft();
    void onObserveAgain();
    void onGridClick(NMHDR* note);
    void refuse(UINT text);
    int selectedRow() const;

    CString m_stationId;
    CString m_heightText;
    CString m_correctionText;
    CString m_standardErrorText;
    int m_reobserved = -1;
    int m_mode = kListMode;
    structMultiBacksight m_record;
    CGridCtrl m_grid;
    CEditEx m_stationField;
    CEditEx m_heightField;
    CEditEx m_correctionField;
    CEditEx m_standardErrorField;
    CStaticEx m_standardErrorLabel;
    CBtn m_addButton;
    CBtn m_observeButton;
    CBtn m_deleteButton;
    double m_instrumentHeight = 0.0;
    double m_correction = 0.0;
    double m_standardError = 0.0;
};
