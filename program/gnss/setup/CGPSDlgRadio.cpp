#include "program/gnss/setup/CGPSDlgRadio.h"

#include "program/gnss/G2.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const wchar_t* kHelp = L"gps_lband_configuration.htm";
constexpr int kRead = 3, kWrite = 4, kTask = 4;
constexpr int kTreeInset = 20;
constexpr UINT kKeepFrequencyQuestion = 15319;
constexpr int kCallSignLength = 99;

// A list row of one of the record's lists; none when the list is empty.
template <class Entry>
COptionTreeItemComboBox* listRow(COptionTree& tree, COptionTreeItem* parent, const CString& label,
                                 const G2RadioList<Entry>& list) {
    if (list.GetCount() == 0) return nullptr;
    COptionTreeItemComboBox* row = CGnssTreeDlg::insertList(tree, parent, label);
    for (const Entry& e : list.entries())
        row->AddItem(e.name, e.id);
    row->SelectItemData(list.GetSelected(), 1);
    return row;
}

COptionTreeItemComboBox* channelRow(COptionTree& tree, COptionTreeItem* parent,
                                    const G2RadioList<G2DataRadioChannelConfig>& list, bool withFrequency) {
    COptionTreeItemComboBox* row = CGnssTreeDlg::insertList(tree, parent, L"Channel");
    for (const G2DataRadioChannelConfig& c : list.entries())
        row->AddItem(withFrequency ? FormatText(L"%s - %.5f MHz", c.text.GetString(), c.frequency * 1e-6)
                                   : c.text,
                     c.id);
    row->SelectItemData(list.GetSelected(), 1);
    return row;
}

COptionTreeItemComboBox* choices(COptionTree& tree, COptionTreeItem* parent, const CString& label,
                                 std::initializer_list<const wchar_t*> captions, int value) {
    COptionTreeItemComboBox* row = CGnssTreeDlg::insertList(tree, parent, label);
    int data = 0;
    for (const wchar_t* caption : captions)
        row->AddItem(caption, data++);
    row->SelectItemData(value, 1);
    return row;
}

// The first entry whose selected flag is set, -1 when none.
template <class Entry> int firstSelected(const G2RadioList<Entry>& list) {
    for (const Entry& e : list.entries())
        if (e.selected) return e.id;
    return -1;
}

} // namespace

CGPSDlgRadio::CGPSDlgRadio(G2& manager, CWnd* parent) : CGnssTreeDlg(manager, parent) {}

CGPSDlgRadio::~CGPSDlgRadio() = default;

G2DataRadioConfig& CGPSDlgRadio::record() {
    return manager_.Driver()->radioConfig;
}

bool CGPSDlgRadio::isReference() const {
    return CSettingsOwnerServices::Current().GetInstType() == kReferenceStation;
}

int CGPSDlgRadio::runRadio(int request) {
    G2Base* driver = manager_.Driver();
    if (!driver) return 0;
    driver->dataLinkStartKind = request;
    driver->dataLinkReference = nullptr;
    return driver->RunTask(kTask, driver->radioConfig.caption);
}

BOOL CGPSDlgRadio::OnInitDialog() {
    radioModel_ = manager_.Profiles().CurrentProfile().radioModel;
    const int read = runRadio(kRead);
    SetTitle(manager_.Driver() ? record().caption : CString());
    SetHelpPage(kHelp);
    UpdateFooterButtons();
    CXGDialog::OnInitDialog();
    return finishInit(read == 1, kTreeInset);
}

void CGPSDlgRadio::addFec(COptionTreeItem* root) {
    if (record().fecValid) items_.fec = choices(*tree_, root, L"FEC", {L"Disable", L"Enable"}, record().fec);
}

void CGPSDlgRadio::buildSingleRadio(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    G2DataRadioConfig& r = record();
    const int count = r.GetChannelCount();
    if (count == 1) {
        const G2DataRadioChannelConfig* c = r.GetChannel(0);
        items_.channelNumber =
            insertField(tree, root, L"Channel", FormatText(L"%d", c->id), COptionTreeItemEdit::kNumber);
        items_.channelFrequency =
            insertField(tree, root, L"Frequency", FormatText(L"%.4fMHz (CH %d)", c->frequency * 1e-6, c->id),
                        COptionTreeItemEdit::kReadOnly);
        items_.channelFrequency->COptionTreeItem::SetReadOnly(1);
    } else if (count > 1) {
        items_.channel = channelRow(tree, root, r.channels, false);
    } else {
        items_.frequency =
            insertField(tree, root, L"Frequency (MHz)", FormatText(L"%.4f", r.frequency * 1e-6));
    }
    items_.spacing = listRow(tree, root, L"Channel Spacing", r.spacings);
    items_.protocol = listRow(tree, root, L"Protocol", r.protocols);
    addFec(root);
    items_.power = listRow(tree, root, L"Transmit Power", r.powers);
}

