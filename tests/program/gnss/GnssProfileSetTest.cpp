// The GNSS profile set: adding, choosing, storing back and deleting profiles with their
// selections, the list boxes, bringing a profile into line with its model, the tolerance notes and
// choice, and the copy the receiver threads read.
#include "GnssProfileTestSupport.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CMenu1Dlg.h"

namespace {

constexpr int kRover = structProfileG2::kTypeRover;
constexpr int kReference = structProfileG2::kTypeReference;
constexpr int kDemo = structProfileG2::kTypeDemo;

// The cases differ in description, model code and type. Just the first is renamed: a demo profile
// of model 0x400001 is stored under the program's text 16542. With model 0x30020 the same name and
// type keep "Demo".
TEST_F(GnssProfileSetTest, AddingStoresACopyNamesTheNmeaDemoAndSelectsIt) {
    struct Case {
        const wchar_t* description;
        int model;
        int type;
        CString stored;
    };
    const Case cases[] = {
        {L"Demo", 0x400001, kDemo, Text(16542)},
        {L"Demo", 0x30020, kDemo, L"Demo"},
        {L"demo", 0x400001, kRover, L"demo"},
        {L"Base", 0x400001, kReference, L"Base"},
        {L"Untyped", 0x400001, structProfileG2::kTypeNone, L"Untyped"},
    };
    // After the reset, "First" takes index 0 and the profile under test index 1, so a selection of
    // 1 shows that adding moved it to the newest profile. The model code is set before the adds
    // because the stored name depends on it.
    for (const Case& c : cases) {
        config->Reset();
        config->CurrentProfile().modelCode = c.model;
        add(L"First", c.type);
        add(c.description, c.type);
        EXPECT_EQ(config->GetProfile(1)->description, c.stored) << c.description;
        EXPECT_EQ(config->CurrentProfile().description, c.stored) << c.description;
        // Profiles without a type have no selection to ask for, so kNoSelection is the answer even
        // with two of them stored.
        const bool typed = c.type != structProfileG2::kTypeNone;
        EXPECT_EQ(config->GetSelection(c.type), typed ? 1 : CGPSConfig::kNoSelection) << c.description;
        // The stored profile is a copy: editing the current one leaves it.
        const double stored = config->GetProfile(1)->antenna.height;
        // Working from the stored height makes the edited value differ whatever the default is, so
        // an unchanged stored value proves that the two are separate objects.
        config->CurrentProfile().antenna.height = stored + 2.5;
        EXPECT_DOUBLE_EQ(config->GetProfile(1)->antenna.height, stored);
    }
    // A type without a selection leaves the others alone.
    config->Reset();
    // The zeros checked below are the selections as the reset leaves them; the untyped profile
    // must not turn them into something else.
    add(L"Loose", structProfileG2::kTypeNone);
    EXPECT_EQ(config->GetSelection(kRover), 0);
    EXPECT_EQ(config->GetSelection(kReference), 0);
    EXPECT_EQ(config->GetSelection(kDemo), 0);
}

// StoreCurrentProfile writes the current profile over its stored entry when both carry the same
// description. A renamed current profile is therefore not written back, and the stored entry keeps
// its name and its values.
TEST_F(GnssProfileSetTest, StoringBackNeedsTheSameDescription) {
    add(L"Rover A", kRover);
    add(L"Rover B", kRover);
    // Adding Rover B left the rover selection at 1. Going to index 0 moves the work to Rover A,
    // and the later SelectStoredProfile(kRover) finds Rover A, so the selection has followed.
    config->SelectProfile(0);
    config->CurrentProfile().antenna.height = 1.8;
    config->StoreCurrentProfile();
    EXPECT_DOUBLE_EQ(config->GetProfile(0)->antenna.height, 1.8);

    // The new name no longer matches entry 0, so neither the name nor the 2.2 m may reach it; the
    // 1.8 m from the store before must still be there.
    config->CurrentProfile().description = L"Rover A renamed";
    config->CurrentProfile().antenna.height = 2.2;
    config->StoreCurrentProfile();
    EXPECT_EQ(config->GetProfile(0)->description, CString(L"Rover A"));
    EXPECT_DOUBLE_EQ(config->GetProfile(0)->antenna.height, 1.8);

    // Loading the stored profile drops the unsaved rename and also refreshes the copy that
    // DriverProfile hands out, without a separate publish call.
    config->SelectStoredProfile(kRover);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Rover A"));
    EXPECT_EQ(config->DriverProfile()->description, CString(L"Rover A"))
        << "a profile made current is published";
    // Without a selection there is nothing to load, so the current profile, marked here by a new
    // description, has to survive the call.
    config->SetSelection(kRover, CGPSConfig::kNoSelection);
    config->CurrentProfile().description = L"Kept";
    config->SelectStoredProfile(kRover);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Kept"));
    // An index without a profile copies nothing but still looks the model up.
    config->CurrentProfile().modelCode = 0x400001;
    // Two profiles are stored, so index 7 is out of range. The return value is the model found for
    // the current profile's code, which is why that code is set first.
    EXPECT_EQ(config->SelectProfile(7), 0x400001u);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Kept"));
}

// Selections are indexes into the profile list, so a deletion has to shift those behind the
// deleted place and clear the one that pointed at it. Otherwise a type would silently end up on a
// neighbour's profile.
TEST_F(GnssProfileSetTest, DeletingMovesTheSelectionsWithTheirProfiles) {
    add(L"Demo one", kDemo);  // 0
    add(L"Rover A", kRover);  // 1
    add(L"Base", kReference); // 2
    add(L"Rover B", kRover);  // 3
    // Before this the selections are rover 3, reference 2 and demo 0. Removing index 1 lowers the
    // first two to 2 and 1; demo lies in front of the gap and stays.
    config->DeleteProfile(1);
    EXPECT_EQ(descriptions(), (std::vector<CString>{L"Demo one", L"Base", L"Rover B"}));
    EXPECT_EQ(config->GetSelection(kRover), 2);
    EXPECT_EQ(config->GetSelection(kReference), 1);
    EXPECT_EQ(config->GetSelection(kDemo), 0);
    // Index 2 is now Rover B, the selected rover itself, so its selection is cleared instead of
    // shifted.
    config->DeleteProfile(2);
    EXPECT_EQ(config->GetSelection(kRover), CGPSConfig::kNoSelection);
    // An index past the end is ignored: two profiles remain.
    config->DeleteProfile(9);
    EXPECT_EQ(config->GetProfileCount(), 2);
}

// Adds a real window with a combo box to the profile set fixture, because the fill methods work on
// a control. The harness is declared before the windows, so it is constructed first and destroyed
// last.
class GnssProfileLists : public GnssProfileSetTest {
protected:
    void SetUp() override {
        GnssProfileSetTest::SetUp();
        // The host has to exist first, as it is the parent of the box. A failed ASSERT in SetUp
        // keeps the test body from running on a missing control.
        ASSERT_TRUE(TestHarness::CreateHost(host));
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(5, 5, 230, 200),
                               &host, 300));
    }
    void TearDown() override {
        // Destroying the host takes its child box with it, while the configuration of the base
        // fixture is still in place.
        host.DestroyWindow();
        GnssProfileSetTest::TearDown();
    }
    CString selectedText() {
        CString text;
        // With nothing selected GetCurSel is negative and no valid index to read from, so the text
        // stays empty.
        if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
        return text;
    }
    TestHarness harness{240, 320};
    CDialog host;
    CComboEx box;
};

