/*
 * Exercises the project's point group together with the DBF table it stores to, and the stake list
 * built on top of it. Helpers of the fixture write tables through the low-level table classes and
 * read them back through ogrinfo, so that a stored result is judged by another program. A group
 * needs an open table before points are stored or loaded, and the tests close that table before
 * another reader or a byte edit touches the file. Notices to the user are collected in messages,
 * where their number and text are checked.
 */
#include "program/projectmodel/CgPointsQV.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/system/FileReplacement.h"
#include "program/app/CQuovaleApp.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FStream.h"
#include "tests/program/app/AppTestSupport.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/ReadOnlyFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Columns of an older table, which OpenTable is expected to accept and upgrade. An entry gives
// name, type, width and decimals, and the empty entry ends the list.
const FIELD4INFO kBase[] = {{"NAME", 'C', 32, 0, 0},      {"DESC", 'C', 32, 0, 0},
                            {"NORTH", 'N', 16, 6, 0},     {"EAST", 'N', 16, 6, 0},
                            {"ELEVATION", 'N', 16, 6, 0}, {"CODE", 'C', 32, 0, 0},
                            {"STATE", 'N', 4, 0, 0},      {"PNTREF", 'C', 32, 0, 0},
                            {"PNTGEO", 'N', 4, 0, 0},     {"DTMATTRIB", 'N', 4, 0, 0},
                            {"TIMESTAMP", 'C', 32, 0, 0}, {"ROLE", 'N', 4, 0, 0},
                            {"ID", 'C', 10, 0, 0},        {"SURVORDER", 'C', 2, 0, 0},
                            {"PNTSURV", 'N', 4, 0, 0},    {"ZONENUMBER", 'N', 4, 0, 0},
                            {"SURVHORD", 'C', 2, 0, 0},   {"SURVVORD", 'C', 2, 0, 0},
                            {"NOTE", 'C', 32, 0, 0},      {}};
// Shares no column with a point table, so OpenTable has to refuse it.
const FIELD4INFO kForeign[] = {{"FOO", 'C', 10, 0, 0}, {}};

class Messages : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString& message) override { shown.push_back(message); }
    // Answers at once with keepArmed, which stands for the check box of the memory warning, and
    // keeps the text for the tests.
    int ShowSingleChoice(const CString&, const CString& message, const CString&, int) override {
        ++choices;
        choice = message;
        return keepArmed;
    }
    std::vector<CString> shown;
    int choices = 0;
    CString choice;
    int keepArmed = 1;
};

class CgPointsQVTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        CProjectPromptServices::Install(&messages);
    }
    void TearDown() override {
        CProjectPromptServices::Install(nullptr);
        AppFolderTest::TearDown();
    }
    std::filesystem::path host(const char* name) const { return folder / "device" / name; }
    void writeRaw(const char* path, const FIELD4INFO* fields, const std::vector<const char*>& names = {}) {
        Code4 session;
        session.autoOpen = 0;
        Data4 d;
        ASSERT_EQ(d.create(session, path, fields), r4success);
        for (const char* name : names) {
            // The order matters: appendStart begins a new record, blank clears its buffer and
            // append writes it. A field assigned before blank would be lost.
            d.appendStart();
            d.blank();
            Field4(d, "NAME").assign(name);
            ASSERT_EQ(d.append(), r4success);
        }
        d.close();
        session.closeAll();
    }
    // A current table whose records were appended past its index, as another program would.
    void writeForeignRecords(const std::string& name,
                             const std::vector<std::pair<std::string, double>>& rows) {
        const std::string path = "\\" + name;
        {
            // The program makes the file itself, so its columns are current. It must be closed
            // again before Data4 opens the same file below.
            CgPointsQV made(nullptr);
            ASSERT_EQ(made.OpenTable(CString::FromUtf8(path)), 1);
            made.GetTable().DBClose();
        }
        // The index is removed so that it cannot describe a table without the records appended
        // below.
        std::filesystem::remove(host(name.c_str()).replace_extension(".cdx"));
        Code4 session;
        // With autoOpen off, CodeBase opens the table alone and does not look for the index that
        // was just removed.
        session.autoOpen = 0;
        Data4 d;
        ASSERT_EQ(d.open(session, path.c_str()), r4success);
        // Within the loop, name is the record's id and hides the parameter that names the table.
        for (const auto& [name, north] : rows) {
            d.appendStart();
            d.blank();
            Field4(d, "NAME").assign(name.c_str());
            Field4(d, "NORTH").assignDouble(north);
            ASSERT_EQ(d.append(), r4success);
        }
        d.close();
        session.closeAll();
    }
    // GDAL's listing of a table: its text, empty when ogrinfo failed.
    std::string ogrinfo(const char* name) const {
        // The listing covers all layers and opens the file read-only. Error output joins the text,
        // so a failed check can show it.
        const std::string command = "ogrinfo -ro -al '" + host(name).string() + "' 2>&1";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return {};
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out))
            text += buffer;
        // pclose gives the exit status, so text printed by a run that failed is thrown away.
        return pclose(out) == 0 ? text : std::string();
    }
    // The live records as GDAL reads them: each NAME, blanks trimmed, with its NORTH.
    std::map<std::string, std::string> ogrNorths(const char* name) const {
        std::map<std::string, std::string> norths;
        std::istringstream lines(ogrinfo(name));
        std::string id;
        // Takes the value after a label: a line with "NORTH (Real) = 10.500000" gives 10.500000,
        // and a line without the label gives nothing.
        const auto value = [](const std::string& line,
                              const std::string& label) -> std::optional<std::string> {
            const size_t at = line.find(label + " = ");
            if (at == std::string::npos) return std::nullopt;
            // The 3 skips the blank, the equals sign and the blank between label and value.
            std::string v = line.substr(at + label.size() + 3);
            v.erase(0, v.find_first_not_of(' '));
            // A value of blanks alone ends up empty: the first erase removes everything, and in
            // the second the "not found" result plus one wraps round to 0.
            v.erase(v.find_last_not_of(' ') + 1);
            return v;
        };
        // Fields are listed in column order, NAME before NORTH, so id still belongs to the same
        // record when its NORTH arrives. Two records under one name would leave the later value in
        // the map.
        for (std::string line; std::getline(lines, line);) {
            if (const auto v = value(line, "NAME (String)")) id = *v;
            if (const auto v = value(line, "NORTH (Real)")) norths[id] = *v;
        }
        return norths;
    }
    // Makes a point without storing it. The caller owns it until the group or its map takes it, so
    // tests that expect a refusal hold it in a unique_ptr. Easting comes before northing here.
    static CgPoint* point(CgPointsQV& group, const wchar_t* id, double e = 1, double n = 2, double z = 3) {
        auto* p = new CgPoint(&group);
        p->setName(id);
        p->setEasting(e);
        p->setNorthing(n);
        p->setElevation(z);
        return p;
    }

    CQuovaleApp app;
    Messages messages;
};

