/*
 * Exercises a table that stores each distinct combination of point attributes once and gives
 * points an int index into it. Setters take the address of that index and move it to the record
 * matching the changed combination, appending a record when none matches, so points sharing a
 * record are not affected by each other's writes. Beside its value each attribute has a flag that
 * takes part in record equality, and much of the code pins down when a write sets, keeps or clears
 * it. The later tests cover bad indexes, several writes grouped into one edit, and keyed edits
 * whose results are remembered.
 */
#include "shared-library/model/CEPDManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CEPDManager, PointWithoutRecordReadsDefaultsAndFirstWriteTakesRecordZero) {
    CEPDManager table;
    // Index -1 means a point that has no record yet; it reads as default values with clear flags.
    EXPECT_EQ(table.EPDM_GetDesc(-1), L"");
    EXPECT_EQ(table.EPDM_GetState(-1), 0);
    EXPECT_FALSE(table.EPDM_GetValue_Desc(-1));
    EXPECT_FALSE(table.EPDM_GetValue_Note(-1));

    int index = -1;
    // Writing the default value still counts as success and moves the index from -1 to 0, the
    // default record present in a new table.
    EXPECT_EQ(table.EPDM_SetDesc(&index, L""), 1);
    EXPECT_EQ(index, 0);
    index = -1;
    EXPECT_EQ(table.EPDM_SetState(&index, 0), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table.GetRecordCount(), 1u);
    // State already was 0, so the write changed nothing and did not raise the flag.
    EXPECT_FALSE(table.EPDM_GetValue_State(index));
}

