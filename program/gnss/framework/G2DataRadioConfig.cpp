#include "program/gnss/framework/G2DataRadioConfig.h"

#include "program/gnss/framework/G2EntryLists.h"

#include <algorithm>

void G2DataRadioConfig::Clear() {
    caption = L"Radio Setup";
    channelFrequenciesEditable = 0;
    modelPresent = firmwarePresent = 0;
    for (CString* text : {&modelLabel, &modelValue, &firmwareLabel, &firmwareValue, &callSign})
        text->Empty();
    frequency = 0;
    frequencyValid = 0;
    for (int* value : {&fec, &fecValid, &squelch, &squelchValid, &scrambling, &scramblingValid, &antenna,
                       &antennaValid, &repeater, &repeaterValid, &reservedValue, &scratchValue, &reserved[0],
                       &reserved[1], &frequencyRangeValid, &callSignSupported})
        *value = 0;
    minimumFrequency = maximumFrequency = 0;
    callSignInterval = callSignMaximumInterval = 0;
    channels.RemoveAll();
    channels2.RemoveAll();
    protocols.RemoveAll();
    modulations.RemoveAll();
    networkIds.RemoveAll();
    linkRates.RemoveAll();
    powers.RemoveAll();
    spacings.RemoveAll();
    sensitivities.RemoveAll();
}

G2DataRadioDeviceConfig* G2DataRadioConfig::GetDevice(int index) {
    return g2lists::EntryAt(m_devices, index);
}

int G2DataRadioConfig::SelectDevice(int index) {
    return g2lists::SelectAt(m_devices, index);
}

int G2DataRadioConfig::SelectDeviceByName(const CString& name) {
    return g2lists::SelectByName(m_devices, name);
}

int G2DataRadioConfig::GetSelectedDevice() const {
    return g2lists::FirstSelected(m_devices);
}

void G2DataRadioConfig::AddChannel(int id, const CString& text, double hz, int channelFlag) {
    channels.Add({0, id, text, hz, channelFlag});
}

double G2DataRadioConfig::GetSelectedChannelFrequency() const {
    const G2DataRadioChannelConfig* selected = channels.GetSelectedEntry();
    return selected ? selected->frequency : 0;
}

void G2DataRadioConfig::RemoveChannelAt(int index) {
    auto& entries = channels.entries();
    if (index < 0 || index >= int(entries.size())) return;
    entries.erase(entries.begin() + index);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].selected = i == 0 ? 1 : 0;
}

int G2DataRadioConfig::AnyChannelFlagged(const G2RadioList<G2DataRadioChannelConfig>& list) {
    const auto& entries = list.entries();
    return std::any_of(entries.begin(), entries.end(), [](const auto& c) { return c.channelFlag != 0; }) ? 1
                                                                                                         : 0;
}

int G2DataRadioConfig::ChannelFlagOf(const G2RadioList<G2DataRadioChannelConfig>& list, int id) {
    for (const G2DataRadioChannelConfig& c : list.entries())
        if (c.id == id) return c.channelFlag;
    return 0;
}

CString G2DataRadioConfig::GetSelectedProtocolName() const {
    const G2DataRadioProtocolConfig* selected = protocols.GetSelectedEntry();
    return selected ? selected->name : CString();
}

void G2DataRadioConfig::AddMatrix(int protocol, int spacing, int allowed, int linkRate, int linkRateApplies,
                                  int fecOffered, int channelList) {
    m_matrix.push_back({1, protocol, allowed, spacing, linkRateApplies, linkRate, fecOffered, channelList});
}

template <class Match> const G2DataRadioCfgMatrixConfig* G2DataRadioConfig::lastMatrix(Match match) const {
    const G2DataRadioCfgMatrixConfig* last = nullptr;
    for (const G2DataRadioCfgMatrixConfig& entry : m_matrix)
        if (match(entry)) last = &entry;
    return last;
}

template <class Match> bool G2DataRadioConfig::anyMatrix(Match match) const {
    return std::any_of(m_matrix.begin(), m_matrix.end(), match);
}

int G2DataRadioConfig::IsProtocolAllowed(int protocol) const {
    return anyMatrix([&](const auto& e) { return e.protocol == protocol && e.allowed == 1; }) ? 1 : 0;
}

int G2DataRadioConfig::IsSpacingAllowed(int protocol, int spacing) const {
    return anyMatrix([&](const auto& e) {
        return e.protocol == protocol && e.spacing == spacing && e.allowed == 1;
    })
               ? 1
               : 0;
}

int G2DataRadioConfig::IsLinkRateOffered(int protocol, int spacing) const {
    return anyMatrix([&](const auto& e) {
        return e.protocol == protocol && e.spacing == spacing && e.allowed == 1 && e.linkRateApplies == 1;
    })
               ? 1
               : 0;
}

int G2DataRadioConfig::IsLinkRateAllowed(int protocol, int spacing, int linkRate) const {
    return anyMatrix([&](const auto& e) {
        return e.protocol == protocol && e.spacing == spacing && e.linkRate == linkRate && e.allowed == 1 &&
               e.linkRateApplies == 1;
    })
               ? 1
               : 0;
}

int G2DataRadioConfig::IsFECOffered(int protocol) const {
    const auto* last = lastMatrix([&](const auto& e) { return e.protocol == protocol; });
    return last ? last->fecOffered : 0;
}

int G2DataRadioConfig::GetChannelListNumber(int protocol) const {
    const auto* last = lastMatrix([&](const auto& e) { return e.protocol == protocol; });
    return last ? last->channelList : 1;
}