TEST_F(CgPointsQVTest, OpenTableCreatesUpgradesAndRefuses) {
    CgPointsQV created(nullptr);
    EXPECT_EQ(created.OpenTable(L"\\new.dbf"), 1);
    EXPECT_TRUE(std::filesystem::exists(host("new.dbf")));
    created.GetTable().DBClose();

    writeRaw("\\old.dbf", kBase, {"1", "2"});
    CgPointsQV upgraded(nullptr);
    EXPECT_EQ(upgraded.OpenTable(L"\\old.dbf"), 1);
    // Opening alone raises the version; the two records written under the old layout must survive
    // it and load below.
    EXPECT_GE(upgraded.GetTable().GetVersion(), 2);
    ASSERT_EQ(upgraded.LoadPoints(), 1);
    EXPECT_EQ(upgraded.getPointCount(), 2);
    upgraded.GetTable().DBClose();

    writeRaw("\\foreign.dbf", kForeign);
    const auto before = std::filesystem::file_size(host("foreign.dbf"));
    CgPointsQV refused(nullptr);
    // A foreign table is neither converted nor replaced: the answer is 0, one notice is shown, no
    // table is open and the file keeps its size.
    EXPECT_EQ(refused.OpenTable(L"\\foreign.dbf"), 0);
    EXPECT_EQ(refused.IsTableOpen(), 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(host("foreign.dbf")), before);
    // Without an open table the store must fail, and a refused point stays with the caller, who
    // frees it here.
    std::unique_ptr<CgPoint> p(point(refused, L"1"));
    EXPECT_EQ(refused.StorePoint(p.get(), 0, 1), 0);
}

