// The saved correction servers in "Settings.xml": which elements each type writes, the round
// trip, numbering gaps and the list's look-ups.
#include "program/gnss/G2CorrectionServerList.h"
#include "program/settings/CSettingsXML.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Checks how a list of correction servers is written below an XML settings element, read back, and
// searched. The builder here fills every field that the tests look at, so a field that comes back
// empty was not stored for that type of server. Save hangs its collection below the element it is
// given, and Load reads from that same parent into another list. Look-ups take an index counted
// within one type, and type 0 counts the servers of all types together.
G2CorrectionServer server(int type, const wchar_t* description) {
    G2CorrectionServer s;
    s.type = type;
    s.description = description;
    s.address = L"caster.example.org";
    s.port = 2101;
    s.username = L"surveyor";
    s.password = L"sécret";
    s.gga = 1;
    s.mountPoint = L"MOUNT";
    s.format = 3;
    s.userId = L"U1";
    s.stationId = L"S9";
    return s;
}

// Only direct child elements count: text, comments and deeper levels do not, and an element
// without children gives 0. The pointer is dereferenced at once, so it must not be null.
int childCount(const tinyxml2::XMLElement* e) {
    int n = 0;
    for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        ++n;
    return n;
}

TEST(G2CorrectionServersTest, EachTypeWritesItsElementsAndReadsBackWithoutTheImportFields) {
    G2CorrectionServerList list;
    list.AddCopy(server(1, L"Caster"));
    list.AddCopy(server(2, L"Server"));
    list.AddCopy(server(3, L"Service"));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = doc.NewElement("Settings");
    doc.InsertEndChild(root);
    EXPECT_EQ(list.Save(root), 3);
    const tinyxml2::XMLElement* collection = root->FirstChildElement("GNSS_Correction_Servers");
    ASSERT_NE(collection, nullptr);
    // Indexed by position in the list, which here follows types 1, 2 and 3. Exact counts catch an
    // extra element as well as a missing one.
    const int expected[] = {7, 7, 6};
    for (int i = 0; i < 3; ++i) {
        // The fixed "Server0" prefix gives the two-digit names Server00 to Server02 and fits
        // single-digit indices only.
        const std::string name = "Server0" + std::to_string(i);
        ASSERT_NE(collection->FirstChildElement(name.c_str()), nullptr) << name;
        EXPECT_EQ(childCount(collection->FirstChildElement(name.c_str())), expected[i]) << name;
    }
    EXPECT_STREQ(collection->FirstChildElement("Server00")->FirstChildElement("GGA")->GetText(), "TRUE");

    const auto path = std::filesystem::temp_directory_path() / "pl-g2-servers.xml";
    ASSERT_EQ(doc.SaveFile(path.c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_TRUE(outside::Program("xmllint"));
    // The result is 0 only when the shell could start xmllint and it accepted the file. The single
    // quotes keep a path with spaces in one argument.
    EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0);
    std::filesystem::remove(path);

    G2CorrectionServerList loaded;
    // Reads the tree in memory, not the file, so removing the file beforehand does not matter.
    loaded.Load(root);
    ASSERT_EQ(loaded.CountByType(0), 3);
    const G2CorrectionServer* caster = loaded.GetAt(0, 1);
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->password, CString(L"sécret"));
    EXPECT_EQ(caster->gga, 1);
    EXPECT_EQ(caster->port, 2101);
    EXPECT_EQ(caster->mountPoint, CString()) << "not stored";
    EXPECT_EQ(caster->format, 0) << "not stored";
    EXPECT_EQ(caster->userId, CString()) << "a caster writes no user id";
    EXPECT_EQ(loaded.GetAt(0, 3)->stationId, CString(L"S9"));
    EXPECT_EQ(loaded.GetAt(0, 3)->username, CString());
}

TEST(G2CorrectionServersTest, AnEmptyListWritesNothingAndAGapEndsTheReading) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = doc.NewElement("Settings");
    doc.InsertEndChild(root);
    EXPECT_EQ(G2CorrectionServerList().Save(root), 0);
    EXPECT_EQ(root->FirstChildElement(), nullptr);

    // Parse clears the document first, so root is dangling from here on and the settings element
    // is fetched again below. Server01 is absent: reading stops there, Server02 is not reached,
    // and Server01x does not pass for Server01.
    ASSERT_EQ(doc.Parse("<Settings><GNSS_Correction_Servers>"
                        "<Server00><Type>2</Type><Port>70000</Port><GGA>true</GGA></Server00>"
                        "<Server02><Type>1</Type></Server02>"
                        "<Server01x/></GNSS_Correction_Servers></Settings>"),
              tinyxml2::XML_SUCCESS);
    G2CorrectionServerList list;
    list.Load(doc.FirstChildElement("Settings"));
    ASSERT_EQ(list.CountByType(0), 1);
    // 70000 - 65536 = 4464 is the port that remains.
    EXPECT_EQ(list.GetAt(0, 0)->port, 70000 & 0xFFFF) << "the low 16 bits";
    EXPECT_EQ(list.GetAt(0, 0)->gga, 1) << "TRUE in any case";
    // A null element leaves the loaded list as it was instead of emptying it.
    list.Load(nullptr);
    EXPECT_EQ(list.CountByType(0), 1);
}

TEST(G2CorrectionServersTest, LookUpsCountByTypeAndRemoveByIdentity) {
    G2CorrectionServerList list;
    // AddCopy returns the address of the stored copy, which is what RemoveServer needs further
    // down.
    G2CorrectionServer* first = list.AddCopy(server(2, L"A"));
    list.AddCopy(server(1, L"B"));
    list.AddCopy(server(2, L"C"));
    EXPECT_EQ(list.GetAt(1, 2)->description, CString(L"C"));
    EXPECT_EQ(list.GetAt(2, 2), nullptr);
    EXPECT_EQ(list.GetAt(-1, 0), nullptr);
    EXPECT_EQ(list.CountByType(2), 2);
    // The description differs and all other fields agree, so the comparison does not look at the
    // description.
    EXPECT_TRUE(list.Contains(server(2, L"other description")));
    // Equal in content to the first entry but at another address, so removing it must leave all
    // three servers in place.
    const G2CorrectionServer stranger = server(2, L"A");
    list.RemoveServer(&stranger);
    list.RemoveServer(nullptr);
    EXPECT_EQ(list.CountByType(0), 3);
    list.RemoveServer(first);
    // With A gone, C moves from index 1 to index 0 among the servers of type 2.
    EXPECT_EQ(list.GetAt(0, 2)->description, CString(L"C"));
}

} // namespace
