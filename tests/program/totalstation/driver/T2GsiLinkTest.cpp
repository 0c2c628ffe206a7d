// A GSI Online instrument on a pty: connecting, measuring and the information query, the
// commands a refusing instrument loses, and the simulator's words read by an independent GSI
// reader (totalopenstation's) to the same values as by the driver.
#include "T2SimulatorFixture.h"
#include "tests/support/GsiSimulator.h"
#include "tests/support/OutsideTools.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr std::uint32_t kGsi = 0x10002;

// The simulator answers on the far end of the inherited pty while the driver talks to the near
// end. As a member of the derived class it is built after the pty and destroyed before it.
class T2GsiLinkTest : public SimulatorFixture {
protected:
    GsiSimulator simulator{pty};
};

// The whole exchange runs over the link, so words are encoded by the simulator and decoded by the
// driver. The reading is set before connecting, and the type the instrument reports decides which
// distance modes survive.
TEST_F(T2GsiLinkTest, ConnectMeasureAndAskTheInstrument) {
    simulator.SetPrism(123.4567, 88.25, 45.678);
    ASSERT_EQ(connect(kGsi), 1);
    EXPECT_NE(driver.GetModel().edmModes[2].command.length, 0) << "the type has an R";
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    // The tolerance is a tenth of an arc second, the finest step of a sexagesimal word: 123.4567
    // degrees is 123 27 24.12 and travels as 24.1 seconds. The distance has whole millimetres and
    // therefore comes back exactly.
    EXPECT_NEAR(shot.hzCircle, 123.4567, 1.0 / 36000);
    EXPECT_NEAR(shot.zenith, 88.25, 1.0 / 36000);
    EXPECT_NEAR(shot.slopeDist, 45.678, 1e-9);

    CString model;
    CString serial;
    CString battery;
    // A null pointer skips a text the caller does not want; the model, serial and battery texts
    // are the first, second and fifth arguments.
    ASSERT_EQ(
        driver.QueryInstrumentInfo(&model, &serial, nullptr, nullptr, &battery, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(model, CString(L"Model: TCR1203p"));
    EXPECT_EQ(serial, CString(L"Serial: 123456"));
    EXPECT_EQ(battery, CString(L"Battery: 78%"));
}

TEST_F(T2GsiLinkTest, ARefusingInstrumentLosesItsLaserPointer) {
    // Set up before connecting, so the refusal holds from the first command on.
    simulator.Refuse("SET/36/0");
    ASSERT_EQ(connect(kGsi), 1);
    // Sending the "off" command is what meets the refusal. The "on" command goes with it, since a
    // pointer that cannot be switched off must not be offered.
    driver.SetLaserPointer(0);
    EXPECT_EQ(driver.GetModel().cmdLaserOn.length, 0);
    EXPECT_EQ(driver.HasLaserPointer(), 0);
}

// The decoding of words by totalopenstation's GSI reader: index, unit digit, sign and the value
// (degrees, metres), one line per word.
const char* const kReader = R"(
import sys
from decimal import Decimal
from totalopenstation.formats import leica_gsi
from totalopenstation.formats.conversion import dms_to_deg
units = leica_gsi.UNITS
for line in open(sys.argv[1]).read().splitlines():
    parser = leica_gsi.FormatParser(line)
    parser.tdict = {}
    for t in line.split():
        t = t.lstrip('*')
        parser.tdict[t[0:2]] = {'wordindex': t[0:2], 'info': t[2:6], 'sign': t[6], 'data': t[7:]}
    wi = list(parser.tdict)[0]
    unit = units[parser.tdict[wi]['info'][3]]
    if wi in units['angle'] or wi in ('61', '62'):
        value = parser._get_angle(wi, units[unit])
        # The reader's sexagesimal conversion takes positive angles, and decimals keep its
        # minutes exact.
        if unit == 'dms':
            value = float(dms_to_deg(abs(Decimal(repr(value))))) * (1 if value >= 0 else -1)
    else:
        value = parser._get_value(wi, units[unit])
        value = value * 0.3048 if unit in ('feet', 'dfeet') else value
    print(wi, parser.tdict[wi]['info'][3], parser.tdict[wi]['sign'], repr(value))
)";

// Two word widths, two angle units, four distance units and five word indexes give 80 words. The
// driver parses them first, then the Python script reads the same words from a file, and the two
// results are compared pair by pair. An error shared by simulator and driver would go unnoticed
// without the second reader.
TEST_F(T2GsiLinkTest, TheSimulatorsWordsReadAlikeInAnIndependentGsiReader) {
    const std::string python = "/usr/bin/python3";
    // The import is tried in a separate run, whose exit status tells whether the package is
    // present.
    ASSERT_TRUE(
        outside::Need(std::system((python + " -c 'import totalopenstation' 2>/dev/null").c_str()) == 0,
                      "totalopenstation"));
    struct Word {
        std::string text;
        std::string command;
        double ours;
    };
    std::vector<Word> words;
    for (const bool sixteen : {false, true})
        for (const char angle : {'3', '4'})
            for (const char distance : {'0', '1', '6', '8'}) {
                // The format must be set before Word is called, because the text is built in the
                // format current at that moment.
                simulator.SetFormat(sixteen, angle, distance);
                simulator.SetPrism(271.23456, 93.5, 1234.5678);
                // One tilt is negative so that the sign position is tested too. Both are whole arc
                // seconds, -45 and 27, so sexagesimal words lose nothing.
                simulator.SetTilt(-0.0125, 0.0075);
                for (int index : {21, 22, 31, 61, 62})
                    words.push_back({simulator.Word(index), "GET/M/WI" + std::to_string(index) + "\r\n", 0});
            }
    ASSERT_EQ(driver.SelectModel(kGsi, 1), 1);
    for (Word& w : words) {
        // A word answers just the request for its own index, so each is parsed under the command
        // that was stored with it.
        driver.SetLastCommand(w.command);
        ASSERT_EQ(driver.ParseReply(w.text, 0), 1) << w.text;
        const T2Values& v = driver.GetValues();
        // "GET/M/WI" is eight characters long, so the number starts at position 8, and stoi stops
        // at the carriage return.
        const int index = std::stoi(w.command.substr(8));
        w.ours = index == 21   ? v.m_hz
                 : index == 22 ? v.m_vz
                 : index == 31 ? v.m_slopeDist
                 : index == 61 ? v.m_tiltX
                               : v.m_tiltY;
    }
    const std::string dir = ::testing::TempDir();
    {
        // The script's stream is a temporary and closes at the end of this statement. The words'
        // stream closes with the block, so both files are complete before Python opens them.
        std::ofstream(dir + "gsi-reader.py") << kReader;
        std::ofstream out(dir + "gsi-words.txt");
        for (const Word& w : words)
            out << w.text << "\n";
    }
    const std::string run = python + " " + dir + "gsi-reader.py " + dir + "gsi-words.txt";
    FILE* pipe = popen(run.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reading to the end before pclose keeps the script from blocking on a full pipe. Its exit
    // status then reveals a Python exception.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    ASSERT_EQ(pclose(pipe), 0) << output;
    std::istringstream lines(output);
    // The script prints one line per input line in the same order, so the pairing relies on
    // position alone.
    for (const Word& w : words) {
        std::string index;
        std::string unit;
        std::string sign;
        double theirs = 0;
        ASSERT_TRUE(lines >> index >> unit >> sign >> theirs) << w.text;
        // A sixteen-digit word starts with an asterisk, which shifts its fields by one: in
        // "21.103+..." the unit is at 5 and the sign at 6, in "*21.103+..." at 6 and 7.
        const std::size_t base = w.text[0] == '*' ? 1 : 0;
        EXPECT_EQ(index, w.text.substr(base, 2)) << w.text;
        EXPECT_EQ(unit, w.text.substr(base + 5, 1)) << w.text;
        EXPECT_EQ(sign, w.text.substr(base + 6, 1)) << w.text;
        // Both sides are in degrees or metres by now, as the script has already converted feet.
        EXPECT_NEAR(w.ours, theirs, 1e-6) << w.text;
    }
}

} // namespace
