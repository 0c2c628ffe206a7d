#pragma once
// Test support of the coordinate-system library and the conversion engine: a fresh device root
// with an empty "\mapping\" dictionary folder, PROJ's own command-line tools (cs2cs, cct) as the
// independent check, and geoid grids in the three file kinds made from PROJ's egm96_15.gtx.
#include "outside/plmap/CsMap.h"
#include "platform/system/DeviceRoot.h"
#include "tests/support/GeoidFiles.h"
#include "tests/support/OutsideTools.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace geodesytest {

// Runs a PROJ tool over lines of input; each output line read as up to three numbers.
inline std::optional<std::vector<std::array<double, 3>>> RunProjTool(const std::string& command,
                                                                     const std::vector<std::string>& lines) {
    char input[] = "/tmp/pl-proj-in-XXXXXX";
    const int fd = mkstemp(input);
    if (fd < 0) return std::nullopt;
    close(fd);
    {
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << "\n";
    }
    FILE* pipe = popen((command + " < " + input + " 2>/dev/null").c_str(), "r");
    std::vector<std::array<double, 3>> rows;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) {
        std::array<double, 3> row{};
        std::istringstream in(buffer);
        in >> row[0] >> row[1] >> row[2];
        rows.push_back(row);
    }
    const int status = pipe ? pclose(pipe) : -1;
    std::remove(input);
    if (status != 0 || rows.size() != lines.size()) return std::nullopt;
    return rows;
}

// PROJ's own point scale and convergence of a projection at a longitude/latitude, from proj -V
// over its definition (shell words: "+proj=utm +zone=11 +ellps=GRS80", or ProjTextOf a code);
// false when the tools fail or are missing.
inline bool ProjFactors(const std::string& definition, double longitude, double latitude, double& scale,
                        double& convergence) {
    const std::string command = "echo '" + std::to_string(longitude) + " " + std::to_string(latitude) +
                                "' | proj -V " + definition + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    int found = 0;
    char line[256];
    while (fgets(line, sizeof line, pipe)) {
        found += std::sscanf(line, "Parallel scale (k) : %lf", &scale);
        if (const char* open = std::strchr(line, '['); open && std::strncmp(line, "Convergence", 11) == 0)
            found += std::sscanf(open + 1, "%lf", &convergence);
    }
    return pclose(pipe) == 0 && found == 2;
}

// The PROJ definition of a code of PROJ's database as shell words for ProjFactors.
inline std::string ProjTextOf(const char* code) {
    return "$(projinfo -q -o PROJ " + std::string(code) + " | sed 's/+type=crs//')";
}

// A user system "TESTED:" (transverse Mercator, central meridian 3, on the international
// ellipsoid) on a datum with a seven-parameter shift, so a conversion to a WGS84 grid crosses
// datums. lngLatRange, when given, is its useful range (west, south, east, north).
inline bool AddShiftedUserSystem(const double* lngLatRange = nullptr) {
    cs_Eldef_ ellipsoid{};
    std::strcpy(ellipsoid.key_nm, "TESTED:");
    std::strcpy(ellipsoid.group, "UDS");
    ellipsoid.e_rad = 6378388.0;
    ellipsoid.p_rad = 6378388.0 * (1 - 1 / 297.0);
    cs_Dtdef_ datum{};
    std::strcpy(datum.key_nm, "TESTED:");
    std::strcpy(datum.ell_knm, "TESTED:");
    datum.delta_X = -87, datum.delta_Y = -98, datum.delta_Z = -121;
    datum.rot_X = 0.5, datum.rot_Y = -0.3, datum.rot_Z = 0.8, datum.bwscale = 1.2;
    datum.to84_via = cs_DTCTYP_7PARM;
    std::strcpy(datum.name, "Tested datum");
    cs_Csdef_ system{};
    std::strcpy(system.key_nm, "TESTED:");
    std::strcpy(system.dat_knm, "TESTED:");
    std::strcpy(system.prj_knm, "TM");
    std::strcpy(system.group, "UDS");
    std::strcpy(system.unit, "METER");
    system.prj_prm1 = 3.0;
    system.scl_red = 0.9996;
    system.x_off = 500000.0;
    if (lngLatRange) {
        system.ll_min[0] = lngLatRange[0], system.ll_min[1] = lngLatRange[1];
        system.ll_max[0] = lngLatRange[2], system.ll_max[1] = lngLatRange[3];
    }
    return CS_elupd(&ellipsoid, 0) >= 0 && CS_dtupd(&datum, 0) >= 0 && CS_csupd(&system, 0) >= 0;
}

