/*
 * Checks the table that stores figure nodes, one record per node, in a dBASE file with an index
 * beside it. TestFigure builds nodes in memory, FigureDB writes and reads them, and a second
 * engine handle looks at the raw fields where padding and physical order matter. Records are found
 * by figure and node number and are listed in that order, whatever order they were added in.
 * Further tests cover the upgrade from the older schema, which must keep the records or put the
 * old files back, and tables that cannot be opened.
 */
#include "FigureTestSupport.h"

#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigureDB.h"
#include "shared-library/model/SegmentRec.h"

#include <fstream>

namespace {

// Walks the table in its current index order. RecFirst returns 0 for an empty table, so the result
// is then empty. Each node gets a fresh record here, which would hide values left from the node
// before; a separate test reuses one record for that.
std::vector<SegmentRec> readAll(FigureDB& table) {
    std::vector<SegmentRec> records;
    for (int more = table.RecFirst(); more; more = table.RecNext()) {
        records.emplace_back();
        table.RecGet(&records.back());
    }
    return records;
}

// Returns the field's bytes with all padding, so alignment can be checked. Field data has no
// terminator, hence the explicit length.
std::string rawField(Data4& table, const char* name) {
    Field4 field(table, name);
    return std::string(field.ptr(), field.len());
}

// A table of the older schema (no wide fields) as earlier versions wrote it, without its index.
void createOldTable(const CString& path, const std::vector<std::pair<int, const char*>>& nodes) {
    // The empty last entry ends the field list.
    static const FIELD4INFO fields[] = {{"FIG_NUM", 'N', 16, 0, 0},  {"NODE_NUM", 'N', 16, 0, 0},
                                        {"NODE_TYPE", 'N', 2, 0, 0}, {"NODE_ID", 'C', 32, 0, 0},
                                        {"CODE", 'C', 32, 0, 0},     {"DESC", 'C', 32, 0, 0},
                                        {"GRP_NUM", 'N', 16, 0, 0},  {"FIG_TYPE", 'N', 2, 0, 0},
                                        {"STATUS", 'N', 1, 0, 0},    {}};
    Code4 session;
    Data4 table;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(table.create(session, path.narrow().c_str(), fields), r4success);
    // Node numbers run on across figures: {3, "12"}, {3, "P7"}, {4, "12"} become nodes 1, 2 and 3.
    int number = 0;
    for (const auto& [figure, id] : nodes) {
        table.appendStart();
        // Blanks the record buffer first, so fields not assigned below do not keep bytes of the
        // previous record.
        table.blank();
        Field4(table, "FIG_NUM").assignLong(figure);
        Field4(table, "NODE_NUM").assignLong(++number);
        Field4(table, "NODE_ID").assign(id); // left-aligned, as some writers left it
        Field4(table, "CODE").assign("KERB");
        Field4(table, "DESC").assign("north side");
        Field4(table, "STATUS").assignLong(1);
        ASSERT_EQ(table.append(), r4success);
    }
    // Closed so that FigureDB can open the file on its own.
    table.close();
}

TEST_F(FigureTableTest, NodesRoundTripInFigureAndNodeOrder) {
    FeatureControl kerb;
    kerb.code = L"KERB\u00e9";
    TestFigure second(2, {L"12", L"A-7"}, {0, 6});
    second.header.feature = &kerb;
    second.header.desc = L"\u0417\u0430\u0431\u043e\u0440"; // only the wide field holds it
    second.header.grpNum = 4;
    second.header.status = 1;
    second.header.figType = 3;
    TestFigure first(1, {L"100"});

    FigureDB table;
    ASSERT_EQ(table.DBCreate(path()), 1);
    EXPECT_EQ(table.GetVersion(), 2);
    EXPECT_EQ(table.DBCreate(path()), 0) << "this object's table is open";
    // Figure 2 goes in before figure 1, so the physical order differs from the index order: record
    // 1 belongs to figure 2, but reading starts with figure 1.
    for (const auto* figure : {&second, &first})
        for (const auto& node : figure->nodes)
            ASSERT_EQ(table.RecAdd(node.get()), 1);
    EXPECT_EQ(table.DBFlush(), 1);
    int version = 0;
    // Opening again needs no DBClose first, whereas DBCreate above refuses while the table is
    // open.
    ASSERT_EQ(table.DBOpen(path(), &version), 1);
    EXPECT_EQ(version, 2);

    Data4 engine = engineTable();
    ASSERT_TRUE(engine.isValid()) << "opened under the figure alias";
    ASSERT_EQ(engine.go(1), r4success);
    // Ids are right-aligned in 32 bytes: 30 blanks and the two digits. The figure number fills its
    // 16 bytes the same way.
    EXPECT_EQ(rawField(engine, "NODE_ID"), std::string(30, ' ') + "12");
    EXPECT_EQ(rawField(engine, "FIG_NUM"), std::string(15, ' ') + "2");
    // The five letters have no narrow form, so each becomes a question mark and 27 blanks fill the
    // rest of the 32 bytes.
    EXPECT_EQ(rawField(engine, "DESC"), "?????" + std::string(27, ' '));

    const auto records = readAll(table);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(table.RecCount(), 3);
    EXPECT_EQ(records[0].figNum, 1);
    EXPECT_EQ(records[0].nodeId, L"100");
    EXPECT_TRUE(records[0].code.IsEmpty()) << "no feature, no code";
    // In index order the last entry is node 2 of figure 2, the only one with node type 6.
    const SegmentRec& last = records[2];
    EXPECT_EQ(last.figNum, 2);
    EXPECT_EQ(last.nodeNum, 2);
    EXPECT_EQ(last.nodeType, 6);
    EXPECT_EQ(last.nodeId, L"A-7");
    EXPECT_EQ(last.code, L"KERB\u00e9");
    EXPECT_EQ(last.desc, second.header.desc);
    EXPECT_EQ(last.grpNum, 4);
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.figType, 3);
    table.DBClose();
    // With no table open there is nothing to flush, which counts as failure.
    EXPECT_EQ(table.DBFlush(), 0);
}

