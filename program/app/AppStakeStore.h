#pragma once
// Storing a staked point in the application: the measurement controller's job record and next
// id, the raw data file's stake and set-up records, the store dialog, the project's point store
// and stake list, the results report's viewer and the driver's tracking mode.
#include "program/stakeout/CStakeStoreServices.h"

class CQuovaleApp;

class AppStakeStoreServices : public CStakeStoreServices {
public:
    explicit AppStakeStoreServices(CQuovaleApp& app) : app_(app) {}

    TscStat* GetJobStatus() override;
    CString GetNextPointId() override;
    int WriteOffsets(const TscStat& status, int code) override;
    int WriteStakeShot(const Pnt* stored, const Shot& shot) override;
    int WriteStakeNote(const Pnt& point, const CAlignStakeRefLogic& logic) override;
    int WriteSetup(const Pnt& occupied, const Pnt& backsight, double azimuth, const Shot& shot) override;
    int EditPoint(Pnt* point, int flags, Shot* shot) override;
    int MarkStaked(const Pnt& design, int useStakeList, Pnt* refreshed) override;
    AlignmentQV* GetCurrentAlignment() override;
    int RunResults(const CString& title, const CString& text, UINT checkCaption, int* checked) override;
    int AskYesNo(UINT title, UINT text) override;
    void ShowMessage(const CString& title, UINT text) override;
    void SetAppReady(int ready) override;
    void RestoreTracking() override;
    int AskYesNoTitled(const CString& title, UINT text) override;
    int CanTurnTo() override;
    int CanSetHorizontalAngle() override;
    int SetHorizontalAngle(double degrees) override;
    void PrepareForTurn() override;
    int GetSetup(Pnt* occupied, Pnt* backsight, double* azimuth, Shot* backsightShot) override;
    void SetBacksightShot(const Shot& shot) override;
    void ActivateStakeElevation(double elevation) override;

private:
    CQuovaleApp& app_;
};
