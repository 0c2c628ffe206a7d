// The export formats and export choices in "Settings.xml": only user formats are saved, kind
// lists read as atoi would, the name rules, the built-in formats found first, and the
// export choices' attributes read one by one with their checks.
#include "ExchangeTestSupport.h"

#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"

#include <tinyxml2.h>

namespace {

// Supplies the ASCII export's collections to the settings for as long as it lives. It must be
// installed before a CSettingsXML asks for them.
class AsciiSettingsOwners : public CSettingsOwnerServices {
public:
    AsciiSettingsOwners() { Install(this); }
    ~AsciiSettingsOwners() override { Install(nullptr); }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutFormats(CSettingsXML* owner) override {
        return std::make_unique<CAsciiOutFormatCollection>(owner);
    }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutSpec(CSettingsCollection* formats) override {
        // The choices are built over the formats of the same settings, so that a format name read
        // from the file can be looked up there. A collection of another type would give a null
        // pointer.
        return std::make_unique<CAsciiOutSpec>(dynamic_cast<CAsciiOutFormatCollection*>(formats));
    }
};

// Keeps the owner services installed for the whole test, as a member that outlives the settings
// objects local to each test. Formats and Spec return the collections inside the given settings,
// which are not the fixture's inherited formats and spec.
class FormatSettingsTest : public ExchangeTest {
protected:
    CAsciiOutFormatCollection& Formats(CSettingsXML& settings) {
        // Dereferences the cast unchecked, so the settings must have got this collection from
        // owners.
        return *dynamic_cast<CAsciiOutFormatCollection*>(settings.GetAsciiOutFormats());
    }
    CAsciiOutSpec& Spec(CSettingsXML& settings) {
        return *dynamic_cast<CAsciiOutSpec*>(settings.GetAsciiOutSpec());
    }
    // A settings file holding only the given text under its root, loaded.
    void LoadText(CSettingsXML& settings, const std::string& inner) {
        WriteFile("Settings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSettings Version=\"2.2\">" +
                                      inner + "</KSettings>\n");
        settings.Load(L"\\Settings.xml");
    }
    AsciiSettingsOwners owners;
};

// Lists names in collection order, built-in formats included.
std::vector<CString> Names(const CAsciiOutFormatCollection& formats) {
    std::vector<CString> names;
    for (int i = 0; i < formats.GetCount(); ++i)
        names.push_back(formats.GetAt(i)->GetName());
    return names;
}

TEST_F(FormatSettingsTest, OnlyUserFormatsAreSavedAndReadBack) {
    CSettingsXML settings;
    ASSERT_EQ(settings.Save(L"\\Settings.xml"), 1);
    EXPECT_EQ(ReadFile("Settings.xml").find("AsciiOutputFormats"), std::string::npos)
        << "built-in formats alone write no element";

    auto format = std::make_unique<CAsciiOutFormat>();
    // Kind 0, an empty column, must survive the round trip like every other kind.
    const std::vector<int> kinds = {1, 0, 2, 60, 7};
    format->Set(L"Stake out", &kinds, 0, CAsciiOutFormat::kSortPointId, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Formats(settings).Add(std::move(format)), 1);
    // The name is stored as typed, not as the format spells it: "stake OUT" is written to the file
    // and read back, although the format is called "Stake out".
    Spec(settings).SetOutputFormat(L"stake OUT");
    // The precision is a code and not a count of decimals: 7 is what the file holds, and it means
    // the 12 decimals checked after loading.
    Spec(settings).SetPrecDef(7);
    ASSERT_EQ(settings.Save(L"\\Settings.xml"), 1);
    const std::string text = ReadFile("Settings.xml");
    EXPECT_NE(text.find("<AsciiOutputFormat FormatName=\"Stake out\" FieldDefines=\"1,0,2,60,7\" "
                        "SortDefine=\"1001\" GNSSTimeDefine=\"2001\" />"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "<AsciiOutputSpec PrecDef=\"7\" DelimType=\"0\" AngularFormat=\"1\" IncludeHeader=\"FALSE\" "
            "IncludeAvgMeas=\"FALSE\" OutputFormat=\"stake OUT\" />"),
        std::string::npos)
        << text;
    ASSERT_TRUE(outside::Program("xmllint"));
    // xmllint exits with 0 only if the file is well-formed XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + (root / "Settings.xml").string() + "'").c_str()), 0);

    // A second object, so that what is checked comes from the file and not from memory.
    CSettingsXML again;
    again.Load(L"\\Settings.xml");
    EXPECT_EQ(Names(Formats(again)), (std::vector<CString>{L"Standard", L"Extended", L"CST", L"Stake out"}));
    const CAsciiOutFormat* read = Formats(again).Find(L"STAKE OUT");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFields(), kinds);
    EXPECT_EQ(read->m_sortDefine, CAsciiOutFormat::kSortPointId);
    EXPECT_EQ(read->m_gnssTimeDefine, CAsciiOutFormat::kUtcTime);
    EXPECT_EQ(Spec(again).GetDecimals(), 12);
    EXPECT_EQ(Spec(again).GetOutputFormat(), L"stake OUT");
}

