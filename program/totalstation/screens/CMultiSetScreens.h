#pragma once
// The multiple-sets screens the measurement controller drives: the manual target list, the
// robotic target list it keeps from the start of a run to its end, the run panel over the map,
// the settings and add-set dialogs, the completion menu, the questions and the main frame's
// modes. Deleting the robotic list is posted and waits until none of the list's own calls is on
// the stack, since the list may be in one of them when the controller lets it go.
#include "program/totalstation/measure/CMultiSetScreensServices.h"

#include <memory>

class CMultiSetAddSetDlg;
class CMultiSetListDlg;
class CMultiSetObsCtlDlg;
class CMultiSetRoboticListDlg;

class CMultiSetScreens : public CMultiSetScreensServices {
public:
    CMultiSetScreens();
    ~CMultiSetScreens() override;

    void ResetManualList(const CString& backsightName) override;
    int AddManualReading(const CString& name, const Shot& shot) override;
    CString GetManualTargetName() override;
    int RunManualList() override;
    void DeleteManualList() override;

    void CreateRoboticList() override;
    int HasRoboticList() override { return list_ ? 1 : 0; }
    void DeleteRoboticList() override;
    void StartRoboticList(const CString& backsightName, const Shot& backsightReading) override;
    void ShowRoboticList() override;
    void RefreshRoboticList() override;
    void AddRoboticMeasurement(const Shot& shot) override;
    void StartNextSet(int manual) override;
    void ShowRoboticReview() override;
    void StopRoboticList() override;
    void UnhideRoboticList() override;
    void AddPickedPoint(CgPoint* point) override;
    int WriteRawRecords(const Pnt& stored) override;
    void RunSettingsDialog() override;
    void RunAddSetDialog() override;
    void RunCompletionMenu() override;
    int AskYesNo(unsigned int title, unsigned int text) override;
    void SetFrameUIMode(int mode) override;
    void SetFrameMultiSetMode(int on) override;
    void UpdateMultiSetStatus(int set, int sets, int position, int targets, int face,
                              structMSRoboticListRec* target, int noTurn) override;
    void RefreshRunPanel() override;
    void CaptureRoboticTarget() override;

    CMultiSetRoboticListDlg* GetRoboticList() const { return list_.get(); }
    CMultiSetListDlg* GetManualList() const { return manual_.get(); }
    CMultiSetObsCtlDlg* GetRunPanel() const { return panel_.get(); }
    CMultiSetAddSetDlg* GetAddSetDialog() const { return addSets_.get(); }

private:
    CMultiSetObsCtlDlg& panel();

    std::unique_ptr<CMultiSetRoboticListDlg> list_;
    std::unique_ptr<CMultiSetListDlg> manual_;
    std::unique_ptr<CMultiSetObsCtlDlg> panel_;
    std::unique_ptr<CMultiSetAddSetDlg> addSets_;
};
