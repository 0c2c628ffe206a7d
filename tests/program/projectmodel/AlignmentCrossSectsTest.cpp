// The alignment's cross-section queries over a collection made by an installed factory, as the
// cross-section code provides it.
#include "program/projectmodel/AlignmentCrossSects.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/model/CrossSect.h"
#include "shared-library/model/CrossSectSurf.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The library's elements, written by the cross-section code.
class TestSection : public CrossSect {
public:
    void toXml(FStream&) const override {}
};
class TestSurface : public CrossSectSurf {
public:
    void toXml(FStream&) const override {}
};

// Keeps the sections in the order they were added. Each entry owns its section and surfaces
// through unique_ptr, so the raw pointers handed out stay valid when the vector grows and moves
// its entries.
class Sections : public AlignmentCrossSects {
public:
    using AlignmentCrossSects::AlignmentCrossSects;
    struct Section {
        std::unique_ptr<CrossSect> section = std::make_unique<TestSection>();
        std::vector<std::unique_ptr<CrossSectSurf>> surfaces;
    };
    // A null description is left unset while an empty one is set, so the tests can cover both
    // forms of a surface without a description.
    void Add(double station, std::vector<std::pair<const wchar_t*, const wchar_t*>> surfaces) {
        Section& s = sections.emplace_back();
        s.section->setSta(station);
        for (auto [name, desc] : surfaces) {
            auto& surface = s.surfaces.emplace_back(std::make_unique<TestSurface>());
            surface->setName(name);
            if (desc) surface->setDesc(desc);
        }
    }
    int GetSectionCount() const override { return int(sections.size()); }
    CrossSect* GetSection(int index) const override { return sections[size_t(index)].section.get(); }
    int GetSurfaceCount(const CrossSect& section) const override { return int(of(section).surfaces.size()); }
    CrossSectSurf* GetSurface(const CrossSect& section, int index) const override {
        return of(section).surfaces[size_t(index)].get();
    }
    // Finds the entry by address, since the interface passes only the section. A section that is
    // not in the list gets the first entry, so the list must not be empty.
    const Section& of(const CrossSect& section) const {
        for (const Section& s : sections)
            if (s.section.get() == &section) return s;
        return sections.front();
    }
    std::vector<Section> sections;
};

class AlignmentCrossSectsTest : public ::testing::Test {
protected:
    AlignmentCrossSectsTest() {
        // The factory captures this fixture, so it has to be taken out again in the destructor,
        // before a later alignment could call it.
        AlignmentCrossSects::InstallFactory([this](Object* parent) {
            auto made = std::make_unique<Sections>(parent);
            made->Add(100.0, {{L"Ground", nullptr}, {L"Design", L"final"}});
            made->Add(120.0, {{L"Design", L"final"}});
            made->Add(140.0, {{L"Ground", L""}});
            // Ownership leaves with the returned pointer. This copy is for looking inside the
            // collection and is valid only as long as the alignment that asked for it.
            sections = made.get();
            return made;
        });
    }
    ~AlignmentCrossSectsTest() override { AlignmentCrossSects::InstallFactory(nullptr); }
    Sections* sections = nullptr;
};

TEST_F(AlignmentCrossSectsTest, SectionsAreMadeOnceAndFoundByStation) {
    AlignmentQV alignment;
    AlignmentCrossSects& made = alignment.GetCrossSects();
    EXPECT_EQ(&made, sections);
    EXPECT_EQ(made.getParent(), &alignment);
    // A second request gives the same object, so pointers to sections stay good between calls.
    EXPECT_EQ(&alignment.GetCrossSects(), &made);
    // 0.0009 past station 120 still counts as that section, while 0.002 short of it finds nothing.
    EXPECT_EQ(alignment.GetCrossSectAtStation(120.0009), sections->GetSection(1));
    EXPECT_EQ(alignment.GetCrossSectAtStation(119.998), nullptr);
    // The label already present shows that names are appended. Four surfaces add two labels:
    // "Ground" reads the same with a null and an empty description, and the two "Design (final)"
    // surfaces merge.
    std::vector<CString> labels{L"Kept"};
    EXPECT_EQ(alignment.ListCrossSectSurfaceNames(labels), 3);
    EXPECT_EQ(labels, (std::vector<CString>{L"Kept", L"Ground", L"Design (final)"}));
}

TEST_F(AlignmentCrossSectsTest, TheComboListsTheSectionsWithTheSurface) {
    TestHarness harness;
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, 240, 320}));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 80), &host, 10));
    // This entry must be gone after the fill, or the count below would be 3 instead of 2.
    combo.AddString(L"old");
    AlignmentQV alignment;
    alignment.FillCrossSectStationCombo(combo, L"Design (final)");
    // Stations 100 and 120 carry the design surface; 140 has only ground.
    ASSERT_EQ(combo.GetCount(), 2);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_NE(text.Find(L"120"), -1);
    // The item data is the surface, not its section. At station 100 the design was added second,
    // hence index 1.
    EXPECT_EQ(combo.GetItemData(0), DWORD_PTR(sections->sections[0].surfaces[1].get()));
    // No label: the first surface of every section.
    alignment.FillCrossSectStationCombo(combo, CString());
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemData(1), DWORD_PTR(sections->sections[1].surfaces[0].get()));
}

// This test uses no fixture, so no factory is installed and the alignment falls back to an empty
// collection. The fixture's destructor is what keeps that true in whatever order the tests run.
TEST(AlignmentCrossSectsDefaultTest, WithoutTheCrossSectionCodeThereAreNone) {
    AlignmentQV alignment;
    EXPECT_EQ(alignment.GetCrossSects().GetSectionCount(), 0);
    EXPECT_EQ(alignment.GetCrossSectAtStation(0.0), nullptr);
    std::vector<CString> labels;
    EXPECT_EQ(alignment.ListCrossSectSurfaceNames(labels), 0);
}

} // namespace
