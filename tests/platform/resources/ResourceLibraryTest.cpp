#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/ResourceIndex.h"
#include "platform/resources/StyleNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

const std::filesystem::path kFixture = std::filesystem::path(PL_TEST_DATA) / "resources";

class ResourceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.Open(kFixture)); }
    ResourceLibrary library;
};

TEST_F(ResourceLibraryTest, EnglishTextsFromEveryStringsFile) {
    EXPECT_EQ(library.String(100), L"OK");
    EXPECT_EQ(library.String(200), L"Station");
    EXPECT_EQ(library.String(0x69), L"Hex number");
    EXPECT_EQ(library.String(104), L"");
    EXPECT_FALSE(library.String(999).has_value());
    EXPECT_TRUE(library.Errors().empty());
}

TEST_F(ResourceLibraryTest, TextsKeepSpacesLineBreaksAndEntities) {
    EXPECT_EQ(library.String(102), L"  two  spaces & a line\nbreak");
}

TEST_F(ResourceLibraryTest, LanguageOverlaysEnglishTextByText) {
    ASSERT_TRUE(library.SetLanguage(L"fr"));
    EXPECT_EQ(library.Language(), L"fr");
    EXPECT_EQ(library.String(101), L"Annuler");
    EXPECT_EQ(library.String(200), L"St\u00e4tion \u00e9");
    EXPECT_EQ(library.String(100), L"OK"); // not translated: English
    EXPECT_EQ(library.EnglishString(101), L"Cancel");

    ASSERT_TRUE(library.SetLanguage(L"en"));
    EXPECT_EQ(library.String(101), L"Cancel");
}

TEST_F(ResourceLibraryTest, UnknownOrUnsafeLanguageKeepsTheCurrentOne) {
    ASSERT_TRUE(library.SetLanguage(L"fr"));
    EXPECT_FALSE(library.SetLanguage(L"de"));
    EXPECT_FALSE(library.SetLanguage(L"../resources/fr"));
    EXPECT_EQ(library.String(101), L"Annuler");
}

TEST_F(ResourceLibraryTest, LanguageFromAPickedFile) {
    ASSERT_TRUE(library.SetLanguagePath(kFixture / "fr" / "strings.xml"));
    EXPECT_EQ(library.String(101), L"Annuler");
}

TEST_F(ResourceLibraryTest, DialogTemplateWithControlsAndResolvedTexts) {
    const auto dialog = library.Dialog(555);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->width, 240);
    EXPECT_EQ(dialog->height, 120);
    EXPECT_EQ(dialog->style, 0x80000000u | 0x10000000u | 0x40u);
    EXPECT_EQ(dialog->fontFace, L"Tahoma");
    EXPECT_EQ(dialog->fontSize, 8);
    EXPECT_EQ(dialog->caption, L"Station");
    ASSERT_EQ(dialog->controls.size(), 4u);

    const auto& ok = dialog->controls[1];
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.className, L"Button");
    EXPECT_EQ(ok.text, L"OK");
    EXPECT_EQ(ok.style, 0x50010001u);
    EXPECT_EQ(ok.y, 90);
    EXPECT_EQ(ok.width, 60);
    EXPECT_EQ(dialog->controls[2].style, 0x50010000u);
    EXPECT_EQ(dialog->controls[0].text, L"Prompt");
    EXPECT_EQ(dialog->controls[3].id, -1);
    EXPECT_EQ(dialog->controls[3].exStyle, 0x200u);

    ASSERT_TRUE(library.SetLanguage(L"fr"));
    EXPECT_EQ(library.Dialog(555)->controls[2].text, L"Annuler");
    EXPECT_FALSE(library.Dialog(1).has_value());
}

