#pragma once
// The multiple-sets screens the measurement controller drives: the robotic target list it keeps
// from the start of a run to its end, the settings dialog, the completion menu, the questions and
// the main frame's modes. Deleting the list is posted, since the list may be in one of its own
// handlers when the controller lets it go.
#include "program/totalstation/measure/CMultiSetScreensServices.h"

#include <memory>

class CMultiSetRoboticListDlg;

class CMultiSetScreens : public CMultiSetScreensServices {
public:
    CMultiSetScreens();
    ~CMultiSetScreens() override;

    void CreateRoboticList() override;
    int HasRoboticList() override { return list_ ? 1 : 0; }
    void DeleteRoboticList() override;
    void StartRoboticList(const CString& backsightName, const Shot& backsightReading) override;
    void ShowRoboticList() override;
    void RefreshRoboticList() override;
    void ShowRoboticReview() override;
    void StopRoboticList() override;
    void UnhideRoboticList() override;
    void AddPickedPoint(CgPoint* point) override;
    int WriteRawRecords(const Pnt& stored) override;
    void RunSettingsDialog() override;
    void RunCompletionMenu() override;
    int AskYesNo(unsigned int title, unsigned int text) override;
    void SetFrameUIMode(int mode) override;
    void SetFrameMultiSetMode(int on) override;

    CMultiSetRoboticListDlg* GetRoboticList() const { return list_.get(); }

private:
    std::unique_ptr<CMultiSetRoboticListDlg> list_;
};
