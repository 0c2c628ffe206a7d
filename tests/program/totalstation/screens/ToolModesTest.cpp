// The measuring bar's tool modes on the set-up STN -> BS (BS due north, 100 away): check shot and
// check backsight with their notes, the benchmark's station elevation, angle offset and remote
// height, distance offset signs, the planar projection and occupy room with its worked example
// and its Cancel.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/raw/CRawWriterServices.h"
#include "program/totalstation/screens/CAngleOffsetDlg.h"
#include "program/totalstation/screens/CDistOffsetDlg.h"
#include "program/totalstation/screens/CDlgCheckBs.h"
#include "program/totalstation/screens/CDlgCheckShot.h"
#include "program/totalstation/screens/CDlgShootBm.h"
#include "program/totalstation/screens/COccupyRoomDlg.h"
#include "program/totalstation/screens/CPlanarProjDlg.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

// A point store whose stored points the set-up finds, with what was deleted.
class ProjectStore : public IdStore {
public:
    // Keeps only a reference, so the set-up's points have to outlive this store.
    explicit ProjectStore(SetupPoints& project) : project_(project) {}
    // The base store decides first; if it refuses, the project points stay as they are. Otherwise
    // the point is mirrored into the project, so that a set-up made from a stored id finds it
    // there.
    int StorePoint(Pnt& point, int updateExisting, const StoreAttributes& attributes, int line) override {
        if (!IdStore::StorePoint(point, updateExisting, attributes, line)) return 0;
        // An update keeps the project point, as the set-up holds it.
        CgPoint* stored = project_.GetPoint(point.GetIdTxt());
        // Added with zeros because the lines below write the coordinates for new and existing
        // points alike.
        if (!stored) stored = &project_.Add(point.GetIdTxt().GetString(), 0, 0, 0);
        stored->setEasting(point.east);
        stored->setNorthing(point.north);
        stored->setElevation(point.elev);
        stored->setRole(attributes.role);
        return 1;
    }
    CgPoint* GetStoredPoint(const CString& id) override { return project_.GetPoint(id); }

private:
    SetupPoints& project_;
};

// The bar's seam as occupy room and the plane use it.
class ToolSeam : public CT2DialogBarServices {
public:
    ToolSeam() { Install(this); }
    ~ToolSeam() override { Install(nullptr); }
    // Only records the request and reports success; the point itself stays in the store. Tests
    // check the ids and their order.
    int DeleteProjectPoint(const CString& id) override {
        deleted.push_back(id);
        return 1;
    }
    int GetStoreBaselinePoint() override { return storeBaseline; }
    void SetDefaultCode(const CString& key, const CString& code) override { codes.emplace_back(key, code); }
    // Records whether both ends of the line were given, not where they lie.
    void ShowPlaneLine(const Pnt* first, const Pnt* second) override { lines.push_back(first && second); }
    std::vector<CString> deleted;
    std::vector<bool> lines;
    std::vector<std::pair<CString, CString>> codes;
    int storeBaseline = 1;
};

