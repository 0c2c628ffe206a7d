#pragma once
// Over which kind of radio link a total-station profile reaches its instrument, with the radio's
// channel and addresses, and the driver's three optional radios of particular handhelds and
// instruments. None of those three ever reports itself available here, so a link type that needs
// one falls back to the direct link.
#include "program/link/CLinkRadio.h"

class CRadio : public CLinkRadio {
public:
    // The link types.
    static constexpr int kNotChosen = 0;
    static constexpr int kDirect = 1;     // cable or Bluetooth, nothing to prepare
    static constexpr int kChannel = 2;    // the instrument's radio with a channel (model 0x20008)
    static constexpr int kInternal = 3;   // the internal radio of the robotic model 0x20001
    static constexpr int kBuiltIn = 4;    // one handheld family's radio on its port 2 at 115200 baud
    static constexpr int kHandheld = 6;   // the handheld's own radio module
    static constexpr int kChannelSet = 7; // a radio set up with channel commands (model 0x20001)
    static constexpr int kCtr16 = 8;      // the CTR16 radio object
    static constexpr int kKv518 = 9;      // the external KV518 radio object
    static constexpr int kLongRange = 10; // the long-range Bluetooth radio object
    static constexpr int kLastType = 10;

    // Types 0 to 10 are stored; anything else (a negative type too) stores the direct link.
    void SetLinkType(int type);
    // The type to use. An unset type asks the current profile's model; a type the present
    // hardware cannot serve is repaired to the direct link and stays so.
    int GetLinkType() const override;
    // Repairs the stored type; 1.
    int CheckLinkType() const;
    // The stored type as it stands, repaired or not.
    int GetStoredLinkType() const { return linkType_; }

    int GetChannel() const { return channel_; }
    void SetChannel(int channel) { channel_ = channel; }
    int GetAddressStation() const { return addressStation_; }
    void SetAddressStation(int address) { addressStation_ = address; }
    int GetAddressRemote() const { return addressRemote_; }
    void SetAddressRemote(int address) { addressRemote_ = address; }

    bool operator==(const CRadio& other) const {
        return linkType_ == other.linkType_ && channel_ == other.channel_ &&
               addressStation_ == other.addressStation_ && addressRemote_ == other.addressRemote_;
    }

    // The robots that can work through the external radio.
    static bool CanUseExternalRadio(unsigned modelCode);

private:
    mutable int linkType_ = kNotChosen;
    int channel_ = 1;
    int addressStation_ = 1;
    int addressRemote_ = 1;
};

// The external radio of one handheld family; nothing loads its library, so it is never present.
class CRadio_KV518EXT {
public:
    virtual ~CRadio_KV518EXT() = default;
    int IsPresent() const { return present_; }

private:
    int present_ = 0;
};

// A radio reached through a device of its own, not a serial port.
class CRadio_CTR16Cap {
public:
    virtual ~CRadio_CTR16Cap() = default;
    int IsAvailable() const { return 0; }
    // The driver closes it when it disconnects.
    void Close() { handle_ = -1; }

private:
    int handle_ = -1;
};

// The long-range Bluetooth radio.
class CRadio_LeicaLRBT {
public:
    virtual ~CRadio_LeicaLRBT() = default;
    int IsAvailable() const { return 0; }
};
