// Targets and the target collection: names, merging the file's targets into the built-in rows,
// the older file format, the current targets and the families, EDM modes and the element itself.
#include "platform/system/WideText.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Members are built in the order they are declared and before the constructor's body, so the
// driver exists when the services are pointed at it. Each test gets a fresh set, with a collection
// that is empty until load is called.
class TargetTest : public ::testing::Test {
protected:
    TargetTest() { services.driver = &driver; }

    // The collection after loading a "TargetCollection" of these targets.
    void load(const std::string& targets, double version = 2.2) {
        // The joined text is a temporary that ends with this statement, so XmlFixture has to take
        // it in while it is being constructed.
        XmlFixture xml(("<TargetCollection>" + targets + "</TargetCollection>").c_str());
        // Loading again does not pile up rows: the merge test loads an empty list and then seven
        // targets, and ends with kRowCount + 2. Version 0 selects the older format.
        collection.Load(xml.Root(), version);
    }
    // Compares with case, unlike Find, so "Default Prism" and "default prism" are counted apart.
    int countNamed(const CString& name) const {
        int n = 0;
        for (int i = 0; i < collection.GetCount(); ++i)
            n += collection.GetAt(i)->GetName() == name ? 1 : 0;
        return n;
    }

    // The texts of the resource library.
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
    CTargetCollection collection{nullptr};
};

TEST_F(TargetTest, NamesAreTrimmedAndChecked) {
    struct Case {
        const wchar_t* name;
        int maxLength;
        int accepted;
        const wchar_t* stored;
    };
    // Blanks are trimmed before the checks, so a name of blanks alone is refused as empty. A limit
    // of 0 means no limit; with 16, sixteen letters pass and seventeen do not. The literal with
    // \x85 is split because the b after it would be read as another hex digit.
    for (const Case& c : {Case{L"  Pole  ", 0, 1, L"Pole"}, Case{L"   ", 0, 0, L""}, Case{L"a/b", 0, 0, L""},
                          Case{L"a.b", 0, 0, L""}, Case{L"a\"b", 0, 0, L""}, Case{L"a\rb", 0, 0, L""},
                          Case{L"a\x85"
                               L"b",
                               0, 0, L""},
                          Case{L"Mini(JP)", 0, 1, L"Mini(JP)"}, Case{L"ABCDEFGHIJKLMNOPQ", 16, 0, L""},
                          Case{L"ABCDEFGHIJKLMNOP", 16, 1, L"ABCDEFGHIJKLMNOP"},
                          Case{L"Prisme étoile", 0, 1, L"Prisme étoile"}}) {
        // A new target for each case: after a refusal its name must still be empty, not left over
        // from the case before.
        CTarget target;
        CString error;
        EXPECT_EQ(target.SetName(c.name, &error, 0, c.maxLength), c.accepted) << CString(c.name).narrow();
        EXPECT_EQ(target.GetName(), c.stored);
        // The reason is filled in exactly when the name is refused.
        EXPECT_EQ(error.IsEmpty(), c.accepted == 1);
    }
    CTarget target;
    EXPECT_EQ(target.SetName(L"", nullptr, 0, 0), 0) << "no place for the reason is fine";

    // The duplicate test looks at the program's collection.
    CSettingsXML settings;
    DriverSettingsOwners owners(driver, services);
    // The services reach the program's collection through this pointer, so it is set before the
    // collection is asked for.
    services.settings = &settings;
    CTargetCollection* program = services.GetTargetCollection();
    ASSERT_NE(program, nullptr);
    program->AddBuiltInTargets();
    CString error;
    // The third argument, 1, turns on the duplicate test that the calls above left off with 0.
    // "Foil" is the name of a built-in row.
    EXPECT_EQ(target.SetName(L"Foil", &error, 1, 16), 0);
    EXPECT_TRUE(error.Find(L"Foil") >= 0) << "[" << error.narrow() << "]";
    EXPECT_EQ(target.SetName(L"foil", &error, 1, 16), 1) << "with case";
    // The settings are a local and are destroyed before the fixture's services, which must not
    // keep pointing at them.
    services.settings = nullptr;
}

