#pragma once
// Measures a grid of points over a window of directions with a motorised total station: from a
// start to an end circle reading and from an upper to a lower zenith angle, one interval both ways
// (decimal degrees), typed or taken from two pointed corners. The scan turns to every grid
// direction, measures it reflectorless and stores it as a sideshot, behind a progress window that
// estimates the time left and can stop the run.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class T2;

class CT2ScanDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2802;
    static constexpr UINT kLandscapeTemplate = 2810;
    static constexpr UINT kStartField = 2826;
    static constexpr UINT kEndField = 752;
    static constexpr UINT kLowerField = 753;
    static constexpr UINT kUpperField = 745;
    static constexpr UINT kIntervalField = 772;
    static constexpr UINT kSummary = 1182;
    static constexpr UINT kNoWarningBox = 1402;

    // The window in decimal degrees; zenith angles count from the zenith, so the upper edge has
    // the smaller one.
    struct Window {
        double start = 0.0;
        double end = 30.0;
        double lower = 120.0;
        double upper = 60.0;
        double interval = 1.0;
    };
    // What the last run did.
    struct Outcome {
        int visited = 0;
        int failed = 0;
        int stopped = 0;
    };

    CT2ScanDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The scan; refused while the interval is not above 0.
    void OnOK() override;
    void MeasureCorners();
    void UpdateSummary();

    Window& GetWindow() { return window_; }
    const Outcome& GetOutcome() const { return outcome_; }
    int GetPointCount() const { return pointCount_; }
    // The grid's point count as the summary works it out; 0 or less when the window is empty.
    static int CountPoints(const Window& window);

private:
    void readField(UINT id);
    void runScan();
    // The grid, with the progress window open; false once the user stopped it.
    void scanGrid(T2& t2, class CProgressWnd& progress);
    // 1 when the point was turned to, measured and stored.
    int scanPoint(T2& t2, double hz, double zenith);
    CString text(UINT id) const;

    Window window_;
    Outcome outcome_;
    std::array<CEditEx, 5> fields_;
    std::array<CString, 5> texts_;
    CString summary_;
    int noWarning_ = 0;
    int pointCount_ = 0;
    unsigned startTick_ = 0;
};
