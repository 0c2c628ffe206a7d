// The drawing export's choices: the enable rules of the labels, their layers and the text height
// at both handheld screens, the choices kept through the program INI file with their defaults,
// and the drawing name that follows the DWG choice. Its OK on the demo project: the drawing read
// back by GDAL's ogrinfo and audited by ezdxf, and the DWG drawing through the test's converter.
#include "program/exchange/dxfexport/CDlgExportDXF.h"
#include "AppTestSupport.h"
#include "RunningAppSupport.h"
#include "platform/system/FileReplacement.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/app/ProgramIniFile.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/map/CDwgConverter.h"
#include "program/points/CDlgAutomapAttr.h"
#include "program/points/CDlgAutomapList.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeServices.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Screens.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The screen parameter goes to two places, the base fixture's constructor and the app in SetUp, so
// the test window and the app describe the same handheld.
class DxfOptionsTest : public AppFolderTest, public ::testing::WithParamInterface<Screen> {
protected:
    DxfOptionsTest() : AppFolderTest(GetParam()) {}
    // The size is set before InitScaling, so that a scale derived from it is that of the screen
    // under test.
    void SetUp() override {
        AppFolderTest::SetUp();
        app.SetScreenSize(GetParam().width, GetParam().height);
        app.GetHiDpi()->InitScaling();
    }
    CQuovaleApp app;
};

// The id must belong to a control of the dialog, because the result of GetDlgItem is used without
// a null check.
bool enabled(CDialog& d, UINT id) {
    return d.GetDlgItem(id)->IsWindowEnabled();
}

// The settings start with the points off but the id label on. That tells two reasons for a
// disabled control apart: the id's layer is first disabled because of the points, and later
// because its own check is off.
TEST_P(DxfOptionsTest, LabelsLayersAndTextHeightFollowTheirChecks) {
    CDxfExportSettings settings;
    settings.Points = 0;
    settings.ID = 1;
    app.SetDxfExportSettings(settings);
    // The answer is registered before DoModal, which returns only when the dialog has ended. The
    // lambda therefore runs inside DoModal and has to end the dialog itself.
    ModalResponders::AnswerDialogOfClass<CDlgExportDXF>([&](CDialog& dialog) {
        TestHarness::PumpUntilIdle();
        // The id layer and the text height are disabled here although ID is 1: without points no
        // label counts.
        for (const UINT id : {CDlgExportDXF::kId, CDlgExportDXF::kDesc, CDlgExportDXF::kNote,
                              CDlgExportDXF::kElev, CDlgExportDXF::kIdLayer, CDlgExportDXF::kTextHeight})
            EXPECT_FALSE(enabled(dialog, id)) << id;
        // In the project's unit (metres) at its precision (three decimals).
        EXPECT_EQ(TestHarness::Text(&dialog, CDlgExportDXF::kTextHeight), L"0.200m");
        // A tap toggles the check, so Points goes from 0 to 1. ID is 1 and Desc is 0, which is why
        // just the first of their two layers becomes available.
        TestHarness::Tap(&dialog, CDlgExportDXF::kPoints);
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kDesc));
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kIdLayer)) << "its label is on";
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kDescLayer)) << "its label is off";
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kTextHeight));
        // The other three labels still have their default of 0, so taking the id off leaves no
        // label and the text height has nothing to apply to.
        TestHarness::Tap(&dialog, CDlgExportDXF::kId);
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kIdLayer));
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kTextHeight)) << "no label left";
        // One label is switched on again so that the picture shows a layer and the text height
        // enabled. The pump lets the repaint finish before the picture is saved.
        TestHarness::Tap(&dialog, CDlgExportDXF::kElev);
        TestHarness::PumpUntilIdle();
        harness.SavePng(ShotPath("dxf-export-options", GetParam()));
        // Points was tapped on in the dialog, so the app's value of 0 checked after DoModal shows
        // that the taps changed a working copy and not the app's settings.
        dialog.EndDialog(IDCANCEL);
    });
    CDlgExportDXF dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app.GetDxfExportSettings().Points, 0) << "cancel keeps the settings";
}

