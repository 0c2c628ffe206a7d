/*
 * Checks the XML document holder and its static helpers, down to the exact bytes they write.
 * Documents are built in memory or opened from disk, turned into text by FileText, Save or
 * WriteDocument, and compared with literal strings or stored sample files. That makes indentation,
 * quoting, escapes and number formats part of the contract. The remaining tests cover reading
 * attributes back, narrowing names and refusing files that cannot be parsed. Files written here go
 * to the temporary folder, so the sample data stays unchanged.
 */
#include "program/settings/CFileXML.h"
#include "program/settings/XmlName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the exact comparisons need. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The process id in the name keeps test programs that run at the same time from writing to each
// other's files.
fs::path tempPath(const char* name) {
    return fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

// An element of its own document.
struct Element {
    // Must stay declared before e: members are initialised in order of declaration, and e refers
    // to a node that this document owns.
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement& e = *doc.InsertEndChild(doc.NewElement("E"))->ToElement();
};

TEST(FileXML, AttributeForms) {
    Element holder;
    tinyxml2::XMLElement& e = holder.e;
    CFileXML::SetAttributeDouble(&e, L"D", 2.5, 3);
    CFileXML::SetAttributeInt(&e, L"I", 7);
    // Any value is not simply true here: 3 is written as FALSE, whereas 1 gives TRUE in a later
    // test.
    CFileXML::SetAttributeBool(&e, L"B", 3);
    CFileXML::SetAttributeString(&e, L"S", L"\u00e5");
    CFileXML::SetAttributeInt(&e, L"I", 8);
    EXPECT_STREQ(e.Attribute("D"), "2.500");
    EXPECT_STREQ(e.Attribute("I"), "8") << "setting again replaces";
    EXPECT_STREQ(e.Attribute("B"), "FALSE");
    EXPECT_STREQ(e.Attribute("S"), "\xc3\xa5");
    // A missing attribute returns false and leaves the caller's variable alone, so a default set
    // beforehand survives.
    CString s = L"unchanged";
    EXPECT_FALSE(CFileXML::GetAttributeString(&e, L"missing", s));
    EXPECT_EQ(s, CString(L"unchanged"));
    EXPECT_EQ(CFileXML::SetAttributeInt(nullptr, L"I", 1), 0) << "a null element is refused";
}

// The return value says that the attribute exists, not that its text is a valid flag. The texts 1
// and yes are therefore found, yet read as 0.
TEST(FileXML, BoolAttributesReadTrueInAnyCaseOnly) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"TRUE", 1}, {"True", 1}, {"true", 1}, {"FALSE", 0}, {"1", 0}, {"yes", 0}};
    for (const auto& c : cases) {
        Element holder;
        tinyxml2::XMLElement& e = holder.e;
        e.SetAttribute("B", c.text);
        // Starts at 9, which is neither result, so a read that stored nothing would be noticed.
        int v = 9;
        EXPECT_TRUE(CFileXML::GetAttributeBool(&e, L"B", v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(FileXML, HolderOpensSavesAndCloses) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("filexml-" + std::to_string(getpid()) + ".xml");
    CFileXML file;
    // A failed Open leaves no path behind, and that is why the Save below has nowhere to write and
    // returns 0.
    EXPECT_EQ(file.Open(L"/nonexistent/file.xml"), nullptr);
    EXPECT_TRUE(file.GetPath().IsEmpty());
    EXPECT_EQ(file.Save(), 0) << "no path, nothing written";

    tinyxml2::XMLDocument* first = file.New(CString::FromUtf8(path.string()));
    // New may be called on a holder that already has a document. From here on only the second
    // pointer is used; the first is merely compared with null.
    tinyxml2::XMLDocument* second = file.New(CString::FromUtf8(path.string()));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, nullptr);
    tinyxml2::XMLElement* root = second->NewElement("Calibration");
    second->InsertEndChild(root);
    tinyxml2::XMLElement* child = CFileXML::AddElement(L"Point", root);
    CFileXML::SetAttributeDouble(child, L"N", 1.25, 2);
    CFileXML::AddElement(L"Point", root);
    // The search starts after the given element, so from the first Point it must reach the second,
    // which is the root's last child.
    EXPECT_EQ(CFileXML::NextSiblingElement(L"Point", child), root->LastChild()->ToElement());
    EXPECT_EQ(CFileXML::AddElement(L"Orphan", nullptr), nullptr);
    ASSERT_EQ(file.Save(), 1);
    // Closing first makes sure that the document opened next is read from disk.
    file.Close();

    tinyxml2::XMLDocument* doc = file.Open(CString::FromUtf8(path.string()));
    ASSERT_NE(doc, nullptr);
    double n = 0;
    EXPECT_TRUE(CFileXML::GetAttributeDouble(doc->RootElement()->FirstChildElement("Point"), L"N", n));
    EXPECT_DOUBLE_EQ(n, 1.25);
    fs::remove(path);
}

TEST(FileXML, ASavedFileKeepsTheFormItHasAlwaysHad) {
    // form-tinyxml.xml is form-in.xml as read and written again by the earlier XML library.
    const fs::path data = fs::path(PL_TEST_DATA) / "xml";
    const fs::path path = tempPath("form.xml");
    // Save writes to the path that was opened, so the test works on a copy. Overwriting lets it
    // start even if an interrupted run left a file of that name.
    fs::copy_file(data / "form-in.xml", path, fs::copy_options::overwrite_existing);
    CFileXML file;
    ASSERT_NE(file.Open(CString::FromUtf8(path.string())), nullptr);
    ASSERT_EQ(file.Save(), 1);
    EXPECT_EQ(readFile(path), readFile(data / "form-tinyxml.xml"));
    fs::remove(path);
}

// The text is sized from the file it replaces: a much longer, a shorter or an empty one must not
// show in what is written.
TEST(FileXML, ARewriteDoesNotDependOnTheFileItReplaces) {
    const fs::path data = fs::path(PL_TEST_DATA) / "xml";
    const std::string expected = readFile(data / "form-tinyxml.xml");
    const fs::path path = tempPath("rewrite.xml");
    // With an expected text of n bytes, the old file holds 0, 1, about n/3 or 20n bytes. A longer
    // one would leave a tail if it were not cut off, and a shorter one would lose text if its size
    // were taken as a limit.
    for (const std::string& old : {std::string(), std::string("<"), expected.substr(0, expected.size() / 3),
                                   std::string(20 * expected.size(), 'x')}) {
        CFileXML file;
        ASSERT_NE(file.Open(CString::FromUtf8((data / "form-in.xml").string())), nullptr);
        tinyxml2::XMLDocument* document = file.GetDocument();
        ASSERT_NE(document, nullptr);
        // Written after the source document has been opened and just before the rewrite, so each
        // round meets exactly this old content.
        writeFile(path, old);
        EXPECT_TRUE(CFileXML::WriteDocument(*document, path.string(), 0644)) << old.size();
        EXPECT_EQ(readFile(path), expected) << old.size();
    }
    fs::remove(path);
}

TEST(FileXML, WrittenDocumentsHaveTheFormOfEarlierFiles) {
    CFileXML file;
    // New supplies the XML declaration expected below; the documents built directly with tinyxml2
    // further down are written without one. Nothing is saved, so the path plays no part.
    tinyxml2::XMLDocument* doc = file.New(L"unused.xml");
    tinyxml2::XMLElement* root = doc->NewElement("Root");
    doc->InsertEndChild(root);
    // A double quote in the value switches the delimiters to single quotes, and the quote itself
    // is still written as a reference. The other attributes keep double quotes.
    CFileXML::SetAttributeString(root, L"S", L"a\"b<\u00e9");
    CFileXML::SetAttributeDouble(root, L"D", 0.5, 3);
    tinyxml2::XMLElement* child = CFileXML::AddElement(L"Child", root);
    CFileXML::SetAttributeBool(child, L"B", 1);
    // An empty text node still counts as content, so Child gets a separate closing tag. Empty has
    // no node at all and is written in the short form.
    child->InsertEndChild(doc->NewText(""));
    CFileXML::AddElement(L"Leaf", CFileXML::AddElement(L"Branch", root))
        ->InsertEndChild(doc->NewText("x\ty"));
    CFileXML::AddElement(L"Empty", root);
    EXPECT_EQ(CFileXML::FileText(*doc), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                        "<Root S='a&quot;b&lt;\xc3\xa9' D=\"0.500\">\n"
                                        "    <Child B=\"TRUE\"></Child>\n"
                                        "    <Branch>\n"
                                        "        <Leaf>x&#x09;y</Leaf>\n"
                                        "    </Branch>\n"
                                        "    <Empty />\n"
                                        "</Root>\n");
}

TEST(FileXML, EveryMarkupCharacterIsWrittenAsAReference) {
    // The control character case is split into two literals because a hex escape takes every hex
    // digit that follows: joined, \x01a would be the single character 0x1A. Control characters
    // become two-digit references, while spaces and the bytes of UTF-8 letters pass unchanged.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"", "<E />"},
        {"plain", "<E>plain</E>"},
        {"&<>\"'", "<E>&amp;&lt;&gt;&quot;&apos;</E>"},
        {"\x01"
         "a&b\x1f",
         "<E>&#x01;a&amp;b&#x1F;</E>"},
        {"a  b\n", "<E>a  b&#x0A;</E>"},
        {"\xc3\xa9>", "<E>\xc3\xa9&gt;</E>"},
    };
    for (const auto& c : cases) {
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement* e = doc.NewElement("E");
        doc.InsertEndChild(e);
        // Empty text adds no node, which is what yields the short form; an empty node would give a
        // separate closing tag.
        if (*c.text) e->InsertEndChild(doc.NewText(c.text));
        EXPECT_EQ(CFileXML::FileText(doc), std::string(c.written) + "\n") << c.text;
    }
}

