#include "program/gnss/setup/CPageGPSCfgRad.h"

#include "platform/framework/CButton.h"
#include "platform/framework/CDataExchange.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using ListEntry = CGPSConfig::ListEntry;

constexpr UINT kRadioTitle = 27273, kLBandTitle = 27271, kClose = 26296;
constexpr int kCloseIcon = 595, kCloseDisabledIcon = 3153;
constexpr int kRadioRead = 3, kRadioWrite = 4, kRadioTask = 4;
constexpr std::uint32_t kNoBeamModel = 0x40004;

// The radio kinds whose settings come from the receiver.
constexpr int kReadKinds[] = {32, 8192, 0x20000, 0x200000};

struct Named {
    const wchar_t* caption;
    int value;
};
constexpr Named kSatelProtocols[] = {
    {L"Simplex Rx", 1}, {L"Simplex Tx", 2}, {L"Trimble Rx", 7},          {L"Trimble Tx", 8},
    {L"Satel Rx", 14},  {L"Satel Tx", 15},  {L"Transprnt w/EOT Rx", 12}, {L"Transprnt w/EOT Tx", 13}};
constexpr Named kBoardProtocols[] = {{L"3AS", 48}, {L"4FSK", 49}, {L"GMSK", 50}, {L"TrimTalk", 51}};
constexpr Named kSpacings[] = {{L"6.25kHz", 6250}, {L"12.5kHz", 12500}, {L"20kHz", 20000}, {L"25kHz", 25000}};
constexpr Named kBeams[] = {{L"1557.8450 MHz (MSVEN)", 1557845000},  {L"1557.8350 MHz (MSVCN)", 1557835000},
                            {L"1557.8550 MHz (MSVWN)", 1557855000},  {L"1539.9325 MHz (ASAT)", 1539932500},
                            {L"1539.9225 MHz (PA-SAT)", 1539922500}, {L"1539.9125 MHz (ESAT)", 1539912500},
                            {L"1539.9625 MHz (AUSAT)", 1539962500},  {L"1539.9525 MHz (PORL)", 1539952500},
                            {L"1539.9725 MHz (AORE)", 1539972500},   {L"1535.1250 MHz (PORH)", 1535125000}};
constexpr int kLBandRates[] = {300, 600, 1200, 2400, 4800};

// The rows in layout order: label (0 none) and value control.
struct Row {
    UINT label, value;
};
constexpr Row kRows[] = {{CPageGPSCfgRad::kChannelLabel, CPageGPSCfgRad::kChannelList},
                         {CPageGPSCfgRad::kFrequencyLabel, CPageGPSCfgRad::kFrequencyField},
                         {CPageGPSCfgRad::kFrequencyLabel, CPageGPSCfgRad::kBeamList},
                         {CPageGPSCfgRad::kProtocolLabel, CPageGPSCfgRad::kProtocolList},
                         {CPageGPSCfgRad::kSpacingLabel, CPageGPSCfgRad::kSpacingList},
                         {CPageGPSCfgRad::kScramblingLabel, CPageGPSCfgRad::kScramblingList},
                         {CPageGPSCfgRad::kPowerLabel, CPageGPSCfgRad::kPowerList},
                         {CPageGPSCfgRad::kRateLabel, CPageGPSCfgRad::kRateList},
                         {0, CPageGPSCfgRad::kVbsBox},
                         {0, CPageGPSCfgRad::kHpBox}};

struct PowerSet {
    std::vector<int> minimums;
    int maximum;
    std::vector<int> mW;
};
const PowerSet kPowerSets[] = {{{30, 100}, 1000, {100, 250, 500, 1000}},
                               {{30, 100}, 2000, {100, 250, 500, 1000, 2000}},
                               {{320}, 35000, {500, 1000, 5000, 10000, 15000, 20000, 35000}},
                               {{10}, 1000, {10, 20, 50, 100, 200, 500, 1000}},
                               {{1000}, 10000, {1000, 2000, 5000, 10000}}};

CString powerCaption(int mW) {
    return mW >= 1000 && mW % 1000 == 0 ? FormatText(L"%d W", mW / 1000) : FormatText(L"%d mW", mW);
}

bool among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

void add(CComboEx& box, const CString& caption, int value) {
    box.SetItemData(box.AddString(caption), DWORD_PTR(value));
}

int selectedData(CComboEx& box) {
    const int at = box.GetCurSel();
    return at < 0 ? 0 : int(box.GetItemData(at));
}

} // namespace