INSTANTIATE_TEST_SUITE_P(Screens, DxfOptionsTest, ::testing::ValuesIn(kScreens));

// The settings travel from CDxfExportSettings to ProgramSettings, to the INI file and back through
// a second ProgramSettings, so what is compared at the end has come out of the file.
TEST(DxfExportSettingsTest, DefaultsAndProgramIniRoundTrip) {
    const CDxfExportSettings defaults;
    // The flags are 0 or 1, so a sum of 3 means that all three are on, and a sum of 0 below that
    // all four labels are off.
    EXPECT_EQ(defaults.Points + defaults.Lines + defaults.Contours, 3);
    EXPECT_EQ(defaults.ID + defaults.Desc + defaults.Note + defaults.Elev, 0);
    EXPECT_EQ(defaults.IDLayer, L"PNT_ID");
    EXPECT_EQ(defaults.ElevLayer, L"PNT_ELEV");
    EXPECT_EQ(defaults.TextHgt, 0.2);

    // The folder is emptied first, so that an INI file left by an earlier run cannot make the load
    // succeed.
    const std::filesystem::path root = TestOutputPath("dxf-settings-ini");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto previous = DeviceRoot::Root();
    // The INI path used below starts with a backslash and is resolved against this root, which
    // puts the file in the test's output folder.
    DeviceRoot::SetRoot(root);
    // The changed values differ from the defaults where those are checked above (Contours 1 to 0,
    // Note 0 to 1, height 0.2 to 0.35), so a value lost on the way would come back as its default
    // and be noticed. IDLayer is left alone to show that an unchanged value survives too.
    CDxfExportSettings chosen;
    chosen.Contours = 0;
    chosen.Note = 1;
    chosen.NoteLayer = L"NOTES";
    chosen.TextHgt = 0.35;
    ProgramSettings saved;
    chosen.To(saved);
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", saved), 1);
    ProgramSettings loaded;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", loaded), 1);
    const CDxfExportSettings back = CDxfExportSettings::From(loaded);
    EXPECT_EQ(back.Contours, 0);
    EXPECT_EQ(back.Note, 1);
    EXPECT_EQ(back.NoteLayer, L"NOTES");
    // This compares doubles exactly, so the text written to the file has to carry enough digits to
    // give 0.35 back bit for bit.
    EXPECT_EQ(back.TextHgt, 0.35);
    EXPECT_EQ(back.IDLayer, L"PNT_ID");
    DeviceRoot::SetRoot(previous);
}

// The second argument is the DWG choice. With 0 a ".dwg" ending in either case becomes ".dxf" and
// a ".dxf" ending is not doubled; with 1 the ".dwg" name is kept.
TEST(DxfExportSettingsTest, DrawingNameFollowsTheDwgChoice) {
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dwg", 0), L"\\a\\site.dxf");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.DWG", 0), L"\\a\\site.dxf");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dwg", 1), L"\\a\\site.dwg");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dxf", 0), L"\\a\\site.dxf");
}

