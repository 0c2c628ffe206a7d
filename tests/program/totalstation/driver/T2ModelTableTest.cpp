// The instrument model table and the driver's copy of it: every row selectable by code, the
// no-model row and unknown codes, stepping through a make in table order, what a slot's length
// makes of its text, multi-command splits, and a rewritten copy restored by selecting again.
#include "program/totalstation/driver/T2ModelTable.h"
#include "T2TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

// Walks the table from the top and returns the first row whose code matches. A code with no row
// throws, so a mistyped code in a test's case list ends that test instead of comparing against
// some other row.
const T2ModelRecord& rowOf(std::uint32_t code) {
    for (const T2ModelRecord& r : T2ModelTable::Models())
        if (r.code == code) return r;
    throw std::runtime_error("no row");
}

// GoogleTest builds a new fixture object for each test, so a selection or a rewritten record never
// carries over into the next test.
class T2ModelTableTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the services exist
    // before the driver's constructor runs and outlive its destructor. Keep this line above the
    // driver.
    FakeT2Services services;
    T2 driver;
};

TEST_F(T2ModelTableTest, EveryRowIsFoundByItsCodeInTableOrder) {
    // The order is the table's own, not a numeric one: 0x10080 stands before 0x10020, and 0x10002
    // comes after 0x10400. The stepping test depends on the same order. A row that is added,
    // removed or moved in the table has to be added, removed or moved here too.
    const std::vector<std::uint32_t> order = {
        0x1,        0x40001,    0x40002,    0x40010,    0x40020,    0x40004,    0x40008,    0x10001,
        0x10010,    0x10080,    0x10020,    0x10100,    0x10008,    0x10040,    0x10200,    0x10400,
        0x10002,    0x10004,    0x20000002, 0x100004,   0x100008,   0x100001,   0x80010002, 0x80010001,
        0x20001,    0x20008,    0x20010,    0x20020,    0x20002,    0x20004,    0x2000001,  0x80080001,
        0x80080002, 0x80000001, 0x80000002, 0x400001,   0x400002,   0x800001,   0x88880000, 0x1000001,
        0x1000002,  0x1000004,  0x1000008,  0x1000010,  0x4000001,  0x4000002,  0x4000004,  0x4000008,
        0x4000020,  0x8000001,  0x10000010, 0x10000001, 0x10000008, 0x10000002, 0x10000004, 0x40000002,
        0x40000008, 0x40000004, 0x40000001, 0x80020001, 0x80020002, 0x80040001, 0x80040002, 0x80090001,
        0x80090002};
    std::vector<std::uint32_t> codes;
    for (const T2ModelRecord& r : T2ModelTable::Models())
        codes.push_back(r.code);
    // Comparing whole vectors checks the number of rows as well as their order, so an extra row
    // fails too. It also shows that 0x20000004 and 0x20000008, selected further down, are not
    // among the rows of Models().
    EXPECT_EQ(codes, order);

    // One driver takes all the selections in turn, so every pass also shows that the new record
    // replaces the previous one. ASSERT_EQ stops at the first code that is not found, as the
    // checks after it would read the record of the code before.
    for (std::uint32_t code : order) {
        ASSERT_EQ(driver.SelectModel(code, 0), 1) << std::hex << code;
        EXPECT_EQ(driver.GetModel().code, code);
        EXPECT_EQ(driver.GetDisto().code, kT2NoModel);
        EXPECT_EQ(driver.GetModel().readIntervalTimeout, -1);
        EXPECT_FALSE(T2::GetModelName(code).IsEmpty()) << std::hex << code;
    }
    // These two codes fill the other copy, the one GetDisto() returns. One copy holds a record
    // while the other reads kT2NoModel, and the two profiles follow the same rule.
    for (std::uint32_t code : {0x20000004u, 0x20000008u}) {
        ASSERT_EQ(driver.SelectModel(code, 0), 1);
        EXPECT_EQ(driver.GetDisto().code, code);
        EXPECT_EQ(driver.GetModel().code, kT2NoModel) << "the model copy is emptied";
        EXPECT_FALSE(driver.GetModel().cmdInit.IsPresent());
        EXPECT_EQ(driver.GetDistoProfile()->GetModelCode(), code);
        EXPECT_EQ(driver.GetTSProfile()->GetModelCode(), kT2NoModel);
    }
    EXPECT_EQ(T2::GetModelName(0x20000004), L"3D Disto");
    // Read after the loop, so these are the options of 0x20000008, the code selected last.
    EXPECT_EQ(driver.GetDisto().options, (std::array<std::int32_t, 4>{0, 0, 0, 1})) << "the S910's options";
}