TEST_F(GnssProfileLists, TheProfileBoxSelectsTheNearestProfileOfItsTypeAndMakesItCurrent) {
    add(L"Rover A", kRover);  // 0
    add(L"Base", kReference); // 1
    add(L"Rover B", kRover);  // 2
    add(L"Rover C", kRover);  // 3
    // Index 1 is the reference station, so the rover selection points at a profile of another
    // type. Rovers lie at 0, 2 and 3, at distances 1, 1 and 2. The fill corrects the stored
    // selection too, not just the box.
    config->SetSelection(kRover, 1);
    config->FillProfileCombo(&box, kRover);
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(selectedText(), CString(L"Rover A")); // 0 and 2 lie as near; the first wins
    EXPECT_EQ(config->GetSelection(kRover), 0);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Rover A"));

    // Profile index 3 is the third row of the box, since the reference station is left out: a row
    // number is not a profile index.
    config->SetSelection(kRover, 3);
    config->FillProfileCombo(&box, kRover);
    EXPECT_EQ(selectedText(), CString(L"Rover C"));

    // No profile of the type: an empty box, no selection, the current profile kept.
    config->FillProfileCombo(&box, kDemo);
    // The box held three rovers from the fill before, so a count of 0 also shows that filling
    // removes the old rows.
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(config->GetSelection(kDemo), CGPSConfig::kNoSelection);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Rover C"));
}