TEST_F(TargetTest, TheBuiltInRowsAndHowTheFileMergesIntoThem) {
    // Even an empty list brings in all built-in rows. The file's targets are then merged into
    // these.
    load("");
    ASSERT_EQ(collection.GetCount(), CTargetCollection::kRowCount);
    EXPECT_EQ(collection.GetAt(0)->GetName(), L"Default Prism");
    EXPECT_EQ(collection.GetAt(52)->GetName(), L"Reflectorless");
    EXPECT_EQ(collection.GetAt(52)->GetManufacturer(), 7);
    EXPECT_EQ(collection.GetAt(31)->GetDefine(), 0);

    // Of these seven targets three meet a built-in row, two have names that are refused and two
    // are new, "default prism" and "Pole Prism"; hence kRowCount + 2 at the end.
    load(R"(<Target Name="Default Prism" Manufacturer="0"><Type>0</Type><Height>1.500000</Height>
                <PrismConstant>-30.0</PrismConstant><Icon>3</Icon><Define>2</Define><EdmMode>-1</EdmMode></Target>
            <Target Name="default prism" Manufacturer="0"><Height>2.0</Height></Target>
            <Target Name="Leica 360 Prism" Manufacturer="1"><Type>0</Type><Height>1.8</Height>
                <PrismConstant>99.0</PrismConstant><Icon>0</Icon><Define>3</Define><EdmMode>2</EdmMode></Target>
            <Target Name="Leica User2" Manufacturer="5"><Type>0</Type><Height>0</Height>
                <PrismConstant>12.0</PrismConstant><Icon>4</Icon><Define>5</Define><EdmMode>-1</EdmMode></Target>
            <Target Name=" a/b "><Height>3</Height></Target>
            <Target Name="   "><Height>3</Height></Target>
            <Target Name="  Pole Prism  " Manufacturer="0"><Type>7</Type></Target>)");
    const CTarget& first = *collection.GetAt(0);
    EXPECT_EQ(first.GetHeight(), 1.5) << "row 1 is copied whole";
    EXPECT_EQ(first.GetPrismConstant(), -30.0);
    EXPECT_EQ(first.GetIcon(), 3);
    EXPECT_EQ(countNamed(L"Default Prism"), 1);
    EXPECT_EQ(countNamed(L"default prism"), 1) << "a name differing in case is a target of its own";

    // Find ignores case, although merging tells names apart by case. The file's 99.0 is dropped
    // for this row, while its height and EDM mode are taken over.
    const CTarget* leica = collection.Find(L"leica 360 prism", 1);
    ASSERT_NE(leica, nullptr);
    EXPECT_EQ(leica->GetPrismConstant(), 23.1) << "a family 1 row keeps its constant";
    EXPECT_EQ(leica->GetHeight(), 1.8);
    EXPECT_EQ(leica->GetEdmMode(), 2);
    EXPECT_EQ(collection.Find(L"Leica User2", 5)->GetPrismConstant(), 12.0) << "a user prism is the user's";

    // New targets go to the end. This one gives only a Type, and its Define of 5 comes from "Leica
    // User2", the last target before it that had one, so the order of the elements in the file
    // matters.
    const CTarget* pole = collection.GetAt(collection.GetCount() - 1);
    EXPECT_EQ(pole->GetName(), L"Pole Prism");
    EXPECT_EQ(pole->GetType(), CTarget::kPrism) << "a type out of range keeps the one before";
    EXPECT_EQ(pole->GetDefine(), 5) << "a value not given keeps the previous target's";
    EXPECT_EQ(pole->GetManufacturer(), 0);
    EXPECT_EQ(collection.GetCount(), CTargetCollection::kRowCount + 2) << "bad names are skipped";
}

TEST_F(TargetTest, OlderFilesWithoutAVersion) {
    // In this format the type is a word, read without regard to case ("rl", "TAPE"), and
    // PrismDefine supplies the icon. The target marked IsLeica="1" is not added, so two of the
    // three remain.
    load(R"(<Target Name="Leica Mini" IsLeica="1"><Type>Prism</Type></Target>
            <Target Name="Sheet" IsLeica="0"><Type>rl</Type><PrismConstant>5.5</PrismConstant>
                <PrismDefine>6</PrismDefine><Height>9</Height></Target>
            <Target Name="Foil 2"><Type>TAPE</Type></Target>)",
         0);
    EXPECT_EQ(collection.GetCount(), CTargetCollection::kRowCount + 2);
    EXPECT_EQ(collection.Find(L"Leica Mini", 0), nullptr);
    const CTarget* sheet = collection.Find(L"Sheet", 0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetType(), CTarget::kReflectorless);
    EXPECT_EQ(sheet->GetPrismConstant(), 5.5);
    EXPECT_EQ(sheet->GetIcon(), 6);
    EXPECT_EQ(sheet->GetHeight(), 0.0) << "the old format has no heights";
    EXPECT_EQ(collection.Find(L"Foil 2", 0)->GetType(), CTarget::kTape);
}

