#include "program/ui/CFileXML.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(FileXML, AttributeForms) {
    TiXmlElement e("E");
    CFileXML::SetAttributeDouble(&e, L"D", 2.5, 3);
    CFileXML::SetAttributeInt(&e, L"I", 7);
    CFileXML::SetAttributeBool(&e, L"B", 3);
    CFileXML::SetAttributeString(&e, L"S", L"\u00e5");
    CFileXML::SetAttributeInt(&e, L"I", 8);
    EXPECT_STREQ(e.Attribute("D"), "2.500");
    EXPECT_STREQ(e.Attribute("I"), "8") << "setting again replaces";
    EXPECT_STREQ(e.Attribute("B"), "FALSE");
    EXPECT_STREQ(e.Attribute("S"), "\xc3\xa5");
    CString s = L"unchanged";
    EXPECT_FALSE(CFileXML::GetAttributeString(&e, L"missing", s));
    EXPECT_EQ(s, CString(L"unchanged"));
    EXPECT_EQ(CFileXML::SetAttributeInt(nullptr, L"I", 1), 0) << "a null element is refused";
}

TEST(FileXML, BoolAttributesReadTrueInAnyCaseOnly) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"TRUE", 1}, {"True", 1}, {"true", 1}, {"FALSE", 0}, {"1", 0}, {"yes", 0}};
    for (const auto& c : cases) {
        TiXmlElement e("E");
        e.SetAttribute("B", c.text);
        int v = 9;
        EXPECT_TRUE(CFileXML::GetAttributeBool(&e, L"B", v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(FileXML, HolderOpensSavesAndCloses) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("filexml-" + std::to_string(getpid()) + ".xml");
    CFileXML file;
    EXPECT_EQ(file.Open(L"/nonexistent/file.xml"), nullptr);
    EXPECT_TRUE(file.GetPath().IsEmpty());
    EXPECT_EQ(file.Save(), 0) << "no path, nothing written";

    TiXmlDocument* first = file.New(CString::FromUtf8(path.string()));
    TiXmlDocument* second = file.New(CString::FromUtf8(path.string()));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, nullptr);
    auto* root = new TiXmlElement("Calibration");
    second->LinkEndChild(root);
    TiXmlElement* child = CFileXML::AddElement(L"Point", root);
    CFileXML::SetAttributeDouble(child, L"N", 1.25, 2);
    CFileXML::AddElement(L"Point", root);
    EXPECT_EQ(CFileXML::NextSiblingElement(L"Point", child), root->LastChild()->ToElement());
    EXPECT_EQ(CFileXML::AddElement(L"Orphan", nullptr), nullptr);
    ASSERT_EQ(file.Save(), 1);
    file.Close();

    TiXmlDocument* doc = file.Open(CString::FromUtf8(path.string()));
    ASSERT_NE(doc, nullptr);
    double n = 0;
    EXPECT_TRUE(CFileXML::GetAttributeDouble(doc->RootElement()->FirstChildElement("Point"), L"N", n));
    EXPECT_DOUBLE_EQ(n, 1.25);
    fs::remove(path);
}

} // namespace
