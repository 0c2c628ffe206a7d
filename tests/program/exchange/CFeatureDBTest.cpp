// The attribute definitions read from a feature-code file, the table files and their records, and
// the pending choice of the attribute dialog as the store point dialog and the figure list use it.
#include "FeatureTestSupport.h"

#include <functional>
#include <map>

namespace {

// A $F line opens a section; the line after it gives the name, the shape in the third column and
// the table file in the seventh. An attribute line starts with its kind: 1 a text, 2 a number, 3 a
// list, 500 a yes/no. The $F3 that comes while 2 is due is skipped, and the $F3 after $F2 is read.
const char* const kCodes = "TREE,Tree,0,1\n"
                           "1,Early,5,\n"
                           "$F1\n"
                           "Trees,x,1,x,x,x,,\n"
                           "1,Species,20,\n"
                           "2,Depth,2,100,0,5,\n"
                           "3,Type,2,2,Pole,0,,Mast,2,,Wood,Steel,\n"
                           "500,Lit,LIT,1,TRUE,\n"
                           "500,Lamp,LAMP,0,true,\n"
                           "1,Name,20\n"
                           "$F3\n"
                           "Skipped,x,2,x,x,x,skip,\n"
                           "1,Ghost,5,\n"
                           "$F2\n"
                           "Poles,x,2,x,x,x,pole_tbl,\n"
                           "1,Note,10,\n"
                           "$X\n"
                           "1,Outside,5,\n"
                           "$F3\n"
                           "Areas,x,3,x,x,x,areas_figures,\n"
                           "$F4\n"
                           "A,x,0,x,x,x,,\n";

std::vector<CString> names(const std::list<FeatureTable>& tables, CString FeatureTable::*field) {
    std::vector<CString> out;
    for (const FeatureTable& t : tables)
        out.push_back(t.*field);
    return out;
}

TEST_F(FeatureTest, SectionsAreReadAsTheFileNumbersThemInBothPasses) {
    CFeatureDB db;
    const CString path = writeFea(kCodes);
    ASSERT_EQ(db.LoadDefinitions(path, CFeatureDB::kPoints), 1);
    ASSERT_EQ(db.LoadDefinitions(path, CFeatureDB::kFigures), 1);
    const auto& points = db.Tables(CFeatureDB::kPoints);
    const auto& figures = db.Tables(CFeatureDB::kFigures);
    EXPECT_EQ(names(points, &FeatureTable::m_name),
              (std::vector<CString>{L"Trees", L"Poles", L"Areas", L"A"}));
    // An empty file column, as for Trees and A, falls back on the section's name.
    EXPECT_EQ(names(points, &FeatureTable::m_file),
              (std::vector<CString>{L"Trees", L"pole_tbl", L"areas_figures", L"A"}));
    // Figures get _figures after the file name, which keeps the Trees of the points and of the
    // figures in two files. areas_figures ends so already and is left as it is.
    EXPECT_EQ(names(figures, &FeatureTable::m_file),
              (std::vector<CString>{L"Trees_figures", L"pole_tbl_figures", L"areas_figures", L"A_figures"}));
    std::vector<int> shapes;
    for (const auto* list : {&points, &figures})
        for (const FeatureTable& t : *list)
            shapes.push_back(t.m_shapeType);
    // Points first, then figures. The third columns 1, 2, 3, 0 give 11, 13, 15, 11 for points; for
    // figures 1 and 0 become 13 as well, while 2 and 3 give the same as before.
    EXPECT_EQ(shapes, (std::vector<int>{11, 13, 15, 11, 13, 13, 15, 13}));
    // Lines before the first section, of a skipped section and after another "$" line go nowhere.
    std::vector<CString> attributes;
    for (const FeatureTable& t : points)
        for (const FeatureAttrib& a : *t.m_attribs)
            attributes.push_back(a.m_name);
    EXPECT_EQ(attributes,
              (std::vector<CString>{L"Species", L"Depth", L"Type", L"Lit", L"Lamp", L"Name", L"Note"}));
}

TEST_F(FeatureTest, AttributeLinesGiveTheirKindsValuesAndDefaults) {
    CFeatureDB db;
    ASSERT_EQ(db.LoadDefinitions(writeFea(kCodes), CFeatureDB::kPoints), 1);
    const std::vector<FeatureAttrib>& a = *db.Tables(CFeatureDB::kPoints).front().m_attribs;
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].m_text->m_maxLength, 20);
    EXPECT_EQ(a[1].m_kind, FeatureAttrib::kNumber);
    EXPECT_EQ(a[1].m_number->m_min, 0);
    EXPECT_EQ(a[1].m_number->m_max, 100);
    EXPECT_EQ(a[1].m_number->m_precision, 2);
    EXPECT_EQ(a[1].m_number->m_default, 5);
    EXPECT_EQ(a[1].m_number->m_value, 5);
    std::vector<std::tuple<CString, int, int>> items;
    // An entry with sub-entries makes one item for each of them and none for itself: Mast,2 with
    // Wood and Steel gives two. The default 2 counts from one, so the second item is marked and
    // preselected.
    for (const AttribListItem& i : *a[2].m_list)
        items.emplace_back(i.m_text, i.m_default, i.m_selected);
    EXPECT_EQ(items, (std::vector<std::tuple<CString, int, int>>{
                         {L"Pole", 0, 0}, {L"Mast - Wood", 1, 1}, {L"Mast - Steel", 0, 0}}));
    EXPECT_EQ(a[3].m_fieldName, L"LIT");
    EXPECT_EQ(a[3].m_mode, FeatureAttrib::kRequired);
    EXPECT_EQ(a[3].m_flag->m_default, 1);
    EXPECT_EQ(a[4].m_flag->m_default, 0) << "only TRUE in capitals is yes";
    EXPECT_EQ(a[5].m_text->m_maxLength, 0) << "the last field has no comma after it";
}

