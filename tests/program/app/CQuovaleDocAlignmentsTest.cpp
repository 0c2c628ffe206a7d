/*
 * Checks that a document's alignment groups are the very collection held by its design document,
 * and that clearing the document empties them.
 */
#include "ProjectTestSupport.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/FStream.h"

namespace {

class DocAlignmentsTest : public ProjectTest {};

TEST_F(DocAlignmentsTest, TheGroupsAreTheDesignDocumentsAndGoWithIt) {
    AlignmentsCollectionQV* groups = doc.GetAlignmentGroups();
    ASSERT_NE(groups, nullptr);
    auto* design = dynamic_cast<LXDocQV*>(doc.GetLXDocBase());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(groups, &design->GetAlignments());
    auto* group = new Alignments(groups);
    ASSERT_EQ(groups->Adopt(L"Roads", group), 1);
    auto* alignment = new AlignmentQV();
    // The alignment is told only of its group, so the design document expected below must be
    // reached through that group.
    ASSERT_EQ(alignment->AddToGroup(*group, L"Main"), 1);
    EXPECT_EQ(alignment->GetLXDocParent(), design);
    EXPECT_EQ(design->FindAlignment(L"Main"), alignment);
    // Made current first, so the null check after clearing proves a reset.
    doc.SetCurrentAlignment(alignment);
    doc.DeleteContents();
    EXPECT_EQ(doc.GetCurrentAlignment(), nullptr);
    // Fetched afresh, as clearing may have invalidated the earlier pointer.
    ASSERT_NE(doc.GetAlignmentGroups(), nullptr);
    EXPECT_EQ(doc.GetAlignmentGroups()->GetCount(), 0);
}

} // namespace
