#pragma once
// The GNSS profile set and receiver as the instrument profile and reconnect dialogs reach them:
// the profiles of a type listed, chosen, added, deleted and edited, the stored profile's name,
// and the receiver connected, active and let go. The application installs its own; until then
// (and in tests) there is no GNSS profile and no receiver ever connects.
#include "platform/framework/CString.h"

class CComboEx;
class CWnd;

class CGnssProfileChoiceServices {
public:
    virtual ~CGnssProfileChoiceServices() = default;
    static CGnssProfileChoiceServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssProfileChoiceServices* choice);

    // Types 4 rover, 16 reference, 32 the rover demo. The list gets the type's profiles with
    // their positions as item data and the stored one selected.
    virtual void FillProfileList(CComboEx& list, int type) {}
    virtual void SelectProfile(int position) {}
    virtual void SelectStoredProfile(int type) {}
    virtual void AddProfile(const CString& name, int type) {}
    virtual void DeleteProfile(int position) {}
    virtual void EditProfile(CWnd* parent) {}
    virtual CString GetCurrentProfileName() { return CString(); }
    virtual int IsReceiverActive() { return 0; }
    virtual int Connect(CWnd* parent) { return 0; }
    virtual void Disconnect() {}
};