// A load reads every node into one record: nothing of a node may stay for the next.
TEST_F(FigureTableTest, NodeReadIntoTheRecordOfTheOneBeforeKeepsNothingOfIt) {
    FeatureControl kerb;
    kerb.code = L"KERB\u00e9";
    TestFigure coded(1, {L"LONG-POINT-NAME-1"});
    coded.header.feature = &kerb;
    coded.header.desc = L"\u0417\u0430\u0431\u043e\u0440";
    coded.header.grpNum = 4;
    // Lacks everything the first node has: no feature, no description, no group and an id of one
    // character instead of 17. Any field the reader skips when empty would still show the old
    // value.
    TestFigure plain(2, {L"7"});
    FigureDB table;
    ASSERT_EQ(table.DBCreate(path()), 1);
    ASSERT_EQ(table.RecAdd(coded.node(0)), 1);
    ASSERT_EQ(table.RecAdd(plain.node(0)), 1);
    ASSERT_EQ(table.DBFlush(), 1);
    ASSERT_EQ(table.DBOpen(path(), nullptr), 1);

    SegmentRec rec;
    ASSERT_EQ(table.RecFirst(), 1);
    table.RecGet(&rec);
    EXPECT_EQ(rec.nodeId, L"LONG-POINT-NAME-1");
    EXPECT_EQ(rec.desc, coded.header.desc);
    ASSERT_EQ(table.RecNext(), 1);
    table.RecGet(&rec);
    EXPECT_EQ(rec.figNum, 2);
    EXPECT_EQ(rec.nodeId, L"7");
    EXPECT_TRUE(rec.code.IsEmpty());
    EXPECT_TRUE(rec.desc.IsEmpty());
    EXPECT_EQ(rec.grpNum, 0);
}

