#pragma once
// The question which position a typed station means when station equations make it occur more
// than once: the candidates as internal stations, and for the chosen one the stretch of the
// alignment (between its start or an equation and the next equation or its end) it lies in.
// Modal, for one question; the candidates and the alignment belong to the caller.
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class Alignment;
class CComboEx;
class StaEquation;

class CStationMultiPrompt : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3438;
    enum Control : UINT {
        kStationText = 821,
        kCandidates = 2779,
        kFromHeading = 825,
        kFromStations = 3263,
        kToHeading = 3276,
        kToStations = 3301,
    };

    CStationMultiPrompt();
    ~CStationMultiPrompt() override;

    // station: the typed station as a displayed station; candidates: internal stations.
    void SetData(double station, const std::vector<double>* candidates, Alignment* alignment);
    // The candidate chosen; 0.0 when the selection lies outside the list.
    double GetSelectedStation() const;
    // The four lines of the stretch of candidate c: 1, or 0 without the alignment or an output.
    int DescribeStretch(double c, CString* l1, CString* l2, CString* l3, CString* l4) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSelChange();
    int GetSelection() const { return m_nSel; }

private:
    int ReadSelection();
    void ShowStretch();
    CString equationText(StaEquation& equation) const;

    std::unique_ptr<CComboEx> m_pCombo;
    int m_nSel = 0;
    double m_dStation = 0.0;
    const std::vector<double>* m_pCandidates = nullptr;
    Alignment* m_pAlign = nullptr;
};