// Gives each tool dialog a controller with a set-up in force, a raw file to write to and a store
// that shares its points with the set-up. A test queues a script with answer, opens the dialog,
// and then compares the captured texts, the controller's state and the records in the raw file.
// Expected texts are built with the same formatter the dialogs use.
class ToolModesTest : public TraverseCtrlFixture {
protected:
    explicit ToolModesTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi), project(points) {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        services.raw = &raw;
        // The store writes to the same raw file as the services, so point records and notes end up
        // in one file in the order they were made.
        project.raw = &raw;
        setupInForce();
    }
    // The responders are static and their scripts refer to locals of the test, so they must not
    // survive into the next one.
    ~ToolModesTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The services hold a copy of the set-up. A test that changes the controller's set-up calls
    // this again, otherwise a dialog that asks the services would see the old one.
    void setupInForce() { services.setupInForce = controller.CopySetup(); }
    // The next dialog of the class answered by the script; one left open ends with Cancel.
    template <class T> static void answer(const std::function<void(T&)>& script) {
        // The script is captured by value, since it runs later than this call. Pending messages
        // are handled first so that the controls hold their opening values.
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<T&>(d));
            // A result of -1 means the script has not ended the dialog. Cancelling it here lets
            // scripts that only look at the dialog leave out the closing step.
            if (d.GetSafeHwnd() && d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
    }
    // Sends the notification straight to the dialog, so the handler has finished when this
    // returns. It does not depend on the button being visible or enabled.
    static void click(CDialog& d, UINT id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        // Setting the text causes no kill-focus notification, so the one a user would cause by
        // leaving the field is sent by hand.
        d.SetDlgItemText(id, text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0);
    }
    static void answerPrompts(int result) {
        ModalResponders::Add([](CDialog& d) { return dynamic_cast<CPrompt*>(&d) != nullptr; },
                             [result](CDialog& d) { d.EndDialog(result); });
    }
    // Compares through the project's own formatting, so expected values follow the current units
    // and decimals, and differences below the last decimal do not matter.
    CString len(double v) { return services.utility.FormatUnitLen(v, 0, 0, 0, -1); }
    // The records of a kind; the first line of a fresh file carries the byte-order mark.
    std::vector<std::string> recordsOf(const std::string& prefix) {
        std::vector<std::string> found;
        for (std::string line : records()) {
            // Stripped before the prefix is tested, as the first record would otherwise match no
            // prefix. An empty prefix returns every record, which readBack uses.
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
    std::vector<std::string> notes() { return recordsOf("--"); }
    // The points another program's RW5 reader finds in the raw file, by id: east, north, elevation.
    std::map<std::string, std::vector<double>> readBack() {
        // The reader takes no byte-order mark, reads a backsight reading "BR" as a foresight and
        // needs a station before a line of sight.
        std::string content;
        // Turns true at the first OC record and stays so. Until then LS records are left out,
        // while BR records are left out throughout.
        bool station = false;
        for (const std::string& line : recordsOf("")) {
            station = station || line.rfind("OC,", 0) == 0;
            if (line.rfind("BR,", 0) != 0 && (station || line.rfind("LS,", 0) != 0)) content += line + "\n";
        }
        const std::filesystem::path plain = folder.root / "plain.rw5", csv = folder.root / "read.csv";
        std::ofstream(plain) << content;
        const std::string command = "totalopenstation-cli-parser -i '" + plain.string() +
                                    "' -f carlson_rw5 -t csv -o '" + csv.string() +
                                    "' --overwrite > /dev/null 2>&1";
        std::map<std::string, std::vector<double>> read;
        // If the reader fails, the map stays empty, and a test notices it by the point it does not
        // find.
        if (std::system(command.c_str()) != 0) return read;
        std::ifstream in(csv);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::stringstream row(line);
            for (std::string f; std::getline(row, f, ',');)
                fields.push_back(f);
            // A row counts as a point when it has at least six fields and a quoted, non-empty id
            // in the third; the quotes are cut off for the key. Rows whose coordinates do not
            // parse as numbers are passed over.
            if (fields.size() >= 6 && fields[2].size() > 2 && fields[2].front() == '"') try {
                    read[fields[2].substr(1, fields[2].size() - 2)] = {
                        std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5])};
                } catch (...) {
                }
        }
        return read;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    TestHarness harness;
    ProjectStore project;
    ToolSeam seam;
};

TEST_F(ToolModesTest, CheckShotComparesInTheProjectOrderAndNotesEitherButton) {
    // Northing first with a total station, easting first with a total station, and easting first
    // with a GNSS position. OK and Cancel are both used, as the notes are written with either
    // button.
    struct Case {
        int coordOrder;
        int gnss;
        int button;
    } cases[] = {{1, 0, IDOK}, {2, 0, IDCANCEL}, {2, 1, IDOK}};
    const Pnt known(1000, 2100, 52);
    for (const Case& c : cases) {
        services.utility.SetCoordOrder(c.coordOrder);
        const Shot measured = shot(0, 100, 0);
        // One unit east of the known point, so the easting difference, known minus measured, is
        // 1000 - 1001 = -1 and the plan distance is 1.
        const Pnt gnss(1001, 2100, 52);
        CString label1, measured1, diff1, distance;
        answer<CDlgCheckShot>([&](CDlgCheckShot& d) {
            // The texts are copied inside the script because the controls are gone once the dialog
            // has closed.
            label1 = TestHarness::Text(&d, CDlgCheckShot::kLabels[0]);
            measured1 = TestHarness::Text(&d, CDlgCheckShot::kMeasured[0]);
            diff1 = TestHarness::Text(&d, CDlgCheckShot::kDiffs[0]);
            distance = TestHarness::Text(&d, CDlgCheckShot::kDistance);
            c.button == IDOK ? d.OnOK() : d.OnCancel();
        });
        CDlgCheckShot dialog;
        // Exactly one of the two measurements is passed; the null one tells the dialog which kind
        // it is dealing with.
        EXPECT_EQ(dialog.Run(known, c.gnss ? nullptr : &measured, c.gnss ? &gnss : nullptr), c.button);
        EXPECT_EQ(label1, services.utility.GetCoordLabel(0, 1, 1, -1, 0));
        // The first column is the northing (order 1) or the easting (order 2).
        const double first = c.coordOrder == 1 ? 2100.0 : (c.gnss ? 1001.0 : 1000.0);
        EXPECT_EQ(measured1, len(first)) << c.coordOrder;
        EXPECT_EQ(diff1, len(c.coordOrder == 2 && c.gnss ? -1.0 : 0.0));
        EXPECT_EQ(distance, len(c.gnss ? 1.0 : 0.0)) << "plan distance, no scale";
        const auto lines = notes();
        EXPECT_EQ(lines.size(), c.gnss ? 9u : 10u) << "the summary only for the total station";
        // Each case starts with a fresh raw file, so the number of notes belongs to that case
        // alone. The file is closed before it is removed and opened again for the next case.
        raw.Close();
        std::filesystem::remove(folder.root / "job.rw5");
        raw.OpenAndReplay(L"\\job.rw5", 1);
    }
}

