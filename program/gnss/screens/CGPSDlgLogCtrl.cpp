#include "program/gnss/screens/CGPSDlgLogCtrl.h"

#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSDlgLogView.h"
#include "program/gnss/screens/GnssLogModel.h"
#include "program/gnssdata/G2Codec.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum Text : UINT {
    kTitle = 26804,
    kNoName = 26805,
    kNameExists = 26806,
    kFirstInterval = 26810,
    kUnknownSize = 26821,
    kNameTooLong = 26823,
    kStop = 26824,
    kStart = 26825,
    kBadName = 26826,
    kFormatDone = 26832,
    kAskLongInterval = 26507,
    kStartFailed = 26522,
    kChcMessage = 26570,
    kChcCheck = 26571,
    kFormatQuestion = 35582,
    kFormatQuestionExtra = 35554,
};
constexpr const wchar_t* kAppendQuestion =
    L"The file name already exists. Would you like to append the data?";
constexpr const wchar_t* kNoCard = L"NO SD-CARD";
constexpr const wchar_t* kNoFlash = L"NO FLASH";
constexpr int kFormatTask = 7;
constexpr int kIntervalCount = 11;
constexpr int kOneSecondMs = 1000;
constexpr unsigned kLogFileSettleMs = 1000;
constexpr std::uint32_t kMakeMask = 0xFFFF0000;
constexpr std::uint32_t kFlashModel = 0x40004;
constexpr std::uint32_t kCardModels[] = {0x20000001, 0x20000002};
constexpr std::uint32_t kRinexModels[] = {0x80010002, 0x80010008, 0x80010020, 0x80010040};
constexpr std::uint32_t kFormatExtraModel = 0x80010001;
// The enable states of Refresh, in order.
enum Control { kCtlStartStop, kCtlName, kCtlInterval, kCtlFormat, kCtlFileList, kCtlFormatStorage };

bool among(std::uint32_t code, std::initializer_list<std::uint32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isNameCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-' ||
           c == L'_';
}

} // namespace

CGPSDlgLogCtrl::CGPSDlgLogCtrl(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kLandscapeTemplate : kTemplate, parent), manager_(manager) {
    MapCommand(kStartStop, [this] { OnStartStop(); });
    MapCommand(kFileList, [this] { OnFileList(); });
    MapCommand(kFormatStorage, [this] { OnFormatStorage(); });
    MapCommand(kAutoStart, [this] { OnAutoStart(); });
    MapControl(CBN_SELCHANGE, kInterval, [this] { OnIntervalChange(); });
    MapControl(CBN_SELCHANGE, kFormat, [this] { OnFormatChange(); });
    MapControl(EN_KILLFOCUS, kName, [this] { UpdateData(TRUE); });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        if (wp == kTimer) OnStorageTimer();
        OnTimer(UINT_PTR(wp));
        return 0;
    });
}

CBtn& CGPSDlgLogCtrl::Button(UINT id) {
    return id == kStartStop ? startStop_ : id == kFileList ? fileList_ : formatStorage_;
}

INT_PTR CGPSDlgLogCtrl::DoModal() {
    G2Base* driver = manager_.Driver();
    const std::uint32_t model = std::uint32_t(manager_.Profiles().CurrentProfile().modelCode);
    if ((model & kMakeMask) != kChcMake || !driver) return CXGDialog::DoModal();
    CPrompt box{CString(CLoadStr(kTitle))};
    box.m_checkState = driver->IsRawLogging() == 1 ? 1 : 0;
    box.ShowSingleChoice(CLoadStr(kChcMessage), CLoadStr(kChcCheck));
    driver->SetRawLoggingState(box.m_checkState);
    return 0;
}