// The make passed in, 0x400000, decides which models are listed, and the item data of a row
// carries the full model code. Filling also writes the model it found back to the current profile,
// so the call is not just a display step.
TEST_F(GnssProfileLists, TheModelBoxListsTheMakeAndStoresTheModelFound) {
    config->CurrentProfile().modelCode = 0x400001;
    config->FillModelCombo(&box, kRover, 0x400000);
    ASSERT_GT(box.GetCount(), 0);
    EXPECT_EQ(std::uint32_t(box.GetItemData(box.GetCurSel())), 0x400001u);
    // A code its make cannot serve: no model, no entry selected.
    config->CurrentProfile().modelCode = 0x12340001;
    // Starts the second fill without a selected row, so a row chosen by that fill would show in
    // the check below.
    box.SetCurSel(-1);
    config->FillModelCombo(&box, kRover, 0x400000);
    EXPECT_EQ(std::uint32_t(config->CurrentProfile().modelCode), CGPSConfig::kNoModel);
    EXPECT_EQ(box.GetCurSel(), -1);
}

// The name is looked up through the instrument type and not taken from the current profile: the
// demo was added last and is current, yet with the rover type the answer is "Rover A". For the
// demo the program's text replaces the stored description in the answer alone.
TEST_F(GnssProfileSetTest, TheNameInUseIsTheInstrumentTypesProfileAndTheDemoKeepsItsProgramName) {
    add(L"Rover A", kRover);
    add(L"Renamed demo", kDemo);
    CString name;
    SetInstType(kRover);
    EXPECT_EQ(config->GetCurrentProfileName(name), CString(L"Rover A"));
    SetInstType(kDemo);
    EXPECT_EQ(config->GetCurrentProfileName(name), Text(16542));
    EXPECT_EQ(config->GetProfile(1)->description, CString(L"Renamed demo"));
}

// A model that offers exactly what the case gives, on the current profile.
struct NormalizeCase {
    // Goes to SCOPED_TRACE, so a failing check names its case.
    const char* what;
    // Runs after the defaults are set and before NormalizeProfile, so a case states just what
    // differs from a blank model and a default rover profile.
    std::function<void(structModelG2&, structProfileG2&)> given;
    std::function<void(const structProfileG2&)> expect;
};