TEST_F(TargetTest, NamesAreWrittenInUtf8AndOldCodePageNamesStillRead) {
    DeviceFolder folder;
    DriverSettingsOwners owners(driver, services);
    const CString names[] = {L"Призма", L"棱镜", L"Πρίσμα"};
    {
        CSettingsXML settings;
        auto* targets = dynamic_cast<CTargetCollection*>(settings.GetTargetCollection());
        targets->AddBuiltInTargets();
        for (const CString& name : names) {
            CTarget target;
            ASSERT_EQ(target.SetName(name, nullptr, 0, 0), 1);
            target.SetHeight(1.25);
            // The target ends with each pass, while the file is saved after the loop, so
            // AddOrMerge has to keep a copy and not the pointer.
            targets->AddOrMerge(&target);
        }
        ASSERT_EQ(settings.SaveDefault(), 1);
    }
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_TRUE(xmllint::Accepts(folder.SettingsFile()));
    // New settings, filled only by Load: the ones that wrote the file went with the block above.
    CSettingsXML settings;
    settings.Load(settings.GetDefaultPath());
    auto* targets = dynamic_cast<CTargetCollection*>(settings.GetTargetCollection());
    for (const CString& name : names) {
        const CTarget* target = targets->Find(name, 0);
        ASSERT_NE(target, nullptr) << name.narrow();
        EXPECT_EQ(target->GetHeight(), 1.25);
    }

    // In Windows-1252 the name's bytes after the blank are E9 74 E9 20 80. In UTF-8, E9 must be
    // followed by two continuation bytes and 74 is none, so the text cannot be UTF-8 and has to be
    // read by the code page.
    load(std::string("<Target Name=\"Prisme ") + pl::sys::ToCp1252(L"\u00e9t\u00e9 \u20ac") + "\"/>");
    EXPECT_NE(collection.Find(L"Prisme \u00e9t\u00e9 \u20ac", 0), nullptr) << "read as Windows-1252";
}

TEST_F(TargetTest, CurrentTargetsFamiliesAndIcons) {
    // Before anything is loaded there is no target to return, yet the icon still has an answer, 1,
    // and fitting a family reports 0.
    EXPECT_EQ(collection.GetCurrentTarget(1, 0), nullptr);
    EXPECT_EQ(collection.GetCurrentIcon(1), 1);
    EXPECT_EQ(collection.EnsureTargetsForFamily(5), 0);
    load("");
    // The setter is given an index past the last row; it is the reading side that falls back to
    // row 0.
    collection.SetForesightIndex(60);
    EXPECT_EQ(collection.GetCurrentTarget(1, 0), collection.GetAt(0)) << "a stale index is the first target";
    EXPECT_EQ(collection.SetBacksightIndex(4), 0);
    // Side 1 is the foresight and side 2 the backsight.
    EXPECT_EQ(collection.GetCurrentIcon(2), collection.GetAt(4)->GetIcon());

    // Counting starts at 0: family 5 begins at row 31, so its number 4 is row 35. Asking past the
    // family's last target gives -1.
    EXPECT_EQ(collection.GetNthTargetForFamily(0, 5), 31);
    EXPECT_EQ(collection.GetNthTargetForFamily(4, 5), 35) << "the user prisms count for their family";
    EXPECT_EQ(collection.GetNthTargetForFamily(0, 1), 2);
    EXPECT_EQ(collection.GetNthTargetForFamily(30, 1), -1);
    // Row 40 is chosen although the user prism at 35 comes earlier: a family's own row goes first,
    // and a user prism is taken only when there is none, as for family 8.
    EXPECT_EQ(collection.GetFirstTargetForFamily(6), 40);
    EXPECT_EQ(collection.GetFirstTargetForFamily(0), 0);
    EXPECT_EQ(collection.GetFirstTargetForFamily(8), 35) << "a user prism serves any family";

    // Rows 3 and 4 do not fit family 6, so both sides move to its first row, 40.
    collection.SetForesightIndex(3);
    EXPECT_EQ(collection.EnsureTargetsForFamily(6), 1);
    EXPECT_EQ(collection.GetForesightIndex(), 40);
    EXPECT_EQ(collection.GetBacksightIndex(), 40);
    collection.SetBacksightIndex(36);
    EXPECT_EQ(collection.EnsureTargetsForFamily(2), 1);
    EXPECT_EQ(collection.GetBacksightIndex(), 36) << "a user prism fits";

    EXPECT_EQ(CTargetCollection::GetIconBitmap(0, 0), 3342);
    EXPECT_EQ(CTargetCollection::GetIconBitmap(0, 1), 3358);
    // Numbers out of range still get an answer: icon 12 has a bitmap, icon 10 reads "Undefined"
    // and type 5 counts as a prism.
    EXPECT_EQ(CTargetCollection::GetIconBitmap(12, 0), 3346);
    EXPECT_EQ(CTarget::GetIconText(7), L"HDS Tape");
    EXPECT_EQ(CTarget::GetIconText(10), L"Undefined");
    EXPECT_EQ(CTarget::GetTypeText(5), L"Prism");
    EXPECT_EQ(CTarget::GetReflectorType(CTarget::kTape), 2);
}

