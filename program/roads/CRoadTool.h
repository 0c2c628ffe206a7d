#pragma once
// The road tool bar: a one-row bar at the bottom of the main window (UI mode 31) working on the
// document's current road: the previous or next road of the project and background layers, the
// road's stakeout settings, its stakeout, the offset tool on it, the roading options of the
// program settings, and closing the bar. The bar only chooses the road and dispatches.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"

#include <array>

class AlignmentQV;
class CCmdUI;

class CRoadTool : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 3451;
    static constexpr int kUIMode = 31;
    enum Control : UINT {
        kRoadManager = 3452,
        kStakeRoad = 3453,
        kPreviousRoad = 3454,
        kNextRoad = 3455,
        kOffsetTool = 3503,
        kRoadingOptions = 3456,
        kClose = 2691,
    };
    static constexpr UINT kMenuCommand = 2589;
    static constexpr int kOptionsPage = 2;

    CRoadTool();
    ~CRoadTool() override;

    // UI mode 31 starts: the road last tapped on the map becomes current (none when the tap
    // missed); the buttons are bound on the program's first activation.
    void Activate();

    void OnRoadManager();
    void OnStakeRoad();
    void OnPreviousRoad();
    void OnNextRoad();
    void OnOffsetTool();
    void OnRoadingOptions();
    void OnClose();

    // The enable rules: a current road; the current road in the list; not the list's last road.
    bool CanStakeOrOffset() const;
    bool CanSelectPrevious() const;
    bool CanSelectNext() const;
    // Whether the buttons have been bound in this run (for the tests).
    static int AreButtonsBound() { return bound_; }
    static void ResetBinding() { bound_ = 0; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    // The road list and the current road's index in it (-1 when none or not in it).
    int currentIndex(std::vector<AlignmentQV*>* roads) const;
    void bindButtons();
    void enableKeepingFocus(CCmdUI* ui, bool on);
    void layOut();

    std::array<CBtn, 7> buttons_;
    static int bound_;
};