TEST_F(ToolModesTest, CheckBacksightDifferencesAndNotesWrittenOnce) {
    COrientate setup = controller.CopySetup();
    // The backsight and the check lie on either side of zero: from 359.999 to 0.001 the difference
    // must come out as 0.002 and not as -359.998. Neither reading has a distance.
    setup.m_backsightShot.InitShot(359.999, 90, UNDEFINED_VALUE, 0);
    controller.SetSetup(setup);
    // The set-up was just changed in the controller, so the copy held by the services is renewed.
    setupInForce();
    Shot check;
    check.InitShot(0.001, 90, UNDEFINED_VALUE, 1.5);
    CString diff, checkDist, elevation, inverse;
    answer<CDlgCheckBs>([&](CDlgCheckBs& d) {
        diff = TestHarness::Text(&d, CDlgCheckBs::kDiffHz);
        checkDist = TestHarness::Text(&d, CDlgCheckBs::kCheckDist);
        elevation = TestHarness::Text(&d, CDlgCheckBs::kDiffElev);
        inverse = TestHarness::Text(&d, CDlgCheckBs::kInverse);
        // Re-orienting already writes the notes and takes over the check reading. The OK after it
        // must not write them again.
        click(d, CDlgCheckBs::kReorient);
        d.OnOK();
        EXPECT_EQ(d.IsReoriented(), 1);
    });
    CDlgCheckBs dialog(controller, check);
    dialog.DoModal();
    EXPECT_EQ(diff, L"Hz " + services.utility.FormatUnitAng(0.002, 0, 0, 0, -1));
    // The inverse is the plan distance: STN and BS also differ by 2 in elevation, which would make
    // a slope distance about 100.02.
    EXPECT_EQ(inverse, len(100));
    EXPECT_EQ(checkDist, elevation) << "no distance: both show the no-value text";
    EXPECT_NE(checkDist, len(0));
    EXPECT_DOUBLE_EQ(controller.GetSetup().m_backsightShot.hzCircle, 0.001) << "re-oriented on the check";
    EXPECT_EQ(notes().size(), 9u) << "the notes once, though OK followed the re-orient";

    // Swapped readings: the difference changes sign; OK alone keeps the set-up.
    Shot back;
    // Compared with the 0.001 that the first dialog took over, this reading gives -0.002. Without
    // the re-orient button the set-up keeps its 0.001.
    back.InitShot(359.999, 90, 100, 0);
    answer<CDlgCheckBs>([&](CDlgCheckBs& d) {
        diff = TestHarness::Text(&d, CDlgCheckBs::kDiffHz);
        d.OnOK();
    });
    CDlgCheckBs second(controller, back);
    second.DoModal();
    EXPECT_EQ(diff, L"Hz " + services.utility.FormatUnitAng(-0.002, 0, 0, 0, -1));
    EXPECT_DOUBLE_EQ(controller.GetSetup().m_backsightShot.hzCircle, 0.001);
    // The raw file was not replaced in between, so these are the nine notes of each dialog added
    // up.
    EXPECT_EQ(notes().size(), 18u);
}

TEST_F(ToolModesTest, BenchmarkGivesTheStationElevationAndItsRecords) {
    Pnt benchmark;
    Shot observation;
    // A vertical distance of 2.000 over a horizontal 10.
    observation.InitShot(0, std::atan2(10.0, 2.0) * 57.295779513093144, std::hypot(10.0, 2.0), 1.5);
    double height = 1.6;
    CString shown;
    answerPrompts(IDOK);
    answer<CDlgShootBm>([&](CDlgShootBm& d) {
        type(d, CDlgShootBm::kElevation, L"100");
        shown = TestHarness::Text(&d, CDlgShootBm::kNewElevation);
        d.OnOK();
    });
    CDlgShootBm dialog(controller, benchmark, observation, height);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Benchmark 100 plus target height 1.5, less the vertical distance 2.0 and the instrument
    // height 1.6, gives 97.9 for the station.
    EXPECT_EQ(shown, len(97.9));
    EXPECT_NEAR(points.GetPoint(L"STN")->getElevation(), 97.9, 1e-9);
    EXPECT_TRUE(has(recordsOf("LS"), "LS,HI1.600,HR1.500"));
    EXPECT_TRUE(has(recordsOf("RE"), "FE100.000"));
    EXPECT_TRUE(has(recordsOf("SP"), "SP,PNSTN"));

    // The same heights again: no LS; an unknown benchmark id leaves OK disabled.
    int okEnabled = 1;
    answerPrompts(IDOK);
    answer<CDlgShootBm>([&](CDlgShootBm& d) {
        // This OK repeats the first observation, which adds a second RE record but no LS record,
        // because the heights have not changed.
        d.OnOK();
        click(d, CDlgShootBm::kFromPoint);
        type(d, CDlgShootBm::kPointId, L"NONE");
        okEnabled = ::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), IDOK));
    });
    CDlgShootBm again(controller, benchmark, observation, height);
    again.DoModal();
    EXPECT_EQ(recordsOf("LS").size(), 1u);
    EXPECT_EQ(recordsOf("RE").size(), 2u);
    EXPECT_EQ(okEnabled, 0);
}