void CGPSDlgRadio::buildNamedChannels(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    G2DataRadioConfig& r = record();
    items_.channel = channelRow(tree, root, r.channels, true);
    items_.spacing = listRow(tree, root, L"Channel Spacing", r.spacings);
    items_.protocol = listRow(tree, root, L"Protocol", r.protocols);
    if (r.scramblingValid) {
        items_.scrambling = insertList(tree, root, L"Scrambling");
        items_.scrambling->AddItem(L"Off", 0);
        for (int code = 1; code <= 255; ++code)
            items_.scrambling->AddItem(FormatText(L"%d", code), code);
        items_.scrambling->SelectItemData(r.scrambling, 1);
    }
    addFec(root);
    items_.power = listRow(tree, root, L"Transmit Power", r.powers);
}

void CGPSDlgRadio::buildChannelTable(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    G2DataRadioConfig& r = record();
    items_.channel = channelRow(tree, root, r.channels, false);
    items_.protocol = listRow(tree, root, L"Protocol", r.protocols);
    if (isReference()) items_.power = listRow(tree, root, L"Transmit Power", r.powers);
    if (r.channelFrequenciesEditable != 1) return;
    items_.channelFrequencies = tree.Insert<COptionTreeItem>(nullptr, L"Channel Frequencies");
    for (std::size_t i = 0; i < items_.channelFrequencyRows.size(); ++i) {
        const G2DataRadioChannelConfig* c = r.GetChannel(int(i));
        items_.channelFrequencyRows[i] =
            insertField(tree, items_.channelFrequencies, FormatText(L"Channel %d (MHz)", int(i) + 1),
                        c ? FormatText(L"%.3f", c->frequency * 1e-6) : CString());
    }
}

