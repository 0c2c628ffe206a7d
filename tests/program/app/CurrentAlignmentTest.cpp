/*
 * Checks how the document takes on and gives up a current alignment, by putting a recorder in
 * place of the alignment services and comparing the calls it logs in order. The fixture installs
 * the recorder once the map fixture is up, so what the document asks of the services lands in one
 * shared list. Setting an alignment is expected to draw it and then activate it. Clearing it,
 * directly or by deleting the document's contents, is expected to deactivate it. The first test
 * also fills the map's work area beforehand and expects it to be empty afterwards.
 */
#include "program/app/CQuovaleDoc.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/projectmodel/ProjectServices.h"
#include "shared-library/computation/Pnt.h"
#include "tests/program/map/MapFixture.h"

#include <string>
#include <vector>

namespace {

class RecordingAlignment : public CAlignmentServices {
public:
    void DrawCurrent(AlignmentQV&) override { calls.push_back("draw"); }
    void SetAlignmentActive(int active) override { calls.push_back("active " + std::to_string(active)); }
    std::vector<std::string> calls;
};

class CurrentAlignmentTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        CAlignmentServices::Install(&alignment);
    }
    void TearDown() override {
        // Taken out before the base teardown, because the recorder is a member that dies with the
        // fixture and must not stay installed.
        CAlignmentServices::Install(nullptr);
        MapTest::TearDown();
    }
    // The document only keeps the pointer, so any address stands for an alignment.
    AlignmentQV* road() { return reinterpret_cast<AlignmentQV*>(&roadStandIn_); }

    RecordingAlignment alignment;
    CQuovaleDoc doc;

private:
    int roadStandIn_ = 0;
};

TEST_F(CurrentAlignmentTest, BecomesCurrentAndIsClearedFromTheMap) {
    EXPECT_EQ(doc.SetCurrentAlignment(nullptr), nullptr);
    EXPECT_TRUE(alignment.calls.empty()) << "none to none changes nothing";

    ASSERT_EQ(CMapServices::Current().HasMapView(), 1);
    EXPECT_EQ(doc.SetCurrentAlignment(road()), nullptr);
    EXPECT_EQ(doc.GetCurrentAlignment(), road());
    EXPECT_EQ(alignment.calls, (std::vector<std::string>{"draw", "active 1"}));

    const Pnt a(0, 0, 0);
    // The 7 and the 8 are the marker numbers looked up under markers/7 and markers/8 at the end.
    model->InsertPoint(a, 3176, 7, 1, nullptr, NDCModel::kUndefined, 8, 1);
    model->InsertPoint(a, 3176, 8, 1, nullptr, NDCModel::kUndefined, 8, 1);
    {
        NDCModelWorkArea layer(*model, "alignment");
        plg::InsertLine(plg::Point{0, 0, 0}, plg::Point{1, 1, 0});
    }
    // The layer must hold something first, otherwise the empty check after the clearing would
    // prove nothing.
    ASSERT_FALSE(plg::FindContents("?project/workarea/alignment", "everything").empty());

    // Drops "draw" and "active 1", so that only the calls made by the clearing are compared.
    alignment.calls.clear();
    EXPECT_EQ(doc.SetCurrentAlignment(nullptr), road());
    EXPECT_EQ(doc.GetCurrentAlignment(), nullptr);
    EXPECT_EQ(alignment.calls, (std::vector<std::string>{"active 0"}));
    EXPECT_TRUE(plg::FindContents("?project/workarea/alignment", "everything").empty());
    EXPECT_TRUE(plg::FindContents("?project/workarea/markers/7", "everything").empty());
    EXPECT_TRUE(plg::FindContents("?project/workarea/markers/8", "everything").empty());
}

TEST_F(CurrentAlignmentTest, ClosingTheProjectEndsTheCurrentAlignment) {
    doc.SetCurrentAlignment(road());
    alignment.calls.clear();
    doc.DeleteContents();
    EXPECT_EQ(doc.GetCurrentAlignment(), nullptr);
    EXPECT_EQ(alignment.calls, (std::vector<std::string>{"active 0"}));
}

} // namespace
