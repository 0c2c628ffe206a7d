/*
 * Drives the feature code library through its CSV file: loading, filling up short records, edits
 * by setters, saving, and the refusal of bad codes and values. In AutomapTest, load writes the
 * default header and some records to the file and reads them through the library, while read and
 * write go to the file directly, so that bytes can be compared without the code under test.
 * AutomapInProjectTest works on the library of an open project document instead.
 */
#include "program/projectmodel/AutomapCollectionQV.h"
#include "platform/system/FileReplacement.h"
#include "program/app/CQuovaleApp.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FeatureKeys.h"
#include "tests/program/app/AppTestSupport.h"
#include "tests/program/app/ProjectTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <cstdlib>

namespace {

class Messages : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString& message) override { shown.push_back(message); }
    std::vector<CString> shown;
};

class AutomapTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // From here on a notice of the program lands in messages. TearDown uninstalls it while
        // messages still exists.
        CProjectPromptServices::Install(&messages);
        app.SetEncoding(0);
    }
    void TearDown() override {
        CProjectPromptServices::Install(nullptr);
        AppFolderTest::TearDown();
    }
    std::filesystem::path host() const { return folder / "device" / "a_automap.csv"; }
    std::string read() const {
        std::ifstream in(host(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& bytes) const { std::ofstream(host(), std::ios::binary) << bytes; }
    // A library read from a file holding the header and the records.
    AutomapCollectionQV& load(const std::string& records) {
        write(AutomapCollectionQV::kDefaultHeader + records);
        // An EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a reference.
        EXPECT_EQ(library.Load(kFile), 1);
        return library;
    }
    // The path as the program names it; host() gives the same file as the system sees it, under
    // the device folder.
    static constexpr const wchar_t* kFile = L"\\a_automap.csv";

    CQuovaleApp app;
    Messages messages;
    AutomapCollectionQV library;
};

TEST_F(AutomapTest, NewCodeGetsAPaddedRecord) {
    int created = 0;
    AutomapObjectQV* tree = library.GetOrAdd(L"TREE", &created);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(created, 1);
    // The code and 31 commas make 32 fields, the same count a loaded record is filled up to.
    EXPECT_EQ(tree->GetRecord(), CString(L"TREE") + CString(std::wstring(31, L',').c_str()));
    // Cleared by hand, so the check below holds whether GetOrAdd writes 0 for a known code or
    // leaves the value alone.
    created = 0;
    EXPECT_EQ(library.GetOrAdd(L"TREE", &created), tree);
    EXPECT_EQ(created, 0);
    // A comma or a quote inside a code would change how its line splits into fields, and an empty
    // code could not be looked up; the count below shows that no entry was left behind.
    for (const wchar_t* bad : {L"", L"A,B", L"A\"B"})
        EXPECT_EQ(library.GetOrAdd(bad, &created), nullptr) << bad;
    EXPECT_EQ(library.GetCount(), 1);
}

TEST_F(AutomapTest, ShortLinesGetDefaults) {
    // The line has two fields. The missing ones do not simply read as zero: the symbol becomes 2
    // and the size 0.5, while both colours are 0.
    AutomapObjectQV* entry = load("FENCE,Fence line\n").Lookup(L"FENCE");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->symbol, 2);
    EXPECT_EQ(entry->lineColour, 0);
    EXPECT_EQ(entry->markerColour, 0);
    EXPECT_FLOAT_EQ(entry->symbolSize, 0.5f);
    EXPECT_EQ(entry->FieldCount(), 32);
    EXPECT_EQ(entry->getFeature()->lineFlag, L'n');
}

TEST_F(AutomapTest, SettersRoundTripThroughTheFile) {
    AutomapObjectQV* entry = load("TREE,Tree\n").Lookup(L"TREE");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->SetSymbolSize(1.25f), 1);
    EXPECT_EQ(entry->GetField(22), L"1.250000");
    // An answer of 1 does not mean the value was taken as given: 40 is stored as 10, whereas a
    // size or colour out of range is refused.
    EXPECT_EQ(entry->SetSymbol(40), 1);
    EXPECT_EQ(entry->GetField(21), L"10");
    AutomapCollectionQV again;
    // There is no Save before this load, so the setters must have written the file themselves.
    ASSERT_EQ(again.Load(kFile), 1);
    EXPECT_FLOAT_EQ(again.Lookup(L"TREE")->symbolSize, 1.25f);
    EXPECT_EQ(again.Lookup(L"TREE")->symbol, 10);
}

