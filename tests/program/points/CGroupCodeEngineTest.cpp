// The group-code engine: stepping by pattern over runs of stored points, figure links per code,
// the name and code rules, the current index after removals, copies, and both stored forms with
// names outside ASCII.
#include "PointsTestSupport.h"

#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IniStore.h"

#include <string>
#include <vector>

namespace {

// Stands in for the program's services while it lives: the constructor installs it and the
// destructor takes it out again, so nothing keeps a pointer to an object that is gone. Declare it
// before the code that stores points, and use one at a time, since Install replaces the current
// one.
class OffsetServices : public CGroupCodeServices {
public:
    OffsetServices() { Install(this); }
    ~OffsetServices() override { Install(nullptr); }
    COffsets* GetRunningOffsets() override { return &offsets; }
    COffsets offsets;
};

// "Settings.xml" in the test's folder, with the engine as its code-group collection.
class GroupOwners : public CSettingsOwnerServices {
public:
    // Has to be installed before a CSettingsXML is asked for its group defaults, because the
    // settings get that collection from CreateGroupCodeDefaults. As the factory makes a
    // CGroupCodeEngine, the tests may cast the collection to that type.
    GroupOwners() { Install(this); }
    ~GroupOwners() override { Install(nullptr); }
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return std::make_unique<CGroupCodeEngine>();
    }
    void CreateDefaultGroups(CSettingsCollection* groups) override {
        static_cast<CGroupCodeEngine*>(groups)->CreateDefaultGroups();
    }
    CString GetAppDir() override { return L"\\Jobs"; }
};

class GroupCodeEngineTest : public PointsTest {
protected:
    // A group of the codes (all straight) with the pattern, its first code current.
    CGroupCodeGroup& addGroup(const wchar_t* name, std::initializer_list<const wchar_t*> codes, int pattern) {
        // AddGroup hands the new group back through this pointer and makes it the current one, so
        // a test with several groups steps the last one added unless it selects another.
        CGroupCodeGroup* group = nullptr;
        EXPECT_EQ(engine.GetGroups().AddGroup(name, &group), 1);
        for (const wchar_t* code : codes)
            group->AddItem(code, CGroupCodeItem::kStraight);
        group->SetPattern(pattern);
        return *group;
    }
    std::string current() const {
        CString code;
        engine.GetCurrentCode(code);
        return code.utf8();
    }
    // The codes that n stored points take, one after the other.
    std::vector<std::string> run(int n) {
        // Each code is read before the point is stored, since storing already moves on to the code
        // of the next point. After run(n) the current code is therefore the one that point n + 1
        // would take.
        std::vector<std::string> codes;
        for (int i = 0; i < n; ++i) {
            codes.push_back(current());
            engine.OnPointStored();
        }
        return codes;
    }
    static std::vector<std::string> names(CGroupCodeCollect& groups) {
        std::vector<std::string> list;
        for (int i = 0; i < groups.GetCount(); ++i)
            list.push_back(groups.GetAt(i)->GetName().utf8());
        return list;
    }

    CGroupCodeEngine engine;
};

// The zigzag repeats the code at each end, as when crossing a road and coming back along the next
// section: after E the direction turns but the index stays, so E comes twice. The cyclic patterns
// wrap round instead, from E to A or from A to E.
TEST_F(GroupCodeEngineTest, PatternsOverARunOfStoredPoints) {
    struct Case {
        int pattern;
        int start;
        int points;
        // The pattern is part of the stepping state: a zigzag turns 1 into 2 at the last code and
        // 2 into 1 at the first. Starting backward at B gives B, A, then the turn, A, B, and
        // leaves pattern 1.
        std::vector<std::string> codes;
        int patternAfter;
    } cases[] = {
        {CGroupCodeGroup::kZigZagForward,
         0,
         12,
         {"A", "B", "C", "D", "E", "E", "D", "C", "B", "A", "A", "B"},
         1},
        {CGroupCodeGroup::kZigZagBackward, 1, 4, {"B", "A", "A", "B"}, 1},
        {CGroupCodeGroup::kCyclicForward, 3, 4, {"D", "E", "A", "B"}, 3},
        {CGroupCodeGroup::kCyclicBackward, 1, 4, {"B", "A", "E", "D"}, 4},
        {CGroupCodeGroup::kHold, 2, 3, {"C", "C", "C"}, 0},
        // A pattern outside the table starts again at the first code after every point.
        {7, 2, 3, {"C", "A", "A"}, 7},
    };
    for (const Case& c : cases) {
        engine.Clear();
        CGroupCodeGroup& group = addGroup(L"Road", {L"A", L"B", L"C", L"D", L"E"}, c.pattern);
        // Set after the codes are in, because adding a code makes the first one current again.
        group.SetCurrentIndex(c.start);
        EXPECT_EQ(run(c.points), c.codes) << "pattern " << c.pattern;
        EXPECT_EQ(group.GetPattern(), c.patternAfter) << "pattern " << c.pattern;
    }
}