BOOL CGPSDlgLogCtrl::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(2);
    SetCancelButton(m_standardCaptions[3]);
    SetHelpPage(L"GPS_Raw_Data_Logging.htm");
    CXGDialog::OnInitDialog();
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    for (UINT id : {kStartStop, kFileList, kFormatStorage})
        Button(id).Initialize(this, id, id, CString(), 0, 32, 1);
    fileList_.ShowWindow(model.listsFiles ? SW_SHOW : SW_HIDE);
    formatStorage_.ShowWindow(model.formatsStorage ? SW_SHOW : SW_HIDE);
    name_.LimitText(std::max(0, model.nameLength));
    fillIntervals();
    fillFormats();
    totalText_ = freeText_ = CLoadStr(kUnknownSize);
    for (UINT id : {kTotal, kTotalLabel, kFree, kFreeLabel})
        if (CWnd* w = Control(id)) w->ShowWindow(SW_HIDE);
    G2Base* driver = manager_.Driver();
    int autoStart = 0;
    const bool showAutoStart = model.autoStart && driver && driver->GetLogAutoStart(autoStart) != 0;
    autoStart_ = autoStart;
    autoStartBox_.SetCheck(autoStart_ ? BST_CHECKED : BST_UNCHECKED);
    autoStartBox_.ShowWindow(showAutoStart ? SW_SHOW : SW_HIDE);
    Refresh(0);
    restartTimer(kFirstPollMs);
    return TRUE;
}

void CGPSDlgLogCtrl::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kName, name_);
    DDX_Control(dx, kInterval, interval_);
    DDX_Control(dx, kFormat, formatList_);
    DDX_Control(dx, kAutoStart, autoStartBox_);
    DDX_Text(dx, kName, fileName_);
    DDX_Text(dx, kTotal, totalText_);
    DDX_Text(dx, kFree, freeText_);
}