TEST_F(AutomapTest, RefusedValuesLeaveTheFileUnchanged) {
    AutomapObjectQV* entry = load("TREE,Tree\n").Lookup(L"TREE");
    ASSERT_NE(entry, nullptr);
    const std::string before = read();
    // The first two values are out of range; the next two hold a comma or quotes, which would
    // break the record's line. None may reach the file, not even in part.
    EXPECT_EQ(entry->SetSymbolSize(12.0f), 0);
    EXPECT_EQ(entry->SetMarkerColour(256), 0);
    EXPECT_EQ(entry->SetDescription(L"oak, large"), 0);
    EXPECT_EQ(entry->SetLineLayer(L"say \"hi\""), 0);
    EXPECT_EQ(read(), before);
}

TEST_F(AutomapTest, DefaultHeaderIs167Bytes) {
    ASSERT_TRUE(AutomapCollectionQV::WriteDefaultFile(host()));
    EXPECT_EQ(read().size(), 167u);
    EXPECT_EQ(read().back(), '\n');
}

TEST_F(AutomapTest, EncodingByTheSetting) {
    load("TREE,Tree\n");
    // The setting counts when the file is saved, not when it was loaded: the library was read
    // under 0 and is written under 3.
    app.SetEncoding(3);
    ASSERT_EQ(library.Save(), 1);
    const std::string bytes = read();
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16. Load must recognise it, or the header
    // compared below would differ.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    AutomapCollectionQV again;
    ASSERT_EQ(again.Load(kFile), 1);
    EXPECT_NE(again.Lookup(L"TREE"), nullptr);
    EXPECT_EQ(again.GetHeader(), library.GetHeader());
}

TEST_F(AutomapTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    load("TREE,Tree\n");
    const std::string before = read();
    // GetOrAdd changes the library in memory, so a save that went through in spite of the fault
    // would show as different bytes.
    library.GetOrAdd(L"ROCK");
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    const int saved = library.Save();
    // The hook is not tied to the fixture and would go on failing writes, so it is cleared before
    // any check.
    pl::sys::SetDurableFaultHook(nullptr);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(read(), before);
}

TEST_F(AutomapTest, BadLinesAreSkippedOrCut) {
    // Of six lines two entries remain: ROCK counts once though it comes twice, and the overlong
    // line is cut rather than dropped.
    load(std::string(5000, 'X') + ",long\n.,dot\n\"\"\n,empty\nROCK,Rock\nROCK,again\n");
    EXPECT_EQ(library.GetCount(), 2);
    EXPECT_NE(library.Lookup(L"ROCK"), nullptr);
    EXPECT_EQ(library.Lookup(L"."), nullptr);
}

// With a project open, each new code's definition is listed once in the project's feature library,
// and starts without the point segment of the no-code definition it was made from.
class AutomapInProjectTest : public ProjectTest {};

TEST_F(AutomapInProjectTest, NewCodesAreListedOnceWithoutASegment) {
    CEdFcfDocBase* features = doc.GetFeatDocBase();
    ASSERT_NE(features, nullptr);
    auto* noCode = new FeatureControl;
    // A key other than 0 makes a copied segment visible: without the reset, MH would start with
    // 77.
    feature::drawKey(*noCode) = 77; // as after its points were drawn
    features->SetFeatNoCode(noCode);
    // Counted after the no-code definition is set, so the one added below is MH alone.
    const int before = features->GetFeatureCount();

    AutomapObjectQV* entry = doc.GetAutomapCollection()->GetOrAdd(L"MH");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(features->GetFeatureCount(), before + 1);
    EXPECT_EQ(features->FindFeatNotDefault(L"MH"), entry->getFeature());
    EXPECT_EQ(feature::drawKey(*entry->getFeature()), 0);
    EXPECT_EQ(feature::figureDrawKey(*entry->getFeature()), 0);
}

TEST_F(AutomapTest, PythonCsvReadsTheFile) {
    ASSERT_TRUE(outside::Program("python3"));
    load("TREE,Tree\n");
    library.GetOrAdd(L"ROCK");
    ASSERT_EQ(library.Save(), 1);
    // Python prints the number of lines, the fields of the header and the fields of the shortest
    // record.
    const std::string command =
        "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], newline=''))); "
        "print(len(rows), len(rows[0]), min(len(r) for r in rows[1:]))\" '" +
        host().string() + "'";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buffer[128] = {};
    std::fgets(buffer, sizeof buffer, out);
    EXPECT_EQ(pclose(out), 0);
    // Three lines are the header, TREE and ROCK. The header names 19 columns while the records
    // have 32 fields, so the two widths must not be taken for equal.
    EXPECT_EQ(std::string(buffer), "3 19 32\n");
}

} // namespace
