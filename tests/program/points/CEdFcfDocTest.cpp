/*
 * Feeds small CSV code tables to a CEdFcfDoc and checks the definitions it builds, the records it
 * keeps and the bytes it saves. A load fills two views at once: the feature list, read here
 * through feat and GetFeature, and the automap entries, read through GetAutomap. Edits are made on
 * automap entries, and a second load of the same file then shows what reached the disk. A
 * successful load replaces the earlier table, so one test can load many times, while a refused
 * load leaves the earlier table in place.
 */
#include "PointsTestSupport.h"

#include "platform/system/FileReplacement.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/FeatureControl.h"
#include "tests/support/OutsideTools.h"

#include <random>

namespace {

// The closing line feed belongs to the value, because the tests compare GetHeader with the whole
// string. It names 19 columns although a stored code has 32 fields: the symbol values that the
// tests read sit in fields 20 to 23, past the last name, and codeLine leaves the columns headed
// SYMBOL and SYM SCALE empty.
const std::string kHeader = "KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,"
                            "MOVE ELEV,MOVE NODE,CONNECT,LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,"
                            "LEGAL DESC\n";

// Fields 0 to 23 of a code line with the given values in the columns the program reads.
std::string codeLine(const std::string& code, const std::string& desc, const std::string& connect,
                     const std::string& layer, const std::string& color, const std::string& lines,
                     const std::string& symbol, const std::string& size, const std::string& symbolColor,
                     const std::string& exclude) {
    // The comma runs set the field numbers. Ten commas after the description put connect in field
    // 11, then layer falls in 12, color in 14, lines in 16, symbol in 20, size in 21, symbolColor
    // in 22 and exclude in 23. One comma more or less shifts every later value, and so does a
    // comma inside a value, as nothing is quoted.
    return code + "," + desc + ",,,,,,,,,," + connect + "," + layer + ",," + color + ",," + lines + ",,,," +
           symbol + "," + size + "," + symbolColor + "," + exclude + "\n";
}

// Starts with the byte order mark FF FE and follows each character with a zero high byte, which
// gives correct UTF-16 only for ASCII input.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

class AutomapTest : public PointsTest {
protected:
    // A missing code is recorded as a failure, but the test runs on, since the ASSERT macros
    // cannot be used in a function that returns a value. The static object gives the later reads
    // something valid to refer to; it is shared by all such calls, so nothing should be written
    // through it.
    FeatureControl& feat(const wchar_t* code) {
        FeatureControl* f = library.FindFeatNotDefault(code);
        EXPECT_NE(f, nullptr) << CString(code);
        static FeatureControl none;
        return f ? *f : none;
    }
    // Passes on the loader's result: 1 for a loaded file, 0 for a refused name and -1 for a file
    // that cannot be opened.
    int load(const std::string& name, const std::string& bytes) {
        writeBytes(name, bytes);
        return library.LoadAutomapFile(device(name));
    }

    AutomapCollectionQV automapLibrary;

