#include "program/gnss/screens/CGPSDlgNMEA.h"

#include "platform/system/RegisteredMessage.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTitle = 15886,
    kReadFailed = 15887,
    kBaudLabel = 15888,
    kSentences = 15889,
    kSetFailed = 15890,
    kVersionLabel = 16176,
    kPortLabel = 15215,
    kSettings = 20337,
    kOff = 15310,
    kEndsConnection = 16321,
};
constexpr int kTreeInset = 20;
constexpr int kSentenceCount = 9;
// Sentence bits in value order and their names.
constexpr int kSentenceBits[kSentenceCount] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100};
constexpr const wchar_t* kSentenceNames[kSentenceCount] = {L"ZDA", L"GGA", L"GSA", L"GSV", L"VTG",
                                                           L"GLL", L"GNS", L"RMC", L"GST"};
// The tree shows them alphabetically: GGA, GLL, GNS, GSA, GST, GSV, RMC, VTG, ZDA.
constexpr int kTreeOrder[kSentenceCount] = {1, 5, 6, 2, 8, 3, 7, 4, 0};
constexpr std::pair<int, const wchar_t*> kBauds[] = {
    {0x40, L"1200"},    {0x100, L"2400"},   {0x200, L"4800"},    {0x800, L"9600"},
    {0x2000, L"19200"}, {0x4000, L"38400"}, {0x40000, L"57600"}, {0x20000, L"115200"}};

} // namespace

const std::array<int, 27> CGPSDlgNMEA::kRateOrder = {
    0x1,     0x2,     0x4,      0x8,      0x10,     0x20,     0x800,     0x1000,    0x40,
    0x2000,  0x80,    0x4000,   0x100,    0x8000,   0x200,    0x400,     0x10000,   0x20000,
    0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000};

CString CGPSDlgNMEA::RateText(int code) {
    switch (code) {
    case 0x1:
        return L"20 Hz";
    case 0x2:
        return L"10 Hz";
    case 0x4:
        return L"5 Hz";
    case 0x8:
        return L"2 Hz";
    case 0x10:
        return L"1 sec";
    case 0x20:
        return L"2 sec";
    case 0x40:
        return L"5 sec";
    case 0x80:
        return L"10 sec";
    case 0x100:
        return L"15 sec";
    case 0x200:
        return L"30 sec";
    case 0x400:
        return L"1 min";
    case 0x800:
        return L"3 sec";
    case 0x1000:
        return L"4 sec";
    case 0x2000:
        return L"6 sec";
    case 0x4000:
        return L"12 sec";
    case 0x8000:
        return L"20 sec";
    case 0x10000:
        return L"2 min";
    case 0x20000:
        return L"3 min";
    case 0x40000:
        return L"4 min";
    case 0x80000:
        return L"5 min";
    case 0x100000:
        return L"6 min";
    case 0x200000:
        return L"10 min";
    case 0x400000:
        return L"12 min";
    case 0x800000:
        return L"15 min";
    case 0x1000000:
        return L"20 min";
    case 0x2000000:
        return L"30 min";
    case 0x4000000:
        return L"1 hour";
    default:
        return CString();
    }
}

CGPSDlgNMEA::CGPSDlgNMEA(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    g2Message_ = RegisterWindowMessage(L"G2_Message");
    MapMessage(g2Message_, [this](WPARAM, LPARAM) -> LRESULT {
        if (tree_->GetSafeHwnd()) tree_->SendUpdateMessage();
        return 0;
    });
}

CGPSDlgNMEA::~CGPSDlgNMEA() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

BOOL CGPSDlgNMEA::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    G2Services& services = G2Services::Current();
    G2Base* driver = manager_.Driver();
    services.WaitCursor(1);
    int read = 0;
    if (driver)
        read =
            driver->GetNMEAOutput(values_[kPort], values_[kBaud], &values_[kFirstSentence], kSentenceCount);
    services.WaitCursor(0);
    if (read != 1) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kReadFailed));
        CXGDialog::OnCancel();
        return TRUE;
    }
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, COptionTree::kShowInfoWindow, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    BuildTree();
    return TRUE;
}