TEST_F(FeatureTest, FieldNamesFollowTheRuleAndAreMadeValidAndUnique) {
    const std::pair<const wchar_t*, const wchar_t*> rule[] = {
        {L"3d pole height (m)", L"D_POLE_HEI"}, {L"Top.Elev", L"TOPELEV"}, {L"", L""}, {L"-3x", L"3X"}};
    // Letters become capitals, spaces become underscores, points and brackets go, and the result
    // is cut to ten characters, the most a dBase field name holds: D_POLE_HEIGHT_M becomes
    // D_POLE_HEI.
    for (const auto& [name, field] : rule)
        EXPECT_EQ(CFeatureDB::MakeFieldName(name), field) << CString(name).utf8();

    CFeatureDB db;
    ASSERT_EQ(
        db.LoadDefinitions(writeFea("$F1\nT,x,1,x,x,x,,\n1,Top.Elev,5,\n1,Top Elev,5,\n1,Name,5,\n"
                                    "1,Other,5,\n200,A/B?C,0,\n1,Pole height one,5,\n1,Pole height two,5,\n"),
                           CFeatureDB::kPoints),
        1);
    std::vector<CString> fields;
    for (const FeatureAttrib& a : *db.Tables(CFeatureDB::kPoints).front().m_attribs)
        fields.push_back(a.m_fieldName);
    // NAME is the key's column, so an attribute called Name becomes NAME1. The 200 line makes no
    // attribute of its own but names the field of Other before it, cleaned to ABC. The second
    // POLE_HEIGH gives up its last letter for the 1, to stay within ten characters.
    EXPECT_EQ(fields, (std::vector<CString>{L"TOPELEV", L"TOP_ELEV", L"NAME1", L"ABC", L"POLE_HEIGH",
                                            L"POLE_HEIG1"}));

    // A suffix another name took is passed over, whatever came between; a file of a thousand
    // nameless fields numbers them all.
    std::string definitions = "$F1\nT,x,1,x,x,x,,\n1,A,5,\n1,A,5,\n1,A2,5,\n1,a,5,\n1,A1,5,\n1,A,5,\n";
    for (int i = 0; i < 1000; ++i)
        definitions += "1,?,5,\n";
    ASSERT_EQ(db.LoadDefinitions(writeFea(definitions), CFeatureDB::kPoints), 1);
    fields.clear();
    for (const FeatureAttrib& a : *db.Tables(CFeatureDB::kPoints).front().m_attribs)
        fields.push_back(a.m_fieldName);
    ASSERT_EQ(fields.size(), 1006u);
    // The second A takes A1. The small a meets A, A1 and A2 and takes A3; the attribute A1 finds
    // its own name in use and becomes A11; the last A goes on to A4. A lone question mark leaves
    // no usable character, so those names start from FIELD.
    EXPECT_EQ(std::vector<CString>(fields.begin(), fields.begin() + 8),
              (std::vector<CString>{L"A", L"A1", L"A2", L"A3", L"A11", L"A4", L"FIELD", L"FIELD1"}));
    EXPECT_EQ(fields.back(), L"FIELD999");
}