TEST_F(T2ModelTableTest, RowsKeepTheirSerialDefaultsFramingAndTexts) {
    struct Case {
        std::uint32_t code;
        int baud, dataBits, parity, stopBits, framing;
        char separator;
        std::string terminators;
        int timeout;
    };
    // The cases differ on purpose in their framing. 0x40001 ends a reply with any of three bytes,
    // 0x80080001 lists no terminator at all, and a separator of '\0' stands for a row whose
    // commands are not split.
    for (const Case& c : {
             Case{0x10001, 19200, 8, 0, 1, 2, '\n', "\r", 7},
             Case{0x10004, 2400, 7, 2, 1, 2, '\0', "\r", 1},
             Case{0x20008, 9600, 8, 0, 1, 2, '\x03', "\x03", 1},
             Case{0x40001, 9600, 8, 0, 1, 4, '\n', "\r\x06\x15", 2},
             Case{0x800001, 1200, 7, 1, 2, 2, '\n', "\n", 4},
             Case{0x80080001, 9600, 8, 0, 1, 2, '\0', "", 3},
         }) {
        const T2ModelRecord& r = rowOf(c.code);
        EXPECT_EQ(r.baudRate, c.baud) << std::hex << c.code;
        EXPECT_EQ(r.dataBits, c.dataBits) << std::hex << c.code;
        EXPECT_EQ(r.parity, c.parity) << std::hex << c.code;
        EXPECT_EQ(r.stopBits, c.stopBits) << std::hex << c.code;
        EXPECT_EQ(r.framingMode, c.framing) << std::hex << c.code;
        EXPECT_EQ(r.commandSeparator, c.separator) << std::hex << c.code;
        EXPECT_EQ(r.ReplyTerminators(), c.terminators) << std::hex << c.code;
        EXPECT_EQ(r.timeoutSeconds, c.timeout) << std::hex << c.code;
    }
    EXPECT_EQ(rowOf(0x20008).writeDelaySeconds, 0.2);
    EXPECT_EQ(rowOf(0x10002).targetDouble, 0.4);
    EXPECT_EQ(rowOf(0x20001).searchModeMask, 5152);

    // Texts where a control byte is followed by a hexadecimal digit, byte for byte.
    struct Text {
        std::uint32_t code;
        // A pointer to member lets a case name the slot to check; rowOf(t.code).*t.slot then reads
        // that slot from the row found.
        T2Command T2ModelRecord::*slot;
        std::string bytes;
    };
    using R = T2ModelRecord;
    // The literals are cut in two where a hexadecimal digit follows an escape, because \x takes in
    // as many hex digits as it can. "\x01CT" would read as \x1C and then T, whereas "\x01" "CT"
    // gives the byte 01, then C and T. The pieces are joined after the escapes are translated.
    // "\x02?BAT" needs no cut, as '?' is not a hex digit.
    for (const Text& t : {
             Text{0x400001, &R::cmdInit,
                  std::string("\x01"
                              "CT\x02?BAT\x03R\x04\r\n")},
             Text{0x400001, &R::cmdAfterMeasure,
                  std::string("\x01"
                              "CT\x02$DOF\x03"
                              "9\x04\r\n")},
             Text{0x400002, &R::cmdInit,
                  std::string("\x01"
                              "CT\x02\x06\x03"
                              "B\x04\r\n")},
             Text{0x2000001, &R::cmdAfterMeasure,
                  std::string("\x06"
                              "006\x03\r\n")},
             Text{0x20002, &R::cmdMeasureAngles,
                  std::string("<060\x03"
                              "C067\x03")},
             Text{0x20001, &R::cmdAfterConnect,
                  std::string("ZB52031\x03ZD33600040\x03ZB21027\x03ZBA1104\x03ZBA2107\x03ZBA0105\x03"
                              "C56064\x03"
                              "ZH00018\x03")},
             Text{0x800001, &R::cmdSendTarget, std::string("!KA    |           0.035 m   \r\n")},
         }) {
        const T2Command& slot = rowOf(t.code).*t.slot;
        EXPECT_EQ(std::string(slot.Text()), t.bytes) << std::hex << t.code;
        // The length is checked apart from the text because it alone can silence a slot: a text
        // stored with length 0 is never sent.
        EXPECT_EQ(slot.length, int(t.bytes.size())) << std::hex << t.code;
    }

    // Every text holds printable bytes and the control bytes the command sets frame with.
    const std::string controls("\r\n\x01\x02\x03\x04\x06\x11\x12\x13\x15", 11);
    // Returns false at the first byte that is neither between space and '~' nor in the control
    // list. Bytes from 0x80 up fail whether char is signed or not: as negative values they are
    // below the space, as positive ones above '~'.
    auto plain = [&](std::string_view text) {
        for (char ch : text)
            if ((ch < ' ' || ch > '~') && controls.find(ch) == std::string::npos) return false;
        return true;
    };
    for (const T2ModelRecord& r : T2ModelTable::Models()) {
        for (const T2Command* slot : {&r.cmdInit, &r.cmdAfterConnect, &r.cmdMeasureAngles, &r.cmdMeasureAll,
                                      &r.cmdAfterMeasure, &r.cmdInfo, &r.cmdStop, &r.cmdSendTarget})
            EXPECT_TRUE(plain(slot->Text())) << std::hex << r.code;
        // The EDM mode commands live in an array of their own, so they need a second loop beside
        // the named slots.
        for (const T2EdmMode& m : r.edmModes)
            EXPECT_TRUE(plain(m.command.Text())) << std::hex << r.code;
    }
}