    // Must stay below automapLibrary: members are constructed in the order of declaration and
    // destroyed in reverse, so the collection exists before the library receives it and outlives
    // it.
    CEdFcfDoc library{automapLibrary};
};

TEST_F(AutomapTest, TheThreeEncodingsLoadTheSameCodes) {
    const std::string body = kHeader + codeLine("TREE", "Oak", "1", "VEG", "3", "1", "5", "0.25", "7", "1") +
                             codeLine("FENCE", "Wire", "1", "BND", "12", "", "14", "1.5", "2", "0");
    // The bodies are identical, so only the byte order mark, or its absence, tells the encodings
    // apart. The upper-case extension of the last name checks that .CSV is accepted as well.
    const std::pair<std::string, std::string> files[] = {
        {"utf8.csv", "\xEF\xBB\xBF" + body}, {"utf16.csv", utf16le(body)}, {"ansi.CSV", body}};
    for (const auto& [name, bytes] : files) {
        ASSERT_EQ(load(name, bytes), 1) << name;
        // The no-code definition plus TREE and FENCE. The count holds on the second and third pass
        // only because a load replaces the codes instead of adding to them.
        ASSERT_EQ(library.GetFeatureCount(), 3) << name;
        EXPECT_EQ(library.GetFeature(0), library.GetFeatNoCode()) << "the no-code definition leads";
        // The file says TREE, so this lookup also checks that case is ignored.
        FeatureControl& tree = feat(L"tree");
        EXPECT_EQ(tree.description, L"Oak");
        EXPECT_EQ(feature::connect(tree), L'y');
        EXPECT_EQ(feature::lineMode(tree), 0) << "LINES 1: straight";
        EXPECT_EQ(feature::lineLayer(tree), L"VEG");
        EXPECT_EQ(feature::lineColor(tree), 3);
        EXPECT_EQ(feature::symbolIndex(tree), 5);
        EXPECT_FLOAT_EQ(feature::symbolSize(tree), 0.25f);
        EXPECT_EQ(feature::symbolColor(tree), 7);
        EXPECT_EQ(feature::excludeFromSurface(tree), 1);
        FeatureControl& fence = feat(L"FENCE");
        EXPECT_EQ(feature::lineMode(fence), 1) << "LINES empty: smooth";
        EXPECT_EQ(feature::lineColor(fence), 12);
        // The stored header has no byte order mark but keeps its line feed, whichever encoding was
        // read.
        EXPECT_EQ(library.GetAutomap().GetHeader(), CString(kHeader.c_str()));
    }
}

TEST_F(AutomapTest, FieldsAreReadAsTheFileFormatSays) {
    // Ten characters over the limit of 50, so both the code and the description built from 60
    // characters have to be cut.
    const std::string code60(60, 'C');
    const std::string body = kHeader + "TREE\n" + "\n" + "  \"Oak tree\"  ,(null)\n" + "TAB\tSTOP,desc\n" +
                             code60 + "," + std::string(60, 'd') + "\n" + "LETTER,x,,,,,,,,,,y\n" +
                             codeLine("WIDE", "", "1", "", "12345", "", "40", "0.125000", "", "") +
                             codeLine("TEXT", "", "", "", "", "", "", "abc", "", "");
    ASSERT_EQ(load("fields.csv", body), 1);
    FeatureControl& tree = feat(L"TREE");
    EXPECT_EQ(tree.description, L"");
    EXPECT_EQ(feature::connect(tree), L'n');
    // The line holds nothing but the code, so layer 0, symbol 2 and size 0.5 are the values used
    // when the fields are missing.
    EXPECT_EQ(feature::lineLayer(tree), L"0");
    EXPECT_EQ(feature::symbolIndex(tree), 2);
    EXPECT_FLOAT_EQ(feature::symbolSize(tree), 0.5f);
    EXPECT_EQ(automap::CommaCount(library.GetAutomap().Find(L"TREE")->GetRecord()), 31) << "32 fields stored";
    EXPECT_EQ(feat(L"Oak tree").description, L"") << "quotes and blanks removed, (null) is empty";
    EXPECT_NE(library.FindFeatNotDefault(L"TAB"), nullptr) << "a tab ends the field";
    EXPECT_EQ(feat(CString(std::string(50, 'C').c_str())).description.GetLength(), 50);
    EXPECT_EQ(feature::connect(feat(L"LETTER")), L'n') << "only the number 1 connects";
    FeatureControl& wide = feat(L"WIDE");
    // Loading accepts a colour that SetLineColour refuses; the limit of 255 applies to edits, not
    // to what is read.
    EXPECT_EQ(feature::lineColor(wide), 12345) << "numbers are read from the whole field";
    EXPECT_FLOAT_EQ(feature::symbolSize(wide), 0.125f);
    EXPECT_EQ(feature::symbolIndex(wide), 10) << "a symbol outside the table becomes 10 with its style";
    // Text that is no number reads as zero, unlike a missing size, which gave TREE 0.5.
    EXPECT_FLOAT_EQ(feature::symbolSize(feat(L"TEXT")), 0.0f);
    // The no-code definition and seven codes: TREE, Oak tree, TAB, the cut code of 50 letters,
    // LETTER, WIDE and TEXT.
    EXPECT_EQ(library.GetFeatureCount(), 8) << "the blank line gives no definition";
}

TEST_F(AutomapTest, DuplicateCodesAndRefusedNames) {
    ASSERT_EQ(load("dupes.csv", kHeader + "FENCE,first\nFENCE,second\n"), 1);
    // The two views treat a repeated code differently. The feature list keeps both definitions and
    // finds the first, while the automap keeps one entry, tied to the last.
    EXPECT_EQ(library.FindFeat(L"FENCE")->description, L"first");
    ASSERT_EQ(library.GetAutomap().Entries().size(), 1u);
    EXPECT_EQ(library.GetAutomap().Find(L"FENCE")->getFeature()->description, L"second");

    // No dupes.txt was ever written, yet the result is 0 and not -1, so the name is judged before
    // the file is opened.
    EXPECT_EQ(library.LoadAutomapFile(device("dupes.txt")), 0);
    EXPECT_EQ(library.GetFeatureCount(), 3) << "a name that is no CSV name changes nothing";
    EXPECT_EQ(library.LoadAutomapFile(device("missing.csv")), -1);
    // Counts the messages of both refused loads together.
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(library.GetFeatureCount(), 3) << "a file that cannot be opened changes nothing";

    // An empty file is a valid load, so it clears the earlier codes where the two refusals kept
    // them.
    ASSERT_EQ(load("empty.csv", ""), 1);
    EXPECT_EQ(library.GetFeatureCount(), 1) << "only the no-code definition";
}

TEST_F(AutomapTest, EditsRoundTripThroughTheFileInEachEncoding) {
    // The file is written in the program's encoding.
    struct EncodingApp : CQVBaseApp {
    } app;
    // All three settings must survive the round trip. For 2 the file must also start with the
    // UTF-8 mark and for 3 with the UTF-16 little-endian one; for 0 no leading bytes are checked.
    for (int encoding : {0, 2, 3}) {
        app.SetEncoding(UINT(encoding));
        ASSERT_EQ(load("edit.csv", kHeader +
                                       codeLine("TREE", "Oak", "0", "VEG", "3", "", "5", "0.25", "7", "0") +
                                       "CURB,kerb\n"),
                  1);
        AutomapCollectionQV& automap = library.GetAutomap();
        AutomapObjectQV* tree = automap.Find(L"TREE");
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->SetSymbolSize(0.125), 1);
        ASSERT_EQ(tree->SetLineColour(255), 1);
        tree->SetConnect(true);
        tree->SetDescription(L"Oak, tall");
        // The CURB line has only two fields, so the layer, field 12, lies beyond its end in the
        // file. The separator in the value becomes a blank here too.
        automap.Find(L"CURB")->SetLineLayer(L"ROAD,EDGE");
        AutomapObjectQV* added = automap.GetOrAdd(L"POLE", library);
        ASSERT_NE(added, nullptr);
        added->LoadFromFeature();
        ASSERT_EQ(automap.Save(), 1);

        const std::string bytes = readBytes("edit.csv");
        if (encoding == 2) {
            EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        }
        if (encoding == 3) {
            EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        }
        ASSERT_EQ(library.LoadAutomapFile(device("edit.csv")), 1);
        // Looked up afresh, because the reload has replaced the table that the earlier pointers
        // came from.
        FeatureControl& again = feat(L"TREE");
        EXPECT_FLOAT_EQ(feature::symbolSize(again), 0.125f) << "no digit is lost";
        EXPECT_EQ(feature::lineColor(again), 255);
        EXPECT_EQ(feature::connect(again), L'y');
        EXPECT_EQ(again.description, L"Oak  tall") << "the comma became a blank";
        EXPECT_EQ(feature::symbolColor(again), 7) << "other columns stay where they were";
        EXPECT_EQ(feature::lineLayer(feat(L"CURB")), L"ROAD EDGE");
        EXPECT_EQ(feat(L"CURB").description, L"kerb");
        FeatureControl& pole = feat(L"POLE");
        // Layer POLE and symbol 0 differ from the layer 0 and symbol 2 of a code with missing
        // fields, which shows that the new record was saved with values of its own.
        EXPECT_EQ(feature::lineLayer(pole), L"POLE");
        EXPECT_EQ(feature::symbolIndex(pole), 0);
        EXPECT_EQ(automap::CommaCount(library.GetAutomap().Find(L"POLE")->GetRecord()), 31);
        EXPECT_EQ(library.GetAutomap().GetHeader(), CString(kHeader.c_str()));
    }
}

