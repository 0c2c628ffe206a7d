#pragma once
// The backsight result of a station set-up before it is stored: the observation, the known and
// measured backsight distance, the computed backsight elevation, the differences beyond the
// profile's tolerances marked, how the horizontal circle is to be set and the reciprocal leg of
// a traverse. Modal on a copy of the working set-up; the measurement controller acts on the
// button that closed it.
//
// Units: angles in decimal degrees, lengths in the project's length unit.
#include "program/measure/COrientate.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"

class COrientateResultDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2860;
    static constexpr UINT kTemplateLandscape = 2862;
    static constexpr UINT kElevationDiff = 2875;
    static constexpr UINT kDistanceDiff = 2874;
    static constexpr UINT kReciprocal = 2877;
    static constexpr UINT kCircle = 2779;
    static constexpr UINT kSummary = 1518;
    static constexpr UINT kCircleValue = 2866;
    static constexpr UINT kKnownDistance = 1856;
    static constexpr UINT kElevation = 2876;
    // Results besides OK and Cancel.
    static constexpr int kBack = 2225;
    static constexpr int kMeasureAgain = 100;

    explicit COrientateResultDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // Whether the difference label is marked.
    bool IsDistanceMarked() const { return m_distanceMarked; }
    bool IsElevationMarked() const { return m_elevationMarked; }

    structOrientate m_record;

private:
    bool forSets() const;
    void buildSummary();

    CStaticEx m_elevationLabel;
    CStaticEx m_distanceLabel;
    CComboEx m_circle;
    CString m_summary;
    CString m_circleText;
    CString m_distanceDiffText;
    CString m_elevationDiffText;
    CString m_knownDistanceText;
    CString m_elevationText;
    int m_reciprocal = 0;
    bool m_distanceMarked = false;
    bool m_elevationMarked = false;
};