// The row has commands but no capabilities, so a capability query cannot be answered by looking at
// whether a command text is there.
TEST_F(T2ModelTableTest, TheNoModelRowAnswersNoToEveryCapability) {
    ASSERT_EQ(driver.SelectModel(kT2NoModel, 1), 1) << "the row is found";
    EXPECT_EQ(driver.GetModel().code, kT2NoModel);
    EXPECT_TRUE(driver.GetModel().cmdMeasureAngles.IsPresent()) << "its commands are copied too";
    // The lambdas capture by reference and query the driver when they are called, not when the
    // list is built. That is why the same list can be run again after another model is selected.
    // Each answer is brought down to an int; for the mode name it is the length, so 0 means an
    // empty name.
    const std::vector<std::pair<const char*, std::function<int()>>> tests = {
        {"IsRobotic", [&] { return driver.IsRobotic(); }},
        {"HasAtr", [&] { return driver.HasAtr(); }},
        {"HasGuideLight", [&] { return driver.HasGuideLight(); }},
        {"HasCompensatorSwitch", [&] { return driver.HasCompensatorSwitch(); }},
        {"HasLaserPointer", [&] { return driver.HasLaserPointer(); }},
        {"CanTurnTo", [&] { return driver.CanTurnTo(); }},
        {"CanSetHorizontalAngle", [&] { return driver.CanSetHorizontalAngle(); }},
        {"HasMeasureModeCommands", [&] { return driver.HasMeasureModeCommands(); }},
        {"HasAnglePollCommand", [&] { return driver.HasAnglePollCommand(); }},
        {"HasInstrumentInfo", [&] { return driver.HasInstrumentInfo(); }},
        {"HasLevelCheck", [&] { return driver.HasLevelCheck(); }},
        {"UseLevelCheck", [&] { return driver.UseLevelCheck(); }},
        {"HasJoystickOption", [&] { return driver.HasJoystickOption(); }},
        {"GetTargetOption2", [&] { return driver.GetTargetOption2(); }},
        {"IsLaserRangefinder", [&] { return driver.IsLaserRangefinder(0); }},
        {"IsTrackingEdmMode", [&] { return driver.IsTrackingEdmMode(0); }},
        {"IsValidEdmIndex", [&] { return driver.IsValidEdmIndex(0); }},
        {"IsTapeMode", [&] { return driver.IsTapeMode(0); }},
        {"HasElectronicLevel", [&] { return driver.HasElectronicLevel(); }},
        {"GetEdmModeName", [&] { return driver.GetEdmModeName(0).GetLength(); }},
    };
    for (const auto& [name, test] : tests)
        EXPECT_EQ(test(), 0) << name;

    // The same tests on a robot answer yes.
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    for (const auto& [name, test] : tests) {
        const std::string n = name;
        // The queries skipped here are not asserted to be non-zero on this model. Two of them
        // depend on the mode index: the list asks about mode 0, while the tracking mode is 4 and
        // the tape mode is 3, and both are checked after the loop.
        if (n == "HasLevelCheck" || n == "GetTargetOption2" || n == "IsLaserRangefinder" ||
            n == "IsTrackingEdmMode" || n == "IsTapeMode")
            continue;
        EXPECT_NE(test(), 0) << name;
    }
    EXPECT_EQ(driver.IsTrackingEdmMode(4), 1) << "IR Tracking";
    EXPECT_EQ(driver.IsTapeMode(3), 1) << "IR Tape";
    EXPECT_EQ(driver.GetMeasureTimeout(), 10) << "angles and distance in one step";
}