// The setters refuse a size outside 0 to 9.99 and a colour outside 0 to 255, leaving the file and
// the definition as they were; a symbol beyond the 27 glyphs is stored and written as 10.
TEST_F(AutomapTest, TheSettersRefuseWhatTheFileCannotHold) {
    ASSERT_EQ(load("set.csv", kHeader + codeLine("TREE", "Oak", "0", "VEG", "3", "", "5", "0.25", "7", "0")),
              1);
    AutomapCollectionQV& automap = library.GetAutomap();
    AutomapObjectQV& tree = *automap.Find(L"TREE");
    const std::string before = readBytes("set.csv");
    EXPECT_EQ(tree.SetSymbolSize(10.0), 0);
    EXPECT_EQ(tree.SetSymbolSize(-0.01), 0);
    // The nearest whole numbers outside the range on either side.
    for (const int colour : {256, -1}) {
        EXPECT_EQ(tree.SetMarkerColour(colour), 0) << colour;
        EXPECT_EQ(tree.SetLineColour(colour), 0) << colour;
    }
    EXPECT_EQ(readBytes("set.csv"), before) << "nothing written";
    EXPECT_FLOAT_EQ(feature::symbolSize(feat(L"TREE")), 0.25f);
    EXPECT_EQ(feature::symbolColor(feat(L"TREE")), 7);
    EXPECT_EQ(feature::lineColor(feat(L"TREE")), 3);

    EXPECT_EQ(tree.SetSymbolSize(1.25), 1);
    EXPECT_EQ(automap::Field(tree.GetRecord(), automap::kSymbolSize), L"1.250000");
    EXPECT_EQ(tree.SetSymbol(40), 1);
    EXPECT_EQ(automap::Field(tree.GetRecord(), automap::kSymbol), L"10");
    // There is no Save before this load, so the new size and symbol can only come from the setters
    // writing the file themselves. That also gives the unchanged bytes after the refused calls
    // their meaning.
    ASSERT_EQ(library.LoadAutomapFile(device("set.csv")), 1);
    EXPECT_FLOAT_EQ(feature::symbolSize(feat(L"TREE")), 1.25f);
    EXPECT_EQ(feature::symbolIndex(feat(L"TREE")), 10);
}

