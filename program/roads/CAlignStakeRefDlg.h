#pragma once
// Stakeout against a reference line: the design station, the station interval, the horizontal
// and vertical offsets from the line, the offset step, the stepping direction and the stepping
// options. Every value lives in the stake manager's reference-line logic; the dialog keeps only
// the texts of its fields. Modeless; the stake manager makes one for the run.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class CAlignStakeRefLogic;

class CAlignStakeRefDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3564;
    static constexpr UINT kTemplateWide = 3565;
    enum Control : UINT {
        kStation = 744,
        kInterval = 747,
        kHorzOffset = 772,
        kOffsetStep = 746,
        kVertOffset = 1235,
        kDirection = 2779,
        kAutoAdvance = 1401,
        kKeyStations = 1417,
        kPrevious = 1151,
        kNext = 1157,
        kOffsetMinus = 1158,
        kOffsetPlus = 1159,
    };
    // The fields ApplyToLogic reports as offending.
    enum Field : int { kNoField = 0, kStationField, kHorzField, kVertField, kIntervalField, kStepField };

    CAlignStakeRefDlg();
    ~CAlignStakeRefDlg() override;

    void SetLogic(CAlignStakeRefLogic* logic);
    int ShowModeless(int show) override;
    void LoadFromLogic();
    // Hands the fields to the logic: 1 on success; otherwise 0 with the failing field in *field.
    // Each error text may be null: the group it names is then not applied (station group) or its
    // failure ignored (interval, step).
    int ApplyToLogic(CString* stationError, CString* intervalError, CString* stepError, int* field);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnStep(int forward);
    void OnOffset(int plus);
    void OnOptionChanged();

    CAlignStakeRefLogic* GetLogic() const { return logic_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    // The texts as last read from or written to the controls.
    struct Texts {
        CString station, interval, horz, step, vert;
    };
    void fillTexts();
    void showError(const CString& message, int field);
    UINT fieldControl(int field) const;

    CAlignStakeRefLogic* logic_ = nullptr;
    Texts texts_;
    // Station-group texts read but not yet applied: they are applied by the next action that
    // applies the station group, whatever came in between.
    int pendingStation_ = 0, pendingHorz_ = 0, pendingVert_ = 0;
    std::unique_ptr<CEditEx> fields_[5];
    std::unique_ptr<CComboEx> direction_;
    int autoAdvance_ = 1;
    int keyStations_ = 1;
    int directionIndex_ = 0;
};
