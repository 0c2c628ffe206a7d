#pragma once
// What the GNSS and total-station offsets dialogs share: three entry fields, the running-state
// buttons and a copy of the offsets that the edited object takes as a whole on a good OK.
#include "program/points/COffsets.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class COffsetsDlg : public CXGDialog {
public:
    static constexpr UINT kEveryShot = 1151, kNextShotOnly = 1157, kOff = 1158;

    void SetOffsets(COffsets* offsets);
    const COffsets& GetCopy() const { return copy_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    // The ids of the three fields, first to last.
    COffsetsDlg(UINT templateId, const UINT (&fieldIds)[3], CWnd* parent);

    // Every command takes the fields first and stops when that fails.
    template <class Action> void command(Action action) {
        if (!UpdateData(TRUE)) return;
        action();
        UpdateControls();
    }
    void UpdateControls();
    void zero(int field);

    // 1 when the field holds an angle rather than a length; a new angle alone does not arm the
    // offsets.
    virtual int isAngle(int field) const = 0;
    // The texts of the fields from the copy.
    virtual void readTexts() = 0;
    // The copy set from the texts: 1, or 0 with the failed field and the error.
    virtual int storeTexts(int& failed, CString& error) = 0;
    // The controls beyond the fields and the running state, after OnInitDialog and every command.
    virtual void initExtras() {}
    virtual void updateExtras() {}

    CString formatField(int field, double value) const;

    CString texts_[3];
    COffsets copy_;

private:
    void onKillFocus(int field);

    UINT fieldIds_[3];
    CEditEx fields_[3];
    CBtn stateButtons_[3];
    COffsets* edited_ = nullptr;
};