// A new code is told as made once; a save that cannot be finished keeps the old file whole; the
// default file holds the 167 bytes of the header; the file reads in Python's csv module with 32
// fields a code.
TEST_F(AutomapTest, NewCodesAndTheWrittenFile) {
    ASSERT_TRUE(AutomapCollectionQV::WriteDefaultFile(host("new.csv")));
    EXPECT_EQ(readBytes("new.csv").size(), 167u);
    ASSERT_EQ(library.LoadAutomapFile(device("new.csv")), 1);
    AutomapCollectionQV& automap = library.GetAutomap();
    int created = 0;
    ASSERT_NE(automap.GetOrAdd(L"ROCK", library, &created), nullptr);
    EXPECT_EQ(created, 1);
    // Reset so that a 1 left over from the first call cannot be mistaken for the answer of the
    // second.
    created = 0;
    ASSERT_NE(automap.GetOrAdd(L"ROCK", library, &created), nullptr);
    EXPECT_EQ(created, 0);
    ASSERT_EQ(automap.Save(), 1);
    const std::string saved = readBytes("new.csv");

    automap.GetOrAdd(L"SHED", library);
    // Fails the write step alone, as if the disk were full; the other steps report no error.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    const int failed = automap.Save();
    // Removed before the result is checked, so the fault cannot reach the later save.
    pl::sys::SetDurableFaultHook(nullptr);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(readBytes("new.csv"), saved);

    ASSERT_TRUE(outside::Program("python3"));
    // SHED stayed in memory through the failed save, so this one writes it next to ROCK.
    ASSERT_EQ(automap.Save(), 1);
    const std::string command =
        "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], newline=''))); "
        "print(len(rows), len(rows[0]), min(len(r) for r in rows[1:]))\" '" +
        host("new.csv").string() + "'";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    // Zero-filled, so the comparison sees an empty string if Python prints nothing.
    char buffer[128] = {};
    std::fgets(buffer, sizeof buffer, out);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(std::string(buffer), "3 19 32\n") << "the header's 19 names, then ROCK and SHED";
}