TEST_F(FeatureTest, ATableFileNameFromTheFileStaysAPlainNameInTheProjectFolder) {
    CFeatureDB db;
    const CString path = writeFea("$F1\nOne,x,1,x,x,x,..\\..\\x,\n$F2\nTwo,x,1,x,x,x,/etc/passwd,\n"
                                  "$F3\nThree,x,1,x,x,x,C:\\dir\\name.dbf,\n$F4\nFour,x,1,x,x,x,..\\..,\n"
                                  "$F5\nFive,x,1,x,x,x,,\n");
    ASSERT_EQ(db.LoadDefinitions(path, CFeatureDB::kPoints), 1);
    // Four makes no table: nothing is left of its file name once folders and dots are gone, which
    // is refused with a message, whereas Five's empty column takes the section's name.
    // C:\dir\name.dbf loses its folder and then its point, giving namedbf.
    EXPECT_EQ(names(db.Tables(CFeatureDB::kPoints), &FeatureTable::m_file),
              (std::vector<CString>{L"x", L"passwd", L"namedbf", L"Five"}));
    ASSERT_EQ(project.boxes.size(), 1u);
    EXPECT_NE(project.boxes[0].Find(L"Four"), -1) << project.boxes[0].utf8();
    for (const FeatureTable& t : db.Tables(CFeatureDB::kPoints))
        EXPECT_EQ(db.TablePath(t).Left(6), L"\\Jobs\\");
}

TEST_F(FeatureTest, AFileThatCannotBeOpenedLoadsNothing) {
    CFeatureDB db;
    EXPECT_EQ(db.LoadDefinitions(L"\\Jobs\\missing.fea", CFeatureDB::kPoints), 0);
    EXPECT_TRUE(db.Tables(CFeatureDB::kPoints).empty());
}

// A list line claiming more entries than it holds makes no items for the missing ones.
TEST_F(FeatureTest, AListCountBeyondTheLineMakesNoItems) {
    CFeatureDB db;
    ASSERT_EQ(db.LoadDefinitions(writeFea("$F1\nT,x,1,x,x,x,,\n3,Kind,2000000000,1,Only,0,,\n"),
                                 CFeatureDB::kPoints),
              1);
    EXPECT_EQ(db.Tables(CFeatureDB::kPoints).front().m_attribs->front().m_list->size(), 1u);
}

// Decimals and widths beyond what an xBase field holds are cut to its limits, so a table is made
// and a record written without a field of a billion characters.
TEST_F(FeatureTest, DecimalsAndWidthsBeyondAFieldsLimitsAreCutToThem) {
    CFeatureDB db;
    ASSERT_EQ(db.LoadDefinitions(writeFea("$F1\nT,x,1,x,x,x,,\n2,Depth,1000000000,100,-5,1.5,\n"
                                          "2,Tilt,-4,1,0,0,\n1,Note,2000000000,\n"),
                                 CFeatureDB::kPoints),
              1);
    FeatureTable& table = *db.GetTable(0, CFeatureDB::kPoints);
    // 1000000000 decimals become 15 and -4 become 0; the text width of 2000000000 becomes 254, the
    // most an xBase text field holds.
    EXPECT_EQ((*table.m_attribs)[0].m_number->m_precision, 15);
    EXPECT_EQ((*table.m_attribs)[1].m_number->m_precision, 0);
    ASSERT_TRUE(db.CreateTable(table, CFeatureDB::kPoints));
    ASSERT_TRUE(db.AppendRecord(table, L"P1", CFeatureDB::kPoints));
    db.CloseTable(table);
    Code4 session;
    Data4 data;
    ASSERT_EQ(data.open(session, "\\Jobs\\T.dbf"), r4success);
    // A number's field is one character wider than its longest value, hence 20 and 2 below. The
    // loop starts at 2 because field 1 is the key.
    std::vector<std::pair<int, int>> widths;
    for (int j = 2; j <= data.numFields(); ++j) {
        Field4 f(data, j);
        widths.emplace_back(int(f.len()), f.decimals());
    }
    data.close();
    // 100 with 15 decimals is 19 characters; the tilt's 1 with none is 1.
    EXPECT_EQ(widths, (std::vector<std::pair<int, int>>{{20, 15}, {2, 0}, {254, 0}}));
}