// Systems whose grid unit is a foot: California zone 5 in US survey feet (distributed) and Arizona
// Central in international feet as a user definition (AddInternationalFeetUserSystem), each with
// the same system in PROJ's database for cs2cs, a place inside it and the project length unit of
// its foot.
struct FeetSystem {
    const char* key;
    const char* epsg;
    double metresPerFoot;
    double latitude, longitude;
    int lengthUnit;
};
inline constexpr double kUsSurveyFoot = 1200.0 / 3937.0;
inline constexpr double kInternationalFoot = 0.3048;
inline constexpr FeetSystem kUsFeetSystem{"CA-V-F", "EPSG:2229", kUsSurveyFoot, 34.05, -118.25, 4};
inline constexpr FeetSystem kInternationalFeetSystem{"AZC-IFT:", "EPSG:2223", kInternationalFoot,
                                                     33.45,      -112.07,     2};
inline constexpr FeetSystem kFeetSystems[] = {kUsFeetSystem, kInternationalFeetSystem};

// Arizona Central as the dictionaries hold a user's own system in feet: its false easting of
// 700000 feet in the system's unit, on the GRS 1980 ellipsoid without a datum shift.
inline bool AddInternationalFeetUserSystem() {
    cs_Csdef_ system{};
    std::strcpy(system.key_nm, kInternationalFeetSystem.key);
    std::strcpy(system.elp_knm, "GRS1980");
    std::strcpy(system.prj_knm, "TM");
    std::strcpy(system.group, "UDS");
    std::strcpy(system.unit, "IFOOT");
    system.prj_prm1 = -111.0 - 55.0 / 60.0;
    system.org_lat = 31.0;
    system.scl_red = 0.9999;
    system.x_off = 700000.0;
    return CS_csupd(&system, 0) >= 0;
}

// cs2cs's position of a WGS84 latitude/longitude on the system's grid, in metres: north, east.
// Empty when cs2cs fails or is missing.
inline std::optional<std::array<double, 2>> Cs2csGridMetres(const FeetSystem& system, double latitude,
                                                            double longitude) {
    const auto out = RunProjTool("cs2cs -f %.10f EPSG:4326 " + std::string(system.epsg),
                                 {std::to_string(latitude) + " " + std::to_string(longitude) + " 0"});
    if (!out) return std::nullopt;
    return std::array<double, 2>{(*out)[0][1] * system.metresPerFoot, (*out)[0][0] * system.metresPerFoot};
}

// cs2cs's WGS84 latitude and longitude of a grid position in metres.
inline std::optional<std::array<double, 2>> Cs2csGeodetic(const FeetSystem& system, double north,
                                                          double east) {
    char line[80];
    std::snprintf(line, sizeof line, "%.6f %.6f 0", east / system.metresPerFoot,
                  north / system.metresPerFoot);
    const auto out = RunProjTool("cs2cs -f %.12f " + std::string(system.epsg) + " EPSG:4326", {line});
    if (!out) return std::nullopt;
    return std::array<double, 2>{(*out)[0][0], (*out)[0][1]};
}

// That an engine set up on the system puts the system's place on its grid where cs2cs does, in
// metres (any engine with the conversion engine's GeodeticToGrid).
template <class Engine> void ExpectPlaceInMetres(Engine& engine, const FeetSystem& system) {
    const auto grid = Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
    double north = 0, east = 0, elevation = 0;
    ASSERT_EQ(engine.GeodeticToGrid(system.latitude, system.longitude, 0, &north, &east, &elevation), 1);
    EXPECT_NEAR(north, (*grid)[0], 0.001);
    EXPECT_NEAR(east, (*grid)[1], 0.001);
}

// A fresh device root whose "\mapping\" folder is the library's dictionary folder.
class MappingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-map-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        mapping = root / "mapping";
        std::filesystem::create_directories(mapping);
        DeviceRoot::SetRoot(root);
        ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
        ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
    }
    void TearDown() override {
        CS_recvr();
        DeviceRoot::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root, mapping;
};

} // namespace geodesytest