// The demo project's drawing exported through the dialog's OK.
class DxfExportRunTest : public RunningAppTest {
protected:
    // The converter program is static and outlives the fixture, so it is emptied here; otherwise
    // the next test would inherit the converter chosen by this one.
    void TearDown() override {
        CDwgConverter::SetConverterProgram({});
        RunningAppTest::TearDown();
    }
    // Ticks the point ids and elevations (and the DWG choice), saves under name in the demo
    // project; the boxes shown, in order.
    std::vector<std::string> exportAs(const wchar_t* name, bool dwg) {
        // The prompt's answer fills this list through a reference. That holds because the prompts
        // counted here open while DoModal below is still running.
        std::vector<std::string> boxes;
        ModalResponders::AnswerDialogOfClass<CDlgExportDXF>([dwg](CDialog& d) {
            TestHarness::PumpUntilIdle();
            // These taps toggle, so they tick what starts unticked; with the default settings both
            // ID and Elev start at 0.
            TestHarness::Tap(&d, CDlgExportDXF::kId);
            TestHarness::Tap(&d, CDlgExportDXF::kElev);
            if (dwg) TestHarness::Tap(&d, CDlgExportDXF::kDwg);
            TestHarness::Tap(&d, IDOK);
        });
        // The file browser opens from within the export dialog's OK. The name is typed into its
        // box, since the drawing need not exist yet, and the folder is the one given by SetFolder
        // below.
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([name](CDialog& b) {
            TestHarness::PumpUntilIdle();
            b.SetDlgItemText(CFileBrowseQV::kNameId, name);
            TestHarness::Tap(&b, IDOK);
        });
        ModalResponders::AnswerDialogOfClass<CPrompt>([&boxes](CDialog& box) {
            // The text is read before EndDialog, while the message control still exists, and kept
            // as UTF-8 so that tests can search it with plain strings.
            boxes.push_back(TestHarness::Text(&box, CPrompt::kMessageId).utf8());
            box.EndDialog(IDOK);
        });
        // The answers for all three dialogs are in place by now, because the browser and the
        // prompt are nested inside this one DoModal call.
        CDlgExportDXF dialog;
        dialog.SetFolder(kDemo);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return boxes;
    }
    // Gives the host's path of a file in the folder that kDemo names on the device, so that
    // outside tools and std::filesystem can reach what the program wrote.
    std::filesystem::path demoFile(const char* name) const {
        return device() / "QV Projects" / "Demo" / name;
    }
    // Runs the command through the shell and collects its standard output until the pipe is empty.
    // The exit status is not passed on and a pipe that cannot be opened gives an empty text, so
    // callers add "2>&1" to have the tool's own error message in the result and in the failure
    // output.
    static std::string output(const std::string& command) {
        std::string text;
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            // The buffer has no terminating zero and a read may be short, so exactly the n bytes
            // read are appended.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            pclose(pipe);
        }
        return text;
    }
    // The search resumes one character after each hit, so overlapping hits count separately: "aa"
    // is found twice in "aaa".
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    static constexpr const wchar_t* kDemo = L"\\QV Projects\\Demo";
};

TEST_F(DxfExportRunTest, TheDrawingReadsBackInGdalAndPassesEzdxfsAudit) {
    // The tools are checked before the export, because a missing one would otherwise show up as a
    // drawing without features.
    ASSERT_TRUE(outside::Program("ogrinfo"));
    ASSERT_TRUE(outside::Need(std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0,
                              "python3-ezdxf"));
    // A ".dwg" name without the DWG choice is written as ".dxf".
    const std::vector<std::string> boxes = exportAs(L"site.dwg", false);
    // Exactly one box is expected, the report of the saved file, and it must give the name really
    // written. This is an assertion because the next line reads boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\\QV Projects\\Demo\\site.dxf"), std::string::npos) << boxes[0];
    EXPECT_FALSE(std::filesystem::exists(demoFile("site.dwg")));
    // The path contains a space ("QV Projects"), hence the single quotes round it in the shell
    // commands below.
    const std::string drawing = demoFile("site.dxf").string();

    // The demo's six points, each with its id and its elevation on their layers.
    const std::string features = output("ogrinfo -ro -al -q '" + drawing + "' 2>&1");
    // The numbers are x, y and z, so this one hit checks the axis order as well as the elevation.
    EXPECT_EQ(count(features, "POINT Z (5000 10000 100)"), 1) << features;
    EXPECT_EQ(count(features, "Layer (String) = PNT_ID"), 6);
    EXPECT_EQ(count(features, "Layer (String) = PNT_ELEV"), 6);
    EXPECT_EQ(count(features, "Text (String) = 101.800"), 1) << "point 4's elevation";

    const std::string audit =
        output("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); a=d.audit(); "
               "[print('error', e.message) for e in a.errors]; "
               "print(sorted({e.dxf.layer for e in d.modelspace()}))\" '" +
               drawing + "' 2>&1");
    // A script that broke off early might print no "error" line either. The next check, which
    // needs the printed layer list, rules that out.
    EXPECT_EQ(count(audit, "error"), 0) << audit;
    // The layer names are printed sorted, which puts PNT_ELEV directly before PNT_ID as long as no
    // other layer name falls between them.
    EXPECT_NE(audit.find("'PNT_ELEV', 'PNT_ID'"), std::string::npos) << audit;

    // Both were 0 before the dialog, so OK has copied the choices to the app's settings, where a
    // cancelled dialog leaves them as they were.
    EXPECT_EQ(app.GetDxfExportSettings().ID, 1) << "the choices are kept";
    EXPECT_EQ(app.GetDxfExportSettings().Elev, 1);
}