TEST_F(ToolModesTest, AngleOffsetAndRemoteHeightCombineInEitherOrder) {
    CAngleOffsetDlg dialog(controller);
    Shot sight, prism;
    sight.InitShot(10, 80, UNDEFINED_VALUE, 0);
    prism.InitShot(0, 90, 50, 1.5);
    // Goes through one measurement as the bar does: the script presses the button of the wanted
    // row, the dialog closes, and the Prepare call after it delivers the reading to that row. The
    // Prepare before it carries no reading and only sets the mode.
    auto measure = [&](int which, const Shot& s) {
        answer<CAngleOffsetDlg>([which](CAngleOffsetDlg& d) {
            click(d, which == 0 ? CAngleOffsetDlg::kMeasure1 : CAngleOffsetDlg::kMeasure2);
        });
        dialog.Prepare(nullptr, CAngleOffsetDlg::kAngleOffset, 0);
        dialog.DoModal();
        dialog.Prepare(&s, CAngleOffsetDlg::kAngleOffset, 0);
    };
    // The prism is measured before the sight, the reverse of the rows, to show that the order does
    // not matter.
    measure(1, prism);
    measure(0, sight);
    Shot combined;
    ASSERT_EQ(dialog.Combine(combined, nullptr), 1);
    EXPECT_DOUBLE_EQ(combined.hzCircle, 10);
    // The prism is 50 away horizontally. A sight at zenith 80, which is 10 degrees above the
    // horizon, reaches that distance with a slope of 50 / cos(10°) = 50.771. The direction comes
    // from the sight, the target height from the prism.
    EXPECT_NEAR(combined.slopeDist, 50 / std::cos(10 * 0.01745329251994), 1e-9);
    EXPECT_DOUBLE_EQ(combined.targetHgt, 1.5);
    // Re-measuring 1 replaces only measurement 1.
    Shot resight = sight;
    resight.hzCircle = 20;
    measure(0, resight);
    EXPECT_DOUBLE_EQ(dialog.GetMeasurement(0).hzCircle, 20);
    EXPECT_DOUBLE_EQ(dialog.GetMeasurement(1).slopeDist, 50);

    struct Case {
        double zenith1;
        int ok;
        // At 80 degrees the point lies 50 * tan(10°) = 8.816 above the instrument axis, and at 100
        // degrees as much below. At 0 degrees the sight never reaches the prism's horizontal
        // distance. The prism reading is the one still held from the steps above.
        double height;
    } cases[] = {{80, 1, 50 * std::tan(10 * 0.01745329251994)},
                 {100, 1, -50 * std::tan(10 * 0.01745329251994)},
                 {0, 0, 0}};
    for (const Case& c : cases) {
        Shot point;
        point.InitShot(0, c.zenith1, UNDEFINED_VALUE, 0);
        dialog.Prepare(nullptr, CAngleOffsetDlg::kRemoteHeight, 0);
        measure(0, point);
        // The helper leaves the dialog in angle offset mode, so the remote height mode has to be
        // set again before the two readings are combined.
        dialog.Prepare(nullptr, CAngleOffsetDlg::kRemoteHeight, 0);
        CString reason;
        ASSERT_EQ(dialog.Combine(combined, &reason), c.ok) << c.zenith1;
        if (!c.ok) {
            EXPECT_FALSE(reason.IsEmpty()) << "a vertical sight is refused, not divided by";
            continue;
        }
        EXPECT_DOUBLE_EQ(combined.targetHgt, 0);
        EXPECT_NEAR(hdist(&combined), 50, 1e-9) << "the prism's horizontal distance";
        EXPECT_NEAR(vdist(&combined), c.height, 1e-9);
    }
}

// The sights a store clears are cleared on the screen too, not only in the grid's cells.
TEST_F(ToolModesTest, AngleOffsetStoreRedrawsTheClearedSights) {
    CAngleOffsetDlg dialog(controller);
    Shot sight, prism;
    sight.InitShot(10, 90, UNDEFINED_VALUE, 0);
    prism.InitShot(0, 90, 50, 1.5);
    // Fills both rows, each with the button press in one opening and the reading delivered after
    // it.
    for (int which : {0, 1}) {
        answer<CAngleOffsetDlg>([which](CAngleOffsetDlg& d) {
            click(d, which == 0 ? CAngleOffsetDlg::kMeasure1 : CAngleOffsetDlg::kMeasure2);
        });
        dialog.DoModal();
        dialog.Prepare(which == 0 ? &sight : &prism, CAngleOffsetDlg::kAngleOffset, 0);
    }
    // Dark pixels in the first sight's horizontal angle cell: its text.
    const auto inked = [this](CAngleOffsetDlg& d) {
        CWnd* grid = d.GetDlgItem(CAngleOffsetDlg::kGrid);
        // The cell's rectangle is relative to the grid, while the harness reads pixels of the
        // whole screen, so it is converted before the loop.
        CRect cell = static_cast<CGridCtrl*>(grid)->GetCellRect(1, 1);
        grid->ClientToScreen(&cell);
        int dark = 0;
        // One pixel is left out on each side so that the grid lines do not count as text.
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x) {
                const COLORREF c = harness.Pixel(x, y);
                // Adds up the three colour channels; below 384, which is 3 * 128, the pixel counts
                // as dark. Black gives 0 and white 765.
                dark += (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 384 ? 1 : 0;
            }
        return dark;
    };
    int before = 0, after = 0;
    answer<CAngleOffsetDlg>([&](CAngleOffsetDlg& d) {
        before = inked(d);
        click(d, CAngleOffsetDlg::kStore);
        // The redraw is only pending after the click. Pumping lets it happen before the pixels are
        // counted again.
        TestHarness::PumpUntilIdle();
        after = inked(d);
    });
    dialog.DoModal();
    EXPECT_GT(before, 0) << "the sight is shown before the store";
    EXPECT_EQ(after, 0) << "the stored sight is gone from the screen";
    EXPECT_FALSE(defined(dialog.GetMeasurement(0).hzCircle));
}