TEST_F(TargetTest, IndexesGoBetweenTheCollectionTheProfileAndTheDriver) {
    load("");
    CProfileT2 profile;
    profile.SetCurrentForesightIndex(7);
    profile.SetCurrentBacksightIndex(9);
    // The second argument picks the partner: 0 is the profile passed in, 1 is the driver, and then
    // the profile may be null. The values travel from profile to collection to driver and back,
    // with the foresight changed from 7 to 2 on the way.
    collection.LoadCurrentIndexes(&profile, 0);
    EXPECT_EQ(collection.GetForesightIndex(), 7);
    collection.SaveCurrentIndexes(nullptr, 1);
    EXPECT_EQ(driver.GetBacksightTargetIndex(), 9);
    driver.SetForesightTargetIndex(2);
    collection.LoadCurrentIndexes(nullptr, 1);
    EXPECT_EQ(collection.GetForesightIndex(), 2);
    collection.SaveCurrentIndexes(&profile, 0);
    EXPECT_EQ(profile.GetCurrentForesightIndex(), 2);

    CTargetCollection copy(nullptr);
    copy = collection;
    EXPECT_EQ(copy.GetCount(), collection.GetCount());
    EXPECT_EQ(copy.GetBacksightIndex(), 9);
    // Found by value, since the target passed in belongs to the other collection. Changing only
    // the aperture below is enough for it not to be found.
    EXPECT_EQ(copy.IndexOf(*collection.GetAt(5)), 5);
    CTarget other = *collection.GetAt(5);
    other.SetPrismAperture(1.0);
    EXPECT_EQ(copy.IndexOf(other), -1);
    EXPECT_EQ(copy.SetAt(&other, 5), 1);
    EXPECT_EQ(copy.SetAt(nullptr, 5), 0);
    EXPECT_EQ(copy.SetAt(&other, copy.GetCount()), 0);
    EXPECT_EQ(copy.RemoveAt(copy.GetCount()), 0);
    EXPECT_EQ(copy.RemoveAt(0), 1);
    // One row fewer than the source shows that the copy has its own list; with a shared one both
    // counts would have dropped.
    EXPECT_EQ(copy.GetCount(), collection.GetCount() - 1);
}