TEST_F(T2ModelTableTest, AnUnknownCodeChangesNothing) {
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    // A marker value: if a refused selection reset or reloaded the profile, the 5 would be gone at
    // the end of the test.
    driver.GetTSProfile()->edmModeIndex = 5;
    // 0x10003 lies between the valid codes 0x10002 and 0x10004, so belonging to a known make is
    // not enough; the full code has to match a row.
    EXPECT_EQ(driver.SelectModel(0x10003, 1), 0);
    EXPECT_EQ(driver.SelectModel(0x0, 1), 0);
    EXPECT_EQ(driver.GetModel().code, 0x10001u);
    EXPECT_EQ(driver.GetTSProfile()->GetModelCode(), 0x10001u);
    // The flag passed with the refused codes is 1, as it was for the accepted one, and the Disto
    // side still holds no model.
    EXPECT_EQ(driver.GetDistoProfile()->GetModelCode(), kT2NoModel);
    EXPECT_EQ(driver.GetTSProfile()->edmModeIndex, 5);
    EXPECT_TRUE(T2::GetModelName(0x10003).IsEmpty());
}

TEST_F(T2ModelTableTest, SteppingFollowsTableOrderWithinTheMake) {
    struct Case {
        std::uint32_t from, next;
    };
    // A code ending in 0000 asks for the first row of its make, so 0x10000 gives 0x10001. After
    // that the table position decides: 0x10400 is followed by the smaller 0x10002, and 0x10004
    // ends the make although larger codes of the same make exist earlier in the table. A code
    // without a row, such as 0x10003, ends the walk rather than moving to the nearest row.
    for (const Case& c :
         {Case{0x10000, 0x10001}, Case{0x10400, 0x10002}, Case{0x10004, T2::kNoNextModel},
          Case{0x10001, 0x10010}, Case{0x0, 0x1}, Case{0x1, T2::kNoNextModel}, Case{0x40002, 0x40010},
          Case{0x10003, T2::kNoNextModel}, Case{0x20000000, 0x20000002}, Case{0x12340000, T2::kNoNextModel}})
        EXPECT_EQ(T2::GetNextModelOfMake(c.from), c.next) << std::hex << c.from;
    // The Disto walk starts from the same 0x20000000 as the model walk but yields 0x20000004,
    // where the other yields 0x20000002. A start code of another make ends it at once.
    for (const Case& c : {Case{0x20000000, 0x20000004}, Case{0x20000004, 0x20000008},
                          Case{0x20000008, T2::kNoNextModel}, Case{0x10000, T2::kNoNextModel}})
        EXPECT_EQ(T2::GetNextDistoModel(c.from), c.next) << std::hex << c.from;
}

