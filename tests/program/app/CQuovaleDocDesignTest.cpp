// The project's design document: a LandXML design document of the program, whose point lookups
// take the project's own points first and whose writer can put out the project's point group.
#include "ProjectTestSupport.h"

#include "../../shared-library/model/ModelTestSupport.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"

namespace {

class DocDesignTest : public ProjectTest {};

TEST_F(DocDesignTest, ProjectPointsAreFoundBeforeDesignPoints) {
    CSvPnts& store = openPoints();
    auto* design = dynamic_cast<LXDocQV*>(doc.GetLXDocBase());
    ASSERT_NE(design, nullptr);
    CgPointsQV* project = store.GetPointGroup();
    auto* own = new CgPoint(project);
    project->GetPointMap().SetAt(L"7", own);
    auto* group = new CgPointsQV(&design->GetPointGroups());
    design->GetPointGroups().Adopt(L"Design", group);
    auto* other = new CgPoint(group);
    group->GetPointMap().SetAt(L"7", other);
    auto* designOnly = new CgPoint(group);
    group->GetPointMap().SetAt(L"8", designOnly);
    EXPECT_EQ(design->ResolvePntRef(L"7"), own);
    EXPECT_EQ(design->ResolvePntRef(L"8"), designOnly);
    design->SetInclude(LXDocQV::kIncProjectPoints, 1);
    design->SetInclude(LXDocQV::kIncPointGroups, 0);
    const std::string xml = written([&](FStream& s) { design->toXml(s); });
    EXPECT_NE(xml.find("<CgPoints name=\"Job1\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("name=\"Design\""), std::string::npos) << xml;
}

} // namespace