// The start shared by the record tests: table 0, Trees, has a number, a list, a yes/no and a text;
// table 1, Poles, has one text. With two tables a record can move from one to the other.
class FeatureRecordsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        ASSERT_EQ(db.LoadDefinitions(writeFea("$F1\nTrees,x,1,x,x,x,,\n2,Height,2,100,-5,1.5,\n"
                                              "3,Type,2,1,Pole,0,,Mast,2,,Wood,Steel,\n500,Lit,LIT,0,TRUE,\n"
                                              "1,Note,12,\n$F2\nPoles,x,1,x,x,x,,\n1,Owner,8,\n"),
                                     CFeatureDB::kPoints),
                  1);
    }
    // The index is the place in the list, from 0, so $F1 is table 0. The reference is to the
    // definitions held by db, and values set through it are what gets stored.
    FeatureTable& table(int i) { return *db.GetTable(i, CFeatureDB::kPoints); }
    // The dialog's outcome for the point: the values entered and the table chosen (-1 none, -2
    // cancelled).
    void store(const CString& key, int chosen, const std::function<void()>& enter = {}) {
        // The order matters. ResetPending drops what was pending for the point before; FindRecord
        // notes the record the point has and reads its values into the attributes, so new values
        // are entered after it or they would be overwritten. SaveAttributes then appends,
        // rewrites, moves or deletes according to the table found and the one chosen.
        db.ResetPending();
        db.FindRecord(key, CFeatureDB::kPoints, nullptr);
        if (enter) enter();
        db.SetChosenTable(chosen);
        db.SaveAttributes(key, CFeatureDB::kPoints);
    }
    CFeatureDB db;
};

TEST_F(FeatureRecordsTest, ATableIsCreatedWithTheKeyFirstAndFieldsSizedByTheirDefinitions) {
    // Loading the definitions makes no file; the first store into a table does.
    store(L"P1", 0);
    Code4 session;
    Data4 data;
    ASSERT_EQ(data.open(session, "\\Jobs\\Trees.dbf"), r4success);
    std::vector<std::tuple<std::string, char, int, int>> fields;
    for (int j = 1; j <= data.numFields(); ++j) {
        Field4 f(data, j);
        fields.emplace_back(f.name(), char(f.type()), int(f.len()), f.decimals());
    }
    data.close();
    // 100.00 has six characters, -5.00 five; the longest list entry is "Mast - Steel".
    EXPECT_EQ(fields, (std::vector<std::tuple<std::string, char, int, int>>{{"NAME", 'C', 32, 0},
                                                                            {"HEIGHT", 'N', 7, 2},
                                                                            {"TYPE", 'C', 12, 0},
                                                                            {"LIT", 'L', 1, 0},
                                                                            {"NOTE", 'C', 12, 0}}));
}