CPageGPSCfgRad::CPageGPSCfgRad(G2& manager, CWnd* parent) : CXGDialog(kTemplate, parent), manager_(manager) {
    MapControl(CBN_SELCHANGE, kChannelList, [this] { onChannel(); });
    MapControl(EN_KILLFOCUS, kFrequencyField, [this] { onFrequencyLeft(); });
    MapControl(CBN_SELCHANGE, kBeamList, [this] { onBeam(); });
    MapControl(CBN_SELCHANGE, kProtocolList, [this] { onProtocol(); });
    MapControl(CBN_SELCHANGE, kSpacingList, [this] { onSelection(kSpacingList, record_.spacing); });
    MapControl(CBN_SELCHANGE, kScramblingList, [this] { onSelection(kScramblingList, record_.scrambling); });
    MapControl(CBN_SELCHANGE, kPowerList, [this] { onSelection(kPowerList, record_.power); });
    MapControl(CBN_SELCHANGE, kRateList, [this] { onRate(); });
    MapControl(BN_CLICKED, kVbsBox, [this] { onBox(kVbsBox, kVbs); });
    MapControl(BN_CLICKED, kHpBox, [this] { onBox(kHpBox, kHp); });
}

INT_PTR CPageGPSCfgRad::DoModalForKind(int linkKind) {
    linkKind_ = linkKind;
    return DoModal();
}

CComboEx& CPageGPSCfgRad::List(UINT id) {
    switch (id) {
    case kChannelList:
        return channel_;
    case kBeamList:
        return beam_;
    case kProtocolList:
        return protocol_;
    case kSpacingList:
        return spacing_;
    case kScramblingList:
        return scrambling_;
    case kPowerList:
        return power_;
    default:
        return rate_;
    }
}

void CPageGPSCfgRad::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (UINT id :
         {kChannelList, kBeamList, kProtocolList, kSpacingList, kScramblingList, kPowerList, kRateList})
        DDX_Control(dx, int(id), List(id));
    DDX_Control(dx, kFrequencyField, frequency_);
    DDX_Text(dx, kFrequencyField, frequencyText_);
    DDX_Check(dx, kVbsBox, vbs_);
    DDX_Check(dx, kHpBox, hp_);
}

int CPageGPSCfgRad::readRecord() {
    G2Base* driver = manager_.Driver();
    if (!driver) return 0;
    driver->dataLinkStartKind = kRadioRead;
    driver->dataLinkReference = nullptr;
    driver->radioSettings = record_;
    const int result = driver->RunTask(kRadioTask, CString());
    record_ = driver->radioSettings;
    return result;
}