TEST_F(FigureTableTest, UpdateFindsOrAppendsAndDeletedNodesLeaveEveryTag) {
    // Types 1 and 2 mark nodes 2 and 4 as arc centres; the others are ordinary points.
    TestFigure figure(5, {L"1", L"2", L"3", L"4"}, {0, 1, 0, 2});
    FigureDB table;
    ASSERT_EQ(table.DBCreate(path()), 1);
    for (const auto& node : figure.nodes)
        ASSERT_EQ(table.UpdateSegment(node.get()), 1);
    // Only the id changes. Figure and node number, by which the record is found, stay the same, so
    // the update must hit the existing record.
    figure.node(0)->pnt.SetIdTxt(L"9", nullptr);
    ASSERT_EQ(table.UpdateSegment(figure.node(0)), 1);
    EXPECT_EQ(table.RecCount(), 4) << "rewritten, not appended";
    ASSERT_EQ(table.RecFind(5, 1), 1);
    SegmentRec rec;
    table.RecGet(&rec);
    EXPECT_EQ(rec.nodeId, L"9");
    // First a known figure with an unknown node, then an unknown figure whose number merely begins
    // with the digit 5. Neither may settle for a near match.
    EXPECT_EQ(table.RecFind(5, 9), 0);
    EXPECT_EQ(table.RecFind(50, 1), 0);

    ASSERT_EQ(table.DeleteSegment(figure.node(1)), 1) << "the centre of a short arc";
    EXPECT_EQ(table.DeleteSegment(figure.node(1)), 0) << "already gone";
    EXPECT_EQ(table.RecCount(), 3);
    table.DBFlush();
    ASSERT_EQ(table.DBOpen(path(), nullptr), 1);
    Data4 engine = engineTable();
    // The tag lists only centres, which are records 2 and 4 in this figure. With record 2 deleted,
    // 4 remains.
    EXPECT_EQ(recordsOf(engine, "RAD_TAG"), (std::vector<long>{4})) << "deleted centres leave the tag";
    // The point id tag covers all nodes, so it loses just the deleted one.
    EXPECT_EQ(recordsOf(engine, "PNTID_TAG").size(), 3u);
    table.SelectBySegment();
    EXPECT_EQ(table.RecCount(), 3);

    SegmentPnt orphan;
    EXPECT_EQ(table.UpdateSegment(&orphan), 0) << "a node without figure has no record";
    EXPECT_EQ(table.RecAdd(nullptr), 0);
}

// Nodes rewritten after a delete, as saving, renaming and splitting figures rewrite them, stay live.
TEST_F(FigureTableTest, NodesRewrittenAfterADeleteStayInTheTable) {
    TestFigure figure(7, {L"1", L"2", L"3", L"4", L"5"});
    FigureDB table;
    ASSERT_EQ(table.DBCreate(path()), 1);
    for (const auto& node : figure.nodes)
        ASSERT_EQ(table.UpdateSegment(node.get()), 1);
    ASSERT_EQ(table.DeleteSegment(figure.node(4)), 1);
    // The rewrite follows the delete directly. If the deletion mark of node 5 carried over into
    // this record, node 1 would vanish from the table.
    figure.node(0)->pnt.SetIdTxt(L"10", nullptr);
    EXPECT_EQ(table.UpdateSegment(figure.node(0)), 1);
    ASSERT_EQ(table.DeleteSegment(figure.node(3)), 1);
    // The same check by the other route: the record is sought with RecFind and then rewritten with
    // RecUpdate instead of UpdateSegment.
    ASSERT_EQ(table.RecFind(7, 2), 1);
    figure.node(1)->pnt.SetIdTxt(L"20", nullptr);
    EXPECT_EQ(table.RecUpdate(figure.node(1)), 1);
    ASSERT_EQ(table.DBFlush(), 1);
    table.DBClose();

    ASSERT_EQ(table.DBOpen(path(), nullptr), 1);
    std::vector<std::wstring> ids;
    for (const SegmentRec& rec : readAll(table))
        ids.push_back(rec.nodeId.str());
    // Nodes 1 and 2 carry their new ids, 3 is untouched, and 4 and 5 are deleted. The table was
    // closed and opened again, so this is the state on disk.
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"10", L"20", L"3"}));
}