void CGPSDlgRadio::buildGeneral(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    G2DataRadioConfig& r = record();
    const int protocol = firstSelected(r.protocols);
    const int spacing = firstSelected(r.spacings);
    const bool matrix = r.HasMatrix() == 1;
    if (r.GetDeviceCount() > 0) {
        items_.device = insertList(tree, root, L"Model");
        for (int i = 0; i < r.GetDeviceCount(); ++i)
            if (r.GetDevice(i)->present == 1) items_.device->AddItem(r.GetDevice(i)->name, i);
        items_.device->SelectItemData(r.GetSelectedDevice(), 1);
    }
    const auto listAllowed = [&](int number) {
        return !matrix || (protocol >= 0 && r.GetChannelListNumber(protocol) == number);
    };
    if (r.channels.GetCount() > 0 && listAllowed(1))
        items_.channel = channelRow(tree, root, r.channels, false);
    if (r.channels2.GetCount() > 0 && listAllowed(2))
        items_.channel2 = channelRow(tree, root, r.channels2, false);
    if (r.frequencyValid == 1 &&
        (r.channels.GetCount() == 0 || G2DataRadioConfig::AnyChannelFlagged(r.channels)))
        items_.frequency =
            insertField(tree, root, L"Frequency (MHz)", FormatText(L"%.4f", r.frequency * 1e-6));
    items_.networkId = listRow(tree, root, L"Network ID", r.networkIds);
    items_.protocol = listRow(tree, root, L"Protocol", r.protocols);
    items_.modulation = listRow(tree, root, L"Modulation", r.modulations);
    if (r.spacings.GetCount() > 0 && (!matrix || (protocol >= 0 && r.IsProtocolAllowed(protocol)))) {
        items_.spacing = insertList(tree, root, L"Channel Spacing");
        for (const auto& e : r.spacings.entries())
            if (!matrix || r.IsSpacingAllowed(protocol, e.id)) items_.spacing->AddItem(e.name, e.id);
        items_.spacing->SelectItemData(r.spacings.GetSelected(), 1);
        if (items_.spacing->GetCurSel() < 0 && items_.spacing->GetCount() > 0) {
            items_.spacing->SetCurSel(0);
            r.SelectChannelSpacing(items_.spacing->GetSelectedData());
        }
    }
    const int spacingNow = items_.spacing ? selectedData(items_.spacing, spacing) : spacing;
    if (r.linkRates.GetCount() > 0 &&
        (!matrix || (protocol >= 0 && spacingNow >= 0 && r.IsLinkRateOffered(protocol, spacingNow)))) {
        items_.linkRate = insertList(tree, root, L"Link Rate");
        for (const auto& e : r.linkRates.entries())
            if (!matrix || r.IsLinkRateAllowed(protocol, spacingNow, e.id))
                items_.linkRate->AddItem(e.name, e.id);
        items_.linkRate->SelectItemData(r.linkRates.GetSelected(), 1);
        if (items_.linkRate->GetCurSel() < 0 && items_.linkRate->GetCount() > 0) {
            items_.linkRate->SetCurSel(0);
            r.SelectLinkRate(items_.linkRate->GetSelectedData());
        }
    }
    items_.sensitivity = listRow(tree, root, L"Sensitivity", r.sensitivities);
    if (r.fecValid && (protocol < 0 || !matrix || r.IsFECOffered(protocol))) addFec(root);
    if (r.squelchValid)
        items_.squelch = choices(tree, root, L"Squelch", {L"High", L"Moderate", L"Low", L"Off"}, r.squelch);
    if (r.scramblingValid)
        items_.scrambling = choices(tree, root, L"Scrambling", {L"Off", L"On"}, r.scrambling);
    if (r.callSignSupported && isReference()) {
        items_.callSign = insertField(tree, root, L"Call Sign Message", r.callSign);
        items_.callSignInterval = insertList(tree, root, L"Call Sign Interval");
        items_.callSignInterval->AddItem(L"Off", 0);
        for (int minutes = 1; minutes <= r.callSignMaximumInterval; ++minutes)
            items_.callSignInterval->AddItem(FormatText(L"%d min", minutes), minutes);
        items_.callSignInterval->SelectItemData(r.callSignInterval, 1);
    }
    if (isReference()) items_.power = listRow(tree, root, L"Transmit Power", r.powers);
    if (r.repeaterValid) items_.repeater = choices(tree, root, L"Repeater", {L"Off", L"On"}, r.repeater);
    if (r.antennaValid)
        items_.antenna = choices(tree, root, L"Antenna", {L"Internal", L"External"}, r.antenna);
}

void CGPSDlgRadio::BuildSettingsTree() {
    COptionTree& tree = emptyTree();
    items_ = Items{};
    G2DataRadioConfig& r = record();
    items_.settings = tree.Insert<COptionTreeItem>(nullptr, L"Settings");
    COptionTreeItem* root = items_.settings;
    const int code = radioModel_;
    if (code != 128) {
        if (r.modelPresent == 1) {
            auto* text = tree.Insert<COptionTreeItemStatic>(root, r.modelLabel);
            text->SetStaticText(r.modelValue);
            items_.modelText = text;
        }
        if (r.firmwarePresent == 1 && (code == 8 || code == 0x4000000 ||
                                       !(code == 2048 || code == 4096 || code == 8192 || code == 0x80000))) {
            auto* text = tree.Insert<COptionTreeItemStatic>(root, r.firmwareLabel);
            text->SetStaticText(r.firmwareValue);
            items_.firmwareText = text;
        }
    }
    if (code == 8 || code == 0x4000000) {
        buildSingleRadio(root);
    } else if (code == 128) {
        const G2DataRadioChannelConfig* first = r.GetChannel(0);
        items_.channelNumber = insertField(tree, root, L"Channel", FormatText(L"%d", first ? first->id : 0),
                                           COptionTreeItemEdit::kNumber);
    } else if (code == 2048 || code == 4096 || code == 8192) {
        buildNamedChannels(root);
    } else if (code == 0x80000) {
        buildChannelTable(root);
    } else {
        buildGeneral(root);
    }
    if (code != 128 && code != 0x80000) UpdateItemStates();
    showTree();
}

