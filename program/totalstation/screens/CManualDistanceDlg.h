#pragma once
// One distance the instrument does not measure: typed, or delivered by a laser distance meter
// that is connected as the instrument, which then closes the dialog as OK. The measuring bar asks
// for a slope or a horizontal distance; trilateration for a horizontal one only.
//
// Units: the distance in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class T2;

class CManualDistanceDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 1948;
    static constexpr UINT kDistanceField = 1238;
    static constexpr UINT kSlopeRadio = 1196;
    static constexpr UINT kHorizontalRadio = 1203;
    static constexpr int kHorizontal = 0;
    static constexpr int kSlope = 1;

    explicit CManualDistanceDlg(CWnd* parent = nullptr);
    ~CManualDistanceDlg() override;

    // Shown instead of the default title.
    void SetTitleText(const CString& title) { m_title = title; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillFocusDistance();
    // The driver's reading: wParam 0 a distance, anything else is not one.
    LRESULT OnT2Message(WPARAM kind, LPARAM);
    int IsWaiting() const { return m_waiting; }

    // Set before the run; read after OK.
    int m_distanceKind = kSlope;
    int m_slopeChoice = 1;
    double m_distance = 0.0;

private:
    void stopWaiting();
    void showDistance();

    CEditEx m_field;
    CString m_text;
    CString m_title;
    int m_waiting = 0;
    T2* m_driver = nullptr;
};
