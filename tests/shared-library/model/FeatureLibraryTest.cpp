/*
 * Checks the library of feature definitions and the text helpers around it. Definitions are found
 * by code, with the first one as fallback, and are kept twice: in an array in order of adding and
 * in a display list sorted by code. New definitions take part of their settings from the no-code
 * definition. The text tests run tables of cases through the field splitter and the description
 * parser, and the last test covers who deletes a definition held by an automap entry.
 */
#include "shared-library/model/AutomapObject.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/fcode_brkDesc.h"

#include "PointTestSupport.h"

namespace {

using FeatureLibrary = PointTest;

TEST_F(FeatureLibrary, LookupByCode) {
    CEdFcfDocBase library;
    // With nothing inserted there is no fallback either, so both lookups give null.
    EXPECT_EQ(library.FindFeat(L"X"), nullptr);
    EXPECT_EQ(library.FindFeatNotDefault(L""), nullptr);
    // These live on the stack, so the library may only forget the pointers in ResetContents and
    // must not delete them.
    FeatureControl first, fence;
    first.code = L"CP";
    fence.code = L"FENCE";
    library.InsertFeature(&first);
    library.InsertFeature(&fence);
    EXPECT_EQ(library.FindFeatNotDefault(L"fence"), &fence);
    EXPECT_EQ(library.FindFeatNotDefault(L"WALL"), nullptr);
    EXPECT_EQ(library.FindFeat(L"WALL"), &first);
    // An empty code counts as asking for the first definition, even in the lookup that otherwise
    // refuses the fallback.
    EXPECT_EQ(library.FindFeatNotDefault(L""), &first);
    library.ResetContents();
    EXPECT_EQ(library.GetFeatureCount(), 0);
}

TEST_F(FeatureLibrary, AddedDefinitionsStartFromTheNoCodeDefinitionAndListInOrder) {
    CEdFcfDocBase library;
    // Sets both kinds of fields: lineText and smoothStart are inherited, while values and
    // pointVisibility must go back to their defaults in the new definition, here 0 and 1.
    auto* noCode = new FeatureControl;
    noCode->lineText = L"dashed";
    noCode->values[3] = 1;
    noCode->pointVisibility = 0;
    noCode->smoothStart = 1;
    library.SetFeatNoCode(noCode);

    FeatureControl* b1 = library.AddFeature(L"B1");
    EXPECT_EQ(b1->lineText, L"dashed");
    EXPECT_EQ(b1->smoothStart, 1);
    EXPECT_EQ(b1->values[3], 0);
    EXPECT_EQ(b1->pointVisibility, 1);
    EXPECT_EQ(b1->lineFlag, L'n');
    EXPECT_EQ(b1->numberText, L"0");
    EXPECT_EQ(b1->description, L"B1");
    EXPECT_EQ(b1->groupCText, L"B1");

    FeatureControl* a2 = library.AddFeature(L"a2");
    ASSERT_EQ(library.GetListCount(), 2);
    // Entries read "code,description" and sort without regard to case. By plain character values
    // B1 would come before a2.
    EXPECT_EQ(library.GetListStr(0), L"a2,a2");
    EXPECT_EQ(library.GetListStr(1), L"B1,B1");
    EXPECT_EQ(library.GetFeature(0), b1) << "the array keeps the order of adding";
    // Definitions made by AddFeature are freed here, after the last use of the library.
    delete b1;
    delete a2;
}

TEST_F(FeatureLibrary, DisplayOrder) {
    // "No description" sorts ahead of everything else on whichever side it stands, and equals
    // itself.
    EXPECT_LT(CEdFcfDocBase::CompareAlpha(L"No description", L"A"), 0);
    EXPECT_GT(CEdFcfDocBase::CompareAlpha(L"A", L"No description"), 0);
    EXPECT_EQ(CEdFcfDocBase::CompareAlpha(L"No description", L"No description"), 0);
    EXPECT_GT(CEdFcfDocBase::CompareAlpha(L"B1 x", L"a2 y"), 0);
    EXPECT_EQ(CEdFcfDocBase::CompareAlpha(L"ab zz", L"AB aa"), 0) << "only the part before the blank";
    // Without a description the comma is left out as well.
    EXPECT_EQ(CEdFcfDocBase::CreateListStr(L"FN", L""), L"FN");
}

TEST(FeatureCodeText, StringSegments) {
    struct Case {
        const wchar_t* line;
        int maxLength, n;
        const wchar_t* segment;
    };
    // n counts from 0. Blanks and quotes around a segment are removed, "(null)" reads as empty,
    // and maxLength cuts BCDE to BC. Asking for segment 5 of "A,B" gives back the whole line.
    const Case cases[] = {
        {L"A,  \"two words\"  ,C", 80, 1, L"two words"},
        {L"A,,D", 80, 1, L""},
        {L"A,(null),D", 80, 1, L""},
        {L"A,BCDE,F", 2, 1, L"BC"},
        {L" A ,B", 80, 0, L"A"},
        {L"A,B\n,C", 80, 1, L"B"},
        {L",B", 80, 0, L",B"},
        {L"A,B", 80, 5, L"A,B"},
    };
    for (const Case& c : cases) {
        CString work;
        EXPECT_EQ(CEdFcfDocBase::get_string_segment(work, c.line, c.maxLength, c.n), c.segment)
            << CString(c.line).utf8() << " " << c.n;
        EXPECT_EQ(work, c.segment);
    }
}

TEST(FeatureCodeText, DescriptionParts) {
    struct Case {
        const wchar_t* description;
        const wchar_t* code;
        int number;
        const wchar_t* text;
    };
    // The form is code~number:text. Without a colon the whole description is text, and a missing
    // number reads as 0.
    const Case cases[] = {
        {L"FENCE~2:north side", L"FENCE", 2, L"north side"},
        {L"FENCE:north side", L"FENCE", 0, L"north side"},
        {L"~3:x", L"", 3, L"x"},
        {L"north side", L"", 0, L"north side"},
        {L":note", L"", 0, L"note"},
        {L"FENCE~:", L"FENCE", 0, L""},
    };
    for (const Case& c : cases) {
        // Values that no case expects, so an output the parser leaves unset is noticed.
        CString code = L"?", text = L"?";
        int number = -1;
        fcode_brkDesc(c.description, 0, 0, &code, &number, &text);
        EXPECT_EQ(code, c.code) << CString(c.description).utf8();
        EXPECT_EQ(number, c.number) << CString(c.description).utf8();
        EXPECT_EQ(text, c.text) << CString(c.description).utf8();
    }
    CString code;
    // Separators given here replace the colon and tilde that the zeros above stand for; outputs
    // that are not wanted may be null.
    fcode_brkDesc(L"W#4/rest", L'/', L'#', &code, nullptr, nullptr);
    EXPECT_EQ(code, L"W");
}

// Supplies the toXml that AutomapObject needs before an object of it can be created.
class TestAutomap : public AutomapObject {
public:
    void toXml(FStream&) const override {}
};

TEST_F(FeatureLibrary, AutomapEntryOwnsItsDefinition) {
    auto* entry = new TestAutomap;
    EXPECT_EQ(entry->getType(), kAutomap);
    EXPECT_EQ(entry->loadAny(), 0x825u);
    auto* feature = new FeatureControl;
    feature->code = L"FN";
    entry->setFeature(feature);
    EXPECT_EQ(entry->getName(), L"FN");
    {
        // The copy ends with this scope and must leave the shared definition alone, since entry
        // still reads and later deletes it.
        TestAutomap copy(*entry);
        EXPECT_EQ(copy.getFeature(), feature) << "a copy shares the definition";
    }
    EXPECT_EQ(entry->getFeature()->code, L"FN") << "the copy did not delete it";
    delete entry; // deletes the definition; the sanitizer build checks it
}

} // namespace