TEST(CEPDManager, EqualAttributesShareOneRecordAndAChangeSplitsIt) {
    CEPDManager table;
    int a = -1, b = -1;
    table.EPDM_SetDesc(&a, L"abc");
    // b arrives at the same combination as a, so it gets index 1 and the count stays at 2: the
    // default record plus this one.
    table.EPDM_SetDesc(&b, L"abc");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(table.GetRecordCount(), 2u);

    EXPECT_EQ(table.EPDM_SetCode(&a, L"K"), 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(table.EPDM_GetCode(a), L"K");
    EXPECT_EQ(table.EPDM_GetCode(b), L"") << "the other point keeps the shared record";
    EXPECT_EQ(table.EPDM_GetDesc(b), L"abc");

    // Back to an earlier combination: the existing record, nothing appended.
    table.EPDM_SetValue_Code(&a, false);
    // The flag has to be cleared beforehand, because the target record 1 has an empty code with a
    // clear flag, and a record differing in the flag alone would be a separate one.
    table.EPDM_SetCode(&a, L"");
    int c = -1;
    table.EPDM_SetDesc(&c, L"a");
    table.EPDM_SetDesc(&c, L"abc");
    EXPECT_EQ(c, 1);
    // The five are the default, "abc", "abc" with K, the same with the code flag cleared, and "a".
    // Records 2 and 3 still count although no index here refers to them any more.
    EXPECT_EQ(table.GetRecordCount(), 5u);
}

TEST(CEPDManager, TextsCompareWithLetterCase) {
    CEPDManager table;
    int a = -1, b = -1;
    table.EPDM_SetDesc(&a, L"abc");
    table.EPDM_SetCode(&a, L"X");
    table.EPDM_SetDesc(&b, L"ABC");
    table.EPDM_SetCode(&b, L"Y");
    EXPECT_EQ(table.EPDM_GetDesc(b), L"ABC") << "a change of case is stored";

    // Both points now have code X and differ only in the case of the description, which is enough
    // to keep them on separate records.
    table.EPDM_SetCode(&b, L"X");
    EXPECT_NE(a, b);
    EXPECT_EQ(table.EPDM_GetDesc(b), L"ABC") << "B does not take A's casing";

    const int before = a;
    table.EPDM_SetDesc(&a, L"ABC");
    EXPECT_EQ(a, b) << "A now equals B's record";
    EXPECT_NE(a, before);
}

TEST(CEPDManager, FlagRulesOfTheValueSetters) {
    struct Case {
        const char* attribute;
        // Plain function pointers suffice because the lambdas capture nothing; each returns the
        // flag it ends with, in some cases combined with a check of the value.
        bool (*setEmptyAfterValue)(CEPDManager&, int*);
        bool flagAfter;
    };
    const Case cases[] = {
        {"desc keeps its flag",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetDesc(i, L"abc");
             t.EPDM_SetDesc(i, L"");
             return t.EPDM_GetValue_Desc(*i) && t.EPDM_GetDesc(*i).IsEmpty();
         },
         true},
        {"note clears its flag",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetNote(i, L"n");
             t.EPDM_SetNote(i, L"");
             return t.EPDM_GetValue_Note(*i);
         },
         false},
        {"surveyVerticalOrder clears its flag",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetSurveyVerticalOrder(i, L"3");
             t.EPDM_SetSurveyVerticalOrder(i, L"");
             return t.EPDM_GetValue_SurveyVerticalOrder(*i);
         },
         false},
        {"OID is set by an empty text",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetOID(i, L"x");
             // Clearing the flag first makes the result conclusive: a flag that is set at the end
             // can only come from the empty write. The "x" before it makes that write a real
             // change of value.
             t.EPDM_SetValue_OID(i, false);
             t.EPDM_SetOID(i, L"");
             return t.EPDM_GetValue_OID(*i);
         },
         true},
        {"surveyOrder is set by an empty text",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetSurveyOrder(i, L"x");
             t.EPDM_SetValue_SurveyOrder(i, false);
             t.EPDM_SetSurveyOrder(i, L"");
             return t.EPDM_GetValue_SurveyOrder(*i);
         },
         true},
        {"surveyHorizontalOrder is set by an empty text",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetSurveyHorizontalOrder(i, L"x");
             t.EPDM_SetValue_SurveyHorizontalOrder(i, false);
             t.EPDM_SetSurveyHorizontalOrder(i, L"");
             return t.EPDM_GetValue_SurveyHorizontalOrder(*i);
         },
         true},
        {"zone 0 keeps the flag",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetZoneNumber(i, 5);
             // Zero is also the default, yet here it replaces 5 and is therefore a change, unlike
             // a zero written to a fresh point.
             t.EPDM_SetZoneNumber(i, 0);
             return t.EPDM_GetValue_ZoneNumber(*i) && t.EPDM_GetZoneNumber(*i) == 0;
         },
         true},
        {"state 0 written after a value keeps the flag",
         [](CEPDManager& t, int* i) {
             t.EPDM_SetState(i, 3);
             t.EPDM_SetState(i, 0);
             return t.EPDM_GetValue_State(*i);
         },
         true},
    };
    for (const Case& c : cases) {
        CEPDManager table;
        int index = -1;
        EXPECT_EQ(c.setEmptyAfterValue(table, &index), c.flagAfter) << c.attribute;
    }
}

TEST(CEPDManager, ClearedFlagKeepsTheTextAndTheSameTextLeavesItClear) {
    CEPDManager table;
    int index = -1;
    table.EPDM_SetDesc(&index, L"abc");
    table.EPDM_SetValue_Desc(&index, false);
    EXPECT_EQ(table.EPDM_GetDesc(index), L"abc");
    EXPECT_FALSE(table.EPDM_GetValue_Desc(index));
    // An equal value returns to the caller without touching the flag, so rewriting the same text
    // cannot be used to raise it again.
    table.EPDM_SetDesc(&index, L"abc");
    EXPECT_FALSE(table.EPDM_GetValue_Desc(index));
}

