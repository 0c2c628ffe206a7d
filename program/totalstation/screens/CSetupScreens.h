#pragma once
// The set-up screens the measurement controller drives: the instrument profile dialog, the
// modeless set-up dialog it keeps until it takes the record, and the backsight result. The map's
// instruction text, arrow and redraw hold are the application's and stay with its own handler.
#include "program/totalstation/measure/CSetupScreensServices.h"

#include <memory>

class CDlgMultiBacksight;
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

    // The multiple backsight; its results mode once every listed point was observed.
    int OpenMultiBacksight() override;
    CString GetMultiBacksightStation() override;
    double GetMultiBacksightHeight() override;
    int GetMultiBacksightCount() override;
    CString GetMultiBacksightId(int index) override;
    void AddMultiBacksightObservation(const Shot& shot) override;
    void ShowMultiBacksight() override;
    // Its deletion is posted: the dialog may be running one of its own handlers.
    void DeleteMultiBacksight() override;
    int GetMultiBacksightResult(MultiBacksightResult& out) override;
    // The robotic multiple sets' start once their set-up is applied.
    void StartMultiSets() override;

    COrientateSetupDlg* GetSetupDialog() const { return setup_.get(); }
    CDlgMultiBacksight* GetMultiBacksightDialog() const { return multiBacksight_.get(); }

private:
    std::unique_ptr<COrientateSetupDlg> setup_;
    // A dialog that is let go while one of its own handlers runs lives on until the next one.
    std::unique_ptr<COrientateSetupDlg> retired_;
    std::unique_ptr<CDlgMultiBacksight> multiBacksight_;
};