TEST_F(ToolModesTest, DistanceOffsetSignsViewpointAndReopening) {
    // The same -1.5, 0.5 and 0.25 are typed each time. Seen from the instrument they mean 1.5
    // forward and 0.5 right. Seen from the prism, both change sign. With the distance sign flipped
    // as well, forward is 1.5 again while right stays -0.5. Up is the same in every case.
    struct Case {
        int fromPrism;
        int flipDistance;
        double forward, right, up;
    } cases[] = {{0, 0, 1.5, 0.5, 0.25}, {1, 0, -1.5, -0.5, 0.25}, {1, 1, 1.5, -0.5, 0.25}};
    CDistOffsetDlg dialog;
    // The dialog object is reused and keeps its distance sign between openings, so the button is
    // clicked only when the case needs another state than the one reached so far.
    int flipped = 0;
    for (const Case& c : cases) {
        CString shownDistance;
        answer<CDistOffsetDlg>([&](CDistOffsetDlg& d) {
            shownDistance = TestHarness::Text(&d, CDistOffsetDlg::kHzDist);
            type(d, CDistOffsetDlg::kHzDist, L"-1.5");
            type(d, CDistOffsetDlg::kLeftRight, L"0.5");
            type(d, CDistOffsetDlg::kElevation, L"0.25");
            if (c.flipDistance != flipped) {
                click(d, CDistOffsetDlg::kSignHzDist);
                flipped = c.flipDistance;
            }
            click(d, c.fromPrism ? CDistOffsetDlg::kFromPrism : CDistOffsetDlg::kFromInstrument);
            d.OnOK();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownDistance, len(0)) << "each opening starts at zero";
        double forward = 0, right = 0, up = 0;
        dialog.GetOffsets(forward, right, up);
        EXPECT_DOUBLE_EQ(forward, c.forward) << c.fromPrism << c.flipDistance;
        EXPECT_DOUBLE_EQ(right, c.right);
        EXPECT_DOUBLE_EQ(up, c.up);
        EXPECT_EQ(driver.GetUserAtInstrument(), c.fromPrism ? 0 : 1);
    }
    // Each of the three OKs saves the settings once.
    EXPECT_EQ(services.settingsSaves, 3);
}

TEST_F(ToolModesTest, PlanarProjectionMeetsThePlaneAndPassesSteepSights) {
    // A wall through E 1010, from N 1990 to N 2010: a sight due east meets it 10 away.
    points.Add(L"W1", 1010, 1990, 50);
    points.Add(L"W2", 1010, 2010, 50);
    CPlanarProjDlg planar(controller.GetState());
    answer<CPlanarProjDlg>([](CPlanarProjDlg& d) {
        type(d, CPlanarProjDlg::kPoint1, L"W1");
        // No point has this id, so only the first end of the plane is set when the dialog closes.
        type(d, CPlanarProjDlg::kPoint2, L"NONE");
        d.OnOK();
    });
    planar.DoModal();
    EXPECT_EQ(controller.GetState().pntA.GetIdTxt(), CString(L"W1"));
    EXPECT_EQ(controller.HasPlane(), 0) << "an unknown id clears its plane point";
    // The second end is filled in directly, both the coordinates and the link to the project
    // point, and the plane is complete.
    points.GetPoint(L"W2")->getPnt(controller.GetState().pntB);
    controller.GetState().pntB.cgPoint = points.GetPoint(L"W2");
    EXPECT_EQ(controller.HasPlane(), 1);

    Shot sight;
    // The sight has angles only. The projection supplies the distance: 10 horizontally to the
    // wall, and 10 / tan(80°) = 1.763 up. The target height becomes 0, as the point lies on the
    // wall itself.
    sight.InitShot(90, 80, UNDEFINED_VALUE, 1.5);
    ASSERT_EQ(controller.ProjectToPlane(sight), 1);
    EXPECT_NEAR(hdist(&sight), 10, 1e-6);
    EXPECT_NEAR(vdist(&sight), 10 / std::tan(80 * 0.01745329251994), 1e-6);
    EXPECT_DOUBLE_EQ(sight.targetHgt, 0);
    // A backsight read at face two half a circle on is the same orientation: the sight still
    // meets the wall to the east.
    COrientate faceTwo = controller.CopySetup();
    // Half a circle is added to the backsight reading and wrapped back into range, and the zenith
    // of 270 marks it as face two. Without allowing for the face, the sight would point west, away
    // from the wall.
    faceTwo.m_backsightShot.InitShot(normang(faceTwo.GetBacksightCircle() + 180.0), 270, UNDEFINED_VALUE, 0);
    controller.SetSetup(faceTwo);
    // Set up again, because the projection before wrote a distance and a target height into it.
    sight.InitShot(90, 80, UNDEFINED_VALUE, 1.5);
    ASSERT_EQ(controller.ProjectToPlane(sight), 1);
    EXPECT_NEAR(hdist(&sight), 10, 1e-6);
    Shot steep;
    // At 0.05 degrees from the vertical the wall would only be met after a slope of about 11,459.
    // Such a sight is refused, and the shot has to come back unchanged.
    steep.InitShot(90, 0.05, UNDEFINED_VALUE, 1.5);
    EXPECT_EQ(controller.ProjectToPlane(steep), 0);
    EXPECT_DOUBLE_EQ(steep.zenith, 0.05);
    EXPECT_EQ(steep.slopeDist, UNDEFINED_VALUE);
}

TEST_F(ToolModesTest, OccupyRoomStationFromTheWorkedExample) {
    const Pnt origin(0, 0, 10);
    Shot toOrigin, toBaseline;
    toOrigin.InitShot(0, 90, 10, 1.5);
    toBaseline.InitShot(90, 90, 10, 1.5);
    // Both distances are 10 with 90 degrees between them, so the baseline is 14.1421 long and
    // makes 45 degrees with the line to the station. With the baseline to the north, the station
    // is at 10 * cos(45°) = 7.0711 both east and north. Its elevation is 10 + 1.5 - 1.6 = 9.9.
    const Pnt station = COccupyRoomDlg::ComputeStation(origin, toOrigin, toBaseline, 0, 1.6);
    EXPECT_NEAR(station.east, 7.0711, 5e-5);
    EXPECT_NEAR(station.north, 7.0711, 5e-5);
    EXPECT_NEAR(station.elev, 9.9, 1e-9);
    // Direction index 1 with a provisional baseline azimuth of 90 keeps the provisional frame.
    toOrigin.InitShot(180, 90, 10, 1.5);
    toBaseline.InitShot(135, 90, std::sqrt(200.0), 1.5);
    // The origin is seen 10 away at 180 degrees, which puts the station at east 0, north 10. The
    // other sight then ends at east 10, north 0, so the baseline already runs at azimuth 90 and
    // nothing is turned.
    const Pnt kept = COccupyRoomDlg::ComputeStation(origin, toOrigin, toBaseline, 1, 1.6);
    EXPECT_NEAR(kept.east, 0, 1e-9);
    EXPECT_NEAR(kept.north, 10, 1e-9);
    // Origin 10.000, target 1.500, vertical distance 0.300, instrument 1.600: 9.600.
    toOrigin.InitShot(0, std::atan2(10.0, 0.3) * 57.295779513093144, std::hypot(10.0, 0.3), 1.5);
    // The elevation comes from the sight to the origin alone: 10 + 1.5 - 0.3 - 1.6 = 9.6. The
    // baseline sight left over from the case before has no bearing on it.
    EXPECT_NEAR(COccupyRoomDlg::ComputeStation(origin, toOrigin, toBaseline, 0, 1.6).elev, 9.6, 1e-9);
}

TEST_F(ToolModesTest, OccupyRoomSetsUpAndCancelTakesBackOnlyItsOwnPoints) {
    controller.SetNextPointId(L"100", 0, 0);
    // Point 101 exists before: the next ids pass it, and Cancel leaves it.
    project.points[L"101"] = Pnt(5, 5, 5);
    points.Add(L"101", 5, 5, 5).setRole(7);
    COccupyRoomDlg dialog(controller);
    dialog.AddObservation(nullptr, 1);
    answer<COccupyRoomDlg>([](COccupyRoomDlg& d) {
        type(d, COccupyRoomDlg::kOriginElevation, L"10");
        type(d, COccupyRoomDlg::kInstrumentHeight, L"1.6");
        d.EndDialog(IDOK);
    });
    answerPrompts(IDOK);
    dialog.DoModal();
    Shot toOrigin, toBaseline;
    toOrigin.InitShot(0, 90, 10, 1.5);
    toBaseline.InitShot(90, 90, 10, 1.5);
    // One observation is not enough to compute, hence the 0. The second one returns 1 and leads to
    // the result page.
    EXPECT_EQ(dialog.AddObservation(&toOrigin, 0), 0);
    EXPECT_EQ(dialog.AddObservation(&toBaseline, 0), 1);
    EXPECT_EQ(dialog.GetPage(), COccupyRoomDlg::kResultPage);
    EXPECT_NEAR(dialog.GetStation().east, 7.0711, 5e-5);
    EXPECT_NEAR(dialog.GetBaselinePoint().east, 0, 5e-5);
    EXPECT_NEAR(dialog.GetBaselinePoint().north, 14.1421, 5e-5);
    EXPECT_NEAR(dialog.GetCalculatedLength(), 14.1421, 5e-5);
    // The set-up already stands on the new station at this stage, before the user has accepted the
    // result, which is why Cancel has points to take back.
    EXPECT_TRUE(controller.GetSetup().IsStationPoint(dialog.GetStation().GetIdTxt()));
    CString difference;
    answer<COccupyRoomDlg>([&](COccupyRoomDlg& d) {
        // The calculated length is 14.1421, so the difference to the taped 14.137 is 0.0051, which
        // shows as 0.005.
        type(d, COccupyRoomDlg::kTaped, L"14.137");
        click(d, COccupyRoomDlg::kCheck);
        difference = TestHarness::Text(&d, COccupyRoomDlg::kDifference);
        d.OnCancel();
    });
    dialog.DoModal();
    EXPECT_EQ(difference, len(0.005));
    // The tool used 100, 102 and 103, stepping over the existing 101. They are taken back in
    // reverse order of creation.
    EXPECT_EQ(seam.deleted, (std::vector<CString>{L"103", L"102", L"100"})) << "only the points it created";
    EXPECT_DOUBLE_EQ(project.points[L"101"].east, 5);
}

TEST_F(ToolModesTest, OccupyRoomTakesTheDirectionPickedInItsList) {
    controller.SetNextPointId(L"100", 0, 0);
    COccupyRoomDlg dialog(controller);
    dialog.AddObservation(nullptr, 1);
    answer<COccupyRoomDlg>([](COccupyRoomDlg& d) {
        type(d, COccupyRoomDlg::kOriginElevation, L"10");
        type(d, COccupyRoomDlg::kInstrumentHeight, L"1.6");
        CWnd* list = d.GetDlgItem(COccupyRoomDlg::kDirection);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->SendMessage(CB_GETCOUNT, 0, 0), 4);
        // Selecting an entry by message raises no change notification, so the one the dialog
        // listens for is sent right after it.
        list->SendMessage(CB_SETCURSEL, 1, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(COccupyRoomDlg::kDirection, CBN_SELCHANGE),
                      LPARAM(list->GetSafeHwnd()));
        d.EndDialog(IDOK);
    });
    answerPrompts(IDOK);
    dialog.DoModal();
    // The worked example's second case: direction index 1 keeps the provisional frame.
    Shot toOrigin, toBaseline;
    toOrigin.InitShot(180, 90, 10, 1.5);
    toBaseline.InitShot(135, 90, std::sqrt(200.0), 1.5);
    dialog.AddObservation(&toOrigin, 0);
    // Asserted, because the station is computed only once the second observation has been
    // accepted.
    ASSERT_EQ(dialog.AddObservation(&toBaseline, 0), 1);
    EXPECT_NEAR(dialog.GetStation().east, 0, 1e-9);
    EXPECT_NEAR(dialog.GetStation().north, 10, 1e-9);
    answer<COccupyRoomDlg>([](COccupyRoomDlg& d) { d.OnCancel(); });
    dialog.DoModal();
}