void CGPSDlgRadio::UpdateItemStates() {
    Items& it = items_;
    G2DataRadioConfig& r = record();
    const int protocol = selectedData(it.protocol, -1);
    if (radioModel_ == 2048 || radioModel_ == 8192) setHidden(it.fec, protocol != 12 && protocol != 13);
    if (radioModel_ == 0x4000000) setHidden(it.fec, protocol != 20 && protocol != 21 && protocol != 22);
    if (radioModel_ == 0x1000000 && it.frequency) {
        if (it.channel && G2DataRadioConfig::AnyChannelFlagged(r.channels))
            setHidden(it.frequency,
                      G2DataRadioConfig::ChannelFlagOf(r.channels, selectedData(it.channel, -1)) != 1);
        else if (it.channel2 && G2DataRadioConfig::AnyChannelFlagged(r.channels2))
            setHidden(it.frequency,
                      G2DataRadioConfig::ChannelFlagOf(r.channels2, selectedData(it.channel2, -1)) != 1);
    }
    tree_->RefreshTree();
}

BOOL CGPSDlgRadio::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == kChannelSetup) {
        OnChannelSetup();
        return TRUE;
    }
    return CXGDialog::OnCommand(wp, lp);
}

void CGPSDlgRadio::onItemChanged(COptionTreeItem* item) {
    Items& it = items_;
    switch (radioModel_) {
    case 2048:
    case 8192:
        if (item == it.protocol) UpdateItemStates();
        break;
    case 0x1000000:
        if (item == it.protocol || item == it.spacing) {
            PostMessage(g2Message_, 0, 0);
            return;
        }
        if (item == it.channel || item == it.channel2) UpdateItemStates();
        break;
    case 0x4000000:
        UpdateItemStates();
        break;
    case 0x8000000:
        if (item == it.device) {
            StoreSettings();
            runRadio(kWrite);
            runRadio(kRead);
            PostMessage(g2Message_, 0, 0);
            return;
        }
        break;
    default:
        break;
    }
    tree_->SendUpdateMessage();
}

void CGPSDlgRadio::OnG2Message() {
    if (radioModel_ == 0x1000000) {
        StoreSettings();
        BuildSettingsTree();
        StoreSettings();
    } else if (radioModel_ == 0x8000000) {
        BuildSettingsTree();
    } else {
        StoreSettings();
    }
    tree_->SendUpdateMessage();
    UpdateFooterButtons();
}

void CGPSDlgRadio::StoreSettings() {
    Items& it = items_;
    G2DataRadioConfig& r = record();
    if (it.device && it.device->GetCurSel() >= 0) r.SelectDevice(it.device->GetSelectedData());
    const auto pick = [](COptionTreeItemComboBox* row, auto& list) {
        if (row && row->GetCurSel() >= 0) list.Select(row->GetSelectedData());
    };
    pick(it.channel, r.channels);
    pick(it.channel2, r.channels2);
    pick(it.spacing, r.spacings);
    pick(it.networkId, r.networkIds);
    pick(it.protocol, r.protocols);
    pick(it.modulation, r.modulations);
    pick(it.linkRate, r.linkRates);
    pick(it.power, r.powers);
    pick(it.sensitivity, r.sensitivities);
    if (it.frequency) {
        r.frequency = CSurveyUtility::LeadingNumber(it.frequency->GetEditText()) * 1e6;
        r.frequencyValid = 1;
    }
    if (it.channelNumber)
        if (G2DataRadioChannelConfig* first = r.GetChannel(0))
            first->id = int(it.channelNumber->GetEditLong());
    const auto value = [](COptionTreeItemComboBox* row, int& field, int& valid) {
        if (!row || row->GetCurSel() < 0) return;
        field = row->GetSelectedData();
        valid = 1;
    };
    value(it.fec, r.fec, r.fecValid);
    value(it.scrambling, r.scrambling, r.scramblingValid);
    value(it.repeater, r.repeater, r.repeaterValid);
    value(it.squelch, r.squelch, r.squelchValid);
    value(it.antenna, r.antenna, r.antennaValid);
    if (it.callSign && it.callSignInterval) {
        const CString typed = it.callSign->GetEditText();
        CString why;
        if (GnssFieldCheck::CheckCommandText(typed, kCallSignLength, &why) == 1) r.callSign = typed;
        r.callSignInterval = std::uint16_t(selectedData(it.callSignInterval, r.callSignInterval));
        r.callSignSupported = 1;
    }
    for (std::size_t i = 0; i < it.channelFrequencyRows.size(); ++i)
        if (it.channelFrequencyRows[i])
            if (G2DataRadioChannelConfig* c = r.GetChannel(int(i)))
                c->frequency = CSurveyUtility::LeadingNumber(it.channelFrequencyRows[i]->GetEditText()) * 1e6;
}

