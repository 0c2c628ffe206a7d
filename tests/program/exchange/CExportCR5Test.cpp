// The CR5 file read back by a Python struct reader: header, records, fillers of the full form,
// cuts of the job name and description, ids that are not plain numbers, the refusals, and the
// replacement of a file the browser agreed to overwrite.
#include "ExchangeTestSupport.h"

#include "program/exchange/cr5/CExportCR5.h"

namespace {

// Prints the header and one line per record as the file holds them.
const char* const kReader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
job, last, mark = struct.unpack_from('<30sii', data, 0)
print('H', job.hex(), last, mark, (len(data) - 38) % 45)
for offset in range(38, len(data), 45):
    number, n, e, z, desc = struct.unpack_from('<iddd17s', data, offset)
    print(number, n, e, z, desc.rstrip(b'\0').decode('latin-1'), len(desc))
)";

// Exports a point list as CR5 and has a Python script unpack the bytes, so the layout is checked
// by code that shares nothing with the writer. The header takes 30 + 4 + 4 = 38 bytes and a record
// 4 + 3 * 8 + 17 = 45. Tests fill points, export to a device path that lands under root, and then
// compare the script's lines or the file's size.
class CR5Test : public ExchangeTest {
protected:
    // The script is written anew on each call. Its error output is joined to its normal output, so
    // a Python traceback comes back as lines and shows up in the failed comparison.
    std::vector<std::string> ReadBack(const char* name) {
        std::ofstream(root / "reader.py") << kReader;
        std::vector<std::string> lines;
        std::istringstream out(RunCommand("python3 '" + (root / "reader.py").string() + "' '" +
                                          (root / name).string() + "' 2>&1"));
        for (std::string line; std::getline(out, line);)
            lines.push_back(line);
        return lines;
    }
    CExportCR5 writer;
    CString error;
};

TEST_F(CR5Test, FullFormFillsGapsCompactFormDoesNot) {
    ASSERT_TRUE(outside::Program("python3"));
    // A1 has no number and appears in neither form. Numbers 3 and 4 are missing, so the full form
    // writes two fillers numbered -1 before 5, while the compact form has just three records.
    points.Add(L"1", 100.5, 200.25, 10.0, L"FENCE");
    points.Add(L"2", 101.0, 201.0, UNDEFINED_VALUE);
    points.Add(L"A1", 1.0, 1.0, 1.0);
    points.Add(L"5", 105.0, 205.0, 15.0, L"ABCDEFGHIJKLMNOPQRST");
    ASSERT_EQ(writer.ExportFull(&points, L"\\full.cr5", L"LONGJOBNAME1", &error), 1);
    ASSERT_EQ(writer.ExportCompact(&points, L"\\compact.cr5", L"job", &error), 1);

    // "LONGJOBNAM" and 20 zero bytes.
    const std::string longJob = "4c4f4e474a4f424e414d" + std::string(40, '0');
    // The 12 characters of the job name are cut to 10, and the 20 of the description to 16, which
    // leaves a zero as the last of its 17 bytes. The final 0 of the H line is the remainder after
    // whole records.
    EXPECT_EQ(
        ReadBack("full.cr5"),
        (std::vector<std::string>{"H " + longJob + " 5 1 0", "1 100.5 200.25 10.0 FENCE 17",
                                  "2 101.0 201.0 -99999999.0  17", "-1 5000.0 5000.0 100.0  17",
                                  "-1 5000.0 5000.0 100.0  17", "5 105.0 205.0 15.0 ABCDEFGHIJKLMNOP 17"}));
    const std::vector<std::string> compact = ReadBack("compact.cr5");
    ASSERT_EQ(compact.size(), 4u);
    EXPECT_EQ(compact[0], "H 6a6f62" + std::string(54, '0') + " 5 -1 0");
    EXPECT_EQ(compact[3], "5 105.0 205.0 15.0 ABCDEFGHIJKLMNOP 17");
}

TEST_F(CR5Test, FullFormKeepsOnlyRisingPositiveNumbers) {
    ASSERT_TRUE(outside::Program("python3"));
    // 0, -3 and B7 are not positive numbers, and 1 comes after 2, so it does not rise. What
    // remains is 2, preceded by one filler for the missing 1. The header's last number is -1 here,
    // although the last record holds 2.
    points.Add(L"0", 1.0, 1.0, 1.0);
    points.Add(L"-3", 1.0, 1.0, 1.0);
    points.Add(L"2", 2.0, 2.0, 2.0);
    points.Add(L"1", 3.0, 3.0, 3.0);
    points.Add(L"B7", 4.0, 4.0, 4.0);
    ASSERT_EQ(writer.ExportFull(&points, L"\\full.cr5", L"j", &error), 1);
    EXPECT_EQ(ReadBack("full.cr5"),
              (std::vector<std::string>{"H 6a" + std::string(58, '0') + " -1 1 0",
                                        "-1 5000.0 5000.0 100.0  17", "2 2.0 2.0 2.0  17"}));
}

TEST_F(CR5Test, PointNumbers) {
    const struct {
        const wchar_t* id;
        long number;
    } cases[] = {{L"12", 12},         {L"012", -1}, {L"12.0", -1}, {L"12A", -1},
                 {L"A12", -1},        {L" 12", -1}, {L"-1", -1},   {L"2147483647", 2147483647},
                 {L"4294967308", -1}, {L"", -1},    {L"+5", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CExportCR5::GetPointNumber(c.id), c.number) << CString(c.id).narrow();
}

TEST_F(CR5Test, RefusalsAndReplacement) {
    EXPECT_EQ(writer.ExportCompact(&points, L"", L"j", &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    error.Empty();
    // The path is good this time; the refusal comes from the list, which still holds no points.
    EXPECT_EQ(writer.ExportCompact(&points, L"\\none.cr5", L"j", &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(writer.ExportCompact(nullptr, L"\\none.cr5", L"j", &error), 0);

    // A huge number would mean gigabytes of fillers: refused in the full form only.
    points.Add(L"2000000000", 1.0, 1.0, 1.0);
    error.Empty();
    EXPECT_EQ(writer.ExportFull(&points, L"\\huge.cr5", L"j", &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(root / "huge.cr5"));

    // The old file is longer than the new one's 38 + 45 = 83 bytes, so any remainder of it would
    // show in the size. The huge number passes here because the compact form writes a single
    // record for it.
    WriteFile("old.cr5", std::string(1000, 'x'));
    ASSERT_EQ(writer.ExportCompact(&points, L"\\old.cr5", L"j", &error), 1);
    EXPECT_EQ(std::filesystem::file_size(root / "old.cr5"), 38u + 45u);
}

} // namespace
