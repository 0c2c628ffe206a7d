#pragma once
// Picks one predefined system of the coordinate-system dictionaries by group. Also shows the
// datum notice for the GNSS groups whose systems are easily confused with their ground datums.
#include "platform/framework/CComboBox.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CGPSPosition;

class CGeoPredefDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 469;
    static constexpr UINT kSystems = 2787;
    static constexpr UINT kGroups = 2788;
    static constexpr UINT kDescription = 1346;

    explicit CGeoPredefDlg(CWnd* parent = nullptr);
    ~CGeoPredefDlg() override;

    // Keys not to offer; the array stays the caller's and must outlive the run.
    int SetExclusionList(const std::vector<CString>* keys);
    // After IDOK; empty when none was chosen.
    const CString& GetSelectedKey() const { return key_; }
    const CString& GetDescriptionText() const { return description_; }

    // The notice for the group of this name while "ShowDatumWarnDlg" is on; a ticked check box
    // switches the setting off.
    static void ShowDatumNotice(const CString& groupName, CWnd* parent);
    // 2 for the Canadian GNSS group, 1 for the four United States ones, 0 for groups without a
    // notice.
    static int DatumNoticeRank(const CString& groupName);

    BOOL OnInitDialog() override;
    void FillLists();
    void OnSystemChanged();
    void OnGroupChanged();

private:
    CGPSPosition& engine();
    int selectedGroupPosition() const;

    CComboBox systems_;
    CComboBox groups_;
    CString description_;
    CString group_;
    CString key_;
    const std::vector<CString>* exclusions_ = nullptr;
    // Used only when the application has no engine of its own.
    std::unique_ptr<CGPSPosition> ownEngine_;
};