TEST_F(ResourceLibraryTest, NumberedFiles) {
    EXPECT_TRUE(library.BitmapPath(100).has_value());
    EXPECT_FALSE(library.BitmapPath(200).has_value());
    EXPECT_TRUE(library.IconPath(200).has_value());
    const auto wave = library.Sound(65);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(std::string(wave->begin(), wave->begin() + 4), "RIFF");
    EXPECT_EQ(library.Blob(3118), (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_FALSE(library.Blob(1).has_value());
}

TEST(ResourceLibraryErrors, BadFilesAreReportedAndTheGoodPartsKept) {
    ResourceLibrary library;
    EXPECT_FALSE(library.Open(kFixture / "broken"));
    EXPECT_EQ(library.String(1), L"One"); // the first of two keeps the number
    EXPECT_FALSE(library.String(2).has_value());
    EXPECT_FALSE(library.Dialog(556).has_value());
    EXPECT_FALSE(library.Dialog(557).has_value()); // a control without a class
    EXPECT_TRUE(library.Dialog(558).has_value());
    EXPECT_GE(library.Errors().size(), 3u);
}

TEST(ResourceLibraryErrors, NestingTooDeepIsAnUnreadableFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("resources-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "en");
    std::ofstream(folder / "en" / "strings.xml") << "<Strings><String id=\"1\">  One  </String></Strings>";
    std::string deep = "<Strings>";
    for (int i = 0; i < 60000; ++i)
        deep += "<String id=\"2\">";
    std::ofstream(folder / "en" / "strings-deep.xml") << deep;
    ResourceLibrary library;
    EXPECT_FALSE(library.Open(folder));
    EXPECT_EQ(library.String(1), L"  One  ");
    EXPECT_FALSE(library.String(2).has_value());
    ASSERT_FALSE(library.Errors().empty());
    EXPECT_NE(library.Errors()[0].find(L"unreadable XML"), std::wstring::npos);
    std::filesystem::remove_all(folder);
}

// The files are parsed several at once: still the first file in name order keeps a number
// given twice, and the errors come in the files' order.
TEST(ResourceLibraryErrors, ManyFilesKeepTheirOrder) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-many-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "en");
    constexpr int kFiles = 12;
    for (int k = 0; k < kFiles; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        std::ofstream(folder / "en" / ("strings-" + n + ".xml"))
            << "<Strings><String id=\"" << 10 + k << "\">own " << n << "</String><String id=\"1\">file " << n
            << "</String></Strings>";
    }
    ResourceLibrary library;
    EXPECT_FALSE(library.Open(folder));
    EXPECT_EQ(library.String(1), L"file 00");
    EXPECT_EQ(library.String(10 + kFiles - 1), L"own 11");
    const std::vector<std::wstring> errors = library.Errors();
    ASSERT_EQ(errors.size(), std::size_t(kFiles - 1));
    for (int k = 1; k < kFiles; ++k)
        EXPECT_NE(errors[std::size_t(k - 1)].find(L"strings-" + std::wstring(k < 10 ? L"0" : L"") +
                                                  std::to_wstring(k)),
                  std::wstring::npos)
            << k;
    std::filesystem::remove_all(folder);
}

TEST(ResourceLibraryErrors, MissingFolder) {
    ResourceLibrary library;
    EXPECT_FALSE(library.Open(kFixture / "nothing-here"));
    EXPECT_FALSE(library.String(100).has_value());
    EXPECT_FALSE(library.BitmapPath(100).has_value());
}

TEST(StyleNames, NumbersNamesAndErrors) {
    EXPECT_EQ(ParseStyle(""), 0u);
    EXPECT_EQ(ParseStyle("0x50010000"), 0x50010000u);
    EXPECT_EQ(ParseStyle("12"), 12u);
    EXPECT_EQ(ParseStyle("WS_CHILD|WS_VISIBLE|ES_NUMBER|0x4"), 0x50002004u);
    EXPECT_FALSE(ParseStyle("WS_CHILD|").has_value());
    EXPECT_FALSE(ParseStyle("ws_child").has_value());
    EXPECT_FALSE(ParseStyle("0x").has_value());
    EXPECT_FALSE(ParseStyle("12abc").has_value());
}

// Names of every family, as the platform's headers give their values, and names near them.
TEST(StyleNames, EveryFamilysNames) {
    EXPECT_EQ(ParseStyle("WS_EX_CLIENTEDGE|DS_SETFONT"), 0x240u);
    EXPECT_EQ(ParseStyle(" LBS_STANDARD | TBS_NOTICKS "), 0x00A00013u);
    EXPECT_EQ(ParseStyle("CBS_DROPDOWNLIST|SS_ETCHEDHORZ|LVS_NOSORTHEADER"), 0x8013u);
    EXPECT_EQ(ParseStyle("TVS_FULLROWSELECT|TCS_FOCUSNEVER|PBS_VERTICAL|SBS_VERT"), 0x9005u);
    EXPECT_EQ(ParseStyle("WS_OVERLAPPED"), 0u);
    for (const char* name : {"WS_CHIL", "WS_CHILDX", "WS_CHILD WS_VISIBLE", "S_CHILD", "TBS_NOTICK"})
        EXPECT_FALSE(ParseStyle(name).has_value()) << name;
}

TEST(ResourceLibraryInstance, OpensTheDefaultFolder) {
    ResourceLibrary& library = ResourceLibrary::Instance();
    EXPECT_TRUE(library.IsOpen() || !library.Errors().empty());
    EXPECT_EQ(&library, &ResourceLibrary::Instance());
}

} // namespace