TEST_F(ToolModesTest, OccupyRoomFinishesOnTheSecondOk) {
    // The raw writer reads the set-up in force from the controller.
    struct SetupOfController : CRawWriterServices {
        explicit SetupOfController(TraverseCtrl& c) : controller(c) { Install(this); }
        ~SetupOfController() override { Install(nullptr); }
        // Returns false without a station and leaves the output alone. The backsight is copied
        // only when there is one, and the flag tells the writer which case it has.
        bool GetCurrentSetup(RawSetup* setup) override {
            COrientate current = controller.CopySetup();
            const Pnt* occupied = current.GetStationPnt();
            if (!occupied) return false;
            setup->occupied = *occupied;
            const Pnt* backsight = current.GetBacksightPnt();
            setup->hasBacksight = backsight != nullptr;
            if (backsight) setup->backsight = *backsight;
            setup->backsightAzimuth = current.m_backsightAzimuth;
            setup->backsightShot = current.m_backsightShot;
            return true;
        }
        double GetInstrumentHeight() override { return 1.6; }
        TraverseCtrl& controller;
    } writer(controller);
    raw.WriteMode(0, 1, 6, 1.0, 0);
    controller.SetNextPointId(L"100", 0, 0);
    COccupyRoomDlg dialog(controller);
    dialog.AddObservation(nullptr, 1);
    seam.storeBaseline = 1;
    Shot toOrigin, toBaseline;
    toOrigin.InitShot(0, 90, 10, 1.5);
    toBaseline.InitShot(90, 90, 10, 1.5);
    dialog.AddObservation(&toOrigin, 0);
    dialog.AddObservation(&toBaseline, 0);
    int pageAfterFirst = -1;
    int savesBeforeFinish = -1;
    answer<COccupyRoomDlg>([&](COccupyRoomDlg& d) {
        // The first OK moves from the result page to the point page. The second one, after the
        // station's code has been typed, finishes the tool.
        d.OnOK();
        pageAfterFirst = d.GetPage();
        d.SetDlgItemText(3689, L"STN");
        // Read between the two OKs, so that the check below counts only the save made by
        // finishing.
        savesBeforeFinish = services.settingsSaves;
        d.OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "finishing closes through the cancel path";
    EXPECT_EQ(pageAfterFirst, COccupyRoomDlg::kPointPage);
    const std::vector<std::pair<CString, CString>> codes = {
        {L"OcDesc", L"STN"}, {L"BsDesc", L""}, {L"ReferMeasPntDesc", L""}};
    // The codes are compared in the order they were set. Fields that were left blank are passed on
    // as empty texts.
    EXPECT_EQ(seam.codes, codes) << "the three codes become the defaults";
    EXPECT_EQ(services.settingsSaves, savesBeforeFinish + 1) << "and go to the INI file at once";
    EXPECT_TRUE(seam.deleted.empty());
    const auto lines = notes();
    EXPECT_TRUE(has(lines, "Calculated Baseline Length (3D): N/A"));
    EXPECT_TRUE(has(lines, "--Pnt on Baseline"));
    EXPECT_EQ(recordsOf("SP").size(), 2u);
    EXPECT_FALSE(recordsOf("BK").empty() && recordsOf("OC").empty()) << "the set-up records";
    // The read-back below runs this separate program, so the test stops here when it is not
    // installed.
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    auto read = readBack();
    const std::string baseline = dialog.GetBaselinePoint().GetIdTxt().narrow();
    // Asserted before the map is indexed: looking up a missing id would insert an empty list, and
    // reading its first element would be out of range.
    ASSERT_EQ(read.count(baseline), 1u) << "the baseline point's SP record";
    EXPECT_NEAR(read[baseline][0], dialog.GetBaselinePoint().east, 1e-3);
    EXPECT_NEAR(read[baseline][1], dialog.GetBaselinePoint().north, 1e-3);
}

TEST_F(ToolModesTest, TurnToBacksightWithoutSetupNeverTurns) {
    // Empties the services' copy, which is how a missing set-up is expressed here. The one box
    // counted below is the message about it.
    services.setupInForce.reset();
    int boxes = 0;
    ModalResponders::Add([](CDialog& d) { return dynamic_cast<CPrompt*>(&d) != nullptr; },
                         [&](CDialog& d) {
                             ++boxes;
                             d.EndDialog(IDOK);
                         });
    controller.TurnToBacksight();
    EXPECT_EQ(boxes, 1);
}

class ToolModesShot : public ToolModesTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The parameter is already available during construction, so the harness has the screen's size
    // from the start.
    ToolModesShot() : ToolModesTest(GetParam()) {}
    // The texts the dialog showed.
    template <class T> std::vector<CString> shoot(const char* name, T& dialog) {
        bool saved = false;
        std::vector<CString> shown;
        answer<T>([&](T& d) {
            saved = harness.SavePng(ShotPath(name, GetParam()));
            shown = ShownTexts(d.GetSafeHwnd());
        });
        dialog.DoModal();
        EXPECT_TRUE(saved) << name;
        return shown;
    }
};

TEST_P(ToolModesShot, EveryDialog) {
    Shot check = shot(0.01, 100.02);
    CDlgCheckBs checkBs(controller, check);
    shoot("tool-check-backsight", checkBs);
    CDlgCheckShot checkShot;
    // This dialog is opened by Run with its measurement rather than by a plain DoModal, so its
    // picture is taken by a script of its own.
    answer<CDlgCheckShot>([&](CDlgCheckShot&) { harness.SavePng(ShotPath("tool-check-shot", GetParam())); });
    const Pnt known(1000, 2100, 52);
    checkShot.Run(known, &check, nullptr);
    Pnt benchmark;
    double height = 1.6;
    CDlgShootBm bm(controller, benchmark, check, height);
    shoot("tool-benchmark", bm);
    CAngleOffsetDlg angle(controller);
    angle.Prepare(&check, CAngleOffsetDlg::kAngleOffset, 0);
    // The observation's rows, each by its name.
    const std::vector<CString> angleShown = shoot("tool-angle-offset", angle);
    for (const wchar_t* row : {L"HA", L"VA", L"SD", L"HR", L"HI"})
        EXPECT_TRUE(HasText(angleShown, row));
    CDistOffsetDlg distance;
    shoot("tool-distance-offset", distance);
    CPlanarProjDlg planar(controller.GetState());
    shoot("tool-planar", planar);
    COccupyRoomDlg room(controller);
    room.AddObservation(nullptr, 1);
    answerPrompts(IDOK);
    EXPECT_TRUE(HasText(shoot("tool-occupy-room-input", room), L"Baseline to the north"));
    Shot toOrigin, toBaseline;
    toOrigin.InitShot(0, 90, 10, 1.5);
    toBaseline.InitShot(90, 90, 10, 1.5);
    // The two observations bring the dialog to its result page, so the second picture differs from
    // the input page taken above.
    room.AddObservation(&toOrigin, 0);
    room.AddObservation(&toBaseline, 0);
    shoot("tool-occupy-room-result", room);
}

// The letter in front makes each test's name suffix begin with a letter, whatever the screen is
// called.
INSTANTIATE_TEST_SUITE_P(Screens, ToolModesShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });

} // namespace