void CGPSDlgLogCtrl::fillIntervals() {
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    const int rate = manager_.Profiles().CurrentProfile().rawLoggingRate;
    int nearest = -1, best = 0;
    for (int i = 0; i < kIntervalCount; ++i) {
        const int code = 1 << i;
        if ((model.intervals & code) == 0) continue;
        const int index = interval_.AddString(CLoadStr(kFirstInterval + UINT(i)));
        interval_.SetItemData(index, DWORD_PTR(code));
        const int distance = std::abs(G2Codec::GetIntervalMs(code) - G2Codec::GetIntervalMs(rate));
        if (nearest < 0 || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    interval_.SetCurSel(nearest);
}

void CGPSDlgLogCtrl::fillFormats() {
    const structModelG2& m = manager_.Profiles().CurrentModel();
    if (m.rawLogFormats == 1) {
        formatList_.ShowWindow(SW_HIDE);
        if (CWnd* label = Control(kFormatLabel)) label->ShowWindow(SW_HIDE);
        return;
    }
    const std::pair<int, CString> entries[] = {
        {1, CString(std::wstring(m.nativeLogName))}, {2, L"RINEX2"}, {4, L"RINEX3"}};
    for (const auto& [bit, text] : entries) {
        if ((m.rawLogFormats & bit) == 0) continue;
        const int index = formatList_.AddString(text);
        formatList_.SetItemData(index, DWORD_PTR(bit));
        if (bit == format_) formatList_.SetCurSel(index);
    }
}

int CGPSDlgLogCtrl::selectedInterval() {
    const int index = interval_.GetCurSel();
    return index >= 0 ? int(interval_.GetItemData(index))
                      : manager_.Profiles().CurrentProfile().rawLoggingRate;
}

void CGPSDlgLogCtrl::restartTimer(UINT ms) {
    KillTimer(kTimer);
    SetTimer(kTimer, ms, nullptr);
}

CString CGPSDlgLogCtrl::StorageText(std::int64_t kilobytes) {
    const double v = double(kilobytes);
    if (v / 1024.0 >= 1000.0) return FormatText(L"%.1f GB", v / 1048576.0);
    if (v >= 1000.0) return FormatText(L"%.1f MB", v / 1024.0);
    return FormatText(L"%.1f kB", v);
}

void CGPSDlgLogCtrl::OnStorageTimer() {
    restartTimer(kPollMs);
    totalText_ = freeText_ = CLoadStr(kUnknownSize);
    G2Base* driver = manager_.Driver();
    const bool queried = driver && driver->QueryStorage() == 1;
    auto show = [this, queried](UINT text, UINT label, bool valid) {
        for (UINT id : {text, label})
            if (CWnd* w = Control(id)) w->ShowWindow(queried && valid ? SW_SHOW : SW_HIDE);
    };
    std::int64_t total = 0, free = 0;
    const bool totalValid = queried && driver->files.GetTotalSpace(total) == 1;
    const bool freeValid = queried && driver->files.GetFreeSpace(free) == 1;
    // The driver keeps bytes; the screen shows kilobytes and up.
    if (totalValid) totalText_ = StorageText(total / 1024);
    if (freeValid) freeText_ = StorageText(free / 1024);
    show(kTotal, kTotalLabel, totalValid);
    show(kFree, kFreeLabel, freeValid);
    if (CWnd* w = Control(kTotal)) w->SetWindowText(totalText_);
    if (CWnd* w = Control(kFree)) w->SetWindowText(freeText_);
}

void CGPSDlgLogCtrl::Refresh(int wait) {
    G2Services& services = G2Services::Current();
    services.WaitCursor(1);
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    structProfileG2& profile = manager_.Profiles().CurrentProfile();
    const std::uint32_t code = std::uint32_t(profile.modelCode);
    G2Base* driver = manager_.Driver();
    if (wait == 1 && model.reportsLogFile) services.Pause(kLogFileSettleMs);
    int status = 0;
    if (model.reportsLogFile) {
        CString name;
        if (driver && driver->GetLogFile(name, status) == 1) {
            logging_ = name.IsEmpty() ? 0 : 1;
            fileName_ = name;
        } else if (among(code, {kFlashModel, kCardModels[0], kCardModels[1]})) {
            fileName_ = name;
        }
    } else if (profile.rawLoggingActive == 1) {
        logging_ = 1;
        fileName_ = profile.rawLoggingFilename.GetText();
    } else {
        logging_ = 0;
        fileName_.Empty();
    }
    bool on[6] = {true, true, true, true, true, true};
    startStop_.SetWindowText(CLoadStr(logging_ ? kStop : kStart));
    if (logging_) on[kCtlName] = on[kCtlInterval] = on[kCtlFormat] = false;
    if (model.nameLength == 0) on[kCtlName] = false;
    if (status & 1) {
        fileName_ = kNoCard;
        on[kCtlName] = on[kCtlInterval] = on[kCtlStartStop] = on[kCtlFileList] = on[kCtlFormatStorage] =
            false;
    }
    if (code == kFlashModel) {
        on[kCtlFormatStorage] = false;
        CString lower = fileName_;
        lower.MakeLower();
        const bool flash = lower.Find(L"flash") >= 0, card = lower.Find(L"sd-card") >= 0;
        if (flash || card) {
            fileName_ = flash ? kNoFlash : kNoCard;
            on[kCtlName] = on[kCtlInterval] = on[kCtlStartStop] = on[kCtlFileList] = false;
        }
    } else if (among(code, {kCardModels[0], kCardModels[1]})) {
        on[kCtlName] = false;
        if (fileName_.IsEmpty()) {
            fileName_ = kNoCard;
            on[kCtlInterval] = on[kCtlStartStop] = on[kCtlFileList] = on[kCtlFormatStorage] = false;
        } else {
            on[kCtlFormatStorage] = !logging_;
        }
    } else if (among(code, {kRinexModels[0], kRinexModels[1], kRinexModels[2], kRinexModels[3]})) {
        if (format_ == 4) fileName_ = L"RINEX";
        on[kCtlName] = format_ != 4 && !logging_;
    }
    writeControls(on);
    services.WaitCursor(0);
}

void CGPSDlgLogCtrl::writeControls(const bool enabled[6]) {
    if (name_.GetSafeHwnd()) name_.SetWindowText(fileName_);
    const std::pair<CWnd*, int> controls[] = {
        {&startStop_, kCtlStartStop}, {&name_, kCtlName},         {&interval_, kCtlInterval},
        {&formatList_, kCtlFormat},   {&fileList_, kCtlFileList}, {&formatStorage_, kCtlFormatStorage}};
    for (const auto& [control, index] : controls)
        if (control->GetSafeHwnd()) control->EnableWindow(enabled[index] ? TRUE : FALSE);
}

int CGPSDlgLogCtrl::IsNameText(const CString& name, int* bad) {
    for (int i = 0; i < name.GetLength(); ++i)
        if (!isNameCharacter(name[i])) {
            if (bad) *bad = i;
            return 0;
        }
    return 1;
}

int CGPSDlgLogCtrl::ValidateFileName(const CString& name) {
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    if (model.nameLength < 1) return 1;
    UINT message = 0;
    int bad = -1;
    if (name.IsEmpty())
        message = kNoName;
    else if (name.GetLength() > model.nameLength)
        message = kNameTooLong;
    else if (IsNameText(name, &bad) != 1)
        message = kBadName;
    int result = 1;
    G2Base* driver = manager_.Driver();
    if (message == 0 && model.listsFiles && driver) {
        G2Services::Current().WaitCursor(1);
        const int listed = driver->ListFiles();
        G2Services::Current().WaitCursor(0);
        for (int i = 0; listed == 1 && message == 0 && i < driver->files.GetCount(); ++i) {
            const CString& file = driver->files.GetFileAt(i)->name;
            const int dot = file.Find(L'.');
            if ((dot < 0 ? file : file.Left(dot)).CompareNoCase(name) != 0) continue;
            if (!model.appends)
                message = kNameExists;
            else if (CPrompt(GetTitle(), this).AskYesNo(kAppendQuestion, 1) != 1)
                result = 0;
        }
    }
    if (message == 0) return result;
    CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(message));
    if (name_.GetSafeHwnd()) {
        name_.SetFocus();
        name_.SetSel(bad >= 0 ? bad : 0, bad >= 0 ? bad + 1 : 0);
    }
    return 0;
}

void CGPSDlgLogCtrl::OnStartStop() {
    UpdateData(TRUE);
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    structProfileG2& profile = manager_.Profiles().CurrentProfile();
    G2Base* driver = manager_.Driver();
    G2Services& services = G2Services::Current();
    if (!driver) return;
    if (logging_) {
        services.WaitCursor(1);
        const int stopped = driver->StopRawLogging(fileName_);
        services.WaitCursor(0);
        if (stopped != 1) return;
        fileName_.Empty();
        logging_ = 0;
        if (!model.reportsLogFile) {
            profile.rawLoggingActive = 0;
            profile.rawLoggingFilename.Clear();
        }
        Refresh(1);
        restartTimer(kFirstPollMs);
        return;
    }
    const int code = selectedInterval();
    if (manager_.Settings().pozTimeTagging == 1 && G2Codec::GetIntervalMs(code) > kOneSecondMs &&
        CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kAskLongInterval), 1) == 1)
        return;
    if (name_.IsWindowEnabled() && ValidateFileName(fileName_) != 1) return;
    services.WaitCursor(1);
    const int started = driver->StartRawLogging(fileName_, code, format_);
    services.WaitCursor(0);
    if (started == 1 && !model.reportsLogFile) {
        profile.rawLoggingActive = 1;
        profile.rawLoggingFilename.Set(fileName_);
    } else if (started != 1) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kStartFailed));
    }
    Refresh(1);
    restartTimer(kFirstPollMs);
}

