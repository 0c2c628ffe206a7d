// The volume between the demo's two surfaces in the running program, checked against a grid
// integration of their triangles sampled here.
#include "RunningAppSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CQuovaleDoc.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/roads/CSurfaceVolumeDlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// Works out cut, fill and common area for two triangulated surfaces twice, through the library's
// volume call and by sampling a grid, and holds the two within one percent. The fixture finds the
// surfaces by name in the open design, displays them and then clears the library's manager, so the
// shared volume dialog starts without them loaded. TrianglesOf copies a surface's corners and
// faces into Triangles, and the grid loop asks ElevationAt of both copies at each sample. The
// second test drives the same dialog into a refusal and reads the prompt it raises.
struct Triangles {
    std::vector<std::array<double, 3>> points; // easting, northing, elevation (m)
    std::vector<std::array<int, 3>> faces;

    // The elevation by barycentric weights in the first triangle holding the point, if any.
    std::optional<double> ElevationAt(double e, double n) const {
        for (const auto& f : faces) {
            const auto &a = points[size_t(f[0])], &b = points[size_t(f[1])], &c = points[size_t(f[2])];
            // Twice the signed plan area; its sign cancels in the weights, so either winding
            // works. For corners (0,0), (10,0), (0,10) d is 100, and the point (2,3) gets the
            // weights 0.5, 0.2 and 0.3.
            const double d = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
            // Corners in line in plan have no inside and would divide by zero.
            if (d == 0) continue;
            const double wa = ((b[1] - c[1]) * (e - c[0]) + (c[0] - b[0]) * (n - c[1])) / d;
            const double wb = ((c[1] - a[1]) * (e - c[0]) + (a[0] - c[0]) * (n - c[1])) / d;
            const double wc = 1 - wa - wb;
            // Slightly below zero, so that rounding cannot drop a point on a shared edge from both
            // neighbouring triangles.
            constexpr double kEdge = -1e-9;
            if (wa >= kEdge && wb >= kEdge && wc >= kEdge) return wa * a[2] + wb * b[2] + wc * c[2];
        }
        // Outside the surface is kept apart from an elevation of 0, which is a valid height.
        return std::nullopt;
    }
};

// The triangles the library built for the surface; only its corners are read, not its elevations.
Triangles TrianglesOf(SurfaceQV& surface) {
    Triangles tin;
    int count = 0, length = 0;
    std::vector<double> xyz;
    std::vector<int> faceList;
    // qsGetPoints takes no surface name, so qsTinNew has to come first to say which surface is
    // meant. A failure of either gives an empty result, which the caller must check.
    if (!qsTinNew(surface.getNameChar()) || !qsGetPoints(&count, xyz, &length, faceList)) return tin;
    for (size_t i = 0; i + 2 < xyz.size(); i += 3)
        tin.points.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
    // Each face: its corner count, then its corners.
    for (size_t i = 0; i + 3 < faceList.size(); i += size_t(faceList[i]) + 1)
        if (faceList[i] == 3) tin.faces.push_back({faceList[i + 1], faceList[i + 2], faceList[i + 3]});
    return tin;
}