// The lines of each surface are made visible first and the drawing is exported afterwards, since
// the export is expected to write the contours of surfaces that are shown.
TEST_F(DxfExportRunTest, ContoursOfTheSurfacesShownAreWritten) {
    ASSERT_TRUE(outside::Need(std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0,
                              "python3-ezdxf"));
    const CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager();
    ASSERT_NE(layers, nullptr);
    int surfaces = 0;
    // Groups of another type give null from the cast and are passed over.
    for (int i = 0; i < layers->GetSurfacesCount(); ++i)
        if (auto* group = dynamic_cast<SurfacesQV*>(layers->GetSurfaces(i)))
            group->GetSurfaces().ForEach([&](const CString&, Surface* surface) {
                surface->setLinesVisible();
                ++surfaces;
            });
    // Without this check a project with no surface would fail later, at the contour count, and
    // look like an export error.
    ASSERT_GT(surfaces, 0) << "the demo has a surface";
    ASSERT_EQ(app.GetDxfExportSettings().Contours, 1) << "ticked by default";
    exportAs(L"contours.dxf", false);
    // The script prints two lines, the number of entities on the CONTOUR layer and the number of
    // vertices in those that are polylines.
    const std::string listing =
        output("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
               "e=[x for x in d.modelspace() if x.dxf.layer=='CONTOUR']; print('contours', len(e)); "
               "print('vertices', sum(len(list(x.points())) for x in e if x.dxftype() in "
               "('POLYLINE','LWPOLYLINE')))\" '" +
               demoFile("contours.dxf").string() + "' 2>&1");
    int contours = 0, vertices = 0;
    // sscanf returns how many numbers it could read. A Python traceback in place of the two lines
    // gives fewer than 2 and is then shown as the failure text.
    ASSERT_EQ(std::sscanf(listing.c_str(), "contours %d\nvertices %d", &contours, &vertices), 2) << listing;
    EXPECT_GT(contours, 0) << listing;
    // A line needs at least two vertices, so 5 contours must have 10 or more. An entity on the
    // layer that is no polyline adds to the contours but brings no vertices, which pulls the sum
    // towards failing.
    EXPECT_GE(vertices, 2 * contours) << listing;
}

// Counts the times a file is written whole: each replacement renames its new content onto the
// file's name.
class WriteCounter {
public:
    // The hook keeps the address of this object and its own copy of the file name, so the path
    // passed in may be a temporary. Files are matched by name alone, whatever their folder.
    explicit WriteCounter(const std::filesystem::path& file) {
        pl::sys::SetDurableFaultHook(
            [this, name = file.filename()](pl::sys::DurableStep step, const std::filesystem::path& target) {
                // The hook is called for other steps too; counting just the rename makes one write
                // count once. The 0 returned below reports no fault, so the write goes on.
                if (step == pl::sys::DurableStep::Rename && target.filename() == name) ++count;
                return 0;
            });
    }
    // The hook must not outlive the counter whose address it holds. Passing null takes it off and
    // does not bring back a hook set earlier.
    ~WriteCounter() { pl::sys::SetDurableFaultHook(nullptr); }
    // A copy would count nothing, since the hook goes on pointing at the first object.
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    // Atomic, so the count holds whichever thread does the writing.
    std::atomic<int> count{0};
};

