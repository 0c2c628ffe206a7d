#pragma once
// The electronic bubble screen of a receiver with a tilt sensor: a main page with the live bubble
// and the tilt and compass calibrations, and a settings page (a property tree) with the
// profile's bubble switch, tilt compensation, tilt rejection and its angle, the magnetic
// declination (from the magnetic model or a typed value) and the largest magnetic field. The
// settings are saved and sent to the receiver when the settings page is left.
#include "program/gnss/screens/G2LevelCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <memory>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class G2;
class G2Base;

class CGPSDlgLevel : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3041;
    static constexpr UINT kTemplateWide = 140;
    static constexpr UINT kSettings = 1151;
    static constexpr UINT kCalibrateTilt = 3042;
    static constexpr UINT kCalibrateCompass = 3043;
    static constexpr UINT kBubble = 2729;
    static constexpr UINT kDate = 1769;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kTimerMs = 200;
    static constexpr double kFieldMaxLimit = 70.0; // mGauss
    static constexpr int kPageMain = 0;
    static constexpr int kPageSettings = 1;

    struct Items {
        COptionTreeItem* root = nullptr;
        COptionTreeItemCheckBox* bubble = nullptr;
        COptionTreeItemCheckBox* compensated = nullptr;
        COptionTreeItemCheckBox* reject = nullptr;
        COptionTreeItemEdit* rejectValue = nullptr;
        COptionTreeItemComboBox* declination = nullptr;
        COptionTreeItemEdit* declinationValue = nullptr;
        COptionTreeItemEdit* fieldMax = nullptr;
    };

    explicit CGPSDlgLevel(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgLevel() override;

    // Callers pass the current profile's receiver model code.
    virtual int RunWithMode(int modelCode);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnTimerTick();
    void Refresh();
    void FillTree();
    void UpdateReadOnly();
    void StoreSettings();

    int GetPage() const { return m_nPage; }
    const Items& GetItems() const { return items_; }
    G2LevelCtrl& Level() { return m_Level; }
    // "Calibration date: ..." of the receiver's answer; empty when it gives none.
    static CString CalibrationDateText(int year, int month, int day, int hour, int minute, int second);

private:
    void OnLayout(const CRect& body) override;
    void calibrate(int mode);
    G2Base* driver();
    int offersCalibration();

    G2& manager_;
    CBtn m_btnSettings, m_btnCalibrate, m_btnCompass;
    G2LevelCtrl m_Level;
    std::unique_ptr<COptionTree> m_Tree;
    int m_nPage = kPageMain;
    int m_nModel = 0;
    Items items_;
};