TEST_F(GroupCodeEngineTest, ZigZagOnTheBuiltInRoadTurnsAtBothEnds) {
    engine.CreateDefaultGroups();
    engine.GetGroups().SetCurrentIndex(0);
    CGroupCodeGroup* road = engine.GetCurrentGroup();
    std::vector<std::string> codes;
    std::vector<int> patterns;
    for (int i = 0; i < 12; ++i) {
        codes.push_back(current());
        engine.OnPointStored();
        // Entry i is the pattern after i + 1 points, so index 4 belongs to the fifth point and
        // index 9 to the tenth, the two places where the road's end is reached.
        patterns.push_back(road->GetPattern());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"E/ASPH", "FL", "C/L", "FL", "E/ASPH", "E/ASPH", "FL", "C/L",
                                               "FL", "E/ASPH", "E/ASPH", "FL"}));
    EXPECT_EQ(patterns[4], 2) << "backward after the fifth point";
    EXPECT_EQ(patterns[9], 1) << "forward again after the tenth";
}

TEST_F(GroupCodeEngineTest, OneCodeAndEmptyGroups) {
    CGroupCodeGroup& one = addGroup(L"One", {L"TREE"}, CGroupCodeGroup::kZigZagForward);
    EXPECT_EQ(run(3), (std::vector<std::string>{"TREE", "TREE", "TREE"}));
    // A single code is the first and the last at once, so the pattern goes 1, 2, 1, 2 over three
    // points and back to 1 with the fourth.
    EXPECT_EQ(one.GetPattern(), 2) << "the direction turns at every point";
    engine.OnPointStored();
    EXPECT_EQ(one.GetPattern(), 1);

    CGroupCodeGroup& empty = addGroup(L"Empty", {}, CGroupCodeGroup::kCyclicForward);
    // With no codes there is no index to step to: Step answers -1, the code is empty and the
    // figure 0, and storing a point must still work.
    EXPECT_EQ(empty.Step(), -1);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(engine.GetCurrentFigure(), 0);
    engine.SetPendingFigure(5);
    engine.OnPointStored();
    EXPECT_EQ(engine.GetPendingFigure(), 0) << "consumed, though no code takes it";
}

