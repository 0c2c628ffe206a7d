#pragma once
// What a UHF radio modem offers and what is set: identity, frequency (Hz), the value settings
// with their valid flags, typed lists of choices with at most one selected entry each (ids are
// the radio's own codes: a channel number, a protocol number, a spacing in Hz, a power in mW),
// and the configuration matrix of allowed combinations.
#include "platform/framework/CString.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

struct G2DataRadioDeviceConfig {
    int present = 0;
    int selected = 0;
    CString name;
    int kind = 0; // 1 radio, 2 modem
    int number = 0;
};

struct G2DataRadioChannelConfig {
    int selected = 0;
    int id = 0;
    CString text;         // as the screen shows it
    double frequency = 0; // Hz
    int channelFlag = 0;
};

// The one form of the protocol, modulation, network id, link rate, power, spacing, band and
// sensitivity entries.
struct G2DataRadioChoiceConfig {
    int selected = 0;
    int id = 0;
    CString name;
};
using G2DataRadioProtocolConfig = G2DataRadioChoiceConfig;
using G2DataRadioModulationConfig = G2DataRadioChoiceConfig;
using G2DataRadioNetworkIDConfig = G2DataRadioChoiceConfig;
using G2DataRadioLinkRateConfig = G2DataRadioChoiceConfig;
using G2DataRadioPowerConfig = G2DataRadioChoiceConfig;
using G2DataRadioChannelSpacingConfig = G2DataRadioChoiceConfig;
using G2DataRadioFrequencyBandConfig = G2DataRadioChoiceConfig;
using G2DataRadioSensitivityConfig = G2DataRadioChoiceConfig;

struct G2DataRadioCfgMatrixConfig {
    int present = 1;
    int protocol = 0;
    int allowed = 0;
    int spacing = 0; // Hz
    int linkRateApplies = 0;
    int linkRate = 0;
    int fecOffered = 0;
    int channelList = 1; // 1 or 2
};

// A list of entries with an id and a selected flag. Select(id) selects every entry of that id and
// deselects the others (1 when one matched); GetSelected gives the last selected id, or the list's
// value for none.
template <class Entry> class G2RadioList {
public:
    explicit G2RadioList(int noneSelected) : m_none(noneSelected) {}
    void RemoveAll() { m_entries.clear(); }
    void Add(const Entry& entry) { m_entries.push_back(entry); }
    Entry* GetAt(int index) {
        return index >= 0 && index < GetCount() ? &m_entries[std::size_t(index)] : nullptr;
    }
    const Entry* GetAt(int index) const {
        return index >= 0 && index < GetCount() ? &m_entries[std::size_t(index)] : nullptr;
    }
    int GetCount() const { return int(m_entries.size()); }
    int Select(int id) {
        int found = 0;
        for (Entry& e : m_entries) {
            e.selected = e.id == id ? 1 : 0;
            found = found || e.selected;
        }
        return found;
    }
    const Entry* GetSelectedEntry() const {
        const Entry* selected = nullptr;
        for (const Entry& e : m_entries)
            if (e.selected) selected = &e;
        return selected;
    }
    int GetSelected() const {
        const Entry* e = GetSelectedEntry();
        return e ? e->id : m_none;
    }
    // Selects the entry whose id is nearest the value (the first of equal distances); 0 when empty.
    int SelectNearest(int value) {
        if (m_entries.empty()) return 0;
        std::size_t best = 0;
        for (std::size_t i = 1; i < m_entries.size(); ++i)
            if (std::llabs((long long)m_entries[i].id - value) <
                std::llabs((long long)m_entries[best].id - value))
                best = i;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].selected = i == best ? 1 : 0;
        return 1;
    }
    std::vector<Entry>& entries() { return m_entries; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    int m_none;
};

class G2DataRadioConfig {
public:
    G2DataRadioConfig() { Clear(); }
    virtual ~G2DataRadioConfig() = default;
    G2DataRadioConfig(const G2DataRadioConfig&) = default;
    G2DataRadioConfig& operator=(const G2DataRadioConfig&) = default;

    // Everything but the devices, the frequency bands and the matrix; caption "Radio Setup".
    void Clear();

    // Devices, by position or name; the selected one's position, -1 when none.
    void AddDevice(const G2DataRadioDeviceConfig& device) { m_devices.push_back(device); }
    void RemoveAllDevices() { m_devices.clear(); }
    G2DataRadioDeviceConfig* GetDevice(int index);
    int GetDeviceCount() const { return int(m_devices.size()); }
    int SelectDevice(int index);
    int SelectDeviceByName(const CString& name);
    int GetSelectedDevice() const;