void CGPSDlgLogCtrl::OnIntervalChange() {
    manager_.Profiles().CurrentProfile().rawLoggingRate = selectedInterval();
}

void CGPSDlgLogCtrl::OnFormatChange() {
    const int index = formatList_.GetCurSel();
    if (index >= 0) format_ = int(formatList_.GetItemData(index));
    fileName_.Empty();
    Refresh(0);
}

void CGPSDlgLogCtrl::OnAutoStart() {
    UpdateData(TRUE);
    autoStart_ = autoStartBox_.GetCheck() == BST_CHECKED ? 1 : 0;
    if (G2Base* driver = manager_.Driver()) driver->SetLogAutoStart(autoStart_);
}

void CGPSDlgLogCtrl::OnFileList() {
    KillTimer(kTimer);
    CGPSDlgLogView view(manager_, this);
    view.DoModal();
    restartTimer(kFirstPollMs);
}

void CGPSDlgLogCtrl::OnFormatStorage() {
    KillTimer(kTimer);
    CString question = CLoadStr(kFormatQuestion);
    if (std::uint32_t(manager_.Profiles().CurrentProfile().modelCode) == kFormatExtraModel)
        question += CLoadStr(kFormatQuestionExtra);
    G2Base* driver = manager_.Driver();
    if (driver && CPrompt(GetTitle(), this).AskYesNo(question, 1) == 1 &&
        driver->RunTask(kFormatTask, CString()) == 1)
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kFormatDone));
    restartTimer(kFirstPollMs);
}

void CGPSDlgLogCtrl::saveSettings() {
    CGnssServices::Current().SaveSettingsFile();
}

void CGPSDlgLogCtrl::OnOK() {
    saveSettings();
    CXGDialog::OnOK();
}

void CGPSDlgLogCtrl::OnCancel() {
    saveSettings();
    CXGDialog::OnCancel();
}