TEST(FileXML, ADocumentLongerThanTheFirstBufferIsWrittenWhole) {
    // 40000 leaves of 17 bytes each: about 680 KB, several times the writer's first buffer.
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = doc.NewElement("R");
    doc.InsertEndChild(root);
    std::string expected = "<R>\n";
    for (int i = 0; i < 40000; ++i) {
        // The & turns one byte into five in every leaf, so escapes fall at many different places
        // in the buffer. The changing digit helps to reveal a lost or repeated stretch.
        const std::string value = std::to_string(i % 10) + "&";
        root->InsertEndChild(doc.NewElement("E"))->InsertEndChild(doc.NewText(value.c_str()));
        expected += "    <E>" + std::to_string(i % 10) + "&amp;</E>\n";
    }
    expected += "</R>\n";
    EXPECT_EQ(CFileXML::FileText(doc), expected);
}

TEST(FileXML, NamesAreNarrowedToTheWesternCodePage) {
    const std::wstring longName(60, L'n');
    // The accented letter becomes the single byte E9 and the euro sign 80, as in Windows code page
    // 1252. Names of 47, 48 and 60 characters must all come out uncut.
    const struct {
        CString name;
        std::string narrow;
    } cases[] = {
        {L"Port", "Port"},
        {L"", ""},
        {L"caf\u00e9", "caf\xe9"},
        {L"\u20ac", "\x80"},
        {CString(longName), std::string(60, 'n')},
        {CString(std::wstring(47, L'x')), std::string(47, 'x')},
        {CString(std::wstring(48, L'y')), std::string(48, 'y')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(XmlName(c.name).c_str()), c.narrow) << c.narrow;
        // The same name through the plain pointer form, which must agree with the CString form
        // above.
        EXPECT_EQ(std::string(XmlName(c.name.GetString()).c_str()), c.narrow) << c.narrow;
    }
    EXPECT_STREQ(XmlName(static_cast<const wchar_t*>(nullptr)).c_str(), "");
}