namespace {

// The dialog as text, field by field, for comparing two readings.
std::wstring Described(const std::optional<DialogTemplate>& d) {
    if (!d) return L"none";
    std::wstring out = std::to_wstring(d->id) + L" " + std::to_wstring(d->x) + L"," + std::to_wstring(d->y) +
                       L"," + std::to_wstring(d->width) + L"," + std::to_wstring(d->height) + L" " +
                       std::to_wstring(d->style) + L"/" + std::to_wstring(d->exStyle) + L" " + d->caption +
                       L" " + std::to_wstring(d->captionId) + L" " + d->fontFace + L" " +
                       std::to_wstring(d->fontSize);
    for (const DialogControlTemplate& c : d->controls)
        out += L"\n" + std::to_wstring(c.id) + L" " + c.className + L" " + std::to_wstring(c.x) + L"," +
               std::to_wstring(c.y) + L"," + std::to_wstring(c.width) + L"," + std::to_wstring(c.height) +
               L" " + std::to_wstring(c.style) + L"/" + std::to_wstring(c.exStyle) + L" " + c.text + L" " +
               std::to_wstring(c.textId);
    return out;
}

// Every number up to last gives the same text and dialog read on demand as read whole, asked for
// in an order that jumps between files.
void ExpectSameReadings(const std::filesystem::path& folder, unsigned last) {
    ResourceLibrary whole, onDemand;
    whole.Open(folder);
    onDemand.Open(folder, ResourceLibrary::Reading::OnDemand);
    for (unsigned step : {7919u, 1u}) {
        for (unsigned k = 0; k <= last; ++k) {
            const unsigned id = unsigned((std::uint64_t(k) * step) % (last + 1));
            ASSERT_EQ(onDemand.String(id), whole.String(id)) << folder << " text " << id;
            ASSERT_EQ(onDemand.EnglishString(id), whole.EnglishString(id)) << id;
            ASSERT_EQ(Described(onDemand.Dialog(id)), Described(whole.Dialog(id)))
                << folder << " dialog " << id;
        }
    }
}

TEST(ResourceLibraryOnDemand, TheProgramsResourcesReadTheSameEitherWay) {
    ExpectSameReadings(std::filesystem::path(PL_TEST_DATA).parent_path().parent_path() / "resources", 45000);
}

TEST(ResourceLibraryOnDemand, FixturesAndBrokenFilesReadTheSameEitherWay) {
    ExpectSameReadings(kFixture, 2000);
    ExpectSameReadings(kFixture / "broken", 2000);
}

// Comments, character data and declarations name no number; ids in single quotes, after any
// white space the parser takes, hexadecimal or spread over lines do; a number in two files, an
// id the scan cannot read as a plain number or an end tag with attributes (which the parser reads
// as an element) has its kind read whole, so the first file in name order still keeps it.
TEST(ResourceLibraryOnDemand, WhatTheScanCannotTellIsReadWhole) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-scan-" + std::to_string(getpid()));
    struct Case {
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"<!-- <String id=\"7\">comment</String> --><String id='8'>single</String>",
         "<String\n  id = \"7\" >real</String><?pi <String id=\"9\">?><![CDATA[<String id=\"9\">]]>"},
        {"<String id=\"0x10\">hex</String><String id=\"5\">first</String>",
         "<String id=\"5\">second</String>"},
        {"<String id=\"&#53;\">entity</String>",
         "<String id=\"5\">plain</String><String id=\"6\">six</String>"},
        {"<String id=\"5\" note=\"a > b\">five</String>",
         "<String id=\"6\">six</String><String id=\"x\">bad</String>"},
        {"<String \vid=\"5\" \fnote='x'>tabbed</String>", "<String id=\"6\">six</String>"},
        {"<String id=\"5\">five</String ></String id=\"6\"/>", "<String id=\"7\">seven</String>"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "en");
        std::filesystem::create_directories(folder / "dialogs");
        std::ofstream(folder / "en" / "strings-a.xml") << "<Strings>" << c.a << "</Strings>";
        std::ofstream(folder / "en" / "strings-b.xml") << "<Strings>" << c.b << "</Strings>";
        std::ofstream(folder / "dialogs" / "d.xml") << "<Dialogs><!-- <Dialog id=\"3\"/> --><Dialog id=\"4\" "
                                                       "captionId=\"8\"><Control class=\"Static\" "
                                                       "textId=\"7\"/></Dialog></Dialogs>";
        SCOPED_TRACE(c.a);
        ExpectSameReadings(folder, 20);
    }
    // A declaration's end is looked for after its opening: "<?>" does not end one, so the comment
    // opener behind it lies inside the declaration and the texts after it are read.
    std::filesystem::remove_all(folder / "en");
    std::filesystem::create_directories(folder / "en");
    std::ofstream(folder / "en" / "strings.xml")
        << "<?><!--?><Strings><String id=\"5\">five</String></Strings>";
    ExpectSameReadings(folder, 20);
    std::filesystem::remove_all(folder);
}