TEST_F(FormatSettingsTest, KindListsReadAsTheCLibraryReadsNumbers) {
    // Empty pieces are skipped, so "1,,2," gives two kinds. A piece without a leading number
    // counts as 0, as x does, and reading stops at the first character that does not fit: "3a"
    // gives 3. Negative numbers are kept.
    const struct {
        const char* defines;
        std::vector<int> kinds;
    } cases[] = {
        {"1,,2,", {1, 2}}, {"1,x,2", {1, 0, 2}}, {",5", {5}}, {"", {}}, {"3a,-4", {3, -4}},
    };
    for (const auto& c : cases) {
        CSettingsXML settings;
        LoadText(settings,
                 std::string("<AsciiOutputFormats><AsciiOutputFormat FormatName=\"F\" FieldDefines=\"") +
                     c.defines + "\"/></AsciiOutputFormats>");
        const CAsciiOutFormat* format = Formats(settings).Find(L"F");
        ASSERT_NE(format, nullptr) << c.defines;
        EXPECT_EQ(format->GetFields(), c.kinds) << c.defines;
        EXPECT_EQ(format->m_sortDefine, 1000) << "an empty SortDefine is the default";
        EXPECT_EQ(format->m_gnssTimeDefine, 2000);
    }
    // A list of more than seventy kinds is read whole.
    std::string many;
    // The remainder runs through 0 to 60 again and again, giving 150 kinds; only their count is
    // checked.
    for (int i = 0; i < 150; ++i)
        many += (i ? "," : "") + std::to_string(i % 61);
    CSettingsXML settings;
    LoadText(settings, "<AsciiOutputFormats><AsciiOutputFormat FormatName=\"Long\" FieldDefines=\"" + many +
                           "\"/></AsciiOutputFormats>");
    ASSERT_NE(Formats(settings).Find(L"Long"), nullptr);
    EXPECT_EQ(Formats(settings).Find(L"Long")->GetFieldCount(), 150);
}

TEST_F(FormatSettingsTest, NamesFollowTheRules) {
    // A name may have 25 characters and not 26. Blanks are allowed, while the full stop, the
    // percent sign and the angle bracket are refused, as is a built-in name in any case.
    const struct {
        const wchar_t* name;
        UINT refusal; // 0: valid
    } cases[] = {
        {L"", CAsciiOutFormat::kTextNameEmpty},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXY", 0},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", CAsciiOutFormat::kTextNameTooLong},
        {L"with space", 0},
        {L"v1.2", CAsciiOutFormat::kTextNameCharacter},
        {L"50%", CAsciiOutFormat::kTextNameCharacter},
        {L"a<b", CAsciiOutFormat::kTextNameCharacter},
        {L"extended", CAsciiOutFormat::kTextNameUsed},
    };
    for (const auto& c : cases) {
        // Starts with a text, so that a valid name is seen to clear it.
        CString error = L"old";
        EXPECT_EQ(CAsciiOutFormat::CheckName(c.name, &formats, &error), c.refusal ? 0 : 1) << c.name;
        EXPECT_EQ(error, c.refusal ? CString(CLoadStr(c.refusal)) : CString()) << c.name;
    }
    EXPECT_EQ(CAsciiOutFormat::CheckName(L"extended", nullptr, nullptr), 1) << "no collection, no use test";
}