TEST_F(CgPointsQVTest, OgrinfoReadsTheCreatedTable) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\pts.dbf"), 1);
    ASSERT_EQ(group.StorePoint(point(group, L"17"), 0, 1), 1);
    // Closed first, so that ogrinfo finds a finished file with its record count.
    group.GetTable().DBClose();
    const std::string text = ogrinfo("pts.dbf");
    EXPECT_NE(text.find("Feature Count: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("NAME (String) = "), std::string::npos) << text;
}

// Every edit after a delete is a live record of the table, whether or not each change is flushed.
TEST_F(CgPointsQVTest, EditsAfterADeleteStayInTheTable) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    // Both modes must give the same table, since flushing decides when a change reaches the disk,
    // not what is written.
    for (const int flush : {0, 1}) {
        SCOPED_TRACE(flush);
        const std::string name = "edits" + std::to_string(flush) + ".dbf";
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(CString::FromUtf8("\\" + name)), 1);
        group.SetFlushImmediate(flush);
        std::vector<CgPoint*> points;
        for (const wchar_t* id : {L"1", L"2", L"3", L"4", L"5", L"6"}) {
            points.push_back(point(group, id));
            ASSERT_EQ(group.StorePoint(points.back(), 0, 1), 1);
        }
        // Deletes and edits alternate, so each way of changing a record, storing over it, updating
        // it and renaming it, runs directly after a delete.
        group.DeletePoint(points[5]);
        points[0]->setNorthing(10.5);
        EXPECT_EQ(group.StorePoint(points[0], 0, 1), 1) << "a known id is stored over";
        group.DeletePoint(points[4]);
        points[1]->setNorthing(20.5);
        EXPECT_EQ(group.UpdatePoint(points[1]), 1);
        group.DeletePoint(points[3]);
        points[2]->setNorthing(30.5);
        // The rename also has to carry the new northing, as no other call writes it for this
        // point.
        EXPECT_EQ(group.RenamePointRecord(points[2], L"9"), 1);
        group.GetTable().DBClose();
        // Points 6, 5 and 4 are gone, and the third is listed under its new id 9. A change written
        // to a deleted record would be missing from this list.
        EXPECT_EQ(ogrNorths(name.c_str()), (std::map<std::string, std::string>{
                                               {"1", "10.500000"}, {"2", "20.500000"}, {"9", "30.500000"}}));
    }
}

// A disk that fills during a store: the store fails, and every point stored before it stays
// readable, by the program and by GDAL.
TEST_F(CgPointsQVTest, AStoreOnAFullDiskKeepsEveryEarlierPoint) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\full.dbf"), 1);
        group.SetFlushImmediate(1);
        for (const wchar_t* id : {L"1", L"2", L"3"})
            ASSERT_EQ(group.StorePoint(point(group, id), 0, 1), 1);
        // Only writes to the table itself fail, as on a full disk; other files and other steps go
        // on. The hook keeps its own copy of the path.
        pl::sys::SetDurableFaultHook(
            [table = host("full.dbf")](pl::sys::DurableStep step, const std::filesystem::path& file) {
                return step == pl::sys::DurableStep::Write && file == table ? ENOSPC : 0;
            });
        std::unique_ptr<CgPoint> refused(point(group, L"7"));
        EXPECT_EQ(group.StorePoint(refused.get(), 0, 1), 0);
        // Lifted before the table closes, so that closing is not hit by the fault as well.
        pl::sys::SetDurableFaultHook({});
        group.GetTable().DBClose();
    }
    CgPointsQV reopened(nullptr);
    ASSERT_EQ(reopened.OpenTable(L"\\full.dbf"), 1);
    ASSERT_EQ(reopened.LoadPoints(), 1);
    EXPECT_EQ(reopened.getPointCount(), 3);
    reopened.GetTable().DBClose();
    const std::string text = ogrinfo("full.dbf");
    EXPECT_NE(text.find("Feature Count: 3"), std::string::npos) << text;
    // No notice at the second opening means that the failed store left no record count that is
    // higher than the records present.
    EXPECT_TRUE(messages.shown.empty());
}