TEST_F(FeatureRecordsTest, StoringAppendsRewritesMovesAndDeletesThePointsRecord) {
    auto& a = *table(0).m_attribs;
    store(L"P1", 0, [&] {
        a[0].m_number->m_value = 12.25;
        (*a[1].m_list)[1].m_selected = 1;
        a[2].m_flag->m_value = 0;
        a[3].m_text->m_value = L"Fl\u00fcgel \u00e9t\u00e9";
    });
    store(L"P2", 0);
    auto rows = records("Trees.dbf");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["NAME"], "P1");
    EXPECT_EQ(rows[0]["HEIGHT"], "  12.25");
    EXPECT_EQ(rows[0]["TYPE"], "Mast - Wood");
    EXPECT_EQ(rows[0]["LIT"], "F");

    // Read back: the values of the record, characters above 127 as they were.
    ASSERT_EQ(db.FindRecord(L"P1", CFeatureDB::kPoints, nullptr), 1);
    EXPECT_EQ(a[3].m_text->m_value, L"Fl\u00fcgel \u00e9t\u00e9");
    EXPECT_EQ((*a[1].m_list)[1].m_selected, 1);

    store(L"P1", 0, [&] { a[0].m_number->m_value = 3; }); // the same table: rewritten in place
    rows = records("Trees.dbf");
    // Still two records with P1 in front: deleting and appending it again would have put it last.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["HEIGHT"], "   3.00");

    store(L"P1", 1); // another table: moved
    EXPECT_EQ(records("Trees.dbf").size(), 1u);
    ASSERT_EQ(records("Poles.dbf").size(), 1u);
    EXPECT_EQ(records("Poles.dbf")[0]["NAME"], "P1");

    store(L"P1", CFeatureDB::kCancelled); // nothing changes
    EXPECT_EQ(records("Poles.dbf").size(), 1u);
    store(L"P1", -1); // no table: the record goes
    EXPECT_TRUE(records("Poles.dbf").empty());
    store(L"P9", -1); // no record, no table: nothing happens
    EXPECT_EQ(records("Trees.dbf").size(), 1u);

    db.DeletePointAttributes(L"P2", CFeatureDB::kPoints);
    EXPECT_TRUE(records("Trees.dbf").empty());
    EXPECT_TRUE(project.boxes.empty());
    // The records marked deleted leave the files once the tables are let go.
    EXPECT_EQ(records("Trees.dbf", true).size(), 2u);
    // With true as second argument, records counts marked records too: P1's old one and P2's are
    // still in the trees until ClearTables packs them away.
    db.ClearTables(CFeatureDB::kPoints);
    EXPECT_TRUE(records("Trees.dbf", true).empty());
    EXPECT_TRUE(records("Poles.dbf", true).empty());
}

TEST_F(FeatureRecordsTest, ATableThatCannotBeMadeIsToldAndNothingIsLost) {
    // The folder is changed after SetUp has read the definitions, so loading succeeds and making
    // the table is what fails.
    project.folder = L"\\NoSuchFolder\\";
    store(L"P1", 0);
    ASSERT_EQ(project.boxes.size(), 1u);
    EXPECT_NE(project.boxes[0].Find(L"P1"), -1);
    EXPECT_NE(project.boxes[0].Find(L"Trees"), -1);
}

TEST_F(FeatureRecordsTest, AFigureKeyIsComparedAsText) {
    ASSERT_EQ(db.LoadDefinitions(writeFea("$F1\nWalls,x,2,x,x,x,,\n1,Kind,8,\n"), CFeatureDB::kFigures), 1);
    FeatureTable& walls = *db.GetTable(0, CFeatureDB::kFigures);
    ASSERT_EQ(db.CreateTable(walls, CFeatureDB::kFigures), 1);
    ASSERT_EQ(db.AppendRecord(walls, L"07", CFeatureDB::kFigures), 1);
    db.CloseTable(walls);
    // Compared as numbers, 7 and 07 would be the same figure.
    EXPECT_EQ(db.FindRecord(L"7", CFeatureDB::kFigures, nullptr), 0);
    EXPECT_EQ(db.FindRecord(L"07", CFeatureDB::kFigures, nullptr), 1);
}

// The lookups read the tables' keys once and then follow what the program writes: each point is
// looked for after every step by the table and the height it was stored with.
class FeatureKeysTest : public FeatureRecordsTest {
protected:
    void storeHeight(const CString& key, double height) {
        store(key, 0, [&] { (*table(0).m_attribs)[0].m_number->m_value = height; });
    }
    // The table found (-1 none) and, in the trees, the height read back.
    std::pair<int, double> lookUp(CFeatureDB& from, const CString& key) {
        if (!from.FindRecord(key, CFeatureDB::kPoints, nullptr)) return {-1, 0};
        // The height is read for the trees alone, because the first attribute of the poles is the
        // text Owner and has no number. A point in the poles therefore shows as {1, 0}.
        const int found = from.GetFoundTable();
        return {found,
                found == 0 ? (*from.GetTable(0, CFeatureDB::kPoints)->m_attribs)[0].m_number->m_value : 0};
    }
    using Found = std::map<std::wstring, std::pair<int, double>>;
    Found lookUpAll(CFeatureDB& from) {
        Found out;
        for (const wchar_t* key : {L"P1", L"P2", L"P3", L"P4", L"P5", L"P9"})
            out[key] = lookUp(from, key);
        return out;
    }
    // A record appended by another program, as it writes the file.
    void appendElsewhere(const char* file, const char* key) {
        // A session of its own, so db gets no word of the write and has to notice it from the
        // file. The fields other than NAME stay blank.
        Code4 session;
        Data4 data;
        ASSERT_EQ(data.open(session, (std::string("\\Jobs\\") + file).c_str()), r4success);
        data.appendStart(0);
        data.blank();
        Field4(data, "NAME").assign(key);
        ASSERT_EQ(data.append(), r4success);
        data.close();
    }
};