TEST(FileXML, IntegerAttributesAreWrittenAsPrintfDoes) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("E");
    doc.InsertEndChild(e);
    // The smallest int has no positive counterpart, so code that negates first and then writes
    // digits would overflow on it.
    CFileXML::SetAttributeInt(e, L"Low", INT32_MIN);
    CFileXML::SetAttributeInt(e, L"High", INT32_MAX);
    CFileXML::SetAttributeInt(e, L"Zero", 0);
    EXPECT_EQ(CFileXML::FileText(doc), "<E Low=\"-2147483648\" High=\"2147483647\" Zero=\"0\" />\n");
}

TEST(FileXML, DeepOrTornFilesFailToOpen) {
    std::string deep;
    // Opens 60000 levels and closes none of them. The 50 closed levels built below must still
    // open, so nesting as such is not refused.
    for (int i = 0; i < 60000; ++i)
        deep += "<a>";
    std::string shallow = "<r>";
    for (int i = 0; i < 50; ++i)
        shallow += "<a>";
    for (int i = 0; i < 50; ++i)
        shallow += "</a>";
    shallow += "</r>";
    // The torn cases end inside a UTF-8 character: C3 needs one more byte, F0 three more, and E2
    // 82 one more. The last case has the complete character and opens.
    const struct {
        std::string bytes;
        bool opens;
    } cases[] = {{deep, false},          {"<a>caf\xC3", false}, {"<a b=\"\xF0", false},
                 {"<a>\xE2\x82", false}, {shallow, true},       {"<a>caf\xC3\xA9</a>", true}};
    const fs::path path = tempPath("deep.xml");
    for (const auto& c : cases) {
        writeFile(path, c.bytes);
        CFileXML file;
        // Only the first 40 bytes go into a failure message, as the deep case is 180000 bytes
        // long.
        EXPECT_EQ(file.Open(CString::FromUtf8(path.string())) != nullptr, c.opens) << c.bytes.substr(0, 40);
    }
    fs::remove(path);
}

} // namespace