TEST_F(GnssProfileSetTest, BringingIntoLineFollowsTheModel) {
    // Builds the check for the solutions of the three tolerance sets. The inner lambda copies the
    // expected values because it is stored in the table and runs long after this call has
    // returned.
    auto solutions = [](std::vector<int> expected) {
        return [expected](const structProfileG2& p) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(p.tolerances[std::size_t(i)].solution, expected[std::size_t(i)]) << i;
        };
    };
    const NormalizeCase cases[] = {
        {"a reference station wants autonomous solutions whatever the model offers",
         [](structModelG2& m, structProfileG2& p) {
             // The model offers 0x8000 and not 8, yet all three sets must end at 8: for a
             // reference station the profile type outranks the model's mask.
             m.solutionTypes = 0x8000;
             p.profileType = kReference;
         },
         solutions({8, 8, 8})},
        {"solutions fall back to the first the model offers; 0 is kept",
         [](structModelG2& m, structProfileG2& p) {
             // The solution types are bits of a mask. Set 1 asks for 0x8000, which is not in it,
             // and falls to 0x800, the first offered in the order 0x8000, 0x800, 0x20, 8. Set 2
             // already has an offered value.
             m.solutionTypes = 0x20 | 0x800 | 8;
             p.profileType = kRover;
             p.tolerances[0].solution = 0;
             p.tolerances[1].solution = 0x8000;
             p.tolerances[2].solution = 0x800;
         },
         solutions({0, 0x800, 0x800})},
        {"without 0x8000 and 0x800 a set falls back to 0x20, without those to 8",
         [](structModelG2& m, structProfileG2& p) {
             // Set 2 is not given a value: it starts from the default 0x8000, which the tolerance
             // notes print as S32768, and falls back like set 0.
             m.solutionTypes = 0x20;
             p.tolerances[0].solution = 0x8000;
             p.tolerances[1].solution = 0x20;
         },
         solutions({0x20, 0x20, 0x20})},
        {"an antenna id below 100 gives way to the model's first antenna",
         [](structModelG2& m, structProfileG2& p) {
             // The id 42 is in the model's list at index 1, so it is the limit of 100 and not a
             // missing entry that replaces it. The offset must move along with the id.
             m.antennaIds = {187, 42, 0, 0};
             p.antenna.model = 42;
             p.antenna.modelOffset = 2;
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.antenna.model, 187);
             EXPECT_EQ(p.antenna.modelOffset, 0);
         }},
        {"an antenna of the model stays",
         [](structModelG2& m, structProfileG2& p) {
             // The offset is the place of the id in antennaIds: 192 stands at index 1. Keeping the
             // pair in step is what both antenna cases check.
             m.antennaIds = {187, 192, 0, 0};
             p.antenna.model = 192;
             p.antenna.modelOffset = 1;
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.antenna.model, 192);
             EXPECT_EQ(p.antenna.modelOffset, 1);
         }},
        {"a fixed link sets the serial line but not the flow control or the Bluetooth device",
         [](structModelG2& m, structProfileG2& p) {
             m.fixedLink = 1;
             m.linkPort = 7;
             m.linkBaud = 115200;
             m.linkDataBits = 7;
             m.linkStopBits = 2;
             m.linkParity = 1;
             p.port.Flow = 1;
             p.port.BluetoothName = L"kept";
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.port.Port, 7);
             EXPECT_EQ(p.port.Baud, 115200);
             EXPECT_EQ(p.port.DataBits, 7);
             EXPECT_EQ(p.port.StopBits, 2);
             EXPECT_EQ(p.port.Parity, 1);
             EXPECT_EQ(p.port.Flow, 1);
             EXPECT_EQ(p.port.BluetoothName, CString(L"kept"));
         }},
        {"correction mode 0x8000 turns the RTCM transformation off",
         [](structModelG2& m, structProfileG2& p) {
             // Mode 0x8000 is offered, so the change does not come from the fallback to no link.
             // The correction message is set along with it, to 0x800.
             m.correctionModes = 0x8000 | 4;
             p.correctionMode = 0x8000;
             p.rtcmTransformationEnable = 1;
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.rtcmTransformationEnable, 0);
             EXPECT_EQ(p.correctionMessage, 0x800);
         }},
        {"the receiver's radio without a radio the model offers falls back to no link",
         [](structModelG2& m, structProfileG2& p) {
             // Mode 4 itself is offered, but the radio is not: 2 & 8 is 0. A link that depends on
             // a radio the model lacks is given up as a whole and becomes mode 1.
             m.correctionModes = 4;
             m.radioModels = 2;
             p.correctionMode = 4;
             p.radioModel = 8;
         },
         [](const structProfileG2& p) { EXPECT_EQ(p.correctionMode, 1); }},
        {"a link kind the model lacks falls back to no link",
         [](structModelG2& m, structProfileG2& p) {
             m.correctionModes = 4;
             p.correctionMode = 8;
         },
         [](const structProfileG2& p) { EXPECT_EQ(p.correctionMode, 1); }},
        {"a modem mode not offered becomes the highest of 8, 4 and 2 offered",
         [](structModelG2& m, structProfileG2& p) {
             // 16 is not among the offered bits 2, 4 and 8, so the mode becomes 8.
             m.modemModes = 2 | 4 | 8;
             p.modem.mode = 16;
         },
         [](const structProfileG2& p) { EXPECT_EQ(p.modem.mode, 8); }},
        {"a modem mode of a model without modem modes becomes 1",
         [](structModelG2& m, structProfileG2& p) { p.modem.mode = 4; },
         [](const structProfileG2& p) { EXPECT_EQ(p.modem.mode, 1); }},
        {"without raw logging post-processing is off, the rover takes any station",
         [](structModelG2& m, structProfileG2& p) {
             // The blank model has neither raw log formats nor station ids. That is why both
             // values are cleared here, and -1 is the id that the tolerance notes show as "Any".
             p.tolerances[1].postProcess = 1;
             p.reference.id = 12;
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.tolerances[1].postProcess, 0);
             EXPECT_EQ(p.reference.id, -1);
         }},
        {"a model with raw logging and station ids keeps both",
         [](structModelG2& m, structProfileG2& p) {
             // The counterpart to the case before, with the same profile values: just the two
             // model fields differ, so they alone decide.
             m.rawLogFormats = 1;
             m.referenceIdSupported = 1;
             p.tolerances[1].postProcess = 1;
             p.reference.id = 12;
         },
         [](const structProfileG2& p) {
             EXPECT_EQ(p.tolerances[1].postProcess, 1);
             EXPECT_EQ(p.reference.id, 12);
         }},
    };
    // The instrument type stays rover for the whole table; the reference station case changes the
    // type of the profile only.
    SetInstType(kRover);
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the defaults clear what the last case left in the profile, the blank
        // model offers nothing, and the case's own values come last so that nothing overwrites
        // them.
        config->SetDefaultProfile();
        config->CurrentModel() = structModelG2();
        config->CurrentProfile().profileType = kRover;
        c.given(config->CurrentModel(), config->CurrentProfile());
        config->NormalizeProfile();
        c.expect(config->CurrentProfile());
    }
}