TEST_F(FormatSettingsTest, TheBuiltInFormatIsFoundBeforeAUserOneOfItsName) {
    CSettingsXML settings;
    // Loading is more lenient than CheckName with a collection: "standard" is accepted although
    // the built-in name is taken. The name with a full stop and the format without a name are
    // dropped.
    LoadText(settings, "<AsciiOutputFormats><AsciiOutputFormat FormatName=\"standard\" FieldDefines=\"9\"/>"
                       "<AsciiOutputFormat FormatName=\"bad.name\" FieldDefines=\"1\"/>"
                       "<AsciiOutputFormat FieldDefines=\"1\"/></AsciiOutputFormats>");
    EXPECT_EQ(Names(Formats(settings)), (std::vector<CString>{L"Standard", L"Extended", L"CST", L"standard"}))
        << "a built-in name is taken; a broken or missing name is dropped";
    int index = -1;
    const CAsciiOutFormat* found = Formats(settings).Find(L"standard", &index);
    // Find ignores case and takes the first match; the built-in formats stand first, so index 0
    // wins over the user format at index 3.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(found->IsPredefined(), 1);
    // An index one past the last field gives -1.
    EXPECT_EQ(found->GetField(found->GetFieldCount()), -1);
    EXPECT_EQ(Formats(settings).GetUserCount(), 1);
}

TEST_F(FormatSettingsTest, ExportChoiceAttributesAreCheckedOneByOne) {
    // A bad value falls back to its own default and leaves the others as read: PrecDef 9 gives 3
    // decimals while DelimType 1 is kept. TRUE counts in any case, but "1" does not. An unknown
    // format becomes Standard, and a known one keeps its spelling, as "cst" does.
    const struct {
        const char* attributes;
        int decimals, delimiter, header, averaged;
        const wchar_t* format;
    } cases[] = {
        {"PrecDef=\"9\" DelimType=\"1\"", 3, 1, 0, 0, L"Standard"},
        {"OutputFormat=\"Missing\" IncludeHeader=\"tRuE\"", 3, 0, 1, 0, L"Standard"},
        {"IncludeHeader=\"1\" IncludeAvgMeas=\"TRUE\" OutputFormat=\"cst\"", 3, 0, 0, 1, L"cst"},
        {"PrecDef=\"7\" DelimType=\"2\" AngularFormat=\"5\"", 12, 0, 0, 0, L"Standard"},
    };
    for (const auto& c : cases) {
        CSettingsXML settings;
        LoadText(settings, std::string("<AsciiOutputSpec ") + c.attributes + "/>");
        const CAsciiOutSpec& read = Spec(settings);
        EXPECT_EQ(read.GetDecimals(), c.decimals) << c.attributes;
        EXPECT_EQ(read.GetDelimType(), c.delimiter) << c.attributes;
        // 1 is the default, and the only AngularFormat given, 5, is refused, so every case ends
        // with it.
        EXPECT_EQ(read.GetAngularFormat(), 1) << c.attributes;
        EXPECT_EQ(read.GetIncludeHeader(), c.header) << c.attributes;
        EXPECT_EQ(read.GetIncludeAvgMeas(), c.averaged) << c.attributes;
        EXPECT_EQ(read.GetOutputFormat(), c.format) << c.attributes;
    }
}

TEST_F(FormatSettingsTest, SetStoresEveryValueAndTellsWhetherAllAreValid) {
    CString error;
    // Unlike loading, Set puts no default in place of a bad value: code 9 stays in spec and reads
    // as 0 decimals, where the file's 9 gave 3.
    EXPECT_EQ(spec.Set(L"1-5", 9, 0, 0, 1, L"Extended", 0, &formats, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CAsciiOutSpec::kTextDecimals)));
    EXPECT_EQ(spec.GetPrecDef(), 9) << "stored even when refused";
    EXPECT_EQ(spec.GetDecimals(), 0);
    // The precision is valid this time, so the refusal is for the unknown format name.
    EXPECT_EQ(spec.Set(L"1-5", 2, 1, 0, 1, L"Nope", 0, &formats, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CAsciiOutSpec::kTextFormatUnknown)));
    EXPECT_EQ(spec.Set(L"1-5", 2, 1, 0, 1, L"extended", 0, &formats, &error), 1);
    EXPECT_EQ(spec.Set(L"1-5", 2, 1, 0, 1, L"extended", 2, &formats, &error), 0) << "averaging is 0 or 1";
}

} // namespace