TEST_F(AutomapTest, DeletingACodeTakesItOutOfTheLibrary) {
    ASSERT_EQ(load("del.csv", kHeader + "TREE\nCURB\n"), 1);
    library.DeleteCode(library.GetAutomap().Find(L"TREE"));
    EXPECT_EQ(library.FindFeatNotDefault(L"TREE"), nullptr);
    EXPECT_EQ(library.GetAutomap().Find(L"TREE"), nullptr);
    EXPECT_EQ(library.GetFeatureCount(), 2);
    // A comma would end the field and quotes are stripped on reading, so neither code could come
    // back from the file unchanged; an empty code is refused as well.
    EXPECT_EQ(library.GetAutomap().GetOrAdd(L"A,B", library), nullptr);
    EXPECT_EQ(library.GetAutomap().GetOrAdd(L"A\"B", library), nullptr);
    EXPECT_EQ(library.GetAutomap().GetOrAdd(L"", library), nullptr);
}

TEST_F(AutomapTest, AnyBytesLoadWithoutHarm) {
    // The fixed seed yields the same sequence on each run, so the round number in a failure
    // message is enough to repeat the case.
    std::mt19937 random(47);
    const std::string pieces[] = {"\xEF\xBB\xBF",
                                  "\xFF\xFE",
                                  ",",
                                  "\"",
                                  "\n",
                                  "\r\n",
                                  "\t",
                                  "(null)",
                                  "1",
                                  "99999999999",
                                  "-5",
                                  "nan",
                                  "1e400",
                                  std::string(1500, 'A'),
                                  std::string("\0", 1),
                                  "\xC3",
                                  "TREE"};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Joins 0 to 39 pieces, about two thirds of them from the table and the rest single random
        // bytes. The table mixes marks, separators, broken encoding, numbers too large to hold and
        // text far over the 50-character limit.
        for (int n = int(random() % 40); n > 0; --n)
            bytes +=
                random() % 3 ? pieces[random() % std::size(pieces)] : std::string(1, char(random() % 256));
        ASSERT_EQ(load("noise.csv", bytes), 1) << round;
        for (int i = 0; i < library.GetFeatureCount(); ++i) {
            FeatureControl& f = *library.GetFeature(i);
            EXPECT_LE(f.code.GetLength(), 50);
            EXPECT_LE(f.description.GetLength(), 50);
            EXPECT_TRUE(feature::symbolIndex(f) >= 0 && feature::symbolIndex(f) < feature::kSymbolCount)
                << round;
        }
        // Whatever was accepted must also be writable, so each round ends with a save.
        ASSERT_EQ(library.GetAutomap().Save(), 1);
    }
}