// The name depends on the make part of the code, so 0x0 and 0x80040000 get a name although neither
// is a row. An unknown make gives an empty string.
TEST_F(T2ModelTableTest, MakeNamesByTheMakeOfACode) {
    EXPECT_EQ(T2::GetMakeName(0x0), L"Total Station Demo");
    EXPECT_EQ(T2::GetMakeName(0x1), L"Total Station Demo");
    EXPECT_EQ(T2::GetMakeName(0x80040000), L"geo-FENNEL");
    EXPECT_EQ(T2::GetMakeName(0x80000002), L"TORMEL");
    EXPECT_TRUE(T2::GetMakeName(0x12340000).IsEmpty());
}

TEST_F(T2ModelTableTest, ASlotsLengthDecidesWhatIsSent) {
    struct Case {
        const char* name;
        std::uint32_t code;
        T2Command T2ModelRecord::*slot;
        Parts parts;
    };
    using R = T2ModelRecord;
    for (const Case& c : {
             // The expected string is built with a count because a string made from the literal
             // "\0" would be empty, while this slot must send one byte.
             Case{"one NUL byte", 0x20010, &R::cmdInit, {std::string(1, '\0')}},
             Case{"one control byte", 0x20010, &R::cmdAfterMeasure, {"\x12"}},
             Case{"absent", 0x20010, &R::cmdTilt, {}},
             Case{"built at run time, still empty", 0x20010, &R::cmdSetHz, {}},
             Case{"the instrument's own output", 0x400002, &R::cmdMeasureDistance, {"DISTANCE"}},
             Case{"one command", 0x100004, &R::cmdTilt, {"Ee\r\n"}},
             Case{"no separator", 0x10004, &R::cmdInit, {"p\r\n"}},
             Case{"three commands", 0x20010, &R::cmdAfterConnect, {"C\r\n", "B\r\n", "/C 0\r\n"}},
             Case{"five ETX-ended commands",
                  0x20008,
                  &R::cmdAfterConnect,
                  {"ZB52031\x03", "ZD33600040\x03", "ZB21027\x03", "ZBA1104\x03", "ZBA0105\x03"}},
         }) {
        const T2ModelRecord& r = rowOf(c.code);
        // The row's own separator cuts the text, and each part keeps it at its end. With '\n',
        // "C\r\nB\r\n/C 0\r\n" becomes three parts; 0x20008 cuts at \x03 instead. The separator of
        // 0x10004 is '\0', so its "p\r\n" stays whole. An absent slot and one still to be filled
        // at run time give no parts.
        EXPECT_EQ(T2::CommandParts(r.*c.slot, r.commandSeparator), c.parts) << c.name;
    }

    // Length 0 keeps a text that is never sent.
    T2Command kept("Ee\r\n", 0);
    // The same text gives one part in the 0x100004 case above; the zero length is what makes the
    // list empty here.
    EXPECT_EQ(T2::CommandParts(kept, '\n'), Parts{});
}