// ToleranceNotes works on the profile passed to it and fills two texts, one for real time and one
// for post-processing. Each half reports "Not Active" independently of the other.
TEST_F(GnssProfileSetTest, TheToleranceNotesDescribeTheActiveSet) {
    struct Case {
        const char* what;
        std::function<void(structProfileG2&)> given;
        CString realTime;
        CString postProcessing;
    };
    const CString notActivePP = L"GNSS Profile Tolerance PP: Not Active";
    const Case cases[] = {
        {"any station, no bubble", [](structProfileG2& p) { p.bubbleEnable = 0; },
         L"GNSS Profile Tolerance RT: Obs=5,Solution=S32768/1,Elev=10,PDOP=4.0,SVs=5,RefID=Any,"
         L"StdDevH=0.030m,StdDevV=0.030m",
         notActivePP},
        {"station 7 and the tilt limit",
         [](structProfileG2& p) {
             // The station id is written with four digits, so 7 becomes 0007, and the tilt limit
             // with two decimals.
             p.reference.id = 7;
             p.bubbleTiltRejectValue = 1.25;
         },
         L"GNSS Profile Tolerance RT: Obs=5,Solution=S32768/1,Elev=10,PDOP=4.0,SVs=5,RefID=0007,"
         L"StdDevH=0.030m,StdDevV=0.030m,Tilt=1.25",
         notActivePP},
        {"tilt without rejection, post-processing started by hand",
         [](structProfileG2& p) {
             // The bubble is still enabled, so the tilt part stays in the text and reads "Off".
             // With the bubble disabled, as in the first case, it is left out altogether.
             p.bubbleTiltReject = 0;
             p.tolerances[2].postProcess = 1;
             p.tolerances[2].ppUsage = 2;
         },
         L"GNSS Profile Tolerance RT: Obs=5,Solution=S32768/1,Elev=10,PDOP=4.0,SVs=5,RefID=Any,"
         L"StdDevH=0.030m,StdDevV=0.030m,Tilt=Off",
         L"GNSS Profile Tolerance PP: Usage=Manual Start,TimeLessThan5SV=30,TimeLessThan6SV=25,"
         L"TimeLessThan7SV=20,TimeLessThan8SV=15,Time8OrMoreSV=10"},
        {"real time off, an unknown usage",
         [](structProfileG2& p) {
             // The other real-time values are still set, but the switch alone makes the note "Not
             // Active". Usage 9 has no name: its place stays empty and the times are still
             // written.
             p.tolerances[2].realTime = 0;
             p.tolerances[2].postProcess = 1;
             p.tolerances[2].ppUsage = 9;
         },
         L"GNSS Profile Tolerance RT: Not Active",
         L"GNSS Profile Tolerance PP: Usage=,TimeLessThan5SV=30,TimeLessThan6SV=25,"
         L"TimeLessThan7SV=20,TimeLessThan8SV=15,Time8OrMoreSV=10"},
        {"no active set", [](structProfileG2& p) { p.selectedTolerance = 3; },
         L"GNSS Profile Tolerance RT: Not Active", notActivePP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config->SetDefaultProfile();
        // Has to match the set the cases edit, which is tolerances[2]. The last case overrides it
        // with 3, one past the last valid index.
        config->CurrentProfile().selectedTolerance = 2;
        // The bubble is equipment set-up, which a reset keeps.
        config->CurrentProfile().bubbleEnable = 1;
        // The third case turns rejection off and the defaults do not bring it back, so it is set
        // again for each case.
        config->CurrentProfile().bubbleTiltReject = 1;
        c.given(config->CurrentProfile());
        CString realTime, postProcessing;
        CGPSConfig::ToleranceNotes(config->CurrentProfile(), &realTime, &postProcessing);
        EXPECT_EQ(realTime, c.realTime);
        EXPECT_EQ(postProcessing, c.postProcessing);
    }
}

// The transformation counts as used when it is enabled and at least one of projection, geoid and
// transformation is on. The checks take away first the parts and then the switch, so each
// condition is seen to fail by itself.
TEST_F(GnssProfileSetTest, TheRtcmTransformationIsUsedWithOneOfItsParts) {
    structProfileG2& p = config->CurrentProfile();
    p.rtcmTransformationEnable = 1;
    EXPECT_EQ(config->IsRTCMTransformationUsed(), 1);
    p.rtcmUseProjection = p.rtcmUseGeoid = p.rtcmUseTransformation = 0;
    EXPECT_EQ(config->IsRTCMTransformationUsed(), 0);
    p.rtcmUseGeoid = 1;
    p.rtcmTransformationEnable = 0;
    EXPECT_EQ(config->IsRTCMTransformationUsed(), 0);
}

TEST_F(GnssProfileSetTest, ReceiverThreadsReadTheCopyTakenAtThePassNotTheProfileBeingEdited) {
    // A reference into the current profile: every later change through it is an edit in progress
    // until the next publish.
    structAntennaSettings& a = config->CurrentProfile().antenna;
    a.model = Antenna::kUserDefinedId;
    // The user-defined antenna values are in millimetres and the height is in metres. The phase
    // centre lies at 1.5 + 0.060 - 0.010 = 1.55 m, and after the edits below at 2.0 + 0.090 -
    // 0.010 = 2.08 m.
    a.user0APCL1 = 60.0;
    a.user0OffsetVert = -10.0;
    a.height = 1.5;
    config->PublishDriverProfile();
    // Held across the second publish to show that publishing puts a new copy in place and does not
    // write into the one a reader already has: it still reads 1.5 m at the end.
    const auto before = config->DriverProfile();
    // The page edits the profile and the user-defined antenna; the receivers see neither yet.
    a.height = 2.0;
    a.user0APCL1 = 90.0;
    config->CurrentProfile().description = L"being edited";
    double metres = 0.0;
    ASSERT_EQ(config->GetAntennaHeight(CGPSConfig::kHeightPhaseCentre, metres), 1); // the page's look
    EXPECT_DOUBLE_EQ(metres, 2.08);
    ASSERT_EQ(config->GetDriverAntennaHeight(CGPSConfig::kHeightPhaseCentre, metres), 1);
    EXPECT_DOUBLE_EQ(metres, 1.55);
    EXPECT_DOUBLE_EQ(config->DriverProfile()->antenna.height, 1.5);
    config->PublishDriverProfile();
    ASSERT_EQ(config->GetDriverAntennaHeight(CGPSConfig::kHeightPhaseCentre, metres), 1);
    EXPECT_DOUBLE_EQ(metres, 2.08);
    EXPECT_DOUBLE_EQ(before->antenna.height, 1.5);
    // No antenna is known by id 99, so the height call returns 0 and gives the reason through its
    // last argument.
    a.model = 99;
    config->PublishDriverProfile();
    CGPSConfig::HeightFailure why{};
    EXPECT_EQ(config->GetDriverAntennaHeight(CGPSConfig::kHeightReference, metres, &why), 0);
    EXPECT_EQ(why, CGPSConfig::HeightFailure::UnknownAntenna);
}

// Answers the tolerance menu from code. The responders are static and so shared with other tests,
// which is why they are cleared before and after and the setting for unanswered dialogs is put
// back.
class GnssToleranceChoice : public GnssProfileSetTest {
protected:
    void SetUp() override {
        GnssProfileSetTest::SetUp();
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        GnssProfileSetTest::TearDown();
    }
    // Answers the next menu with the entry at pick (-1 leaves) and records its icons.
    void answer(int pick) {
        // Must be queued before SelectTolerance, which opens the menu and returns after it has
        // closed. The pick is captured by value because the lambda runs after this method has
        // ended.
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, pick](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            title = menu.GetTitle();
            icons.clear();
            for (int i = 0; i < menu.GetCount(); ++i)
                icons.push_back(menu.GetIcon(i));
            // Leaves before Select, so -1 is not used as a row.
            if (pick < 0) return menu.OnCancel();
            menu.Select(pick);
        });
    }
    TestHarness harness{240, 320};
    CString title;
    std::vector<int> icons;
};