// The fields of the automap file's line of the code.
std::vector<std::string> automapFields(const std::string& text, const std::string& code) {
    // The comma is part of the match, so code EP does not pick up a line that starts with EPX.
    // Fields are split at each comma without regard to quotes: "EP,a,,b" gives EP, a, an empty
    // field and b. Without a matching line the result is empty, and with two matching lines their
    // fields follow each other in one list.
    std::istringstream lines(text);
    std::vector<std::string> fields;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(code + ",", 0) == 0)
            for (std::size_t start = 0;;) {
                // For the last field there is no comma. npos minus start is then still longer than
                // what is left, so substr takes the rest of the line before the loop ends.
                const std::size_t comma = line.find(',', start);
                fields.push_back(line.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
    return fields;
}

// A marker and a line colour picked for the demo's code EP on the code library's screens reach
// the drawing export at once, without a reload: its points (4 and 5) come out in the marker colour
// and its linework in the line colour. The one collection writes the automap file once for each
// colour changed, with the new colours in the line colour (14) and marker colour (22) columns.
TEST_F(DxfExportRunTest, ColoursPickedOnTheCodeScreensReachTheExportAndTheFileAtOnce) {
    ASSERT_TRUE(outside::Need(std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0,
                              "python3-ezdxf"));
    // The two colours differ, so swapped columns or a marker colour used for the linework would be
    // noticed.
    constexpr int kMarkerColour = 30, kLineColour = 40, kChangedColours = 2;
    auto* figures = dynamic_cast<CFigures*>(CQuovaleDoc::Current()->GetFiguresBase());
    ASSERT_NE(figures, nullptr);
    Pnt four, five;
    ASSERT_EQ(CQuovaleDoc::Current()->GetPoints()->GetPnt(&four, L"4"), 1);
    ASSERT_EQ(CQuovaleDoc::Current()->GetPoints()->GetPnt(&five, L"5"), 1);
    FeatureControl* ep = CQuovaleDoc::Current()->GetFeatDocBase()->FindFeatNotDefault(L"EP");
    ASSERT_NE(ep, nullptr);
    // The first call has no figure to continue and starts one; the second passes it on, so points
    // 4 and 5 form one figure. That figure is the single polyline expected in the drawing at the
    // end.
    FigInfo* edge = figures->AddPoint(four, CFigures::kStraight, ep, nullptr, 0);
    ASSERT_NE(figures->AddPoint(five, CFigures::kStraight, ep, edge, 0), nullptr);

    // The code library's list on EP, its edit button, the attributes screen with the colours
    // picked (none for no colour) and its OK.
    const auto editOnTheScreens = [](int markerColour, int lineColour) {
        // The dialogs are nested: SelectAutomapCode opens the list and the list's edit button
        // opens the attributes. Both answers are therefore registered before the call at the end.
        ModalResponders::AnswerDialogOfClass<CDlgAutomapAttr>([=](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& attributes = static_cast<CDlgAutomapAttr&>(d);
            for (const auto& [button, index] : {std::pair{CDlgAutomapAttr::kSymbolColor, markerColour},
                                                std::pair{CDlgAutomapAttr::kLineColor, lineColour}}) {
                // A negative index leaves that colour untouched, so (-1, -1) goes through the
                // screens and presses OK without a pick.
                if (index < 0) continue;
                // The button is tapped first so that the pick that follows applies to its colour.
                // The item is selected next, and then NM_CLICK is sent by hand as the list control
                // would send it, so the dialog's handler already finds the selection.
                TestHarness::Tap(&d, button);
                attributes.GetPicker().SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
                NMHDR click{attributes.GetPicker().GetSafeHwnd(), CDlgAutomapAttr::kPicker, UINT(NM_CLICK)};
                d.SendMessage(WM_NOTIFY, CDlgAutomapAttr::kPicker, LPARAM(&click));
            }
            TestHarness::Tap(&d, IDOK);
        });
        ModalResponders::AnswerDialogOfClass<CDlgAutomapList>([](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, CDlgAutomapList::kEdit); // EP, the starting code, is selected
            // Closing the list with IDCANCEL does not undo the edit, as the attributes screen was
            // already left with OK.
            d.EndDialog(IDCANCEL);
        });
        CString code = L"EP";
        CGroupCodeServices::Current().SelectAutomapCode(code);
        // Answers left over are dropped, so that they cannot reply to dialogs of a later call or
        // of the export.
        ModalResponders::Clear();
    };
    // A first OK writes the columns the screen keeps in the program's own form (the size as
    // "%f", the surface flag as 0); a write that changes nothing leaves the file alone.
    editOnTheScreens(-1, -1);
    // The counter is created after the first pass through the screens, so the write which that
    // pass may cause is not counted.
    WriteCounter writes(demoFile("Demo_automap.csv"));
    editOnTheScreens(kMarkerColour, kLineColour);
    EXPECT_EQ(writes.count.load(), kChangedColours) << "each colour changed writes the file once";
    std::ifstream automap(demoFile("Demo_automap.csv"));
    const std::vector<std::string> fields =
        automapFields({std::istreambuf_iterator<char>(automap), std::istreambuf_iterator<char>()}, "EP");
    // The size also shows that there is just one line for EP, because a second one would add its
    // fields to the list. The indices below start at 0 with the code itself.
    ASSERT_EQ(fields.size(), 32u);
    EXPECT_EQ(fields[14], std::to_string(kLineColour));
    EXPECT_EQ(fields[22], std::to_string(kMarkerColour));

    // The project is not loaded again between the pick and this export, so the colours must come
    // from the definitions in memory.
    exportAs(L"codes.dxf", false);
    const std::string listing =
        output("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
               "[print(e.dxftype(), e.dxf.layer, e.dxf.color) for e in d.modelspace() "
               "if e.dxftype() in ('POINT','POLYLINE') and e.dxf.layer=='EP']\" '" +
               demoFile("codes.dxf").string() + "' 2>&1");
    // The line end belongs to the text searched for, so colour 30 does not match 300. The two hits
    // are points 4 and 5.
    EXPECT_EQ(count(listing, "POINT EP " + std::to_string(kMarkerColour) + "\n"), 2) << listing;
    EXPECT_EQ(count(listing, "POLYLINE EP " + std::to_string(kLineColour) + "\n"), 1) << listing;
    EXPECT_EQ(writes.count.load(), kChangedColours) << "the export writes no automap file";
}