TEST_F(T2ModelTableTest, EdmModesOfLengthZeroAreNotOffered) {
    // The rows that keep names and texts for modes their instruments switch on at run time.
    for (std::uint32_t code :
         {0x40010u, 0x40020u, 0x40004u, 0x20001u, 0x20008u, 0x20010u, 0x20020u, 0x20002u, 0x20004u,
          0x80080001u, 0x400001u, 0x4000002u, 0x4000004u, 0x80020001u, 0x80090001u}) {
        ASSERT_EQ(driver.SelectModel(code, 0), 1);
        // Counts the modes of length 0 that still hold a name or a text. It has to end above 0,
        // otherwise the row would have nothing hidden and the checks in the loop would prove
        // little about it.
        int kept = 0;
        for (int i = 0; i < kT2EdmModeCount; ++i) {
            const T2EdmMode& m = driver.GetModel().edmModes[std::size_t(i)];
            // Compares with 0 rather than testing for a positive length, because a slot's length
            // can also be -1.
            if (m.command.length != 0) continue;
            EXPECT_TRUE(driver.GetEdmModeName(i).IsEmpty()) << std::hex << code << " mode " << i;
            EXPECT_TRUE(driver.GetEdmModeShortName(i).IsEmpty()) << std::hex << code << " mode " << i;
            EXPECT_EQ(T2::CommandParts(m.command, driver.GetModel().commandSeparator), Parts{});
            if (!m.name.empty() || !m.command.Text().empty()) ++kept;
        }
        EXPECT_GT(kept, 0) << std::hex << code;
    }
    ASSERT_EQ(driver.SelectModel(0x20010, 0), 1);
    EXPECT_EQ(driver.GetEdmModeName(1), L"IR Rapid");
    EXPECT_EQ(driver.GetEdmModeShortName(1), L"IR Rpd");
    // Indexes off either end of the mode array are answered with an empty name or 0, so callers
    // can pass a stale index without a check of their own.
    EXPECT_TRUE(driver.GetEdmModeName(15).IsEmpty()) << "past the record";
    EXPECT_TRUE(driver.GetEdmModeName(-1).IsEmpty());
    EXPECT_EQ(driver.IsValidEdmIndex(15), 0);
    EXPECT_EQ(driver.IsTrackingEdmMode(-1), 0);
}

TEST_F(T2ModelTableTest, TheModeCountStopsAtTheFirstModeWithoutAName) {
    // The live read-out counts the modes at every record without building their names.
    for (const T2ModelRecord& r : T2ModelTable::Models()) {
        ASSERT_EQ(driver.SelectModel(r.code, 0), 1);
        int named = 0;
        // The bound is tested first, so the name is not asked for past the array. The walk stops
        // at the first gap: with names at 0, 1 and 3 the count is 2, and mode 3 is not reached.
        while (named < kT2EdmModeCount && !driver.GetEdmModeName(named).IsEmpty())
            ++named;
        EXPECT_EQ(driver.GetEdmModeCount(), named) << std::hex << r.code;
    }
    driver.SelectModel(kT2NoModel, 0);
    EXPECT_EQ(driver.GetEdmModeCount(), 0);
}