TEST_F(FigureTableTest, OlderTableIsReportedThenUpgradedKeepingPathCaseAndRecords) {
    const CString upper = path("Site_figures.DBF");
    createOldTable(upper, {{3, "12"}, {3, "P7"}, {4, "12"}});
    FigureDB table;
    int version = 0;
    // Passing a version pointer asks for the current schema: an older table is refused, but its
    // version is reported so that the caller can decide to upgrade.
    EXPECT_EQ(table.DBOpen(upper, &version), 0);
    EXPECT_EQ(version, 1);
    ASSERT_EQ(table.DBOpen(upper, nullptr), 1) << "without asking, the older table opens as it is";
    EXPECT_EQ(table.GetVersion(), 1);
    table.DBClose();

    // A successful upgrade leaves the new table open, so it is closed before the fresh open below.
    ASSERT_EQ(table.DBUpgrade(upper), 1);
    EXPECT_EQ(table.GetUpgradeFailures(), 0);
    // The mixed case of the original name must survive, and the new index takes the same base
    // name.
    EXPECT_EQ(files(), (std::set<std::string>{"Site_figures.DBF", "Site_figures.cdx"})) << "backups removed";
    table.DBClose();
    ASSERT_EQ(table.DBOpen(upper, &version), 1);
    EXPECT_EQ(version, 2);
    const auto records = readAll(table);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].nodeId, L"P7");
    EXPECT_EQ(records[1].code, L"KERB");
    EXPECT_EQ(records[1].desc, L"north side");
    EXPECT_EQ(records[2].figNum, 4);
    Data4 engine = engineTable();
    ASSERT_EQ(engine.go(1), r4success);
    // The old table held this id left-aligned; the upgrade also moves it to the right.
    EXPECT_EQ(rawField(engine, "NODE_ID"), std::string(30, ' ') + "12");
}