TEST_F(GnssToleranceChoice, APickMakesTheSetActiveSavesAndSendsTheMask) {
    config->CurrentProfile().selectedTolerance = 0;
    answer(2);
    config->SelectTolerance(nullptr);
    EXPECT_EQ(title, Text(26528));
    // The icons are recorded before the pick takes effect: 594 marks set 0, which was active when
    // the menu opened. The rows stand in the order of the sets, so picking row 2 makes set 2
    // active.
    EXPECT_EQ(icons, (std::vector<int>{594, 561, 561}));
    EXPECT_EQ(config->CurrentProfile().selectedTolerance, 2);
    EXPECT_EQ(services.saves, 1);
    // Without a driver the choice is still saved, but nothing is sent; with one, the next pick
    // posts task 13.
    EXPECT_TRUE(services.calls.empty());

    services.driver = 1;
    answer(1);
    config->SelectTolerance(nullptr);
    EXPECT_EQ(services.calls, std::vector<std::string>{"task 13"});

    // Leaving changes nothing; a set index from a file outside the three shows none active.
    config->CurrentProfile().selectedTolerance = 5;
    answer(-1);
    config->SelectTolerance(nullptr);
    EXPECT_EQ(icons, (std::vector<int>{561, 561, 561}));
    EXPECT_EQ(config->CurrentProfile().selectedTolerance, 5);
    // The two saves belong to the two picks; leaving the menu adds none and does not correct the
    // index 5.
    EXPECT_EQ(services.saves, 2);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

} // namespace