TEST_F(GroupCodeEngineTest, ManualPicksAndTheMultiCodeMode) {
    addGroup(L"Road", {L"A", L"B", L"C", L"D"}, CGroupCodeGroup::kCyclicForward);
    CString error;
    EXPECT_EQ(run(1), std::vector<std::string>{"A"});
    // The first point moved the group on from A to B. Picking index 3 sets D, and the cycle goes
    // on from there: D, A, then B is next.
    EXPECT_EQ(engine.SelectItem(3, error), 1) << "a tap on another code makes it current";
    EXPECT_EQ(run(2), (std::vector<std::string>{"D", "A"}));
    // The multi-code mode takes the pending figure but leaves the code.
    engine.SetMultiCodeMode(1);
    engine.SetPendingFigure(9);
    // The first of these points links figure 9 to B and clears the pending figure. The second
    // finds 0 pending and must leave the link alone, so the figure is still 9 afterwards.
    EXPECT_EQ(run(2), (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(engine.GetCurrentFigure(), 9);
    EXPECT_EQ(engine.GetPendingFigure(), 0);
    engine.SetMultiCodeMode(0);
    EXPECT_EQ(run(1), std::vector<std::string>{"B"});
    EXPECT_EQ(current(), "C");
    // An engine without groups refuses the pick but gives no message, so a caller cannot count on
    // a text whenever the result is 0.
    CGroupCodeEngine none;
    EXPECT_EQ(none.SelectItem(0, error), 0);
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(GroupCodeEngineTest, TwoCodesWithTheSameTextKeepTheirOwnFigures) {
    CGroupCodeGroup& road = addGroup(L"Road", {L"FL", L"C/L", L"FL"}, CGroupCodeGroup::kZigZagForward);
    // The store hands each point's figure on: a new one at the first crossing, then the code's own.
    const int figures[] = {11, 12, 13, 13, 12, 11};
    for (int figure : figures) {
        engine.SetPendingFigure(figure);
        engine.OnPointStored();
    }
    EXPECT_EQ(road.GetAt(0)->GetFigure(), 11);
    EXPECT_EQ(road.GetAt(1)->GetFigure(), 12);
    EXPECT_EQ(road.GetAt(2)->GetFigure(), 13);
    // Linking the left flowline's figure to the right one is refused.
    CString error;
    // A figure may be linked to one code of a group only. 11 is held by the first item, so the
    // call fails, fills the error and leaves the old link to 13 in place.
    EXPECT_EQ(road.GetAt(2)->SetFigure(&road, 11, &error), 0);
    EXPECT_EQ(error, CLoadStr(16455));
    EXPECT_EQ(road.GetAt(2)->GetFigure(), 13);
}

TEST_F(GroupCodeEngineTest, LineTogglesAndFigureLinks) {
    OffsetServices services;
    CGroupCodeGroup& group = addGroup(L"G", {L"A", L"B"}, CGroupCodeGroup::kHold);
    CGroupCodeItem& a = *group.GetAt(0);
    CString error;
    // The line toggle and the figure link move together: linking a figure turns the line on, and
    // ending the line or setting figure 0 clears both. Code A starts out straight from addGroup,
    // so the first tap on straight switches it off.
    EXPECT_EQ(a.SetFigure(&group, 4, &error), 1);
    a.ToggleStraight();
    EXPECT_EQ(a.GetLineToggle(), 0) << "a second tap ends the line";
    EXPECT_EQ(a.GetFigure(), 0) << "and unlinks the figure";
    EXPECT_EQ(a.SetFigure(&group, 6, &error), 1);
    EXPECT_EQ(a.GetLineToggle(), 1) << "a linked code draws straight";
    // Linking the figure the code already has is accepted; its own link does not count as taken.
    EXPECT_EQ(a.SetFigure(&group, 6, &error), 1);
    EXPECT_EQ(a.SetFigure(&group, 0, &error), 1);
    EXPECT_EQ(a.GetLineToggle(), 0);
    a.ToggleArc();
    a.ToggleSmooth();
    EXPECT_EQ(a.IsSmooth(), 1);
    // The toggle runs 0 none, 1 straight, 2 arc, 3 smooth. It stands at 3 here, so the first step
    // wraps round to 0.
    for (int expected : {0, 1, 2, 3}) {
        a.CycleLineToggle();
        EXPECT_EQ(a.GetLineToggle(), expected);
    }
    // A value outside 0 to 3 is stored as 0 and not cut down to 3.
    a.SetLineToggle(9);
    EXPECT_EQ(a.GetLineToggle(), 0);
    // An arc point is followed by a straight segment; one-point offsets end with the point.
    a.ToggleArc();
    services.offsets.SetRunningState(1);
    engine.OnPointStored();
    EXPECT_EQ(a.GetLineToggle(), CGroupCodeItem::kStraight);
    EXPECT_EQ(services.offsets.GetRunningState(), COffsets::kOff);
    EXPECT_EQ(CGroupCodeItem::LineCommandFor(2), CFigures::kPointArc);
    EXPECT_EQ(CGroupCodeItem::LineCommandFor(3), CFigures::kSmooth);
}

TEST_F(GroupCodeEngineTest, CaptionLinesFollowTheFigure) {
    CFigures figures;
    // The caption looks the figure up by its number through the services, so the collection must
    // be set here. It is a local of this test, hence the reset to null at the end.
    services.figures = &figures;
    FigInfo* figure = CFigures::NewFigInfo();
    figure->figNum = 7;
    figures.AddFigure(figure, 0);
    CGroupCodeItem item;
    item.SetCode(L"FL", CGroupCodeItem::kNoLine);
    CString line;
    item.GetLineText(line, 0);
    EXPECT_EQ(line, CLoadStr(24394)) << "no line";
    // Both the group and the error may be null; without a group there are no other codes to check
    // the figure against.
    item.SetFigure(nullptr, 7, nullptr);
    item.GetLineText(line, 0);
    EXPECT_EQ(line, figure->GetDisplayName());
    item.ToggleSkip();
    item.GetLineText(line, 1);
    EXPECT_EQ(line, CLoadStr(16826)) << "skipped, in the multi-code mode only";
    item.GetLineText(line, 0);
    EXPECT_EQ(line, figure->GetDisplayName());
    // An ended figure lets go of the code, which then starts a new line.
    figure->status = 1;
    // GetLineText does more than read: finding the figure ended, it also drops the link. GetFigure
    // is 0 only because this call came first, and the same holds for figure 99 below.
    item.GetLineText(line, 0);
    EXPECT_EQ(line, CLoadStr(24405));
    EXPECT_EQ(item.GetFigure(), 0);
    item.SetFigure(nullptr, 99, nullptr);
    item.GetLineText(line, 0);
    EXPECT_EQ(item.GetFigure(), 0) << "a figure that is gone, too";
    services.figures = nullptr;
}

TEST_F(GroupCodeEngineTest, NameAndCodeRules) {
    // Each text is tried as a group name and as a code, with the string number of the expected
    // refusal, or 0 if it is accepted. Outer blanks and line ends are trimmed before the length is
    // checked, so 25 letters with blanks around them pass and 26 do not. Codes may contain a
    // point, a slash or a percent sign, which group names may not; a comma, a quote or an inner
    // control character is refused in both.
    struct Case {
        const wchar_t* text;
        UINT groupRefusal;
        UINT codeRefusal;
    } cases[] = {
        {L"  Road 1  ", 0, 0},
        {L"", 16415, 16419},
        {L" \t ", 16415, 16419},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 0},
        {L"  ABCDEFGHIJKLMNOPQRSTUVWXY\n", 0, 0},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 16417, 16420},
        {L"E.ASPH", 16418, 0},
        {L"A,B", 16418, 21031},
        {L"say \"hi\"", 16418, 21031},
        {L"50%", 16418, 0},
        {L"C/L", 16418, 0},
        {L"TWO\nLINES", 16418, 21031},
        {L"TAB\tBED", 16418, 21031},
    };
    for (const Case& c : cases) {
        CGroupCodeGroup group;
        CString error;
        EXPECT_EQ(group.SetName(c.text, &error), c.groupRefusal ? 0 : 1) << CString(c.text);
        EXPECT_EQ(error, c.groupRefusal ? CString(CLoadStr(c.groupRefusal)) : CString()) << CString(c.text);
        // A comma must stay out of codes because the project ini writes an item as code, toggle
        // and figure with commas between them.
        CGroupCodeItem item;
        EXPECT_EQ(item.SetCode(c.text, 1, &error), c.codeRefusal ? 0 : 1) << CString(c.text);
        EXPECT_EQ(error, c.codeRefusal ? CString(CLoadStr(c.codeRefusal)) : CString()) << CString(c.text);
    }
    CGroupCodeGroup group;
    group.SetName(L"  Road 1  ");
    EXPECT_EQ(group.GetName(), L"Road 1");
    CString error;
    addGroup(L"Road", {}, 1);
    // Names are compared trimmed and without regard to case, so both spellings collide with Road.
    for (const wchar_t* taken : {L"ROAD", L"  road "}) {
        EXPECT_EQ(engine.GetGroups().AddGroup(taken, nullptr, nullptr, &error), 0) << CString(taken);
        EXPECT_EQ(error, CLoadStr(16416));
    }
}

TEST_F(GroupCodeEngineTest, RemovingKeepsOrMovesTheCurrentOne) {
    CGroupCodeCollect& groups = engine.GetGroups();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        addGroup(name, {}, 1);
    // Index 2 is C. Removing A shifts the index to 1 so that C stays current; removing C leaves
    // the index at 1, which is now D; removing D, the last, steps back to B at 0.
    groups.SetCurrentIndex(2);
    EXPECT_EQ(groups.RemoveAt(0), 1);
    EXPECT_EQ(groups.GetCurrentGroup()->GetName(), L"C") << "a group before the current one";
    EXPECT_EQ(groups.RemoveAt(1), 1);
    EXPECT_EQ(groups.GetCurrentGroup()->GetName(), L"D") << "the current one: the next";
    EXPECT_EQ(groups.RemoveByName(L"d"), 1);
    EXPECT_EQ(groups.GetCurrentGroup()->GetName(), L"B") << "the last: the one before";
    EXPECT_EQ(groups.RemoveAt(5), 0);
    EXPECT_EQ(groups.RemoveByName(L"X"), 0);
    groups.SetCurrentIndex(7);
    EXPECT_EQ(groups.GetCurrentIndex(), 0) << "an index outside the list is ignored";

    CGroupCodeGroup& codes = addGroup(L"Codes", {L"1", L"2", L"3"}, 1);
    codes.SetCurrentIndex(0);
    codes.MoveCurrentUp();
    EXPECT_EQ(codes.GetAt(0)->GetCode(), L"1") << "nothing above the first";
    // The current index moves along with the code: the order becomes 2, 1, 3 and index 1 still
    // means code 1.
    codes.MoveCurrentDown();
    EXPECT_EQ(codes.GetAt(1)->GetCode(), L"1");
    EXPECT_EQ(codes.GetCurrentIndex(), 1);
    codes.AddItem(L"4", 0);
    EXPECT_EQ(codes.GetCurrentIndex(), 0) << "adding a code makes the first current";
}

TEST_F(GroupCodeEngineTest, BuiltInGroupsBesideTheOnesPresent) {
    // The lower-case name already takes the place of the built-in Structures, so that group is not
    // added and the single code SHED stays untouched. The other built-in groups go behind it, and
    // the last one added becomes current.
    CGroupCodeGroup& mine = addGroup(L"structures", {L"SHED"}, 3);
    engine.CreateDefaultGroups();
    EXPECT_EQ(names(engine.GetGroups()),
              (std::vector<std::string>{"structures", "Road-2Lane", "Road-4Lane", "Utilities"}));
    EXPECT_EQ(mine.GetCount(), 1);
    EXPECT_EQ(engine.GetCurrentGroup()->GetName(), L"Utilities");
    const CGroupCodeGroup* four = engine.GetGroups().FindGroup(L"Road-4Lane");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetCount(), 7);
    EXPECT_EQ(four->GetAt(3)->GetCode(), L"C/L");
    CGroupCodeEngine fresh;
    fresh.CreateDefaultGroups();
    const CGroupCodeGroup* structures = fresh.GetGroups().FindGroup(L"Structures");
    EXPECT_EQ(structures->GetShowPanel(), 1);
    EXPECT_EQ(structures->GetPattern(), 0);
    EXPECT_EQ(structures->GetAt(2)->GetLineToggle(), 0) << "O/HANG has no line";
}