TEST_F(TargetTest, EdmModesFollowTheTargetsType) {
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    // The first reflectorless mode is looked up rather than written as a number, so the checks
    // follow the model's own list.
    int reflectorless = -1;
    for (int i = 0; i < driver.GetEdmModeCount(); ++i)
        if (driver.IsReflectorlessMode(i) && reflectorless < 0) reflectorless = i;
    ASSERT_GE(reflectorless, 0);

    CTarget prism(L"P", CTarget::kPrism, 1, 9, 0, 0, 0);
    // EnsureEdmMode keeps a mode that fits and otherwise takes the first that fits the target's
    // type. It also makes it the driver's mode, so the driver's index follows whichever target was
    // ensured last.
    EXPECT_EQ(prism.EnsureEdmMode(), 1);
    EXPECT_EQ(prism.GetEdmMode(), 0) << "none chosen: the first prism mode";
    EXPECT_EQ(driver.GetEdmModeIndex(), 0);
    CTarget rl(L"R", CTarget::kReflectorless, 2, 9, 34.4, 0, 0);
    rl.EnsureEdmMode();
    EXPECT_EQ(rl.GetEdmMode(), reflectorless);
    EXPECT_EQ(driver.GetEdmModeIndex(), reflectorless) << "made the profile's mode";
    rl.SetEdmMode(0, 0, nullptr);
    rl.EnsureEdmMode();
    EXPECT_EQ(rl.GetEdmMode(), reflectorless) << "a prism mode does not fit";
    rl.SetEdmMode(driver.GetEdmModeCount() + 1, 0, nullptr);
    rl.EnsureEdmMode();
    EXPECT_EQ(rl.GetEdmMode(), reflectorless) << "a mode past the model's modes is none";

    // A model whose modes fit no reflectorless target.
    ASSERT_EQ(driver.SelectModel(0x10002, 0), 1);
    const int modes = driver.GetEdmModeCount();
    bool anyReflectorless = false;
    for (int i = 0; i < modes; ++i)
        anyReflectorless |= driver.IsReflectorlessMode(i) == 1;
    // When no mode fits, the target gets the number of modes, one past the last index, and that
    // index has an empty name. If the model does have a reflectorless mode, this part checks
    // nothing.
    if (!anyReflectorless) {
        rl.EnsureEdmMode();
        EXPECT_EQ(rl.GetEdmMode(), modes);
        EXPECT_TRUE(driver.GetEdmModeName(modes).IsEmpty());
    }

    CTarget t;
    // The two constants differ by 34.4: -16.9 + 34.4 = 17.5. The comparison allows for rounding in
    // the sum.
    t.SetAbsoluteConstant(-16.9);
    EXPECT_NEAR(t.GetPrismConstant(), 17.5, 1e-12);
    EXPECT_NEAR(t.GetAbsoluteConstant(), -16.9, 1e-12);
    // Setters answer 0 when they refuse a value. For manufacturers 8 is still accepted and 9 is
    // not.
    EXPECT_EQ(t.SetType(3), 0);
    EXPECT_EQ(t.SetIcon(-1), 0);
    EXPECT_EQ(t.SetManufacturer(9), 0);
    EXPECT_EQ(t.SetManufacturer(8), 1);
}

TEST_F(TargetTest, BuiltInTargetsCannotBeEdited) {
    struct Case {
        int family;
        int define;
        const wchar_t* name;
        bool builtIn;
    };
    // Families 1 and 7 are built in whatever the define. In families 5 and 6 the define decides: 3
    // and 13 are built in, 4 is not. In family 0 the name decides, and the lower-case "default
    // prism" does not count.
    for (const Case& c :
         {Case{1, 99, L"x", true}, Case{7, 0, L"x", true}, Case{5, 4, L"x", false}, Case{5, 3, L"x", true},
          Case{6, 13, L"x", true}, Case{6, 4, L"x", false}, Case{0, 9, L"Default Reflectorless", true},
          Case{0, 9, L"default prism", false}, Case{8, 9, L"x", false}}) {
        // The fourth argument is the define and the last one the family; the others do not affect
        // the answer here.
        CTarget target(c.name, 0, 1, c.define, 0, 0, c.family);
        EXPECT_EQ(target.IsBuiltIn(), c.builtIn) << c.family << " " << c.define;
    }
}

TEST_F(TargetTest, AnEmptyListWritesNothing) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("KSettings");
    document.InsertEndChild(root);
    // The first Save must leave no element behind, or the lookups after the second Save would find
    // that one first.
    EXPECT_EQ(collection.Save(root), 0);
    EXPECT_EQ(root->FirstChildElement("TargetCollection"), nullptr);
    load("");
    EXPECT_EQ(collection.Save(root), 1);
    const tinyxml2::XMLElement* target =
        root->FirstChildElement("TargetCollection")->FirstChildElement("Target");
    EXPECT_STREQ(target->Attribute("Name"), "Default Prism");
    EXPECT_STREQ(target->FirstChildElement("Height")->GetText(), "0.000000");
    // -1 stands for no mode chosen; EnsureEdmMode replaces it when the target is used.
    EXPECT_STREQ(target->FirstChildElement("EdmMode")->GetText(), "-1");
}

} // namespace
