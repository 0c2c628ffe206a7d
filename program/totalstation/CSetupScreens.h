#pragma once
// The set-up screens the measurement controller drives: the instrument profile dialog, the
// modeless set-up dialog it keeps until it takes the record, and the backsight result. The map's
// instruction text, arrow and redraw hold are the application's and stay with its own handler.
#include "program/totalstation/measure/CSetupScreensServices.h"

#include <memory>

class COrientateSetupDlg;

class CSetupScreens : public CSetupScreensServices {
public:
    CSetupScreens();
    ~CSetupScreens() override;

    void RunProfileDialog() override;
    int OpenSetupDialog(const structOrientate& record, int multiSetRestart) override;
    int TakeSetupRecord(structOrientate& out) override;
    void DeleteSetupDialog() override;
    int RunResultDialog(structOrientate& record) override;

    COrientateSetupDlg* GetSetupDialog() const { return setup_.get(); }

private:
    std::unique_ptr<COrientateSetupDlg> setup_;
    // A dialog that is let go while one of its own handlers runs lives on until the next one.
    std::unique_ptr<COrientateSetupDlg> retired_;
};