TEST_F(GroupCodeEngineTest, CopiesKeepLinksAndIndexesButNotTheOwnOffsets) {
    CGroupCodeGroup& group = addGroup(L"G", {L"A", L"B"}, 2);
    group.GetAt(1)->SetFigure(&group, 8, nullptr);
    group.GetAt(1)->GetOffsets().SetTsOffsets(0, 0, 1.5);
    group.SetCurrentIndex(1);
    engine.SetMultiCodeMode(1);
    engine.SetStoreAll(0);
    // Taken while B is current with figure 8 and offsets of its own. The copy keeps the link and
    // the index but starts without the offsets.
    CGroupCodeEngine copy(engine);
    EXPECT_EQ(copy.GetCurrentFigure(), 8);
    EXPECT_EQ(copy.GetMultiCodeMode(), 1);
    EXPECT_EQ(copy.GetCurrentItem()->GetOffsets().HasOffsets(COffsets::kTotalStation), 0);
    copy.GetCurrentGroup()->SetPattern(4);
    CGroupCodeEngine target;
    // Assignment brings over the groups and their indexes only. The target keeps its own mode 0
    // and store-all 1, although the first engine was set to 1 and 0.
    target = copy;
    EXPECT_EQ(target.GetCurrentGroup()->GetPattern(), 4);
    EXPECT_EQ(target.GetCurrentGroup()->GetCurrentIndex(), 1);
    EXPECT_EQ(target.GetMultiCodeMode(), 0) << "assignment leaves the mode";
    EXPECT_EQ(target.GetStoreAll(), 1);
    EXPECT_EQ(group.GetPattern(), 2) << "a deep copy";
}

