#pragma once
// The owner of the distance meters' quick set-up dialog: it opens the dialog for the controller's
// code 9, hands its accept (code 10) and the meter's backsight measurement (code 11) back to the
// controller, keeps the application's assistant-done flag, and deletes the dialog once it ended.
#include "program/totalstation/COrientateDistoSetupDlg.h"

#include <memory>

class CQuovaleApp;

class AppDistoSetup : public COrientateDistoSetupDlg::Owner {
public:
    explicit AppDistoSetup(CQuovaleApp& app) : app_(app) {}
    ~AppDistoSetup() override;

    void Open(const structOrientate& record);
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
    void deleteLater();

    CQuovaleApp& app_;
    std::unique_ptr<COrientateDistoSetupDlg> dialog_;
};