BOOL CPageGPSCfgRad::OnInitDialog() {
    writeOnOK_ = 0;
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    int result = 0;
    CString title;
    if (linkKind_ == kLinkRadio) {
        pageKind_ = 0;
        title = CLoadStr(kRadioTitle);
        radioKind_ = p.radioModel;
        if (std::find(std::begin(kReadKinds), std::end(kReadKinds), radioKind_) != std::end(kReadKinds)) {
            writeOnOK_ = 1;
            SetButtonLayout(3);
            result = readRecord();
        } else {
            SetButtonLayout(2);
            SetCancelButton(CLoadStr(kClose), kCloseIcon, kCloseDisabledIcon);
            result = 1;
        }
    } else if (linkKind_ == kLinkLBand) {
        pageKind_ = 1;
        title = CLoadStr(kLBandTitle);
        writeOnOK_ = 1;
        SetButtonLayout(3);
        result = readRecord();
    }
    SetTitle(title);
    CXGDialog::OnInitDialog();
    frequency_.Init(CEditEx::kKeypad, this);
    if (result != 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    FillControls();
    return TRUE;
}

void CPageGPSCfgRad::show(UINT label, UINT value, bool shown) {
    const int command = shown ? SW_SHOW : SW_HIDE;
    if (label)
        if (CWnd* l = GetDlgItem(int(label))) l->ShowWindow(command);
    if (CWnd* v = GetDlgItem(int(value))) v->ShowWindow(command);
}

bool CPageGPSCfgRad::IsRowShown(UINT valueId) {
    CWnd* control = GetDlgItem(int(valueId));
    return control && (control->GetStyle() & WS_VISIBLE);
}

int CPageGPSCfgRad::HasProtocol(int id) const {
    const int count = std::min(record_.protocolCount, structRadioSettings::kProtocols);
    for (int i = 0; i < count; ++i)
        if (record_.protocols[std::size_t(i)] == id) return 1;
    return 0;
}

std::vector<ListEntry> CPageGPSCfgRad::PowerList(int minimum, int maximum) {
    std::vector<ListEntry> entries;
    if (minimum == 0 || maximum == 0) return entries;
    for (const PowerSet& set : kPowerSets)
        if (set.maximum == maximum &&
            std::find(set.minimums.begin(), set.minimums.end(), minimum) != set.minimums.end()) {
            for (int mW : set.mW)
                entries.push_back({powerCaption(mW), mW});
            return entries;
        }
    const int step = (maximum - minimum) / 5;
    for (int i = 0; i < 4; ++i)
        entries.push_back({FormatText(L"%d mW", minimum + step * i), minimum + step * i});
    entries.push_back({FormatText(L"%d mW", maximum), maximum});
    return entries;
}

void CPageGPSCfgRad::fillRadio() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int k = radioKind_;
    channel_.ResetContent();
    if (k == 0x200000) {
        const int count = std::clamp(record_.channelCount, 0, structRadioSettings::kChannels);
        for (int i = 0; i < count; ++i)
            add(channel_, FormatText(L"%s", record_.channels[std::size_t(i)].text.GetString()), i);
        channel_.SelectItemData(record_.channel, 1);
        show(kChannelLabel, kChannelList, true);
    } else if (among(k, {4, 64, 128, 256, 0x4000})) {
        const int first = k == 64 ? -80 : k == 128 || k == 256 ? 1 : 0;
        const int last = k == 64 ? 80 : k == 128 ? 8 : k == 256 ? 5 : 15;
        for (int c = first; c <= last; ++c)
            add(channel_, FormatText(L"%d", c), c);
        channel_.SelectItemData(p.radioChannel, 1);
        show(kChannelLabel, kChannelList, true);
    } else {
        show(kChannelLabel, kChannelList, false);
    }
    show(kFrequencyLabel, kBeamList, false);
    frequencyText_.Empty();
    if (among(k, {16, 512}))
        frequencyText_ = FormatText(L"%.4lf MHz", p.radioFrequency);
    else if (among(k, {32, 0x20000, 8192}))
        frequencyText_ = FormatText(L"%.4lf MHz", record_.frequency * 0.000001);
    show(kFrequencyLabel, kFrequencyField, !frequencyText_.IsEmpty());

    protocol_.ResetContent();
    const Named* protocols = k == 8192 ? kSatelProtocols : k == 0x20000 ? kBoardProtocols : nullptr;
    const std::size_t protocolCount = k == 8192 ? std::size(kSatelProtocols) : std::size(kBoardProtocols);
    if (protocols) {
        for (std::size_t i = 0; i < protocolCount; ++i)
            if (HasProtocol(protocols[i].value)) add(protocol_, protocols[i].caption, protocols[i].value);
        protocol_.SelectItemData(record_.protocol, 1);
    }
    show(kProtocolLabel, kProtocolList, protocols != nullptr);

    spacing_.ResetContent();
    scrambling_.ResetContent();
    if (k == 8192) {
        for (const Named& s : kSpacings)
            add(spacing_, s.caption, s.value);
        spacing_.SelectItemData(record_.spacing, 1);
        add(scrambling_, L"Off", 0);
        for (int code = 1; code <= 255; ++code)
            add(scrambling_, FormatText(L"%d", code), code);
        scrambling_.SelectItemData(record_.scrambling, 1);
    }
    show(kSpacingLabel, kSpacingList, k == 8192);
    show(kScramblingLabel, kScramblingList, k == 8192);

    power_.ResetContent();
    const bool powered = k == 32 || k == 8192;
    if (powered) {
        for (const ListEntry& e : PowerList(record_.powerMin, record_.powerMax))
            add(power_, e.text, e.value);
        power_.SelectItemData(record_.power, 0);
    }
    show(kPowerLabel, kPowerList, powered);
    show(0, kVbsBox, false);
    show(0, kHpBox, false);
    show(kRateLabel, kRateList, false);
}

