#pragma once
// The antenna catalogue: for every antenna the program knows, its measuring points (mount points)
// with their offsets from the antenna reference point (ARP), and its L1 and L2 phase-centre
// offsets above the ARP, all in millimetres. Row 1 (id 100) is the user-defined antenna, which
// takes the current profile's values at every look-up; the receiver drivers overwrite the
// phase-centre values of the antennas marked as taking them from the receiver.
//
// The antenna-type list is the IGS calibration table's first-frequency up offset by 20-character
// antenna type (antenna code and radome); it is filled only for the length of one look-up.
//
// Look-ups of ids, indexes or types that do not exist give none (or 0) and change nothing.
#include "platform/framework/CString.h"

#include <memory>
#include <span>
#include <vector>

// One measuring point of an antenna.
struct AntennaOffset {
    CString name;
    double arpVertical = 0.0;   // mm, the ARP's height above this point (negative: below it)
    double arpHorizontal = 0.0; // mm, the point's distance from the antenna axis (slant heights)
};

class Antenna {
public:
    static constexpr int kUserDefinedId = 100;
    static constexpr int kNgsLineWidth = 80;
    static constexpr int kNgsTypeWidth = 20;

    int id = 0;
    CString name;
    double ngsL1 = 0.0; // mm above the ARP
    double ngsL2 = 0.0; // mm above the ARP
    int userDefined = 0;
    int valuesFromReceiver = 0; // a driver fills the phase-centre values after connecting
    // The antenna's header line of the NGS calibration table, 80 characters: code (1 to 16),
    // radome (17 to 20), description, source, number of calibrations and date; blanks when the
    // antenna has no published calibration.
    CString ngsLine;

    // The first 20 characters of the NGS line: the antenna code and radome.
    CString NgsType() const { return ngsLine.Left(kNgsTypeWidth); }

    int OffsetCount() const { return int(m_offsets.size()); }
    // The mount point at a zero-based index, or none.
    AntennaOffset* GetOffset(int index);
    const AntennaOffset* GetOffset(int index) const;
    // Does nothing when there is no mount point at the index.
    void SetOffset(int index, const CString& name, double arpVertical, double arpHorizontal);
    void AddOffset(const CString& name, double arpVertical, double arpHorizontal);

private:
    std::vector<std::unique_ptr<AntennaOffset>> m_offsets;
};

class AntennaList {
public:
    static constexpr int kCatalogueRows = 210;

    // The catalogue rows in id order.
    AntennaList();

    // Appends an antenna. The first mount point is always added, each further one only while the
    // names so far are not empty, and at most four. The NGS line is padded with blanks to its
    // width. Returns the new antenna.
    Antenna* AddAntenna(int id, const CString& name, double ngsL1, double ngsL2, int userDefined,
                        int valuesFromReceiver, const CString& ngsLine,
                        std::span<const AntennaOffset> mounts);

    int Count() const { return int(m_antennas.size()); }
    Antenna* At(int index);
    // The first antenna of that id in list order, or none.
    Antenna* FindById(int id);
    const Antenna* FindById(int id) const;

    // The antenna of that id; when it is the user-defined one, first its L1 and L2 offsets both
    // become l1 and its mount point 0 takes the name and offsets given. None for an unknown id.
    Antenna* SetUserAntenna(int id, double l1, const CString& offsetName, double arpVertical,
                            double arpHorizontal);

private:
    std::vector<std::unique_ptr<Antenna>> m_antennas;
};

struct AntennaNGS {
    CString type;        // 16 characters of antenna code and 4 of radome, or a satellite block, padded
    double offset = 0.0; // mm, up offset of the first frequency
};

class AntennaNGSList {
public:
    void Add(const CString& type, double offset);
    // Empties the list, then adds the compiled-in rows.
    void Fill();
    void RemoveAll() { m_rows.clear(); }
    int Count() const { return int(m_rows.size()); }

    // Fills the list and looks the type up (exactly, first row wins); 1 with the offset in
    // metres, or 0 with the result untouched. The list is empty afterwards either way.
    int FindOffset(const CString& type, double& metres);

private:
    std::vector<AntennaNGS> m_rows;
};