// Read on demand, a file written plainly is read without the parser: its texts, dialogs and
// problems are those read whole, for files written plainly and for those at fault or not plain,
// which the parser reads.
TEST(ResourceLibraryOnDemand, PlainFilesReadAsTheParserReadsThem) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-plain-" + std::to_string(getpid()));
    struct Case {
        const char* strings;
        const char* dialogs;
    };
    const Case cases[] = {
        // Plain and without fault.
        {"<?xml version=\"1.0\"?>\n<!-- texts -->\n<Strings>\n  <String id=\"1\">One &amp; "
         "&#13;&#10;two</String>\n"
         "  <String id='2'> \n </String>\n  <String id=\"3\"/>\n  <String id=\"4\"> x "
         "</String>\n</Strings>\n",
         "<Dialogs>\n  <Dialog id=\"10\" x=\"1\" y=\"-2\" width=\"30\" height=\"40\" style=\"WS_POPUP|0x40\" "
         "caption=\"A &lt;b&gt;\" captionId=\"1\" font=\"Tahoma\" fontSize=\"9\">\n    <Control id=\"5\" "
         "class=\"Button\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" style=\"WS_CHILD\" "
         "exStyle=\"WS_EX_CLIENTEDGE\" text=\"&#xe9;\" textId=\"4\"/>\n    <!-- a control -->\n"
         "    <Control class='Static' text=\"\xc3\xa9t\xc3\xa9\"/>\n  </Dialog>\n  <Dialog id=\"11\"/>\n"
         "  <Dialog id=\"12\"></Dialog>\n</Dialogs>"},
        // At fault: a number twice, an id that is none, a bad style, a control without a class.
        {"<Strings><String id=\"1\">a</String><String id=\"1\">b</String><String "
         "id=\"x\">c</String></Strings>",
         "<Dialogs><Dialog id=\"10\"/><Dialog id=\"10\"/><Dialog id=\"11\" style=\"NOT_A_STYLE\"/>"
         "<Dialog id=\"12\"><Control x=\"1\"/></Dialog><Dialog id=\"13\"/></Dialogs>"},
        // Not plain: other elements, text beside children, a control with children, an entity the
        // parser leaves as written.
        {"<Strings><Other/><String id=\"1\">a<b/></String><String id=\"2\">&nbsp;</String></Strings>",
         "<Dialogs><Other/><Dialog id=\"10\">text<Control class=\"Static\"></Control></Dialog>"
         "<Dialog id=\"11\" caption=\"&#X41;\"/></Dialogs>"},
        // Broken.
        {"<Strings><String id=\"1\">a</Strings>", "<Dialogs><Dialog id=\"10\"></Dialogs>"},
        {"<Strings>\r\n<String id=\"1\">a</String></Strings>",
         "<!-- --><?xml?><Dialogs><Dialog id=\"10\"/></Dialogs>"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "en");
        std::filesystem::create_directories(folder / "dialogs");
        std::ofstream(folder / "en" / "strings.xml") << c.strings;
        std::ofstream(folder / "dialogs" / "d.xml") << c.dialogs;
        SCOPED_TRACE(c.strings);
        ExpectSameReadings(folder, 20);
        ResourceLibrary whole, onDemand;
        whole.Open(folder);
        onDemand.Open(folder, ResourceLibrary::Reading::OnDemand);
        for (unsigned id = 0; id <= 20; ++id)
            onDemand.String(id);
        for (unsigned id = 0; id <= 20; ++id)
            onDemand.Dialog(id);
        EXPECT_EQ(onDemand.Errors(), whole.Errors());
    }
    std::filesystem::remove_all(folder);
}