// The family hangs on the full code, not on the make: 0x10001, 0x10002 and 0x10004 share a make
// but have three different families, and so do 0x80040001 and 0x80040002 with two. Codes without a
// row give None.
TEST_F(T2ModelTableTest, ReplyFamiliesByCode) {
    using F = T2ReplyFamily;
    const struct {
        std::uint32_t code;
        F family;
    } cases[] = {
        {0x10001, F::GeoCom},     {0x10000008, F::GeoCom},     {0x10002, F::Gsi},
        {0x10004, F::Gsi8},       {0x40002, F::MarvetRobotic}, {0x100004, F::DpDm},
        {0x80040002, F::DpDm},    {0x80040001, F::GeoFennel},  {0x80090002, F::Pradel},
        {0x10000004, F::MeasGet}, {0x10003, F::None},          {0, F::None},
        {0xFFFFFFFF, F::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(T2::ReplyFamilyOf(c.code), c.family) << std::hex << c.code;
}

TEST_F(T2ModelTableTest, SelectingTheModelAgainUndoesAParsersRewrite) {
    ASSERT_EQ(driver.SelectModel(0x20010, 0), 1);
    // What the reply parsers do to the copy: modes switched on, commands rewritten or emptied.
    T2ModelRecord& copy = driver.GetModel();
    // Any length other than 0 switches a mode on; 10 is not the size of the texts. The row kept
    // the names all along, which is why mode 4 answers with its name further down.
    for (int i = 0; i <= 5; ++i)
        copy.edmModes[std::size_t(i)].command.length = 10;
    ASSERT_TRUE(copy.edmModes[0].command.Set("/C 0\r\nXa\r\n"));
    // Setting the length to 0 silences the command but leaves its text in place.
    copy.cmdGuideLightOff.length = 0;
    copy.hasStatusPolling = 1;
    ASSERT_TRUE(copy.cmdClear.Set("@RST\r\n"));
    EXPECT_EQ(driver.GetEdmModeName(4), L"Sheet Fine");
    EXPECT_EQ(driver.HasGuideLight(), 1) << "the high guide light is still there";

    // Argument 0 copies the selected model's table row over the driver's copy again; argument 1
    // does so for the Disto record. Whatever was written into the copy is lost, and the table row
    // itself was never touched.
    driver.LoadModelRecord(0);
    EXPECT_EQ(driver.GetModel().edmModes[0].command.Text(), "Xa\r\n");
    EXPECT_EQ(driver.GetModel().edmModes[4].command.length, 0);
    EXPECT_EQ(driver.GetModel().cmdGuideLightOff.Text(), "*GLOFF\r\n");
    EXPECT_EQ(driver.GetModel().hasStatusPolling, 0);
    EXPECT_FALSE(driver.GetModel().cmdClear.IsPresent());

    driver.GetModel().cmdInfo.Clear();
    // The code is the one already selected. Selecting must copy the row even so, because that is
    // how a rewritten copy is put right.
    ASSERT_EQ(driver.SelectModel(0x20010, 0), 1);
    EXPECT_EQ(driver.GetModel().cmdInfo.Text(), "A\r\n");
    EXPECT_EQ(driver.HasInstrumentInfo(), 1);

    // A text too long for its slot leaves the slot as it was.
    EXPECT_FALSE(driver.GetModel().cmdInfo.Set(std::string(T2Command::kTextSize, 'x')));
    EXPECT_EQ(driver.GetModel().cmdInfo.Text(), "A\r\n");
}

TEST_F(T2ModelTableTest, LoadingTheDistoRecordForgetsTheModelCopy) {
    ASSERT_EQ(driver.SelectModel(0x20000004, 0), 1);
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    EXPECT_EQ(driver.GetDisto().code, kT2NoModel);
    // The driver remembers the last Disto code as well as the last model code, but keeps one
    // record loaded at a time. That is why 0x20000004 comes back here although selecting 0x10001
    // had emptied its copy.
    driver.LoadModelRecord(1);
    EXPECT_EQ(driver.GetDisto().code, 0x20000004u);
    EXPECT_EQ(driver.GetModel().code, kT2NoModel);
    EXPECT_EQ(driver.HasInstrumentInfo(), 1) << "a Disto model is selected";
    EXPECT_EQ(driver.IsLaserRangefinder(1), 1);
    // Switches back without a new SelectModel call, since the code 0x10001 was remembered too.
    driver.LoadModelRecord(0);
    EXPECT_EQ(driver.GetModel().code, 0x10001u);
    EXPECT_EQ(driver.GetDisto().code, kT2NoModel);
}

} // namespace