TEST_F(FeatureKeysTest, LookupsFollowStoresDeletesMovesPacksAndReopening) {
    storeHeight(L"P1", 1);
    storeHeight(L"P2", 2);
    storeHeight(L"P3", 3);
    storeHeight(L"P4", 4);
    EXPECT_EQ(lookUpAll(db), (Found{{L"P1", {0, 1}},
                                    {L"P2", {0, 2}},
                                    {L"P3", {0, 3}},
                                    {L"P4", {0, 4}},
                                    {L"P5", {-1, 0}},
                                    {L"P9", {-1, 0}}}));

    storeHeight(L"P3", 33); // rewritten in place
    db.DeletePointAttributes(L"P2", CFeatureDB::kPoints);
    store(L"P1", 1);       // moved to the poles
    storeHeight(L"P9", 9); // appended behind the records marked deleted
    // Looked up as P4 and stored as P5, as when the point is renamed in the store dialog: the
    // record takes the new key.
    db.ResetPending();
    // P4 is found in record 4; saving under P5 rewrites that record and keeps its height of 4, so
    // P4 no longer exists and no record is added.
    db.FindRecord(L"P4", CFeatureDB::kPoints, nullptr);
    db.SetChosenTable(0);
    db.SaveAttributes(L"P5", CFeatureDB::kPoints);
    const Found after{{L"P1", {1, 0}},  {L"P2", {-1, 0}}, {L"P3", {0, 33}},
                      {L"P4", {-1, 0}}, {L"P5", {0, 4}},  {L"P9", {0, 9}}};
    EXPECT_EQ(lookUpAll(db), after);
    // Records 1 (P1) and 2 (P2) are marked deleted, 3 is P3, 4 is P5 and 5 is P9. Had the rename
    // appended a record, there would be six.
    ASSERT_EQ(records("Trees.dbf", true).size(), 5u);

    // Packing takes out P1's and P2's old records: those after them come two places earlier.
    db.PackDeleted(table(0));
    ASSERT_EQ(records("Trees.dbf", true).size(), 3u);
    // P3, P5 and P9 are now records 1, 2 and 3. Record numbers remembered from before the packing
    // would lead to the wrong record or past the end.
    EXPECT_EQ(lookUpAll(db), after);
    storeHeight(L"P5", 55);
    EXPECT_EQ(records("Trees.dbf")[1]["HEIGHT"], "  55.00");

    // A second object remembers nothing of the steps above and reads the keys from the files,
    // which shows that the files hold the same state as db.
    CFeatureDB reopened;
    ASSERT_EQ(reopened.LoadDefinitions(L"\\Jobs\\codes.fea", CFeatureDB::kPoints), 1);
    Found expected = after;
    expected[L"P5"] = {0, 55};
    EXPECT_EQ(lookUpAll(reopened), expected);
    EXPECT_EQ(lookUpAll(db), expected);
}