// The same export runs twice with different converters: first with the test's stand-alone one,
// which leaves a mark in its output, then with the program's own while it can find no tool.
TEST_F(DxfExportRunTest, TheDwgDrawingGoesThroughTheConverterOrItsError) {
    CDwgConverter::SetConverterProgram(PL_FAKE_DWGCONVERT);
    std::vector<std::string> boxes = exportAs(L"plan.dwg", true);
    ASSERT_EQ(boxes.size(), 1u);
    // The report must name the DWG file the user asked for, not a DXF file used on the way to it.
    EXPECT_NE(boxes[0].find("\\QV Projects\\Demo\\plan.dwg"), std::string::npos) << boxes[0];
    std::ifstream converted(demoFile("plan.dwg"));
    const std::string text{std::istreambuf_iterator<char>(converted), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("CONVERTED"), std::string::npos) << "the converter wrote the drawing";

    // Without a DXF-to-DWG tool the program's converter tells so and nothing is written.
    CDwgConverter::SetConverterProgram(PL_DWGCONVERT);
    // This object works through its lifetime: it has to be alive while exportAs runs below, and it
    // lasts until the end of the test.
    outside::NoToolsOnPath noTools;
    boxes = exportAs(L"other.dwg", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(16339)).utf8());
    // A failed conversion must not leave an empty or partial file under the chosen name.
    EXPECT_FALSE(std::filesystem::exists(demoFile("other.dwg")));
}

} // namespace