// Reading a table others wrote, or one a crash cut short, changes none of its bytes; a node the
// user writes again is aligned.
TEST_F(FigureTableTest, UnpaddedIdsReadAsTheyAreWithoutWritingAndAreRewrittenAligned) {
    const std::filesystem::path host = folder.file("Jobs/Site_figures.dbf");
    const auto bytes = [&] {
        std::ifstream in(host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A record of this schema takes 150 bytes, a deletion mark and 149 bytes of fields. Cutting 20
    // bytes off the end can therefore damage only the third record, and the first two must still
    // read.
    for (const int cut : {0, 20}) {
        SCOPED_TRACE(cut);
        // Removes the index of the previous round too, so each round starts from a bare table.
        std::filesystem::remove_all(folder.file("Jobs"));
        std::filesystem::create_directories(folder.file("Jobs"));
        createOldTable(path(), {{1, "12"}, {1, "P7"}, {2, "3"}});
        std::filesystem::resize_file(host, std::filesystem::file_size(host) - cut);
        const std::string before = bytes();
        FigureDB table;
        ASSERT_EQ(table.DBOpen(path(), nullptr), 1);
        const auto records = readAll(table);
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records[0].nodeId, L"12");
        EXPECT_EQ(records[1].nodeId, L"P7");
        table.DBClose();
        // Compared after DBClose, when anything still held in a buffer would have reached the
        // file.
        EXPECT_EQ(bytes(), before);
    }
    // Goes on with the shortened table that the last round left in place.
    FigureDB table;
    ASSERT_EQ(table.DBOpen(path(), nullptr), 1);
    ASSERT_EQ(table.RecFirst(), 1);
    SegmentRec rec;
    table.RecGet(&rec);
    // The record just read, with its id from the left-aligned field, is added at the end. Its copy
    // is therefore the last record, the one that go(recCount()) selects.
    ASSERT_EQ(table.RecAppend(rec), 1);
    table.DBFlush();
    Data4 engine = engineTable();
    ASSERT_EQ(engine.go(engine.recCount()), r4success);
    EXPECT_EQ(rawField(engine, "NODE_ID"), std::string(30, ' ') + "12");
}

TEST_F(FigureTableTest, EmptyTableUpgradesToAnEmptyCurrentTable) {
    createOldTable(path(), {});
    FigureDB table;
    ASSERT_EQ(table.DBUpgrade(path()), 1);
    EXPECT_EQ(table.GetVersion(), 2);
    EXPECT_EQ(table.RecCount(), 0);
    // Just the table and its index; no backup may remain even when there were no records to carry
    // over.
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(FigureTableTest, FailedUpgradePutsTheOldFilesBack) {
    FigureDB table;
    // With nothing to upgrade, the call must not leave a new, empty table behind.
    EXPECT_EQ(table.DBUpgrade(path()), 0) << "no table at all";
    EXPECT_TRUE(files().empty());

    const std::string garbage = "not a table";
    writeBytes(folder.file("Jobs/Site_figures.dbf"), garbage);
    // The index is no more readable than the table, yet it also has to come back byte for byte.
    writeBytes(folder.file("Jobs/Site_figures.cdx"), "index");
    EXPECT_EQ(table.DBUpgrade(path()), 0);
    EXPECT_EQ(files(), (std::set<std::string>{"Site_figures.dbf", "Site_figures.cdx"}));
    EXPECT_EQ(readBytes(folder.file("Jobs/Site_figures.dbf")), garbage);
    EXPECT_EQ(readBytes(folder.file("Jobs/Site_figures.cdx")), "index");
}

TEST_F(FigureTableTest, OpenRefusesMissingAndUnusableTables) {
    FigureDB table;
    EXPECT_EQ(table.DBOpen(path(), nullptr), 0);
    // Enough for the index, not for the nodes.
    static const FIELD4INFO fields[] = {{"FIG_NUM", 'N', 16, 0, 0},
                                        {"NODE_NUM", 'N', 16, 0, 0},
                                        {"NODE_TYPE", 'N', 2, 0, 0},
                                        {"NODE_ID", 'C', 32, 0, 0},
                                        {}};
    Code4 session;
    Data4 other;
    ASSERT_EQ(other.create(session, path().narrow().c_str(), fields), r4success);
    other.close();
    // Starts at -1 so that the 0 stored by the refused open can be told from a value left alone.
    int version = -1;
    EXPECT_EQ(table.DBOpen(path(), &version), 0);
    // 0 means no known schema, as opposed to 1 for an older table that can be upgraded.
    EXPECT_EQ(version, 0);
    // Leaving out the version pointer lets an older table open, but not one that lacks needed
    // fields.
    EXPECT_EQ(table.DBOpen(path(), nullptr), 0);
    EXPECT_FALSE(table.IsOpen());
}

// The width is a minimum: "12" in 4 gets two blanks in front, while "ABCDE" in 3 keeps all five
// characters, because a cut id would name another point.
TEST(FigureDBTest, PaddedNamesAlignRightAndNeverCut) {
    const struct {
        const wchar_t* text;
        int width;
        const wchar_t* padded;
    } cases[] = {{L"12", 4, L"  12"}, {L"", 3, L"   "}, {L"ABCDE", 3, L"ABCDE"}, {L"AB", 2, L"AB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FigureDB::CreatePaddedName(c.text, c.width), c.padded) << c.text;
}

} // namespace
