#pragma once
// The compiled-in rows of the antenna catalogue and of the antenna-type list, written by
// make-antenna-rows.py from the public NGS and IGS calibration tables. Offsets in millimetres.
#include <array>
#include <span>

struct AntennaMountRow {
    const wchar_t* name = nullptr; // null: no such mount point
    double arpVertical = 0.0;
    double arpHorizontal = 0.0;
};

struct AntennaRow {
    static constexpr int kMountPoints = 4;

    int id;
    const wchar_t* name;
    double ngsL1;
    double ngsL2;
    int userDefined;
    int valuesFromReceiver;
    const wchar_t* ngsLine; // without its trailing blanks
    std::array<AntennaMountRow, kMountPoints> mounts;
};

struct AntennaTypeRow {
    const wchar_t* type; // 16 characters of antenna code, 4 of radome
    double offset;       // up offset of the first frequency
};

std::span<const AntennaRow> AntennaCatalogueRows();
std::span<const AntennaTypeRow> AntennaTypeRows();