void CPageGPSCfgRad::fillLBand() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int options = manager_.Profiles().CurrentModel().lbandOptions;
    show(kChannelLabel, kChannelList, false);
    show(kSpacingLabel, kSpacingList, false);
    show(kFrequencyLabel, kFrequencyField, false);
    show(kFrequencyLabel, kBeamList, true);
    beam_.ResetContent();
    if (std::uint32_t(p.modelCode) != kNoBeamModel)
        for (const Named& b : kBeams)
            add(beam_, b.caption, b.value);
    beam_.SelectItemData(ClampedIntegerOf<int>(record_.frequency), 1);
    rate_.ResetContent();
    for (int rate : kLBandRates)
        add(rate_, FormatText(L"%d", rate), rate);
    rate_.SelectItemData(record_.rate, 1);
    rate_.EnableWindow(FALSE);
    show(kRateLabel, kRateList, true);
    show(kProtocolLabel, kProtocolList, false);
    show(kScramblingLabel, kScramblingList, false);
    show(kPowerLabel, kPowerList, false);
    const bool vbs = options & kVbs, hpOffered = options & kHp;
    show(0, kVbsBox, vbs);
    if (vbs && !hpOffered) {
        if (CWnd* box = GetDlgItem(int(kVbsBox))) box->EnableWindow(FALSE);
        p.omniSTARMode = kVbs;
    }
    show(0, kHpBox, hpOffered);
    vbs_ = (p.omniSTARMode & kVbs) ? 1 : 0;
    hp_ = (p.omniSTARMode & kHp) ? 1 : 0;
}

void CPageGPSCfgRad::FillControls() {
    if (pageKind_ == 1)
        fillLBand();
    else
        fillRadio();
    UpdateData(FALSE);
    SetLayoutPending();
    Invalidate();
    ready_ = 1;
}

void CPageGPSCfgRad::onChannel() {
    if (ready_ != 1 || channel_.GetCurSel() < 0) return;
    const int data = selectedData(channel_);
    record_.channel = data;
    manager_.Profiles().CurrentProfile().radioChannel = data;
    FillControls();
}

void CPageGPSCfgRad::onFrequencyLeft() {
    if (ready_ != 1) return;
    const CString before = frequencyText_;
    UpdateData(TRUE);
    if (frequencyText_ == before) return;
    const double mhz = CSurveyUtility::LeadingNumber(frequencyText_);
    record_.frequency = mhz * 1000000.0;
    manager_.Profiles().CurrentProfile().radioFrequency = mhz;
    FillControls();
}

void CPageGPSCfgRad::onBeam() {
    if (beam_.GetCurSel() < 0) return;
    const double hz = double(selectedData(beam_));
    record_.frequency = hz;
    manager_.Profiles().CurrentProfile().radioFrequency = hz;
}

void CPageGPSCfgRad::onProtocol() {
    if (ready_ != 1 || protocol_.GetCurSel() < 0) return;
    record_.protocol = selectedData(protocol_);
    manager_.Profiles().CurrentProfile().radioProtocol = record_.protocol;
}

void CPageGPSCfgRad::onSelection(UINT id, int& field) {
    if (ready_ != 1 || List(id).GetCurSel() < 0) return;
    field = selectedData(List(id));
}

void CPageGPSCfgRad::onRate() {
    if (ready_ != 1 || rate_.GetCurSel() < 0) return;
    record_.rate = selectedData(rate_);
    manager_.Profiles().CurrentProfile().radioRate = record_.rate;
}

void CPageGPSCfgRad::onBox(UINT id, int bit) {
    if (ready_ != 1) return;
    UpdateData(TRUE);
    int& mode = manager_.Profiles().CurrentProfile().omniSTARMode;
    const int ticked = id == kVbsBox ? vbs_ : hp_;
    mode = ticked ? (mode | bit) : (mode & ~bit);
}

void CPageGPSCfgRad::OnOK() {
    if (writeOnOK_ == 1)
        if (G2Base* driver = manager_.Driver()) {
            driver->dataLinkStartKind = kRadioWrite;
            driver->dataLinkReference = nullptr;
            driver->radioSettings = record_;
            driver->RunTask(kRadioTask, CString());
        }
    CXGDialog::OnOK();
}

void CPageGPSCfgRad::OnLayout(const CRect& body) {
    CRect client;
    GetClientRect(&client);
    const double scale = double(GetButtonHeight()) / 32.0;
    const bool wide = client.Width() > client.Height();
    const int labelX = int((wide ? 10 : 5) * scale), valueX = int((wide ? 150 : 100) * scale);
    int row = 0;
    for (const Row& r : kRows) {
        CWnd* value = GetDlgItem(int(r.value));
        if (!value || !(value->GetStyle() & WS_VISIBLE)) continue;
        const int y = body.top + int((35 + 30 * row) * scale) - int(35 * scale) + int(10 * scale);
        CRect size;
        value->GetWindowRect(&size);
        const bool box = r.label == 0;
        value->SetWindowPos(nullptr, box ? labelX : valueX, y,
                            box ? size.Width() : client.right - valueX - labelX, size.Height(), SWP_NOZORDER);
        if (r.label)
            if (CWnd* label = GetDlgItem(int(r.label)))
                label->SetWindowPos(nullptr, labelX, y + int(2 * scale), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ++row;
    }
}