TEST_F(FeatureKeysTest, ATableChangedByAnotherProgramIsReadAgain) {
    storeHeight(L"P1", 1);
    storeHeight(L"P2", 2);
    // This lookup makes db read the keys before the file changes. Without it the next one would
    // read them for the first time and prove nothing.
    ASSERT_EQ(lookUp(db, L"P3").first, -1);
    appendElsewhere("Trees.dbf", "P3");
    EXPECT_EQ(lookUp(db, L"P3").first, 0);

    // Put in place whole, as a copy: P1 gone, P2 second.
    const std::filesystem::path trees = root / "Jobs" / "Trees.dbf", copy = root / "Jobs" / "Copy.dbf";
    std::filesystem::copy_file(trees, copy);
    {
        Code4 session;
        Data4 data;
        ASSERT_EQ(data.open(session, "\\Jobs\\Copy.dbf"), r4success);
        data.go(1);
        // deleteRec only marks the record; pack takes it out and moves P2 from record 2 to 1 and
        // P3 from 3 to 2.
        data.deleteRec();
        ASSERT_EQ(data.pack(), r4success);
        data.close();
    }
    // The rename puts another file under the same name, so an open table or keys remembered from
    // the old file no longer fit.
    std::filesystem::rename(copy, trees);
    EXPECT_EQ(lookUp(db, L"P1").first, -1);
    EXPECT_EQ(lookUp(db, L"P2"), std::make_pair(0, 2.0));
    // By its old record number, 2, the height would land on P3, and written to the replaced file
    // it would be lost. The count of two shows that nothing was appended either.
    storeHeight(L"P2", 22);
    EXPECT_EQ(records("Trees.dbf").size(), 2u);
    EXPECT_EQ(lookUp(db, L"P2"), std::make_pair(0, 22.0));
}

TEST_F(FeatureRecordsTest, WithoutLoadedTablesNothingIsEditedOrStored) {
    project.loaded = 0;
    // It starts as a real table, so the null checked below must come from EditAttributes.
    FeatureTable* chosen = &table(0);
    EXPECT_EQ(db.EditAttributes(0, CFeatureDB::kPoints, L"P1", L"Trees", &chosen), 0);
    EXPECT_EQ(chosen, nullptr);
    db.SetChosenTable(0);
    db.SaveAttributes(L"P1", CFeatureDB::kPoints);
    EXPECT_FALSE(std::filesystem::exists(root / "Jobs" / "Trees.dbf"));
}

// Arcs by their centre between two straight nodes: radius 10 about the origin.
class ArcTest : public FeatureTest {
protected:
    // Angles run clockwise from the y axis: 0 degrees is (0, 10) and 90 is (10, 0). The middle
    // node holds the centre and the type and is the one returned; its neighbours are the two ends
    // with the heights z0 and z1. The centre's own height of 0 must not enter the result.
    const SegmentPnt* arc(double fromDeg, double toDeg, short type, double z0 = 0, double z1 = 0) {
        const double r = 10, d = 0.01745329251994;
        FigInfo* f =
            project.figures.Add(1, L"ARC",
                                {{r * std::sin(fromDeg * d), r * std::cos(fromDeg * d), z0, short(0)},
                                 {0.0, 0.0, 0.0, type},
                                 {r * std::sin(toDeg * d), r * std::cos(toDeg * d), z1, short(0)}});
        return f->firstNode->next;
    }
    CFeatureDB db;
};

TEST_F(ArcTest, AnArcIsCutIntoSixDegreePieces) {
    // The count is the sweep divided by 6 and rounded up: 100 / 6 = 16.7 gives 17, and 3 degrees
    // still give one piece. Sweeps that divide evenly must not gain a piece from rounding errors
    // in the angles: 90 gives 15, not 16.
    const struct {
        double from, to;
        short type;
        int pieces;
    } cases[] = {{0, 90, 1, 15}, {0, 100, 1, 17}, {0, 3, 1, 1}, {0, 270, 2, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(db.GetArcPieceCount(arc(c.from, c.to, c.type), 6.0), c.pieces);
    }
}

TEST_F(ArcTest, VerticesLieOnTheCircleAndRiseEvenly) {
    const SegmentPnt* middle = arc(0, 90, 1, 100, 115);
    const int pieces = db.GetArcPieceCount(middle, 6.0);
    // 15 pieces have 14 vertices between them, as the two ends are the nodes themselves. Vertex 0
    // lies one step, 6 degrees, from the start.
    for (int j = 0; j < pieces - 1; ++j) {
        double x = 0, y = 0, z = 0;
        db.GetArcVertex(middle, j, 6.0, x, y, z);
        EXPECT_NEAR(std::hypot(x, y), 10, 1e-9);
        EXPECT_NEAR(std::atan2(x, y) / 0.01745329251994, 6.0 * (j + 1), 1e-6);
        // The height grows with the angle: 15 over 90 degrees is 1 per piece, so vertex 0 is at
        // 101 and the last, vertex 13, at 114.
        EXPECT_NEAR(z, 100 + 15 * (6.0 * (j + 1) / 90), 1e-9);
    }
}

} // namespace