void CGPSDlgNMEA::OnLayout(const CRect& body) {
    if (tree_->GetSafeHwnd())
        tree_->MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3);
}

void CGPSDlgNMEA::BuildTree() {
    COptionTree& tree = *tree_;
    const structModelG2& m = manager_.Profiles().CurrentModel();
    tree.ShowWindow(SW_HIDE);
    tree.DeleteAllItems();
    items_.fill(nullptr);
    auto list = [&tree](COptionTreeItem* parent, const CString& label) {
        auto* item = tree.Insert<COptionTreeItemComboBox>(parent, label);
        item->CreateComboItem(0);
        return item;
    };
    COptionTreeItem* settings = tree.InsertItem(new COptionTreeItem, nullptr, CLoadStr(kSettings));
    if (m.nmeaVersions != 0) {
        auto* item = list(settings, CLoadStr(kVersionLabel));
        if (m.nmeaVersions & 1) item->AddItem(L"4.0", 1);
        if (m.nmeaVersions & 2) item->AddItem(L"4.1", 2);
        item->SelectItemData(values_[kVersion], 1);
        items_[kVersion] = item;
    }
    auto* port = list(settings, CLoadStr(kPortLabel));
    for (int index = 0; index < int(m.portNames.size()); ++index) {
        const int bit = 2 << index;
        if (bit > 0x80 || (m.nmeaPorts & bit) == 0) continue;
        port->AddItem(CString(std::wstring(m.portNames[std::size_t(index)])), bit);
    }
    port->SelectItemData(values_[kPort], 1);
    items_[kPort] = port;
    if (m.nmeaBauds != 0) {
        auto* item = list(settings, CLoadStr(kBaudLabel));
        for (const auto& [bit, text] : kBauds)
            if (m.nmeaBauds & bit) item->AddItem(text, bit);
        item->SelectItemData(values_[kBaud], 1);
        items_[kBaud] = item;
    }
    COptionTreeItem* sentences = tree.InsertItem(new COptionTreeItem, nullptr, CLoadStr(kSentences));
    for (int index : kTreeOrder) {
        if ((m.nmeaSentences & kSentenceBits[index]) == 0) continue;
        auto* item = list(sentences, kSentenceNames[index]);
        FillRateList(item, values_[std::size_t(kFirstSentence + index)]);
        items_[std::size_t(kFirstSentence + index)] = item;
    }
    tree.ExpandAllItems();
    tree.SendUpdateMessage();
}

void CGPSDlgNMEA::FillRateList(COptionTreeItemComboBox* item, int current) {
    const int rates = manager_.Profiles().CurrentModel().nmeaRates;
    item->AddItem(CLoadStr(kOff), 0);
    for (int code : kRateOrder)
        if (rates & code) item->AddItem(RateText(code), code);
    item->SelectItemData(current, 1);
}

int CGPSDlgNMEA::Apply() {
    std::array<int, kValues> chosen{};
    for (int v = 0; v < kValues; ++v) {
        const COptionTreeItemComboBox* item = items_[std::size_t(v)];
        chosen[std::size_t(v)] = item && item->GetCurSel() >= 0 ? item->GetSelectedData()
                                 : v == kPort                   ? 1
                                                                : 0;
    }
    const structModelG2& m = manager_.Profiles().CurrentModel();
    // Ports on which NMEA output ends the handheld's connection.
    const bool ends = (m.nmeaOptions & chosen[kPort]) != 0;
    if (ends && CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kEndsConnection)) != 1) return kDeclined;
    G2Services& services = G2Services::Current();
    G2Base* driver = manager_.Driver();
    services.WaitCursor(1);
    const int result = driver && driver->SetNMEAOutput(chosen[kPort], chosen[kBaud], &chosen[kFirstSentence],
                                                       kSentenceCount) == 1
                           ? kSet
                           : kFailed;
    services.WaitCursor(0);
    values_ = chosen;
    if (ends) manager_.Disconnect(1, 0);
    return result;
}

void CGPSDlgNMEA::OnOK() {
    const int result = Apply();
    if (result == kFailed) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kSetFailed));
        return;
    }
    if (result != kSet) return;
    CGnssServices::Current().SaveSettingsFile();
    CXGDialog::OnOK();
}