    // Channels of the first list.
    void RemoveAllChannels() { channels.RemoveAll(); }
    void AddChannel(int id, const CString& text, double frequency, int channelFlag);
    G2DataRadioChannelConfig* GetChannel(int index) { return channels.GetAt(index); }
    int GetChannelCount() const { return channels.GetCount(); }
    int SelectChannel(int id) { return channels.Select(id); }
    int GetSelectedChannel() const { return channels.GetSelected(); }
    // Hz; 0 when none is selected.
    double GetSelectedChannelFrequency() const;
    // Then the first remaining channel is selected.
    void RemoveChannelAt(int index);
    static int AnyChannelFlagged(const G2RadioList<G2DataRadioChannelConfig>& list);
    static int ChannelFlagOf(const G2RadioList<G2DataRadioChannelConfig>& list, int id);

    void RemoveAllProtocols() { protocols.RemoveAll(); }
    void AddProtocol(int id, const CString& name) { protocols.Add({0, id, name}); }
    int GetProtocolCount() const { return protocols.GetCount(); }
    int SelectProtocol(int id) { return protocols.Select(id); }
    int GetSelectedProtocol() const { return protocols.GetSelected(); }
    CString GetSelectedProtocolName() const;

    void RemoveAllChannelSpacings() { spacings.RemoveAll(); }
    void AddChannelSpacing(int hz, const CString& name) { spacings.Add({0, hz, name}); }
    int GetChannelSpacingCount() const { return spacings.GetCount(); }
    int SelectChannelSpacing(int hz) { return spacings.Select(hz); }
    int GetSelectedChannelSpacing() const { return spacings.GetSelected(); }

    void AddLinkRate(int id, const CString& name) { linkRates.Add({0, id, name}); }
    int SelectLinkRate(int id) { return linkRates.Select(id); }
    int GetSelectedLinkRate() const { return linkRates.GetSelected(); }

    void RemoveAllPowers() { powers.RemoveAll(); }
    void AddPower(int milliwatts, const CString& name) { powers.Add({0, milliwatts, name}); }
    int GetPowerCount() const { return powers.GetCount(); }
    int SelectPower(int milliwatts) { return powers.Select(milliwatts); }
    int SelectNearestPower(int milliwatts) { return powers.SelectNearest(milliwatts); }
    int GetSelectedPower() const { return powers.GetSelected(); }

    // The configuration matrix.
    void RemoveAllMatrix() { m_matrix.clear(); }
    void AddMatrix(int protocol, int spacing, int allowed, int linkRate, int linkRateApplies, int fecOffered,
                   int channelList);
    int HasMatrix() const { return m_matrix.empty() ? 0 : 1; }
    int IsProtocolAllowed(int protocol) const;
    int IsSpacingAllowed(int protocol, int spacing) const;
    int IsLinkRateOffered(int protocol, int spacing) const;
    int IsLinkRateAllowed(int protocol, int spacing, int linkRate) const;
    int IsFECOffered(int protocol) const;
    int GetChannelListNumber(int protocol) const;

    int channelFrequenciesEditable = 0;
    int reserved[2] = {};
    int scratchValue = 0;
    G2RadioList<G2DataRadioChannelConfig> channels{-1};
    G2RadioList<G2DataRadioChannelConfig> channels2{-1};
    G2RadioList<G2DataRadioChannelSpacingConfig> spacings{0};
    G2RadioList<G2DataRadioFrequencyBandConfig> frequencyBands{-1};
    G2RadioList<G2DataRadioProtocolConfig> protocols{-1};
    G2RadioList<G2DataRadioModulationConfig> modulations{-1};
    G2RadioList<G2DataRadioNetworkIDConfig> networkIds{-1};
    G2RadioList<G2DataRadioLinkRateConfig> linkRates{-1};
    G2RadioList<G2DataRadioPowerConfig> powers{0};
    G2RadioList<G2DataRadioSensitivityConfig> sensitivities{0};
    CString caption;
    int modelPresent = 0;
    CString modelLabel, modelValue;
    int firmwarePresent = 0;
    CString firmwareLabel, firmwareValue;
    double frequency = 0; // Hz
    int frequencyValid = 0;
    int reservedValue = 0;
    double minimumFrequency = 0, maximumFrequency = 0; // Hz
    int frequencyRangeValid = 0;
    int fec = 0, fecValid = 0;
    int squelch = 0, squelchValid = 0;
    int scrambling = 0, scramblingValid = 0;
    int antenna = 0, antennaValid = 0;
    int repeater = 0, repeaterValid = 0;
    CString callSign;
    std::uint16_t callSignInterval = 0;        // minutes; 0 off
    std::uint16_t callSignMaximumInterval = 0; // minutes
    int callSignSupported = 0;

private:
    template <class Match> const G2DataRadioCfgMatrixConfig* lastMatrix(Match match) const;
    template <class Match> bool anyMatrix(Match match) const;

    std::vector<G2DataRadioDeviceConfig> m_devices;
    std::vector<G2DataRadioCfgMatrixConfig> m_matrix;
};
