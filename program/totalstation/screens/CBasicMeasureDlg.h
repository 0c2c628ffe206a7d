#pragma once
// The basic-measure screen: the live angles and the last measured distances while the user points
// the instrument, with measuring, setting the plate angle, the laser pointer and the target
// manager.
#include "program/ui/CXGDialog.h"

#include <memory>

class CBasicMeasure;
class CBasicMeasureObserver;
class CBtn;
class CEditEx;
class CFont;

class CBasicMeasureDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3449;
    static constexpr UINT kLandscapeTemplate = 3450;
    static constexpr UINT kHzAngle = 821;
    static constexpr UINT kVAngle = 823;
    static constexpr UINT kHDistance = 825;
    static constexpr UINT kVDistance = 3263;
    static constexpr UINT kSlopeDistance = 3276;
    static constexpr UINT kSetAngle = 1151;
    static constexpr UINT kLaser = 1157;
    static constexpr UINT kAngleEntry = 744;
    static constexpr UINT kAngleLabel = 3301;
    static constexpr UINT kTargetManager = 2624;

    CBasicMeasureDlg(CBasicMeasure& owner, CWnd* parent);
    // Runs the screen modally on the driver's controller.
    static void Run(CBasicMeasure& owner);
    ~CBasicMeasureDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    // Measure is the footer's second button: the screen stays open.
    void OnCancel() override;
    void UpdateControls();
    // The observer's refresh: the five value texts, without touching a half-typed angle.
    void UpdateValues();

private:
    void onSetAngle();
    void onLaser();
    void onTargetManager();
    void onMeasure();

    CBasicMeasure& owner_;
    std::unique_ptr<CBasicMeasureObserver> observer_;
    std::unique_ptr<CBtn> setAngleButton_;
    std::unique_ptr<CBtn> laserButton_;
    std::unique_ptr<CEditEx> angleField_;
    std::unique_ptr<CFont> valueFont_;
    CString angleText_;
    double angle_ = 0;
    int exchangeAngle_ = 1;
    int busy_ = 0;
};