// An id is a number as the C library reads one in any base (strtoul with base 0): a leading zero
// makes it octal, white space and a plus sign before it are taken, and one past 32 bits or with
// anything after it names nothing. The same read whole as on demand, and a dialog's texts too.
TEST(ResourceLibraryIds, ReadAsTheCLibraryReadsThemEitherWay) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-ids-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "en");
    std::filesystem::create_directories(folder / "dialogs");
    struct Case {
        const char* written;
        std::optional<unsigned> id;
    };
    const Case cases[] = {
        {"7", 7u},
        {"0", 0u},
        {"010", 8u},
        {"0x1F", 31u},
        {"999999999", 999999999u},
        {" 12", 12u},
        {"+13", 13u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"14 ", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
    };
    std::ofstream strings(folder / "en" / "strings.xml");
    strings << "<Strings>";
    for (std::size_t k = 0; k < std::size(cases); ++k)
        strings << "<String id=\"" << cases[k].written << "\">text " << k << "</String>";
    strings << "</Strings>";
    strings.close();
    std::ofstream(folder / "dialogs" / "d.xml") << "<Dialogs><Dialog id=\"020\" captionId=\"010\"><Control "
                                                   "class=\"Static\" textId=\" 12\"/></Dialog></Dialogs>";
    for (const auto reading : {ResourceLibrary::Reading::All, ResourceLibrary::Reading::OnDemand}) {
        ResourceLibrary library;
        library.Open(folder, reading);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            if (!cases[k].id) continue;
            SCOPED_TRACE(cases[k].written);
            EXPECT_EQ(library.String(*cases[k].id), L"text " + std::to_wstring(k));
        }
        EXPECT_FALSE(library.String(14).has_value());
        EXPECT_FALSE(library.String(1).has_value());
        const auto dialog = library.Dialog(16);
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->caption, L"text 2");
        ASSERT_EQ(dialog->controls.size(), 1u);
        EXPECT_EQ(dialog->controls[0].text, L"text 5");
    }
    std::filesystem::remove_all(folder);
}

// Places and sizes are read as the C library's atoi reads them.
TEST(ResourceLibraryPlaces, ReadAsTheCLibraryReadsThem) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-places-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "en");
    std::filesystem::create_directories(folder / "dialogs");
    std::ofstream(folder / "en" / "strings.xml") << "<Strings/>";
    struct Case {
        const char* written;
        int value;
    };
    const Case cases[] = {
        {"5", 5},
        {"-5", -5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"+3", 3},
        {" 4", 4},
        {"-", 0},
        {"", 0},
        {"12px", 12},
        {"0x10", 0},
        {"--2", 0},
        {"- 2", 0},
        {"999999999", 999999999},
        {"-999999999", -999999999},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    std::ofstream dialogs(folder / "dialogs" / "d.xml");
    dialogs << "<Dialogs><Dialog id=\"1\">";
    for (const Case& c : cases)
        dialogs << "<Control class=\"Static\" x=\"" << c.written << "\" height=\"" << c.written << "\"/>";
    dialogs << "</Dialog></Dialogs>";
    dialogs.close();
    ResourceLibrary library;
    ASSERT_TRUE(library.Open(folder));
    const auto dialog = library.Dialog(1);
    ASSERT_TRUE(dialog.has_value());
    ASSERT_EQ(dialog->controls.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].written);
        EXPECT_EQ(dialog->controls[k].x, cases[k].value);
        EXPECT_EQ(dialog->controls[k].height, cases[k].value);
    }
    std::filesystem::remove_all(folder);
}

