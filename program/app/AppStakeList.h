#pragma once
// The stake manager's stakeout screens as the application has them: the stake list dialog,
// opened without an owner from the manager's no-next-point path and over the stake points dialog
// from its list button.
#include "program/stakeout/StkDialogServices.h"

class CQuovaleApp;

class AppStkDialogs : public StkDialogServices {
public:
    explicit AppStkDialogs(CQuovaleApp& app) : app_(app) {}

    void ShowStakeList() override;
    void ShowStakeListFor(CXGDialog* owner, const Pnt* point) override;

private:
    CQuovaleApp& app_;
};
