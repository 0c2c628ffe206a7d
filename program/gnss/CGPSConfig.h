#pragma once
// The GNSS profile set: the current profile that every GNSS part reads and the profile pages
// edit, the copy of the current receiver model's row, and the antenna catalogue. Built on the
// user-interface thread; the receiver drivers read the current profile and model and reduce
// antenna heights from their own threads.
#include "program/gnss/AntennaCatalogue.h"
#include "program/gnss/structModelG2.h"
#include "program/gnss/structProfileG2.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CComboBox;

class CGPSConfig {
public:
    // The current profile starts reset (SetDefaultProfile).
    CGPSConfig();

    structProfileG2& CurrentProfile() { return m_currentProfile; }
    const structProfileG2& CurrentProfile() const { return m_currentProfile; }

    // Resets the current profile: the link and correction port at 38400 baud without a Bluetooth
    // device, the three tolerance sets "Autonomous", "RTK Float" and "RTK Fixed". What the user
    // set up once for the equipment stays: the second serial device, dynamic DNS, the NMEA
    // output, bubble and tilt, the RTCM transformation switches, the echo sounder, the L-band
    // source choice, the measured antenna height and the user-defined antenna, the names of the
    // caster, the network server and the internal RTK service, and whether UMTS is allowed.
    void SetDefaultProfile();

    // The receiver model table. A model code's make is its high 16 bits; a code whose low 16
    // bits are 0 stands for any model of its make.
    static constexpr std::uint32_t kNoModel = 0xFFFFFFFF; // -1 as a profile stores it

    static std::uint32_t GetMakeCode(std::uint32_t modelCode);
    // Port index 0 to 9 to its port-set bit (2 to 1024); any other index gives 1 (no port).
    static int PortIndexToBit(int index);
    // 1 when a row of the make can serve every type bit of the profile type.
    int IsMakeAvailable(int profileType, std::uint32_t makeCode) const;
    // The row of the code that serves the profile type (0: any), else the first row of its make
    // that does, copied into the current model; its code, or kNoModel with the current model
    // unchanged. With the program's debug view on, a look-up of the NMEA receiver offers it to
    // reference profiles from then on.
    std::uint32_t FindModel(std::uint32_t modelCode, int profileType);
    const structModelG2& CurrentModel() const { return m_currentModel; }
    // Drivers may change the copy (capabilities learnt from the receiver); the next look-up
    // restores the table's row.
    structModelG2& CurrentModel() { return m_currentModel; }

    // A drop-down entry: its text and item data.
    struct ListEntry {
        CString text;
        int value;
    };
    // The makes that can serve the current profile's type, in the make list's order, with the
    // make code as value; FillMakeList empties the list and fills it with them.
    std::vector<ListEntry> MakeList() const;
    void FillMakeList(CComboBox* list) const;
    // The correction formats of the current model for the current profile's type, with the
    // correction message value; a rover is offered one entry per family of formats. Appended to
    // the list by GetCorrectionFormats, which does nothing without a list.
    std::vector<ListEntry> CorrectionFormats() const;
    void GetCorrectionFormats(CComboBox* list) const;

    AntennaList& Antennas() { return m_antennas; }

    // Antenna height kinds.
    static constexpr int kHeightMeasured = 0;
    static constexpr int kHeightPhaseCentre = 1; // vertical, ground mark to the L1 phase centre
    static constexpr int kHeightReference = 2;   // vertical, ground mark to the ARP
    enum class HeightFailure { None, UnknownKind, UnknownAntenna, UnknownMountPoint, SlantShorterThanRadius };

    // The current profile's antenna height in metres, of a kind above: the measured height as
    // stored, or reduced with the catalogue antenna and mount point the profile names (the
    // user-defined antenna first takes the profile's values). A slant height to a point off the
    // axis is reduced as the hypotenuse; a negative height gives a negative result, offsets
    // included. Kind 0 always succeeds. 0 with metres untouched (and why, when asked) for another
    // kind, an antenna or mount point the catalogue lacks, or a height shorter than the mount
    // point's radius: a caller that measures or stores refuses then rather than use a height 0.
    // Any thread.
    int GetAntennaHeight(int kind, double& metres, HeightFailure* why = nullptr);

private:
    // The profile types a table row serves, after the debug view's change.
    std::int32_t rowProfileTypes(const structModelG2& row) const;

    structModelG2 m_currentModel;
    bool m_nmeaServesReference = false;
    structProfileG2 m_currentProfile;
    AntennaList m_antennas;
    // The user-defined antenna is rewritten at every height look-up, which drivers make from
    // their own threads.
    std::mutex m_antennaMutex;
};