// A file is read again when first asked for: one gone since the opening has its texts missing
// and its problem told once, however often they are asked for, and the other files still read.
TEST(ResourceLibraryOnDemand, AFileGoneSinceTheOpeningIsToldOnce) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("resources-gone-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "en");
    std::filesystem::create_directories(folder / "dialogs");
    std::ofstream(folder / "en" / "strings-a.xml") << "<Strings><String id=\"1\">kept</String></Strings>";
    std::ofstream(folder / "en" / "strings-b.xml") << "<Strings><String id=\"2\">gone</String></Strings>";
    ResourceLibrary library;
    ASSERT_TRUE(library.Open(folder, ResourceLibrary::Reading::OnDemand));
    std::filesystem::remove(folder / "en" / "strings-b.xml");
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_FALSE(library.String(2).has_value());
        EXPECT_EQ(library.String(1), L"kept");
    }
    ASSERT_EQ(library.Errors().size(), 1u);
    EXPECT_NE(library.Errors()[0].find(L"strings-b.xml"), std::wstring::npos);
    std::filesystem::remove_all(folder);
}

// A folder of two strings files and a dialogs file, written an hour ago so that an index written
// now is younger than them.
struct IndexedFolder {
    IndexedFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "en");
        std::filesystem::create_directories(path / "dialogs");
        Write("en/strings-a.xml",
              "<Strings><String id=\"1\">one</String><String id=\"2\">two</String></Strings>");
        Write("en/strings-b.xml", "<Strings><String id=\"3\">three</String></Strings>");
        Write("dialogs/d.xml", "<Dialogs><Dialog id=\"10\" captionId=\"3\"/></Dialogs>");
    }
    ~IndexedFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        std::filesystem::last_write_time(path / name, std::filesystem::file_time_type::clock::now() -
                                                          std::chrono::hours(1));
    }
    std::filesystem::path Index() const { return path / std::string(ResourceIndex::kFileName); }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("resources-indexed-" + std::to_string(getpid()));
};

// The opening believes the index for a file as it was recorded, and reads a file changed since
// (or one the index lacks) itself: an index that gives the wrong numbers shows which it did.
TEST(ResourceLibraryIndex, FilesAsRecordedAreNotReadAndChangedOnesAre) {
    const IndexedFolder folder;
    ResourceIndex wrong;
    const auto stampA = ResourceIndex::StampOf(folder.path / "en/strings-a.xml");
    ASSERT_TRUE(stampA);
    wrong.Add("en/strings-a.xml", *stampA, {2}); // text 1 left out
    ASSERT_TRUE(wrong.Save(folder.Index()));
    ResourceLibrary library;
    ASSERT_TRUE(library.Open(folder.path, ResourceLibrary::Reading::OnDemand));
    EXPECT_FALSE(library.String(1).has_value());
    EXPECT_EQ(library.String(3), L"three"); // not in the index
    EXPECT_EQ(library.Dialog(10)->caption, L"three");

    // The same size, another time: read again.
    folder.Write("en/strings-a.xml",
                 "<Strings><String id=\"1\">One</String><String id=\"2\">Two</String></Strings>");
    ASSERT_TRUE(library.Open(folder.path, ResourceLibrary::Reading::OnDemand));
    EXPECT_EQ(library.String(1), L"One");
    EXPECT_EQ(library.String(2), L"Two");
    EXPECT_TRUE(library.Errors().empty());
}