TEST(CEPDManager, IndexOutsideTheTable) {
    CEPDManager table;
    int a = -1, b = -1;
    table.EPDM_SetRole(&a, 1);
    table.EPDM_SetRole(&b, 4);
    ASSERT_EQ(table.GetRecordCount(), 3u);

    int index = 7;
    // Past the end the value reads as the default but the flag reads as set, in contrast to -1,
    // where both are default. Code that tests the flag alone cannot detect a bad index.
    EXPECT_EQ(table.EPDM_GetRole(index), 0);
    EXPECT_TRUE(table.EPDM_GetValue_Role(index));
    EXPECT_TRUE(table.EPDM_GetValue_Desc(-2));
    // A failed write returns 0 and also resets the caller's index to the default record, so the
    // point's old index is lost.
    EXPECT_EQ(table.EPDM_SetRole(&index, 2), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table.EPDM_GetValue_Role(index), false) << "the value was not applied";
    EXPECT_EQ(table.EPDM_SetRole(nullptr, 2), 0);
    EXPECT_EQ(table.GetRecordCount(), 3u);
}

// Several writes as one edit end on the record the writes one by one reach, with the same rules
// for equal values and bad indexes, and add only that record.
TEST(CEPDManager, EditEndsOnTheRecordOfTheWritesOneByOne) {
    struct Case {
        const char* what;
        int start;
        std::function<void(CEPDManager&, int*)> single;
        std::function<void(CEPDEdit&)> edit;
        int result;
    };
    const Case cases[] = {
        {"texts and numbers", -1,
         [](CEPDManager& t, int* i) {
             t.EPDM_SetDesc(i, L"Kerb"), t.EPDM_SetCode(i, L"KB"), t.EPDM_SetState(i, 3);
             t.EPDM_SetOID(i, L"7"), t.EPDM_SetZoneNumber(i, 33), t.EPDM_SetNote(i, L"west");
         },
         [](CEPDEdit& e) {
             e.Desc(L"Kerb"), e.Code(L"KB"), e.State(3), e.OID(L"7"), e.ZoneNumber(33), e.Note(L"west");
         },
         1},
        {"an equal value leaves its flag", -1,
         [](CEPDManager& t, int* i) {
             t.EPDM_SetState(i, 0), t.EPDM_SetOID(i, L""), t.EPDM_SetDesc(i, L"a");
         },
         [](CEPDEdit& e) { e.State(0), e.OID(L""), e.Desc(L"a"); }, 1},
        {"a later value wins and an empty text keeps its flag", -1,
         [](CEPDManager& t, int* i) {
             t.EPDM_SetDesc(i, L"a"), t.EPDM_SetDesc(i, L""), t.EPDM_SetNote(i, L"n");
         },
         [](CEPDEdit& e) { e.Desc(L"a"), e.Desc(L""), e.Note(L"n"); }, 1},
        {"nothing changes", 0, [](CEPDManager&, int*) {}, [](CEPDEdit&) {}, 1},
        {"an index outside the table", 99, [](CEPDManager& t, int* i) { t.EPDM_SetDesc(i, L"x"); },
         [](CEPDEdit& e) { e.Desc(L"x"); }, 0},
    };
    for (const Case& c : cases) {
        // Separate tables are needed since the single writes leave intermediate records behind. In
        // the first case six writes pass through six new records, while the edit adds one.
        CEPDManager single, edited;
        int one = c.start, all = c.start;
        c.single(single, &one);
        EXPECT_EQ(edited.EPDM_Edit(&all, c.edit), c.result) << c.what;
        // Records are compared by content because the indexes may differ, for example 6 against 1
        // in the first case. For start 99 both indexes have been reset to 0, so both sides yield
        // the default record.
        const CEPDRecord* expected = single.GetRecord(one);
        const CEPDRecord* got = edited.GetRecord(all);
        ASSERT_TRUE(expected && got) << c.what;
        EXPECT_TRUE(*expected == *got) << c.what;
        EXPECT_LE(edited.GetRecordCount(), 2u) << c.what << ": only the record the edit ends on is added";
    }
    EXPECT_EQ(CEPDManager().EPDM_Edit(nullptr, [](CEPDEdit& e) { e.Desc(L"x"); }), 0);
}