// Names outside ASCII, in three scripts.
const wchar_t* const kGroupName = L"Straße Ωμέγα 道路";
// The slash is allowed here because this is a code; as a group name the text would be refused.
const wchar_t* const kCodeName = L"Rør/Ä";

TEST_F(GroupCodeEngineTest, SettingsFileRoundTripsNamesOutsideAscii) {
    // Declared before the settings, which need the installed owner to create their groups, and so
    // destroyed after them.
    GroupOwners owners;
    CString path = L"\\Jobs\\Settings.xml";
    {
        CSettingsXML settings;
        auto& defaults = *static_cast<CGroupCodeEngine*>(settings.GetGroupCodeDefaults());
        CGroupCodeGroup* group = nullptr;
        defaults.GetGroups().AddGroup(kGroupName, &group);
        group->SetPattern(4);
        group->SetShowPanel(1);
        // The same code twice with different toggles, 3 and 2, shows that items are told apart by
        // position and not merged by text.
        group->AddItem(kCodeName, 3);
        group->AddItem(kCodeName, 2);
        group->GetAt(0)->SetFigure(group, 5, nullptr);
        // Saved and read twice: the names stay as they were written.
        for (int cycle = 0; cycle < 2; ++cycle) {
            ASSERT_EQ(settings.Save(path), 1);
            settings.Load(path);
        }
        // Fetched again because the loads have rebuilt the list; the pointer from before them must
        // not be used.
        group = defaults.GetGroups().GetAt(0);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetName(), kGroupName);
        EXPECT_EQ(group->GetPattern(), 4);
        EXPECT_EQ(group->GetShowPanel(), 1);
        ASSERT_EQ(group->GetCount(), 2);
        EXPECT_EQ(group->GetAt(1)->GetCode(), kCodeName);
        EXPECT_EQ(group->GetAt(1)->GetLineToggle(), 2);
        EXPECT_EQ(group->GetAt(0)->GetFigure(), 0) << "figure links stay with the project";
    }
    const std::string bytes = readBytes("Settings.xml");
    EXPECT_NE(bytes.find(CString(kGroupName).utf8()), std::string::npos) << "written as UTF-8";
}