int CGPSDlgRadio::ValidateFrequency() {
    if (radioModel_ == 2048 || radioModel_ == 8192) return 1;
    G2DataRadioConfig& r = record();
    if (!items_.frequency || r.frequencyRangeValid != 1) return 1;
    if (r.frequency >= r.minimumFrequency && r.frequency <= r.maximumFrequency) return 1;
    const CString question =
        FormatText(L"The entered frequency is outside the valid range (%.4f - %.4f MHz).",
                   r.minimumFrequency * 1e-6, r.maximumFrequency * 1e-6) +
        L"\r\n" + CString(CLoadStr(kKeepFrequencyQuestion));
    if (CPrompt(GetTitle(), this).AskYesNo(question, 1) != 1) return 1;
    tree_->EnsureVisible(items_.frequency);
    tree_->SelectItems(nullptr, 0);
    items_.frequency->Select(1);
    return 0;
}

void CGPSDlgRadio::OnOK() {
    StoreSettings();
    // The call sign goes into a radio command: refused, not cut, when it holds what one cannot.
    if (items_.callSign) {
        CString why;
        if (GnssFieldCheck::CheckCommandText(items_.callSign->GetEditText(), kCallSignLength, &why) != 1) {
            CPrompt(GetTitle(), this).ShowMessage(why);
            return;
        }
    }
    if (ValidateFrequency() != 1) return;
    if (runRadio(kWrite) == 1) CXGDialog::OnOK();
}

void CGPSDlgRadio::UpdateFooterButtons() {
    const bool channelSetup =
        radioModel_ == 0x8000000 && manager_.Driver() && record().GetChannelSpacingCount() > 0;
    if (channelSetup) {
        SetButtonLayout(4);
        SetThirdButton(L"Channel Setup");
    } else {
        SetButtonLayout(3);
    }
    if (GetSafeHwnd()) {
        UpdateButtons();
        SetLayoutPending();
        Invalidate();
    }
}

void CGPSDlgRadio::OnChannelSetup() {
    if (!items_.channel) return;
    G2DataRadioConfig& r = record();
    const int number = selectedData(items_.channel, -1);
    int current = -1;
    for (int i = 0; i < r.GetChannelCount(); ++i)
        if (r.GetChannel(i)->id == number) current = i;
    if (current >= 0) r.SelectChannel(number);
    CMenu1Dlg menu(this);
    menu.SetTitle(L"Channel Setup");
    menu.AddItem(L"Add Channel", 0, 0, 0, 1);
    if (current >= 0) {
        menu.AddItem(L"Edit Current Channel", 1, 0, 0, 1);
        if (r.GetChannelCount() > 1) menu.AddItem(L"Delete Current Channel", 2, 0, 0, 1);
    }
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    CPrompt ask(GetTitle(), this);
    switch (menu.GetSelectedId()) {
    case 0:
        if (ask.AskText(L"Enter new channel number", CString(), 10) == 1) {
            int id = 0;
            std::swscanf(ask.GetInputText().GetString(), L"%d", &id);
            if (ask.AskText(L"Enter new channel frequency (403 - 473 MHz)", CString(), 20) == 1) {
                double mhz = 0;
                std::swscanf(ask.GetInputText().GetString(), L"%lf", &mhz);
                r.AddChannel(id, FormatText(L"%d - %.4f MHz", id, mhz), mhz * 1e6, 0);
                r.SelectChannel(id);
            }
        }
        break;
    case 1: {
        G2DataRadioChannelConfig* c = r.GetChannel(current);
        if (ask.AskText(L"Enter new channel frequency (403 - 473 MHz)",
                        FormatText(L"%.4f", c->frequency * 1e-6), 20) == 1) {
            double mhz = 0;
            std::swscanf(ask.GetInputText().GetString(), L"%lf", &mhz);
            c->frequency = mhz * 1e6;
            c->text = FormatText(L"%d - %.4f MHz", c->id, mhz);
        }
        break;
    }
    case 2:
        if (ask.AskYesNo(FormatText(L"Delete \"%s\"?", r.GetChannel(current)->text.GetString()), 1) == 1)
            r.RemoveChannelAt(current);
        break;
    default:
        break;
    }
    BuildSettingsTree();
}

void CGPSDlgRadio::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 2,
                        SWP_NOZORDER);
}
