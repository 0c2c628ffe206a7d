#pragma once
// The owner of the distance meters' quick set-up dialog: the set-up screens open it for the
// controller's code 9; its accept (code 10) and the meter's backsight measurement (code 11) go
// back to the controller's set-up workflow, which takes the accepted record and lets the dialog
// go.
#include "program/totalstation/screens/COrientateDistoSetupDlg.h"

#include <memory>

class CQuovaleApp;

class AppDistoSetup : public COrientateDistoSetupDlg::Owner {
public:
    explicit AppDistoSetup(CQuovaleApp& app) : app_(app) {}
    ~AppDistoSetup() override;

    // 1 when the dialog is shown (it already was, or was made now).
    int Open(const structOrientate& record);
    // 1 with the record the dialog was accepted with, while the controller takes it.
    int TakeAccepted(structOrientate& out) const;
    // The dialog is deleted once its own handler has returned.
    void Close();
    COrientateDistoSetupDlg* GetDialog() const { return dialog_.get(); }

    int IsSetupComplete() override;
    COrientate CurrentSetup() override;
    void SetSetupInForce(const COrientate& setup) override;
    int IsAssistantOn() override;
    void SetAssistantDone(int done) override;
    void DrawOrientation(const COrientate& setup) override;
    void WriteStorePoint(const Pnt& point) override;
    void StoreBacksight(const structOrientate& record, const Shot& shot) override;
    void Accepted(const structOrientate& record) override;
    void Cancelled() override;

private:
    CQuovaleApp& app_;
    std::unique_ptr<COrientateDistoSetupDlg> dialog_;
    const structOrientate* accepted_ = nullptr;
};
