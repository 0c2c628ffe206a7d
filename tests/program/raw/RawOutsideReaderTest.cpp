// A job written by the record writers, read back by Total Open Station's RW5 reader.
#include "RawTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <cmath>

namespace {

constexpr char kParser[] = "totalopenstation-cli-parser";
// 45 degrees 30 minutes 15 seconds; whole minutes would meet the outside reader's rounding of
// "45.30000" to 45 degrees 29 minutes 99.99 seconds.
constexpr double kAzimuth = 45.0 + 30.0 / 60.0 + 15.0 / 3600.0;

// The reader's name of its RW5 input format, from its own list; empty when it has none.
std::string rw5Format() {
    std::istringstream list(RunCommand(std::string(kParser) + " --list 2>/dev/null"));
    for (std::string line; std::getline(list, line);)
        if (line.find("RW5") != std::string::npos) return line.substr(0, line.find(' '));
    return std::string();
}

} // namespace

TEST_F(RawFileTest, OutsideReaderListsTheWrittenPoints) {
    ASSERT_TRUE(outside::Program(kParser));
    const std::string format = rw5Format();
    ASSERT_FALSE(format.empty()) << kParser << " lists no RW5 format";

    UseRaw("job.raw");
    const Pnt station = MakePnt(L"1", 5000.0, 1000.0, 100.0, L"STN");
    const Pnt backsight = MakePnt(L"2", 5100.0, 1000.0, 100.0, L"BS");
    raw.WriteJobHeader(1);
    raw.WriteMode(0, 1, 8, 1.0, 0);
    raw.WriteSetup(&station, &backsight, 0.0, MakeShot(0.0, 90.0, 100.0, 1.6), 0);
    raw.WriteSideshot(station, MakePnt(L"101", 0, 0, 0, L"tree"), MakeShot(kAzimuth, 90.0, 10.0, 1.6), 0);
    raw.WriteStorePoint(MakePnt(L"200", 1.5, 2.25, 3.0, L"CP"));

    // The outside reader takes BR for a foresight record of its own; the rest goes as written.
    std::vector<std::string> kept;
    for (const std::string& line : Lines("job.raw"))
        if (line.rfind("BR,", 0) != 0) kept.push_back(line);
    std::ofstream(root / "for-reader.raw", std::ios::binary) << [&] {
        std::string text;
        for (const std::string& line : kept)
            text += line + "\r\n";
        return text;
    }();
    const std::string command = std::string(kParser) + " -i " + (root / "for-reader.raw").string() + " -f " +
                                format + " -t csv -o " + (root / "points.csv").string() + " --overwrite 2>&1";
    RunCommand(command);
    std::map<std::string, std::vector<std::string>> byName = OutsideReaderRows(root / "points.csv", 2);
    ASSERT_EQ(byName.size(), 3u) << command;
    const auto expectPoint = [&](const std::string& name, double x, double y, double z) {
        ASSERT_TRUE(byName.count(name)) << name;
        EXPECT_NEAR(std::stod(byName[name][3]), x, 0.001) << name;
        EXPECT_NEAR(std::stod(byName[name][4]), y, 0.001) << name;
        EXPECT_NEAR(std::stod(byName[name][5]), z, 0.001) << name;
    };
    expectPoint("1", 1000.0, 5000.0, 100.0);
    // 10 m level: the packed angle was read back as degrees, minutes and seconds.
    const double azimuth = kAzimuth * 3.14159265358979323846 / 180.0;
    expectPoint("101", 1000.0 + 10.0 * std::sin(azimuth), 5000.0 + 10.0 * std::cos(azimuth),
                100.0 + 1.5 - 1.6);
    expectPoint("200", 2.25, 1.5, 3.0);
}