// Written by the library, the index gives what reading the files gives, for good files, broken
// ones and a file changed after it was written; a missing or damaged index is read as none.
TEST(ResourceLibraryIndex, ReadsAsTheFilesWithTheIndexWithoutOrDamaged) {
    const IndexedFolder folder;
    for (const auto& [name, text] :
         {std::pair<std::string, std::string>{"en/strings-c.xml",
                                              "<Strings><String id=\"1\">again</String></Strings>"},
          {"en/strings-d.xml", "<Strings><String id=\"4\">torn</Strings>"},
          {"dialogs/e.xml",
           "<Dialogs><Dialog id=\"11\" style=\"NOT_A_STYLE\"/><Dialog id=\"12\"/></Dialogs>"}})
        folder.Write(name, text);
    ASSERT_TRUE(ResourceLibrary::WriteIndex(folder.path));
    ASSERT_TRUE(std::filesystem::exists(folder.Index()));
    const auto expectSame = [&](const char* state) {
        SCOPED_TRACE(state);
        ExpectSameReadings(folder.path, 20);
        ResourceLibrary whole, onDemand;
        whole.Open(folder.path);
        onDemand.Open(folder.path, ResourceLibrary::Reading::OnDemand);
        for (unsigned id = 0; id <= 20; ++id) {
            onDemand.Dialog(id);
            onDemand.String(id);
        }
        EXPECT_EQ(onDemand.Errors(), whole.Errors());
    };
    expectSame("indexed");
    folder.Write("en/strings-b.xml",
                 "<Strings><String id=\"3\">drei</String><String id=\"5\">five</String></Strings>");
    expectSame("a file changed");
    std::filesystem::remove(folder.path / "en/strings-a.xml");
    expectSame("a file gone");
    std::ofstream(folder.Index(), std::ios::in | std::ios::out | std::ios::binary).write("XX", 2);
    expectSame("damaged");
    std::filesystem::remove(folder.Index());
    expectSame("missing");
}

// An element the index gives the span of is read alone: a fault elsewhere in its file is not met.
// A span that does not hold its number's element has the file read whole, with what was read alone
// kept and not told as given twice; so has a file changed since the opening, as it now is.
TEST(ResourceLibraryIndex, ElementsAreReadAloneFromTheirSpans) {
    const IndexedFolder folder;
    const std::string one = "<String id=\"1\">one</String>", two = "<String id=\"2\">two</String>";
    folder.Write("en/strings-a.xml", "<Strings>" + one + two + "<String id=\"2\">again</String></Strings>");
    const auto stamp = ResourceIndex::StampOf(folder.path / "en/strings-a.xml");
    ASSERT_TRUE(stamp);
    const std::uint32_t at1 = 9, at2 = at1 + std::uint32_t(one.size());
    const auto indexWith = [&](ResourceIndex::Span spanOf2) {
        ResourceIndex index;
        index.Add("en/strings-a.xml", *stamp, {1, 2}, {{at1, std::uint32_t(one.size())}, spanOf2});
        ASSERT_TRUE(index.Save(folder.Index()));
    };
    indexWith({at2, std::uint32_t(two.size())});
    ResourceLibrary library;
    ASSERT_TRUE(library.Open(folder.path, ResourceLibrary::Reading::OnDemand));
    EXPECT_EQ(library.String(2), L"two");
    EXPECT_EQ(library.String(1), L"one");
    EXPECT_TRUE(library.Errors().empty());

    indexWith({at1, std::uint32_t(one.size())}); // text 1's element
    ResourceLibrary whole;
    whole.Open(folder.path);
    ASSERT_TRUE(library.Open(folder.path, ResourceLibrary::Reading::OnDemand));
    EXPECT_EQ(library.String(1), L"one");
    EXPECT_TRUE(library.Errors().empty());
    EXPECT_EQ(library.String(2), L"two");
    EXPECT_EQ(library.Errors(), whole.Errors());
    ASSERT_EQ(library.Errors().size(), 1u);

    indexWith({at2, std::uint32_t(two.size())});
    ASSERT_TRUE(library.Open(folder.path, ResourceLibrary::Reading::OnDemand));
    std::ofstream(folder.path / "en/strings-a.xml") << "<Strings><String id=\"2\">new</String></Strings>";
    EXPECT_EQ(library.String(2), L"new");
    EXPECT_FALSE(library.String(1).has_value());
}

} // namespace