class SurfaceVolumeDemoTest : public RunningAppTest {
protected:
    // The first set holding the name wins; null when the design is of another type or no set has
    // the surface.
    SurfaceQV* surfaceNamed(const CString& name) {
        auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
        SurfaceQV* found = nullptr;
        if (design)
            design->GetSurfaces().ForEach([&](const CString&, Surfaces* set) {
                // The walk goes on after a match, so without !found a later set lacking the name
                // would overwrite it with null.
                if (auto* group = dynamic_cast<SurfacesQV*>(set); group && !found)
                    found = dynamic_cast<SurfaceQV*>(group->GetSurfaces().Find(name));
            });
        return found;
    }
    // Matches the surface pointer kept as item data, not the shown text; without a match the
    // selection stays as it was.
    static void choose(UINT list, const SurfaceQV* surface) {
        auto* box = static_cast<CComboBox*>(CSurfaceVolumeDlg::Get().GetDlgItem(int(list)));
        for (int i = 0; i < box->GetCount(); ++i)
            if (reinterpret_cast<SurfaceQV*>(box->GetItemData(i)) == surface) box->SetCurSel(i);
        // Selecting by code sends no change notification, so the dialog has to be brought up to
        // date by hand.
        CSurfaceVolumeDlg::Get().UpdateControls();
    }
    // Both drawn, as the manager leaves them, and then let go by the library, as the manager does
    // each time another surface is tapped.
    static void showThenForget(std::initializer_list<SurfaceQV*> surfaces) {
        for (SurfaceQV* surface : surfaces) {
            surface->setLinesVisible();
            ASSERT_EQ(surface->UpdateDisplay(0, nullptr), 1);
        }
        // Comes after the whole loop, since displaying a surface may load it into the library
        // again.
        vfClearManager();
    }
    void TearDown() override {
        // The dialog is one instance shared through Get(), so it is taken down here before the
        // program it belongs to.
        CSurfaceVolumeDlg::Get().DestroyModeless();
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
};

TEST_F(SurfaceVolumeDemoTest, TheGroundAgainstTheProjectPointsMatchesAGridIntegration) {
    SurfaceQV* ground = surfaceNamed(L"Demo ground");
    SurfaceQV* points = surfaceNamed(CQuovaleDoc::kPointSurfaceName);
    ASSERT_TRUE(ground && points);
    showThenForget({ground, points});
    CSurfaceVolumeDlg& dialog = CSurfaceVolumeDlg::Get();
    dialog.ShowModeless(1);
    dialog.Refresh();
    TestHarness::PumpUntilIdle();
    choose(CSurfaceVolumeDlg::kBaseList, ground);
    dialog.CheckRadioButton(CSurfaceVolumeDlg::kToSurface, CSurfaceVolumeDlg::kToElevation,
                            CSurfaceVolumeDlg::kToSurface);
    dialog.UpdateControls();
    choose(CSurfaceVolumeDlg::kSecondList, points);
    std::vector<CString> prompts;
    // Collects a refusal and closes it, so that a failing run ends with the prompt's text instead
    // of waiting in a modal box.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(IDOK);
    });
    int reports = 0;
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) { ++reports, d.EndDialog(IDOK); });
    dialog.OnOK();
    ASSERT_TRUE(prompts.empty()) << prompts[0].narrow();
    EXPECT_EQ(reports, 1);

    double results[5] = {};
    ASSERT_EQ(vfVolSurface(ground->getNameChar(), points->getNameChar(), 0, results), 1);
    const Triangles base = TrianglesOf(*ground), second = TrianglesOf(*points);
    ASSERT_FALSE(base.faces.empty() || second.faces.empty());
    // The bounds of the base alone are enough, because a sample counts only where both surfaces
    // have an elevation.
    double minE = 1e300, maxE = -1e300, minN = 1e300, maxN = -1e300;
    for (const auto& p : base.points)
        minE = std::min(minE, p[0]), maxE = std::max(maxE, p[0]), minN = std::min(minN, p[1]),
        maxN = std::max(maxN, p[1]);
    // Cell centres of a 400 by 400 grid over the base: cut where the base is above, fill below.
    constexpr int kCells = 400;
    const double de = (maxE - minE) / kCells, dn = (maxN - minN) / kCells;
    double cut = 0, fill = 0, area = 0;
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const double e = minE + (i + 0.5) * de, n = minN + (j + 0.5) * dn;
            const auto zb = base.ElevationAt(e, n), zs = second.ElevationAt(e, n);
            if (!zb || !zs) continue;
            // With cells of 0.5 by 0.5 m, a base at 12 m over a second surface at 10 m adds 0.25
            // to the area and 0.5 to the cut.
            area += de * dn;
            (*zb > *zs ? cut : fill) += std::fabs(*zb - *zs) * de * dn;
        }
    // Without overlap the sums and tolerances would shrink to almost nothing and the comparisons
    // would prove little.
    ASSERT_GT(area, 0) << "the surfaces overlap";
    EXPECT_NEAR(results[4], area, 0.01 * area);
    // The tolerance is taken from cut and fill together, as one of them alone may be near zero:
    // 990 cut and 10 fill allow 10 for each.
    EXPECT_NEAR(results[0], cut, 0.01 * (cut + fill) + 1e-6);
    EXPECT_NEAR(results[1], fill, 0.01 * (cut + fill) + 1e-6);
}

TEST_F(SurfaceVolumeDemoTest, ARefusalNamesTheSurfaceAsTheUserKnowsIt) {
    SurfaceQV* ground = surfaceNamed(L"Demo ground");
    ASSERT_NE(ground, nullptr);
    showThenForget({ground});
    CSurfaceVolumeDlg& dialog = CSurfaceVolumeDlg::Get();
    dialog.ShowModeless(1);
    dialog.Refresh();
    TestHarness::PumpUntilIdle();
    choose(CSurfaceVolumeDlg::kBaseList, ground);
    // Against a fixed elevation only the base surface is needed, so the refusal can only concern
    // that one.
    dialog.CheckRadioButton(CSurfaceVolumeDlg::kToSurface, CSurfaceVolumeDlg::kToElevation,
                            CSurfaceVolumeDlg::kToElevation);
    dialog.UpdateControls();
    // An area away from the ground: nothing of it inside.
    dialog.SetUseArea(1);
    for (const Pnt& p : {Pnt(0, 0, 0), Pnt(10, 0, 0), Pnt(10, 10, 0)})
        dialog.AddAreaVertex(p);
    std::vector<CString> prompts;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(IDOK);
    });
    dialog.OnOK();
    // The area belongs to the shared dialog, so it is cleared before the assertions, which could
    // leave the test early.
    dialog.ResetArea();
    dialog.SetUseArea(0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].Find(L"Demo ground"), -1) << prompts[0].narrow();
}

} // namespace
