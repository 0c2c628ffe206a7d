#include "ProjectTestSupport.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "shared-library/model/LXDoc.h"

namespace {

class DocAlignmentsTest : public ProjectTest {};

TEST_F(DocAlignmentsTest, ClosingTheProjectDeletesItsGroups) {
    auto group = std::make_unique<Alignments>(doc.GetLXDocBase());
    auto* alignment = new AlignmentQV();
    alignment->AddToGroup(*group, L"Main");
    EXPECT_EQ(alignment->GetLXDocParent(), doc.GetLXDocBase());
    doc.GetAlignmentGroups().push_back(std::move(group));
    doc.DeleteContents();
    EXPECT_TRUE(doc.GetAlignmentGroups().empty());
}

} // namespace
