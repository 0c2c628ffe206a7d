#pragma once
// Starts and stops raw data recording in the receiver's own storage: the log file's name, the
// interval and the file format, the receiver's total and free storage, its file list, formatting
// its storage and its logging auto-start. What the model supports comes from its record; every
// receiver request goes through the current driver.
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <cstdint>

class G2;

class CGPSDlgLogCtrl : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2556;
    static constexpr UINT kLandscapeTemplate = 3366;
    static constexpr UINT kName = 2559;
    static constexpr UINT kInterval = 2560;
    static constexpr UINT kFormat = 3396;
    static constexpr UINT kFormatLabel = 3395;
    static constexpr UINT kStartStop = 2563;
    static constexpr UINT kFileList = 2566;
    static constexpr UINT kFormatStorage = 2567;
    static constexpr UINT kAutoStart = 3365;
    static constexpr UINT kTotal = 2561;
    static constexpr UINT kTotalLabel = 3643;
    static constexpr UINT kFree = 2562;
    static constexpr UINT kFreeLabel = 3644;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kFirstPollMs = 1000;
    static constexpr UINT kPollMs = 30000;
    static constexpr std::uint32_t kChcMake = 0x80080000;

    explicit CGPSDlgLogCtrl(G2& manager, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnStartStop();
    void OnFileList();
    void OnFormatStorage();
    void OnAutoStart();
    void OnIntervalChange();
    void OnFormatChange();
    void OnStorageTimer();
    void Refresh(int wait);
    // 1 when logging may start with the name; otherwise the user was told why.
    int ValidateFileName(const CString& name);

    // A storage size in kilobytes as shown: kB, MB or GB with one decimal.
    static CString StorageText(std::int64_t kilobytes);
    // 1 when the name has only digits, letters, hyphens and underscores; the first bad index.
    static int IsNameText(const CString& name, int* bad);

    int IsLogging() const { return logging_; }
    const CString& GetFileName() const { return fileName_; }
    int GetFormat() const { return format_; }
    CEdit& NameField() { return name_; }
    CComboBox& IntervalList() { return interval_; }
    CComboBox& FormatList() { return formatList_; }
    CBtn& Button(UINT id);
    CWnd* Control(UINT id) { return GetDlgItem(int(id)); }

private:
    void fillIntervals();
    void fillFormats();
    void writeControls(const bool enabled[6]);
    int selectedInterval();
    void restartTimer(UINT ms);
    void saveSettings();

    G2& manager_;
    int logging_ = 0;
    int format_ = 1;
    int autoStart_ = 0;
    CString fileName_;
    CString totalText_, freeText_;
    CEdit name_;
    CComboBox interval_, formatList_;
    CButton autoStartBox_;
    CBtn startStop_, fileList_, formatStorage_;
};
