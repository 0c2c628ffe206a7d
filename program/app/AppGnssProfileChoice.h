#pragma once
// The instrument profile and reconnect dialogs' view of the GNSS manager: its profile set listed,
// chosen, added, deleted and edited, and its receiver connected and let go. Until the manager is
// made (and after it is gone) there is no profile and nothing connects.
#include "program/totalstation/screens/CGnssProfileChoiceServices.h"

class CGPSConfig;
class CQuovaleApp;
class G2;

class AppGnssProfileChoice : public CGnssProfileChoiceServices {
public:
    explicit AppGnssProfileChoice(CQuovaleApp& app) : app_(app) {}

    void FillProfileList(CComboEx& list, int type) override;
    void SelectProfile(int position) override;
    void SelectStoredProfile(int type) override;
    void AddProfile(const CString& name, int type) override;
    // The type's first remaining profile becomes its choice when the deleted one was.
    void DeleteProfile(int position) override;
    void EditProfile(CWnd* parent) override;
    CString GetCurrentProfileName() override;
    int IsReceiverActive() override;
    int Connect(CWnd* parent) override;
    void Disconnect() override;

private:
    G2* manager() const;
    CGPSConfig* profiles() const;
    CQuovaleApp& app_;
};