// A table cut short opens with the records it holds whole; the user learns how many it lost, and
// the file stays as it is until a point is stored.
TEST_F(CgPointsQVTest, ATableCutShortTellsItsLostRecordsAndStaysAsItIs) {
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\cut.dbf"), 1);
        for (const wchar_t* id : {L"1", L"2", L"3"})
            ASSERT_EQ(group.StorePoint(point(group, id), 0, 1), 1);
        group.GetTable().DBClose();
    }
    std::string bytes;
    {
        std::ifstream in(host("cut.dbf"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Bytes 4 to 7 of the header hold the record count, low byte first. The count was 3, so
    // changing the first of them is enough.
    bytes[4] = 5;                     // the header claims five records
    bytes.resize(bytes.size() - 100); // the end mark and part of the third
    std::ofstream(host("cut.dbf"), std::ios::binary | std::ios::trunc) << bytes;

    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\cut.dbf"), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Five records are claimed and two are whole, so three are told as lost.
    EXPECT_NE(messages.shown[0].Find(L" 3 "), -1) << messages.shown[0].utf8();
    EXPECT_EQ(messages.shown[0].Find(L"27595"), -1) << "the text is in the resources";
    ASSERT_EQ(group.LoadPoints(), 1);
    EXPECT_EQ(group.getPointCount(), 2);
    group.GetTable().DBClose();
    std::ifstream in(host("cut.dbf"), std::ios::binary);
    // Opening, loading and closing wrote nothing: the wrong count and the torn third record are
    // still there.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// A header that claims 2^31 records over a table of three (its count's top bit set): the claim is
// told at open, the three points load, and a point stored goes after them, as GDAL reads back.
TEST_F(CgPointsQVTest, AClaimOfTwoToTheThirtyFirstRecordsIsToldAndStoredAfterTheRecords) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\claim.dbf"), 1);
        ASSERT_EQ(group.StorePoint(point(group, L"1", 1, 10), 0, 1), 1);
        ASSERT_EQ(group.StorePoint(point(group, L"2", 1, 20), 0, 1), 1);
        ASSERT_EQ(group.StorePoint(point(group, L"3", 1, 30), 0, 1), 1);
        group.GetTable().DBClose();
    }
    std::string bytes;
    {
        std::ifstream in(host("claim.dbf"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // With the low byte first these four bytes read as 2^31. The length is given because the text
    // starts with a zero byte, which would otherwise end it at once.
    bytes.replace(4, 4, std::string("\0\0\0\x80", 4));
    std::ofstream(host("claim.dbf"), std::ios::binary | std::ios::trunc) << bytes;

    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\claim.dbf"), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].Find(L" 2147483645 "), -1) << messages.shown[0].utf8(); // 2^31 - 3
    ASSERT_EQ(group.LoadPoints(), 1);
    EXPECT_EQ(group.getPointCount(), 3);
    // The new record must be placed by the records present. Placed by the claimed count it would
    // lie far past the third one.
    ASSERT_EQ(group.StorePoint(point(group, L"4", 1, 40), 0, 1), 1);
    group.GetTable().DBClose();
    EXPECT_EQ(ogrNorths("claim.dbf"),
              (std::map<std::string, std::string>{
                  {"1", "10.000000"}, {"2", "20.000000"}, {"3", "30.000000"}, {"4", "40.000000"}}));
}

// A table another program has open for writing is refused with the reason, and neither opened
// nor made anew: the file stays as it is.
TEST_F(CgPointsQVTest, ATableAnotherProgramWritesIsRefusedAndLeftAsItIs) {
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\held.dbf"), 1);
        ASSERT_EQ(group.StorePoint(point(group, L"1"), 0, 1), 1);
        group.GetTable().DBClose();
    }
    const auto bytes = [&] {
        std::ifstream in(host("held.dbf"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // Two pipes keep the processes in step: the child reports through the first that it has the
    // table open, then waits on the second until the parent has tried to open it.
    int opened[2], done[2];
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        Code4 own;
        Data4 d;
        const char state = d.open(own, "\\held.dbf") == r4success ? 'o' : 'x';
        char byte = 0;
        // The read blocks with the table still open, which holds it for as long as the parent
        // needs.
        if (::write(opened[1], &state, 1) != 1 || ::read(done[0], &byte, 1) != 1) _exit(1);
        // _exit ends the child without running the destructors and the rest of the tests, which
        // belong to the parent. The system closes the child's files.
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(opened[0], &state, 1), 1);
    // An x would mean that the child failed to open the table, and the refusal below would then
    // prove nothing.
    ASSERT_EQ(state, 'o');
    CgPointsQV group(nullptr);
    EXPECT_EQ(group.OpenTable(L"\\held.dbf"), 0);
    // Lets the child go. The wait below makes sure it has ended, and with it its hold on the
    // table, before the table is opened again.
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    waitpid(other, &status, 0);
    // After the fork the parent has both ends of both pipes and closes them itself.
    for (int fd : {opened[0], opened[1], done[0], done[1]})
        ::close(fd);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].Find(L"another program"), -1) << messages.shown[0].utf8();
    EXPECT_EQ(bytes(), before);
    ASSERT_EQ(group.OpenTable(L"\\held.dbf"), 1) << "free again once the other program let go";
    group.GetTable().DBClose();
}

// A table that can only be read (a write-protected card: a read-only mount, which holds for the
// superuser too; else a file without write permission) opens with a word that the project is
// read-only. The check runs in a child, whose mount goes with it.
TEST_F(CgPointsQVTest, AReadOnlyTableIsToldAtOpen) {
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\ro.dbf"), 1);
        ASSERT_EQ(group.StorePoint(point(group, L"1"), 0, 1), 1);
        group.GetTable().DBClose();
    }
    const std::filesystem::path device = host("ro.dbf").parent_path();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The exit code carries the result to the parent: 3 when the table could not be protected,
        // 4 when it did not open, 5 when the notice was missing or a store went through, 0 when
        // all held.
        if (!read_only::Protect(device, host("ro.dbf"))) _exit(3);
        CgPointsQV group(nullptr);
        if (group.OpenTable(L"\\ro.dbf") != 1) _exit(4);
        const bool told = messages.shown.size() == 1 && messages.shown[0].Find(L"read-only") >= 0;
        // A failed expectation in the child would not count in the parent, so the detail goes to
        // the error output.
        if (!told) std::fprintf(stderr, "%zu messages\n", messages.shown.size());
        std::unique_ptr<CgPoint> refused(point(group, L"2"));
        const bool stored = group.StorePoint(refused.get(), 0, 1) == 1;
        _exit(told && !stored ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Where protection took the write permission from the file, it is given back before the status
    // is judged, so a failing check cannot leave it read-only.
    std::filesystem::permissions(host("ro.dbf"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // The exit code means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A table that holds an id twice opens; the load reports the id and keeps the first record.
TEST_F(CgPointsQVTest, ATableWithDuplicateIdsKeepsTheFirst) {
    const std::string pad(31, ' '); // right-aligned, as stored
    // The 31 blanks and one digit fill the 32 characters of NAME. The first and third records
    // share an id and differ in their northing, which tells them apart below.
    writeForeignRecords("dup.dbf", {{pad + "1", 10}, {pad + "2", 20}, {pad + "1", 30}});
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\dup.dbf"), 1);
    EXPECT_EQ(group.GetTable().HasDuplicateNames(), 1);
    // A duplicate does not make the load fail: the answer is still 1, and the id is reported by a
    // notice and by GetDuplicateIds.
    EXPECT_EQ(group.LoadPoints(), 1);
    EXPECT_EQ(group.getPointCount(), 2);
    ASSERT_EQ(group.GetDuplicateIds().size(), 1u);
    EXPECT_EQ(group.GetDuplicateIds()[0], CString(L"1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].Find(L"1"), -1);
    CgPoint* kept = nullptr;
    ASSERT_TRUE(group.GetPointMap().Lookup(L"1", kept, CgPointCollectionQV::kExact));
    // 10 is the northing of the first record; 30 would mean that the later one had replaced it.
    EXPECT_DOUBLE_EQ(kept->getNorthing(), 10.0);
}

// An id stored left-aligned beside its right-aligned copy cannot be right-aligned: the load
// reports it and still reads the records after it.
TEST_F(CgPointsQVTest, ALeftAlignedCopyOfAnIdLeavesNoRecordUnread) {
    // 30 blanks and two digits fill the field, while the second record starts with its digits.
    // Both read as the id 12, so three records give two points.
    writeForeignRecords("left.dbf", {{std::string(30, ' ') + "12", 10}, {"12", 20}, {"13", 30}});
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\left.dbf"), 1);
    EXPECT_EQ(group.LoadPoints(), 1);
    EXPECT_EQ(group.getPointCount(), 2);
    EXPECT_EQ(group.GetDuplicateIds(), std::vector<CString>{L"12"});
    CgPoint* last = nullptr;
    ASSERT_TRUE(group.GetPointMap().Lookup(L"13", last, CgPointCollectionQV::kExact));
    // Point 13 comes after the clash, so finding it shows that the load went on to the end.
    EXPECT_DOUBLE_EQ(last->getNorthing(), 30.0);
}

// Short of memory, the warning shows once with its check box; unticked, it stays quiet after. A
// need past the message's integer is told as the greatest it holds.
TEST_F(CgPointsQVTest, FreeMemoryWarningCanBeDisarmed) {
    EXPECT_EQ(app.CheckFreeMemory(1, 1), 1);
    // With 0 as the second argument the shortage is answered but nobody is asked.
    EXPECT_EQ(app.CheckFreeMemory(1e12, 0), 0);
    EXPECT_EQ(messages.choices, 0);
    messages.keepArmed = 0;
    EXPECT_EQ(app.CheckFreeMemory(1e12, 1), 0);
    EXPECT_EQ(messages.choices, 1);
    // 10^12 is more than an int can hold, so the message shows 2^31 - 1 instead of a number that
    // has wrapped round.
    EXPECT_NE(messages.choice.Find(L" 2147483647 KB"), -1) << messages.choice.utf8();
    EXPECT_EQ(app.IsMemoryWarningArmed(), 0);
    // Once disarmed, the same shortage answers 1, so a caller goes on as if memory were enough.
    EXPECT_EQ(app.CheckFreeMemory(1e12, 1), 1);
    EXPECT_EQ(messages.choices, 1);
}

TEST_F(CgPointsQVTest, StoreUpdateRenameDelete) {
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\a.dbf"), 1);
    CgPoint* p = point(group, L"1");
    ASSERT_EQ(group.StorePoint(p, 0, 1), 1);
    // The test set no time stamp, so storing the point has to fill it in.
    EXPECT_FALSE(p->getTimeStamp().IsEmpty());
    std::unique_ptr<CgPoint> barred(point(group, L"2"));
    // With 1 as the second argument the store is refused: the table still has one record, and the
    // point remains the caller's.
    EXPECT_EQ(group.StorePoint(barred.get(), 1, 1), 0);
    EXPECT_EQ(group.GetTable().RecCount(), 1);
    p->setNote(L"moved");
    EXPECT_EQ(group.UpdatePoint(p), 1);
    // This point has no record in the table. The answer is 0 and, as the next line shows, no
    // notice appears.
    EXPECT_EQ(group.UpdatePoint(barred.get()), 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(group.RenamePointRecord(p, L"9"), 1);
    long recno = 0;
    EXPECT_EQ(group.GetTable().RecFind(L"9", &recno), 1);
    // The caller moves the point to its new key in the map. RemoveKey hands the point back without
    // deleting it, so the same object can be filed again.
    group.GetPointMap().RemoveKey(L"1");
    group.GetPointMap().SetAt(L"9", p);
    group.DeletePoint(p);
    EXPECT_EQ(group.getPointCount(), 0);
    // DeletePoint takes the point out of both the map and the table.
    EXPECT_EQ(group.GetTable().RecCount(), 0);
}

TEST_F(CgPointsQVTest, LookupModes) {
    CgPointCollectionQV map;
    auto* a = new CgPoint;
    map.SetAt(L"A12", a);
    CgPoint* found = nullptr;
    // An exact lookup respects case whatever the settings say, and a folded one ignores it.
    EXPECT_EQ(map.Lookup(L"a12", found, CgPointCollectionQV::kExact), 0);
    EXPECT_EQ(map.Lookup(L"a12", found, CgPointCollectionQV::kCaseFolded), 1);
    EXPECT_EQ(found, a);
    app.SetAlphaNumericID(1);
    app.SetAlphaNumericCaseSens(0);
    // This mode follows the application's settings as they are at the time of the call: the same
    // id is found now and no longer once case counts.
    EXPECT_EQ(map.Lookup(L"a12", found, CgPointCollectionQV::kByIdSettings), 1);
    app.SetAlphaNumericCaseSens(1);
    EXPECT_EQ(map.Lookup(L"a12", found, CgPointCollectionQV::kByIdSettings), 0);
    // A removed point is the caller's; the map deletes only what it holds.
    auto* b = new CgPoint;
    map.SetAt(L"B", b);
    map.RemoveKey(L"B");
    delete b;
    EXPECT_EQ(map.GetCount(), 1u);
}

// An id of a wide character whose low byte is another id's one-byte character is its own id, and
// each comes back as it went in.
TEST_F(CgPointsQVTest, IdsOfWideCharactersAreTheirOwn) {
    CgPointCollectionQV map;
    const CString ids[] = {L"A", L"\x0141", L"\u00C11", L"\u20AC1"};
    // A null answer from SetAt means that no point was held under the id yet, so two ids falling
    // together would show here.
    for (const CString& id : ids)
        EXPECT_EQ(map.SetAt(id, new CgPoint), nullptr) << id;
    for (const CString& id : ids) {
        CgPoint* found = nullptr;
        EXPECT_EQ(map.Lookup(id, found, CgPointCollectionQV::kExact), 1) << id;
    }
    std::vector<CString> listed;
    map.ForEach([&](const CString& id, CgPoint*) { listed.push_back(id); });
    // The ids come back whole and in the order they were added.
    EXPECT_EQ(listed, std::vector<CString>(std::begin(ids), std::end(ids)));
}

TEST_F(CgPointsQVTest, IterationKeepsInsertionOrder) {
    CgPointsQV group(nullptr);
    // Ids go in from 199 down to 0, so insertion order is the reverse of numeric order and a
    // sorted map would fail the test.
    for (int i = 0; i < 200; ++i)
        group.GetPointMap().SetAt(CString(std::to_wstring(199 - i)), point(group, L"x"));
    for (int i = 0; i < 150; i += 2) {
        CgPoint* p = nullptr;
        const CString id(std::to_wstring(i));
        // The point is looked up first because RemoveKey only lets go of it; the test then has to
        // delete it.
        group.GetPointMap().Lookup(id, p, 1);
        group.GetPointMap().RemoveKey(id);
        delete p;
    }
    std::vector<CString> ids;
    group.GetPointMap().ForEach([&](const CString& id, CgPoint*) { ids.push_back(id); });
    // Of 200 ids the 75 even ones from 0 to 148 were removed. With 0 gone, the last one inserted
    // that remains is 1.
    ASSERT_EQ(ids.size(), 125u);
    EXPECT_EQ(ids.front(), L"199");
    EXPECT_EQ(ids.back(), L"1");
    CgPoint* p = nullptr;
    EXPECT_EQ(group.GetPointMap().Lookup(L"151", p, 1), 1);
}

// Removing more than half of the entries compacts the order: every id left is still found under
// its own point and in insertion order, the removed ones are not, and new ids go on after them.
TEST_F(CgPointsQVTest, LookupsHoldAfterTheOrderIsCompacted) {
    CgPointsQV group(nullptr);
    CgPointCollectionQV& map = group.GetPointMap();
    std::vector<CgPoint*> points;
    for (int i = 0; i < 300; ++i) {
        points.push_back(point(group, L"x"));
        map.SetAt(CString(std::to_wstring(i)), points.back());
    }
    // All but every third, from the last down: the 151st removal compacts, 49 more follow it.
    for (int i = 299; i >= 0; --i) {
        if (i % 3 == 0) continue;
        ASSERT_EQ(map.RemoveKey(CString(std::to_wstring(i))), 1) << i;
        delete points[size_t(i)];
    }
    // For a moment the same point is held under two ids. Removing 0 leaves it under the new one
    // alone, so the map frees it once.
    map.SetAt(L"new", points[0]);
    map.RemoveKey(L"0");
    std::vector<CString> ids;
    map.ForEach([&](const CString& id, CgPoint*) { ids.push_back(id); });
    std::vector<CString> want;
    // The multiples of 3 from 3 to 297 keep their order, and the id added after the compaction
    // comes last.
    for (int i = 3; i < 300; i += 3)
        want.push_back(CString(std::to_wstring(i)));
    want.push_back(L"new");
    EXPECT_EQ(ids, want);
    for (int i = 0; i < 300; ++i) {
        CgPoint* found = nullptr;
        // Id 0 is a multiple of 3 too, but it was removed after the loop.
        const bool kept = i % 3 == 0 && i > 0;
        EXPECT_EQ(map.Lookup(CString(std::to_wstring(i)), found, CgPointCollectionQV::kExact), kept ? 1 : 0)
            << i;
        if (kept) {
            // Compares the pointer and not just the answer: after a compaction, an outdated
            // position could lead to another id's point.
            EXPECT_EQ(found, points[size_t(i)]) << i;
        }
    }
    CgPoint* found = nullptr;
    EXPECT_EQ(map.Lookup(L"new", found, CgPointCollectionQV::kExact), 1);
    EXPECT_EQ(found, points[0]);
}

TEST_F(CgPointsQVTest, PointAtPositionWithinTolerance) {
    CgPointsQV group(nullptr);
    group.GetPointMap().SetAt(L"1", point(group, L"1", 10, 20, 30));
    group.GetPointMap().SetAt(L"2", point(group, L"2", 50, 50, -99999999.0));
    Pnt found;
    // The order is easting, northing, elevation. A difference of 0.0001 on each axis still
    // matches, while 0.0002 on one axis alone is too much.
    EXPECT_EQ(group.FindPointAtPosition(10.0001, 20.0001, 29.9999, &found), 1);
    EXPECT_EQ(found.GetIdTxt(), L"1");
    EXPECT_EQ(group.FindPointAtPosition(10.0002, 20, 30, &found), 0);
    // An undefined elevation matches when the position asked for is undefined too.
    EXPECT_EQ(group.FindPointAtPosition(50, 50, -99999999.0, &found), 1);
    EXPECT_EQ(found.GetIdTxt(), L"2");
}

TEST_F(CgPointsQVTest, SortedRecordNumberFallsBackToThePosition) {
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\s.dbf"), 1);
    for (const wchar_t* id : {L"10", L"9", L"100"})
        group.StorePoint(point(group, id), 0, 1);
    group.BuildNameOrder();
    // With three records, 0 and 4 lie outside the order and come back unchanged instead of being
    // looked up.
    EXPECT_EQ(group.SortedRecordNumber(0), 0);
    EXPECT_EQ(group.SortedRecordNumber(4), 4);
    group.SetSortField(3);
    // With another sort field chosen, the order by name does not apply and the position itself is
    // returned.
    EXPECT_EQ(group.SortedRecordNumber(2), 2);
    group.SetSortField(1);
    // Record numbers start at 1, so the check is that each position leads to a record, not to
    // which one.
    for (long n = 1; n <= 3; ++n)
        EXPECT_GE(group.SortedRecordNumber(n), 1);
}

TEST_F(CgPointsQVTest, WritesTheGroupElement) {
    CgPointsQV group(nullptr);
    const auto file = host("group.xml");
    {
        // The inner block ends the stream before the file is read back, so the whole element is on
        // disk.
        FStream stream(L"\\group.xml");
        group.toXml(stream);
        stream.Close();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A group without points or attributes still writes its start and end tags, and no empty
    // attributes.
    EXPECT_EQ(text, "<CgPoints></CgPoints>");
}

TEST_F(CgPointsQVTest, ReadsGroupAttributes) {
    struct Case {
        const wchar_t* zone;
        UINT expected;
        bool set;
    } cases[] = {{L"0", 0, false}, {L"abc", 0, false}, {L"12", 12, true}};
    // Each case gets a fresh group, so a zone set by one cannot show in another. Both 0 and text
    // that is no number leave the zone unset.
    for (const Case& c : cases) {
        CgPointsQV group(nullptr);
        const wchar_t* attrs[] = {L"name", L"G", L"state", L"existing", L"zoneNumber", c.zone, nullptr};
        group.OnStartElement(attrs);
        EXPECT_EQ(group.getName(), L"G");
        EXPECT_TRUE(group.hasValue_State());
        EXPECT_EQ(group.hasValue_ZoneNumber(), c.set) << c.zone;
        if (c.set) {
            EXPECT_EQ(group.getZoneNumber(), c.expected);
        }
    }
}

} // namespace

// The stake list's orders reach the table in one flushed batch; a point whose record is gone is
// told once for the whole sort and the sort answers 0.
TEST_F(CgPointsQVTest, StakeListOrdersReachTheTableAndAFailedWriteIsToldOnce) {
    // Stake orders and roles live in the project document's attribute table.
    CQVBaseDoc doc;
    // There is no real document template here: the document's own address is passed as one, and
    // this lookup casts it back. Nothing may use that pointer as a template in between.
    CQVBaseApp::SetFirstDocumentLookup(
        [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    // FindPoint takes a Pnt, and the id is the one value filled in for the search.
    auto byId = [](const wchar_t* id) {
        Pnt p;
        p.idTxt = id;
        return p;
    };
    {
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\stake.dbf"), 1);
        for (const wchar_t* id : {L"C", L"A", L"B"})
            ASSERT_EQ(group.StorePoint(point(group, id), 0, 1), 1);
        StakingListQV list(&group);
        for (const wchar_t* id : {L"C", L"A", L"B"})
            ASSERT_EQ(list.AddPoint(group.FindPoint(byId(id)), nullptr), 1);
        EXPECT_EQ(list.GetLastWriteResult(), 1);
        CGridCtrl grid(1, 4, 1, 0);
        list.FillGrid(&grid);
        // Points joined the list as C, A, B. Sorting by id gives A the order 1, B 2 and C 3, which
        // are the values checked after reopening.
        EXPECT_EQ(list.SortById(&grid), 1);
        EXPECT_TRUE(messages.shown.empty());
        // Closing and loading again shows that the orders come from the file and not from points
        // still in memory.
        group.GetTable().DBClose();
    }
    CgPointsQV reopened(nullptr);
    ASSERT_EQ(reopened.OpenTable(L"\\stake.dbf"), 1);
    ASSERT_EQ(reopened.LoadPoints(), 1);
    for (auto [id, order] : {std::pair{L"A", 1L}, {L"B", 2L}, {L"C", 3L}}) {
        CgPoint* p = reopened.FindPoint(byId(id));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetStakeOrder(), order) << CString(id).utf8();
        EXPECT_EQ(p->getRole(), StakingListQV::kRoleToStake);
    }
    // The table goes away behind the list's back: one notice for the whole sort.
    reopened.GetTable().DBClose();
    // No AddPoint is called for this list: its points come from the group, whose loaded roles mark
    // them as to be staked.
    StakingListQV list(&reopened);
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    EXPECT_EQ(list.SortByPathFromRow(&grid, 1), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The writes for all three points fail, yet one message covers them and gives their number.
    EXPECT_NE(messages.shown[0].Find(L"3"), -1) << messages.shown[0].utf8();
    // The application and the lookup outlast this test's local document, so both are reset before
    // it goes away.
    app.SetProjectDocTemplate(nullptr);
    CQVBaseApp::SetFirstDocumentLookup(nullptr);
}

// The table keeps stake orders in two characters: the hundredth point's order cannot be kept,
// which the list tells instead of showing an order that the next opening loses.
TEST_F(CgPointsQVTest, AStakeOrderTheTableCannotHoldIsTold) {
    CQVBaseDoc doc;
    CQVBaseApp::SetFirstDocumentLookup(
        [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    CgPointsQV group(nullptr);
    ASSERT_EQ(group.OpenTable(L"\\orders.dbf"), 1);
    StakingListQV list(&group);
    for (int i = 1; i <= 100; ++i) {
        const std::wstring id = std::to_wstring(i);
        CgPoint* p = point(group, id.c_str());
        ASSERT_EQ(group.StorePoint(p, 0, 1), 1);
        list.AddPoint(p, nullptr);
        // Order 99 fills the two characters and 100 needs a third. The result is asked after each
        // point, so the failure shows exactly at the hundredth.
        EXPECT_EQ(list.GetLastWriteResult(), i < 100 ? 1 : 0) << i;
    }
    // The 99 orders that fit are stored silently, and the one that does not gives a single notice.
    EXPECT_EQ(messages.shown.size(), 1u);
    app.SetProjectDocTemplate(nullptr);
    CQVBaseApp::SetFirstDocumentLookup(nullptr);
}
