/*
 * Checks how a group of alignments takes its start-tag attributes, keeps alignments by name and
 * writes itself as XML. The tests build a group in memory, feed it attributes or named alignments,
 * and look at the text that xmlOf collects from toXml. The last test puts that text in a file and
 * lets xmllint judge it.
 */
#include "program/projectmodel/Alignments.h"

#include "../../shared-library/model/ModelTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <fstream>

namespace {

std::string xmlOf(const Object& element) {
    return written([&](FStream& stream) { element.toXml(stream); });
}

// Names and values alternate and a null pointer ends the list, so a name without its value would
// shift the pairs after it.
const wchar_t* const kProposed[] = {L"name", L"roads", L"state", L"proposed", nullptr};
const wchar_t* const kUnknownState[] = {L"state", L"sideways", nullptr};

TEST(AlignmentsTest, StartTagAndWriting) {
    Alignments group;
    group.OnStartElement(kProposed);
    EXPECT_EQ(xmlOf(group), "<Alignments name=\"roads\" state=\"proposed\"></Alignments>");

    Alignments unknown;
    unknown.OnStartElement(kUnknownState);
    // An unknown state word leaves the state unset instead of choosing a default, so the writer
    // leaves the attribute out.
    EXPECT_FALSE(unknown.hasValue_State());
    EXPECT_EQ(xmlOf(unknown), "<Alignments></Alignments>");
}

TEST(AlignmentsTest, GroupOwnsAndWritesItsAlignments) {
    Alignments group;
    auto* main = new AlignmentQV();
    main->AddToGroup(group, L"Main");
    auto* side = new AlignmentQV();
    side->AddToGroup(group, L"Side");
    ASSERT_EQ(group.alignments().GetCount(), 2);
    EXPECT_EQ(group.alignments().Lookup(L"Main"), main);
    // One coordinate geometry is already there, though the test adds none itself.
    EXPECT_EQ(main->CoordGeoms().GetCount(), 1);
    const std::string text = xmlOf(group);
    EXPECT_NE(text.find("<Alignment name=\"Main\""), std::string::npos);
    EXPECT_NE(text.find("<Alignment name=\"Side\""), std::string::npos);
    // A second alignment under a name is refused: the first stays, the caller frees the second.
    auto again = std::make_unique<AlignmentQV>();
    EXPECT_EQ(again->AddToGroup(group, L"Side"), 0);
    EXPECT_EQ(group.alignments().Lookup(L"Side"), side);
    EXPECT_EQ(group.alignments().GetCount(), 2);
}

TEST(AlignmentsTest, WrittenFileIsWellFormed) {
    ASSERT_TRUE(outside::Program("xmllint"));
    Alignments group;
    // The ampersand here and the angle brackets below must be escaped by the writer, or xmllint
    // fails to parse the file.
    group.setName(L"a & b");
    (new AlignmentQV())->AddToGroup(group, L"Main <1>");
    const auto path = std::filesystem::temp_directory_path() / "alignments-written.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(path) << "<LandXML>" << xmlOf(group) << "</LandXML>";
    EXPECT_EQ(std::system(("xmllint --noout " + path.string()).c_str()), 0);
    std::filesystem::remove(path);
}

} // namespace
