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