// A keyed edit repeats a recent one's answer only for the same key from the same record of the
// same table; any other runs its edits.
TEST(CEPDManager, KeyedEditRunsOnlyWhatARecentKeyDoesNotAnswer) {
    CEPDManager table;
    int runs = 0;
    // Builds an edit that counts its own executions, which shows whether the table ran it or
    // reused a remembered result. The counter is captured by reference and must outlive the edits.
    auto code = [&runs](const wchar_t* value) {
        return [&runs, value](CEPDEdit& e) {
            ++runs;
            e.Code(value);
        };
    };
    int a = -1, b = -1;
    ASSERT_EQ(table.EPDM_Edit(&a, "TREE", code(L"TREE")), 1);
    ASSERT_EQ(table.EPDM_Edit(&b, "TREE", code(L"TREE")), 1);
    EXPECT_EQ(runs, 1) << "the same key from the same record";
    EXPECT_EQ(b, a);
    EXPECT_EQ(table.EPDM_GetCode(b), L"TREE");

    // Starting at a's record instead of -1 is what makes this edit run. From -1 the key "TREE"
    // would repeat the earlier answer and skip the callable, so a key must stand for the same
    // changes each time it is used from a given record.
    int c = a;
    ASSERT_EQ(table.EPDM_Edit(&c, "TREE",
                              [&runs](CEPDEdit& e) {
                                  ++runs;
                                  e.Desc(L"oak");
                              }),
              1);
    EXPECT_EQ(runs, 2) << "the same key from another record";
    EXPECT_EQ(table.EPDM_GetDesc(c), L"oak");
    // The edit builds on the record it starts from, so the code set earlier survives.
    EXPECT_EQ(table.EPDM_GetCode(c), L"TREE");

    int d = -1;
    ASSERT_EQ(table.EPDM_Edit(&d, "KERB", code(L"KERB")), 1);
    EXPECT_EQ(runs, 3) << "another key";
    EXPECT_EQ(table.EPDM_GetCode(d), L"KERB");
    int f = -1;
    ASSERT_EQ(table.EPDM_Edit(&f, "TREE", code(L"TREE")), 1);
    EXPECT_EQ(runs, 3) << "a key met before the last, from the same record";
    EXPECT_EQ(f, a);

    int outside = 99;
    EXPECT_EQ(table.EPDM_Edit(&outside, "KERB", code(L"KERB")), 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(runs, 3) << "an index outside the table applies nothing";
    EXPECT_EQ(table.EPDM_Edit(nullptr, "KERB", code(L"KERB")), 0);

    // Emptying the table must also drop the remembered answers. "KERB" had led to record 3, after
    // the default, "TREE" and "TREE" with "oak"; reusing that index now would point outside a
    // table holding one record.
    table.InitEPDManager();
    int e = -1;
    ASSERT_EQ(table.EPDM_Edit(&e, "KERB", code(L"KERB")), 1);
    EXPECT_EQ(runs, 4) << "an emptied table";
    EXPECT_EQ(e, 1);
    EXPECT_EQ(table.EPDM_GetCode(e), L"KERB");
}

TEST(CEPDManager, RecordsByPositionAndFinding) {
    CEPDManager table;
    EXPECT_EQ(table.FindRecord(CEPDRecord()), 0);
    // Unlike the getters, a lookup by position does not treat -1 as a default record; it gives
    // null, as does the position just past the end.
    EXPECT_EQ(table.GetRecord(-1), nullptr);
    EXPECT_EQ(table.GetRecord(int(table.GetRecordCount())), nullptr);

    int index = -1;
    table.EPDM_SetRole(&index, 8) /* a role outside the enumeration is kept */;
    CEPDRecord wanted;
    // The record's own setter raises the flag as the table's does, otherwise the search below
    // would not match.
    wanted.EPDR_SetRole(8);
    EXPECT_EQ(table.FindRecord(wanted), index);
    EXPECT_EQ(table.EPDM_GetRole(index), 8);
    wanted.EPDR_SetValue_Role(false);
    EXPECT_EQ(table.FindRecord(wanted), -1) << "flags take part in equality";

    table.InitEPDManager();
    // Emptying leaves the default record in place, so index 0 remains valid.
    EXPECT_EQ(table.GetRecordCount(), 1u);
}

} // namespace