TEST_F(GroupCodeEngineTest, SettingsFileWithoutOrWithDamagedGroups) {
    GroupOwners owners;
    // When the file has no groups or cannot be parsed, the built-in ones are made instead. When it
    // has some, just the usable ones are kept: the group a is dropped because A has taken the
    // name, which leaves A and B.
    struct Case {
        std::string xml;
        std::vector<std::string> groups;
    } cases[] = {
        {"<KSettings Version=\"2.2\"/>", {"Road-2Lane", "Road-4Lane", "Structures", "Utilities"}},
        {"not xml", {"Road-2Lane", "Road-4Lane", "Structures", "Utilities"}},
        // A group without a name, and one of a name taken, are left out with their codes.
        {"<KSettings><GroupCodeDefaults><Group><CodeItems><CodeItem Name=\"X\"/></CodeItems></Group>"
         "<Group Name=\"A\"><CodePattern>3</CodePattern><ShowPanel>true</ShowPanel><CodeItems>"
         "<CodeItem Name=\"P\" LineToggle=\"7\"/><CodeItem Name=\"Q,R\"/><CodeItem Name=\"S\"/></CodeItems>"
         "</Group><Group Name=\"a\"/><Group Name=\"B\"><ShowPanel>maybe</ShowPanel></Group>"
         "</GroupCodeDefaults></KSettings>",
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        writeBytes("Settings.xml", c.xml);
        CSettingsXML settings;
        settings.Load(L"\\Jobs\\Settings.xml");
        auto& defaults = *static_cast<CGroupCodeEngine*>(settings.GetGroupCodeDefaults());
        EXPECT_EQ(names(defaults.GetGroups()), c.groups) << c.xml;
        EXPECT_EQ(defaults.GetGroups().GetCurrentIndex(), int(c.groups.size()) - 1)
            << "the last one is current";
    }
    // The file still holds the last case, so it is loaded once more to look inside its groups.
    CSettingsXML settings;
    settings.Load(L"\\Jobs\\Settings.xml");
    auto& defaults = *static_cast<CGroupCodeEngine*>(settings.GetGroupCodeDefaults());
    const CGroupCodeGroup* a = defaults.GetGroups().GetAt(0);
    EXPECT_EQ(a->GetPattern(), 3);
    EXPECT_EQ(a->GetShowPanel(), 1);
    ASSERT_EQ(a->GetCount(), 2) << "the code with a comma is left out";
    EXPECT_EQ(a->GetAt(0)->GetLineToggle(), 0) << "toggle 7 is no line";
    // The reader carries a value over from one element to the next when it is missing. P has
    // toggle 7, S has none and gets the 7 again, and both end up as 0 because 7 is out of range.
    EXPECT_EQ(a->GetAt(1)->GetLineToggle(), 0) << "a missing toggle keeps the 7 read before, stored as 0";
    const CGroupCodeGroup* b = defaults.GetGroups().GetAt(1);
    // B has no pattern and takes the 3 of A; its panel value maybe is neither true nor false, so
    // the 1 of A stays as well.
    EXPECT_EQ(b->GetPattern(), 3) << "missing values keep those of the group before";
    EXPECT_EQ(b->GetShowPanel(), 1);
}

// Runs the engine's ini form through the config_ functions. These take no handle, so they share
// one state, and each pass must set the name, open, transfer, close and free in this order before
// the next begins.
class IniFile {
public:
    explicit IniFile(const CString& path) : path_(path) {}
    void Write(const CGroupCodeEngine& engine) {
        config_setIniFileName(&path_);
        ASSERT_TRUE(config_openIniFileForWrite());
        // WriteIni only hands the entries to the store; the file gets them from
        // config_wrtAllGroupsToIniFile, so that call has to come after it and before closing.
        engine.WriteIni();
        config_wrtAllGroupsToIniFile();
        ASSERT_EQ(config_closeFile(), 1);
        config_freeAll();
    }
    void Read(CGroupCodeEngine& engine) {
        config_setIniFileName(&path_);
        ASSERT_TRUE(config_openIniFile());
        // The groups must be loaded from the file before ReadIni, which takes its values from the
        // store.
        config_loadAllGroups();
        engine.ReadIni();
        config_closeFile();
        config_freeAll();
    }

private:
    CString path_;
};

TEST_F(GroupCodeEngineTest, ProjectIniRoundTripsNamesCurrentCodesAndFigures) {
    CGroupCodeGroup& road = addGroup(kGroupName, {kCodeName, L"FL", kCodeName}, 2);
    road.SetShowPanel(1);
    road.GetAt(0)->SetFigure(&road, 12, nullptr);
    road.GetAt(2)->SetFigure(&road, 14, nullptr);
    road.GetAt(1)->SetLineToggle(3);
    road.SetCurrentIndex(2);
    addGroup(L"Empty", {}, 0);
    // Adding the empty group made it current, so the road is selected again to have an index worth
    // checking after the reading.
    engine.GetGroups().SetCurrentIndex(0);
    IniFile file(device("Job.ini"));
    CGroupCodeEngine back;
    // The first pass writes the original and the second what was read back, into the same object.
    // Two names at the end mean that ReadIni clears the groups it finds.
    for (int cycle = 0; cycle < 2; ++cycle) {
        file.Write(cycle == 0 ? engine : back);
        file.Read(back);
    }
    EXPECT_EQ(names(back.GetGroups()), (std::vector<std::string>{CString(kGroupName).utf8(), "Empty"}));
    EXPECT_EQ(back.GetGroups().GetCurrentIndex(), 0);
    CGroupCodeGroup* group = back.GetCurrentGroup();
    EXPECT_EQ(group->GetPattern(), 2);
    EXPECT_EQ(group->GetShowPanel(), 1);
    EXPECT_EQ(group->GetCurrentIndex(), 2);
    EXPECT_EQ(group->GetAt(2)->GetCode(), kCodeName);
    EXPECT_EQ(group->GetAt(0)->GetFigure(), 12);
    EXPECT_EQ(group->GetAt(2)->GetFigure(), 14);
    EXPECT_EQ(group->GetAt(1)->GetLineToggle(), 3);
    EXPECT_EQ(back.GetGroups().GetAt(1)->GetCurrentIndex(), -1) << "an empty group has no current code";
    const std::string bytes = readBytes("Job.ini");
    // Items count from 01 and hold the code, the line toggle and the figure: the first code is
    // straight, 1, with figure 12. The code appears as UTF-8 bytes.
    EXPECT_NE(bytes.find("Item01=" + CString(kCodeName).utf8() + ",1,12"), std::string::npos) << bytes;
}

TEST_F(GroupCodeEngineTest, ProjectIniItemsAndCounts) {
    // The counts and indexes are wrong on purpose. Two billion groups are announced but a single
    // section exists, so one group results; ActiveGroup 9 and CurrentItem 7 lie outside their
    // lists and leave the index at 0. Of the five items, the one without a code is dropped.
    writeBytes(
        "Job.ini",
        "[CODEGROUPS]\nGroupCount=2000000000\nActiveGroup=9\n[CODEGROUP01]\nName=Road\nItemCount=5\n"
        "Item01=E/ASPH,1,12\nItem02=FL,1,12\nItem03=CL\nItem04=LL,0,99999\nItem05=,1,0\nCurrentItem=7\n");
    IniFile(device("Job.ini")).Read(engine);
    ASSERT_EQ(names(engine.GetGroups()), std::vector<std::string>{"Road"});
    EXPECT_EQ(engine.GetGroups().GetCurrentIndex(), 0) << "an active group outside the list is ignored";
    CGroupCodeGroup* road = engine.GetGroups().GetAt(0);
    ASSERT_EQ(road->GetCount(), 4) << "the empty code is left out";
    EXPECT_EQ(road->GetAt(0)->GetFigure(), 12);
    EXPECT_EQ(road->GetAt(0)->GetLineToggle(), 1);
    // The figure rule holds while reading too: the first item to name a figure keeps it, and the
    // later one stays in the group without a link.
    EXPECT_EQ(road->GetAt(1)->GetFigure(), 0) << "figure 12 belongs to E/ASPH";
    EXPECT_EQ(road->GetAt(2)->GetLineToggle(), 0) << "missing fields are 0";
    EXPECT_EQ(road->GetAt(3)->GetFigure(), 0) << "no figure number beyond 32766";
    EXPECT_EQ(road->GetCurrentIndex(), 0);
}

} // namespace
