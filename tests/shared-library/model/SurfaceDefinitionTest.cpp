/*
 * Checks what a surface definition holds and how it is read and written: its attributes, points
 * filed by id, and named lists of faces. Points and faces come from small helpers, from the
 * reader's callbacks or from whole parsed documents, and are then examined through look-ups, walks
 * and the written XML. A walk keeps its position inside the walked object, so a start call has to
 * come before the next calls. Output variables are often preset to a marker such as -1, because an
 * absent elevation or fourth corner leaves the caller's variable as it was.
 */
#include "SurfaceTestSupport.h"

#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/UnsetValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string fixture(const char* name) {
    return readBytes(std::filesystem::path(PL_TEST_DATA) / "landxml" / name);
}

// The id is set before AddP because a point without one is not filed. Leaving out z stores the
// unset value, which look-ups treat as no elevation. Callers may change the filed point through
// the returned pointer but do not delete it.
LXP* point(LXPnts& points, std::uint32_t id, double n, double e, double z = UnsetValue::kDouble) {
    auto* p = new LXP(&points);
    p->setId(id);
    p->setNorthing(n);
    p->setEasting(e);
    p->setElevation(z);
    points.AddP(p);
    return p;
}

// Adds the ids in the given order and does not check how many there are, so tests can build empty
// or overlong faces. The result is on the heap and is meant to be handed to a face list.
LXF* face(std::initializer_list<int> ids) {
    auto* f = new LXF();
    for (int id : ids)
        f->Add(id);
    return f;
}

class SurfaceDefinitionTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the host is taken out first, then the library is
    // cleared.
    SurfaceLibraryScope library;
    SurfaceTextHost host;
};

TEST_F(SurfaceDefinitionTest, WritesAttributesWhenFlaggedAndNothingForEmptyParts) {
    Definition definition;
    EXPECT_EQ("<Definition></Definition>", written([&](FStream& s) { definition.toXml(s); }));
    EXPECT_EQ(0x80u, definition.loadAny());

    // The minimum elevation is set and then reset, so it must not appear in the output. The
    // surface type is written before the area although it is set after it: the order of attributes
    // does not follow the order of the calls.
    definition.setArea2DSurf(12.5);
    definition.setSurfType(EnumSurfTypeEnum::kTIN);
    definition.setElevMin(3.0);
    definition.resetValue_ElevMin();
    EXPECT_EQ("<Definition surfType=\"TIN\" area2DSurf=\"12.50000000\"></Definition>",
              written([&](FStream& s) { definition.toXml(s); }));
}

TEST_F(SurfaceDefinitionTest, StartTagReadsNumbersThatScanAndKindsInTheTable) {
    Definition definition;
    // Names and values alternate, and a null pointer ends the array. The name SURFTYPE matches in
    // any case, while the value must match exactly, as the lower-case tin below shows. The text x1
    // is no number, so the maximum elevation stays unset.
    const wchar_t* attrs[] = {L"SURFTYPE", L"TIN", L"elevMin", L"10.5", L"elevMax", L"x1", nullptr};
    definition.OnStartElement(attrs);
    EXPECT_TRUE(definition.hasValue_SurfType());
    EXPECT_EQ(1, definition.getSurfType());
    EXPECT_DOUBLE_EQ(10.5, definition.getElevMin());
    EXPECT_FALSE(definition.hasValue_ElevMax());

    Definition lower;
    const wchar_t* lowerCase[] = {L"surfType", L"tin", nullptr};
    lower.OnStartElement(lowerCase);
    EXPECT_FALSE(lower.hasValue_SurfType());
}

TEST_F(SurfaceDefinitionTest, PointsAreKeyedByTheirFullId) {
    LXPnts points;
    point(points, 1, 10.0, 20.0, 30.0);
    // 65537 is 65536 + 1, so it shares its low 16 bits with id 1 and would collide with it if keys
    // were cut to 16 bits. The look-up of 131073, which is 2 * 65536 + 1, must miss for the same
    // reason.
    point(points, 65537, 11.0, 21.0, 31.0);
    point(points, 0xFFFFFFFFu, 12.0, 22.0);
    EXPECT_EQ(3, points.getP().GetCount());

    double n = 0, e = 0, z = -1.0;
    ASSERT_EQ(1, points.LookupP(65537, &n, &e, &z));
    EXPECT_EQ(11.0, n);
    EXPECT_EQ(31.0, z);
    ASSERT_EQ(1, points.LookupP(1, &n, &e, &z));
    EXPECT_EQ(10.0, n);
    EXPECT_EQ(0, points.LookupP(131073, &n, &e, &z));

    z = -1.0;
    // The look-up takes a signed id, so the largest 32-bit id is passed as -1 and must still find
    // the point filed under 0xFFFFFFFF.
    ASSERT_EQ(1, points.LookupP(int(0xFFFFFFFFu), &n, &e, &z));
    EXPECT_EQ(-1.0, z) << "a point without elevation leaves the caller's value";
}

TEST_F(SurfaceDefinitionTest, PointFiledAgainUnderItsIdReplacesTheFirst) {
    LXPnts points;
    point(points, 7, 1.0, 1.0);
    point(points, 7, 2.0, 2.0);
    EXPECT_EQ(1, points.getP().GetCount());
    double n = 0, e = 0, z = 0;
    points.LookupP(7, &n, &e, &z);
    EXPECT_EQ(2.0, n);
    EXPECT_EQ(0, points.AddP(new LXP(&points))) << "a point without an id is not filed";
}

TEST_F(SurfaceDefinitionTest, PointWalkVisitsPointsInOrderOfFilingAndSkipsRemovedOnes) {
    LXPnts points;
    double n = 0, e = 0, z = 0;
    int id = 0;
    // With no points the start call returns 0, and a next call made anyway also returns 0.
    EXPECT_EQ(0, points.PListStart());
    EXPECT_EQ(0, points.GetNextP(&id, &n, &e, &z));

    // The ids are deliberately out of numeric order, so a walk sorted by id would give 9 before
    // 70000 and fail.
    point(points, 70000, 1.0, 2.0, 3.0);
    point(points, 5, 4.0, 5.0);
    point(points, 9, 6.0, 7.0, 8.0);
    ASSERT_EQ(1, points.PListStart());
    // RemoveKey takes the point out and leaves it to the caller to delete. This happens after the
    // walk has started, so the walk must step over the gap and go from 70000 straight to 9.
    delete points.getP().RemoveKey(5);
    ASSERT_EQ(1, points.GetNextP(&id, &n, &e, &z));
    EXPECT_EQ(70000, id);
    EXPECT_EQ(3.0, z);
    ASSERT_EQ(1, points.GetNextP(&id, &n, &e, &z));
    EXPECT_EQ(9, id);
    EXPECT_EQ(0, points.GetNextP(&id, &n, &e, &z));
}

// Walks and look-ups read copies of the points, so a point changed after a walk (through the
// pointer its filer kept, by assignment, or by a reference that drops its coordinates) is read as
// it is now; so is a point filed before it is filled, as the project reader files them.
TEST_F(SurfaceDefinitionTest, PointsChangedAfterAWalkAreReadAsTheyAreNow) {
    LXPnts points, other;
    LXP* seven = point(points, 7, 1.0, 2.0, 3.0);
    LXP* nine = point(points, 9, 4.0, 5.0);
    // This point has the same id 7 but sits in another container, so a change to one must not show
    // up in the other.
    LXP* elsewhere = point(other, 7, 6.0, 6.0);
    int id = 0;
    double n = 0, e = 0, z = 0;
    // Collects id, northing, easting and elevation until the next call returns 0. The flag from
    // the start call never changes inside the loop, so the break is what ends it. Resetting z
    // before each step makes a missing elevation appear as -1 and not as the previous point's
    // value.
    auto walk = [&](LXPnts& walked) {
        std::vector<std::tuple<int, double, double, double>> seen;
        for (int more = walked.PListStart(); more;) {
            z = -1;
            if (!walked.GetNextP(&id, &n, &e, &z)) break;
            seen.emplace_back(id, n, e, z);
        }
        return seen;
    };
    using Seen = std::vector<std::tuple<int, double, double, double>>;
    ASSERT_EQ((Seen{{7, 1.0, 2.0, 3.0}, {9, 4.0, 5.0, -1.0}}), walk(points));
    // The result is not needed; the walk is there so that the second container has also been read
    // before its point changes.
    walk(other);

    seven->setNorthing(10.0);
    elsewhere->setNorthing(11.0); // a second change, with both copies taken before the first
    ASSERT_EQ(1, points.LookupP(7, &n, &e, &z));
    EXPECT_EQ(10.0, n);
    ASSERT_EQ(1, other.LookupP(7, &n, &e, &z));
    EXPECT_EQ(11.0, n);

    // The assigned point carries the same id 9, so the key under which the target is filed still
    // fits after the assignment.
    LXP moved;
    moved.setId(9);
    moved.setNorthing(20.0);
    moved.setEasting(21.0);
    moved.setElevation(22.0);
    *nine = moved;
    auto* late = new LXP(&points);
    late->setId(12);
    // The point is filed with nothing but its id. Its coordinates arrive afterwards as element
    // text, in the order northing, easting, elevation.
    ASSERT_EQ(1, points.AddP(late));
    late->OnEndElement(L"30 31 32");
    EXPECT_EQ((Seen{{7, 10.0, 2.0, 3.0}, {9, 20.0, 21.0, 22.0}, {12, 30.0, 31.0, 32.0}}), walk(points));

    // Without a project there is no point to refer to: the coordinates are gone.
    seven->setPntRef(L"elsewhere");
    // The look-up still returns 1 for a point without coordinates. Northing and easting are
    // overwritten with the unset value, while elevation is left alone, so a successful look-up
    // does not by itself mean that the coordinates are usable.
    z = -1;
    ASSERT_EQ(1, points.LookupP(7, &n, &e, &z));
    EXPECT_EQ(UnsetValue::kDouble, n);
    EXPECT_EQ(UnsetValue::kDouble, e);
    EXPECT_EQ(-1.0, z) << "no elevation of its own";
}

// The same for faces: one changed or assigned after a walk, and one added and filled after it.
TEST_F(SurfaceDefinitionTest, FacesChangedAfterAWalkAreReadAsTheyAreNow) {
    Faces faces;
    faces.Flist().AddTail(face({1, 2, 3}));
    faces.Flist().AddTail(face({4, 5, 6}));
    // Collects the corners of each face. The fourth is put back to -1 after every step, because a
    // face of three ids does not write it and would otherwise show the fourth corner of the face
    // before.
    auto walk = [&] {
        std::vector<std::vector<int>> seen;
        int a = 0, b = 0, c = 0, d = -1;
        for (int more = faces.FListStart(); more && faces.GetNextFList(&a, &b, &c, &d); d = -1)
            seen.push_back({a, b, c, d});
        return seen;
    };
    using Seen = std::vector<std::vector<int>>;
    ASSERT_EQ((Seen{{1, 2, 3, -1}, {4, 5, 6, -1}}), walk());

    // The fourth id turns the stored triangle 1 2 3 into 1 2 3 7, which the next walk must show.
    faces.Flist().GetAt(0)->Add(7);
    LXF assigned;
    for (int id : {8, 9, 10})
        assigned.Add(id);
    *faces.Flist().GetAt(1) = assigned;
    // AddNew creates the face inside the list and returns a reference to it, so it is already part
    // of the list while it is still empty.
    LXF& late = faces.Flist().AddNew(&faces);
    EXPECT_EQ((Seen{{1, 2, 3, 7}, {8, 9, 10, -1}}), walk()) << "an empty face ends the walk";
    late.OnEndElement(L"11 12 13");
    EXPECT_EQ((Seen{{1, 2, 3, 7}, {8, 9, 10, -1}, {11, 12, 13, -1}}), walk());
    // A second text adds to the ids already there and does not replace them: after 11 12 13, the
    // 14 becomes the fourth id, and 15 and 16 are dropped.
    late.OnEndElement("14 15 16");
    EXPECT_EQ((Seen{{1, 2, 3, 7}, {8, 9, 10, -1}, {11, 12, 13, 14}}), walk()) << "a face keeps four ids";
}

TEST_F(SurfaceDefinitionTest, FaceWalkStopsAtAFaceOfFewerThanThreeIds) {
    Faces faces;
    EXPECT_EQ(0, faces.FListStart());
    faces.Flist().AddTail(face({7, 8, 9}));
    // Of these five ids only the first four are kept, so the walk reports 10 as the last corner
    // and 11 is lost.
    faces.Flist().AddTail(face({7, 8, 9, 10, 11}));
    // The empty face ends the walk here, so the valid face 4 5 6 behind it is never reached.
    faces.Flist().AddTail(face({}));
    faces.Flist().AddTail(face({4, 5, 6}));

    int a = 0, b = 0, c = 0, d = -1;
    ASSERT_EQ(1, faces.FListStart());
    ASSERT_EQ(1, faces.GetNextFList(&a, &b, &c, &d));
    EXPECT_EQ((std::vector<int>{7, 8, 9, -1}), (std::vector<int>{a, b, c, d}));
    ASSERT_EQ(1, faces.GetNextFList(&a, &b, &c, &d));
    EXPECT_EQ((std::vector<int>{7, 8, 9, 10}), (std::vector<int>{a, b, c, d}));
    EXPECT_EQ(0, faces.GetNextFList(&a, &b, &c, &d));
    EXPECT_EQ(0, faces.GetNextFList(&a, &b, &c, &d)) << "the walk has ended";
}

// The reader fills a face where the list keeps it, so the face must not move as the list grows.
TEST_F(SurfaceDefinitionTest, FaceListKeepsEachFaceInPlaceAsItGrows) {
    Faces faces;
    LXF& first = faces.Flist().AddNew(&faces);
    for (int id : {4, 5, 6})
        first.Add(id);
    // Adding this many faces makes a list that relocates its elements show up: the address of the
    // first face is compared below.
    for (int i = 0; i < 10000; ++i)
        faces.Flist().AddNew(&faces).Add(i);
    faces.Flist().AddTail(nullptr);
    faces.Flist().AddTail(face({1, 2, 3}));
    // One first face, 10000 from the loop and the last one make 10002, so the valid indexes run
    // from 0 to 10001. An index outside that range gives a null pointer.
    ASSERT_EQ(faces.Flist().GetCount(), 10002) << "a null face is not kept";
    EXPECT_EQ(faces.Flist().GetAt(0), &first);
    EXPECT_EQ(first.getParent(), &faces);
    EXPECT_EQ(first.GetAt(2), 6);
    EXPECT_EQ(faces.Flist().GetAt(10001)->GetAt(2), 3);
    EXPECT_EQ(faces.Flist().GetAt(10002), nullptr);
    EXPECT_EQ(faces.Flist().GetAt(-1), nullptr);
}

// A definition's elements as the reader's callbacks hand them over, with the attributes and texts
// in UTF-8 (std::string) or in wide text (std::wstring); what it reads of them.
template <class Text> struct ReadBack {
    // Converts one char at a time, so wide text is not decoded from UTF-8: the two bytes of an
    // accented letter become two wide characters.
    static Text text(const char* t) { return Text(t, t + std::strlen(t)); }
    // Holds the strings together with the null-terminated pointer array that the callbacks expect.
    // The pointers are taken only after the last string is stored, because a growing vector may
    // move its strings and leave earlier pointers dangling. A copied object would point into the
    // strings of its source, so it should be used in place.
    struct Attributes {
        Attributes(std::initializer_list<const char*> list) {
            for (const char* a : list)
                held.push_back(text(a));
            for (const Text& h : held)
                pointers.push_back(h.c_str());
            pointers.push_back(nullptr);
        }
        std::vector<Text> held;
        std::vector<const typename Text::value_type*> pointers;
    };

    // Replays one definition through the callbacks and copies what was read into the members, so
    // the results outlive the local surface.
    ReadBack() {
        TestSurface surface;
        DefinitionReader reader(surface);
        const Attributes none{}, tin{"name", "TIN"};
        reader.StartElement(kDefinition, none.pointers.data());
        reader.StartElement(kPnts, none.pointers.data());
        // The temporary attributes live until the call returns, so the pointers are valid only
        // during the callback.
        reader.StartElement(kP, Attributes{"ID", "7"}.pointers.data());
        reader.EndElement(kP, text(" 10.5\t20.25 3 ").c_str());
        reader.StartElement(kP, Attributes{"name", "caf\xc3\xa9", "id", "8"}.pointers.data());
        reader.EndElement(kP, text("1 2").c_str());
        reader.StartElement(kP, Attributes{"name", "no id"}.pointers.data());
        reader.EndElement(kP, text("5 5 5").c_str());
        reader.EndElement(kPnts, text("").c_str());
        reader.StartElement(kFaces, tin.pointers.data());
        // The second face has too few corners. It is still kept in the list, but without ids.
        for (const char* corners : {"7 8 9", "7 8"}) {
            reader.StartElement(kF, none.pointers.data());
            reader.EndElement(kF, text(corners).c_str());
        }
        // This face is begun inside the list but ends after the list has closed, so it must be
        // dropped. The next one begins and ends with no list open and must be dropped too.
        reader.StartElement(kF, none.pointers.data());
        reader.EndElement(kFaces, text("").c_str());
        reader.EndElement(kF, text("1 2 3").c_str());
        reader.StartElement(kF, none.pointers.data());
        reader.EndElement(kF, text("4 5 6").c_str());
        reader.EndElement(kDefinition, text("").c_str());

        LXPnts& read = *surface.getDefinition()->getPnts();
        // Null may be passed for coordinates that are not wanted; only the id is collected here.
        for (int more = read.PListStart(), id = 0; more && read.GetNextP(&id, nullptr, nullptr, nullptr);)
            ids.push_back(id);
        double n = 0, e = 0, z = 0;
        // A vector stays empty when its point is not found, so a missing point fails the
        // comparison in the test and is not mistaken for zeros.
        if (read.LookupP(7, &n, &e, &z)) seven = {n, e, z};
        if (read.LookupP(8, &n, &e, &z)) eight = {n, e};
        ::Faces* found = nullptr;
        surface.getDefinition()->Faces().Lookup(L"TIN", found);
        for (int i = 0; found && i < found->Flist().GetCount(); ++i) {
            const LXF& f = *found->Flist().GetAt(i);
            // The entry is added before its ids, so a face without ids is recorded as an empty
            // list and not left out.
            faces.emplace_back();
            for (unsigned k = 0; k < f.GetSize(); ++k)
                faces.back().push_back(f.GetAt(k));
        }
    }
    std::vector<int> ids;
    std::vector<double> seven, eight; // N E Z of point 7, N E of point 8
    std::vector<std::vector<int>> faces;
};

// UTF-8 and wide callbacks build the same definition: a point of its id alone or among other
// attributes, none without an id; a face is kept only when it began and ended inside open faces.
TEST_F(SurfaceDefinitionTest, ReaderBuildsTheSameDefinitionFromUtf8AndWideText) {
    const ReadBack<std::string> utf8;
    const ReadBack<std::wstring> wide;
    // The tuples only refer to the members, whose types are the same for both text types, so one
    // loop can check both results.
    for (const auto& r : {std::tie(utf8.ids, utf8.seven, utf8.eight, utf8.faces),
                          std::tie(wide.ids, wide.seven, wide.eight, wide.faces)}) {
        EXPECT_EQ((std::vector<int>{7, 8}), std::get<0>(r));
        EXPECT_EQ((std::vector<double>{10.5, 20.25, 3}), std::get<1>(r));
        EXPECT_EQ((std::vector<double>{1, 2}), std::get<2>(r));
        EXPECT_EQ((std::vector<std::vector<int>>{{7, 8, 9}, {}}), std::get<3>(r))
            << "a face of two ids stays empty; one whose faces closed before it, or outside them, is not "
               "kept";
    }
}

TEST_F(SurfaceDefinitionTest, FaceCopiesAndEquality) {
    Faces owner;
    LXF first(&owner);
    first.Add(1);
    first.Add(2);
    first.Add(3);
    // Index 3 is one past the last id; reading there gives 0.
    EXPECT_EQ(0, first.GetAt(3));
    const LXF copy(first);
    EXPECT_EQ(1, copy == first);
    EXPECT_EQ(&owner, copy.getParent());

    LXF other(nullptr);
    other = first;
    // The parent is cleared explicitly, so the comparison below does not depend on whether
    // assignment copies it.
    other.setParent(nullptr);
    EXPECT_EQ(0, other == first) << "equal ids under different parents";
}

TEST_F(SurfaceDefinitionTest, FacesAreWrittenInTheFormTheReaderAccepts) {
    Faces faces;
    faces.setName(L"T&1");
    faces.setState(EnumStateType::kExisting);
    // The ids above 65535 must be written with all their digits, and the ampersand in the name
    // must come out escaped.
    faces.Flist().AddTail(face({1, 65537, 70000}));
    faces.Flist().AddTail(face({1, 2, 3, 4}));
    EXPECT_EQ("<Faces name=\"T&amp;1\" state=\"existing\"><F>1 65537 70000</F><F>1 2 3 4</F></Faces>",
              written([&](FStream& s) { faces.toXml(s); }));
}

TEST_F(SurfaceDefinitionTest, ReadsAFileWithLargeIdsAndEveryFaceList) {
    TestDoc doc;
    SurfaceFileReader reader(doc);
    // The expected numbers in this test come from the data file, so the two have to be changed
    // together.
    ASSERT_TRUE(reader.parse(fixture("surface-ground.xml")));
    ASSERT_EQ(2u, reader.surfaces.size());
    Definition* definition = reader.surfaces[0]->getDefinition();
    ASSERT_NE(nullptr, definition);
    EXPECT_EQ(1, definition->getSurfType());
    EXPECT_DOUBLE_EQ(1250.5, definition->getArea2DSurf());
    EXPECT_FALSE(definition->hasValue_ElevMax());

    LXPnts* points = definition->getPnts();
    ASSERT_NE(nullptr, points);
    EXPECT_EQ(4, points->getP().GetCount()) << "the point without an id is left out";
    double n = 0, e = 0, z = -5.0;
    ASSERT_EQ(1, points->LookupP(70000, &n, &e, &z));
    EXPECT_EQ(5010.0, n);
    EXPECT_EQ(2010.0, e);
    EXPECT_EQ(-5.0, z);
    ASSERT_EQ(1, points->LookupP(2, &n, &e, &z));
    EXPECT_EQ(102.25, z) << "numbers split over lines and tabs";

    // One list in the file has a name; the other has none and is filed under the default name
    // supplied by the host's texts.
    ASSERT_EQ(2, definition->Faces().GetCount());
    ::Faces* named = nullptr;
    ::Faces* unnamed = nullptr;
    ASSERT_TRUE(definition->Faces().Lookup(L"Triangles", named));
    ASSERT_TRUE(definition->Faces().Lookup(L"Default faces", unnamed));
    EXPECT_EQ(2, named->Flist().GetCount());
    int a = 0, b = 0, c = 0, d = 0;
    named->FListStart();
    named->GetNextFList(&a, &b, &c, &d);
    // Cut to 16 bits, this corner would read as 1.
    EXPECT_EQ(65537, b);
    EXPECT_EQ(0u, unnamed->Flist().GetAt(1)->GetSize()) << "a face of two ids stays empty";
}

TEST_F(SurfaceDefinitionTest, FaceListsUnderOneNameAreAllKept) {
    Definition definition;
    for (int i = 0; i < 3; ++i)
        definition.AddFaces(new Faces());
    // The unnamed lists before it have already taken this name, so a further suffix is added.
    // AddFaces returns the name under which the list was really filed.
    auto* named = new Faces();
    named->setName(L"Default faces (2)");
    EXPECT_EQ(CString(L"Default faces (2) (2)"), definition.AddFaces(named));
    EXPECT_EQ(4, definition.Faces().GetCount());
}

TEST_F(SurfaceDefinitionTest, ManyPointsAndFacesSurviveAWriteAndARead) {
    // More than 65536 points, so ids and counts go beyond what 16 bits can hold.
    constexpr int kPoints = 70500;
    TestDoc doc;
    TestSurface original(&doc);
    original.setName(L"Big");
    auto* definition = new Definition(&original);
    original.setDefinition(definition);
    definition->setPnts(new LXPnts());
    auto* faces = new Faces();
    for (int i = 1; i <= kPoints; ++i) {
        // Every seventh point gets -99999999.0 as its elevation, which must be read back as no
        // elevation. Point 1 becomes 1001, 1999, 50.001, while point 7 has 1007 and 1993 and keeps
        // the caller's -1 when looked up.
        point(*definition->getPnts(), std::uint32_t(i), 1000.0 + i, 2000.0 - i,
              i % 7 ? 50.0 + i * 0.001 : -99999999.0);
        // Faces start with the third point, which gives 70498 of them. The last one, at index
        // 70497, is 70498 70499 70500.
        if (i > 2) faces->Flist().AddTail(face({i - 2, i - 1, i}));
    }
    definition->AddFaces(faces);
    const std::string bytes = written([&](FStream& s) { original.toXml(s); });

    SurfaceFileReader reader(doc);
    ASSERT_TRUE(reader.parse(bytes));
    ASSERT_EQ(1u, reader.surfaces.size());
    Definition* read = reader.surfaces[0]->getDefinition();
    ASSERT_EQ(kPoints, read->getPnts()->getP().GetCount());
    for (int id : {1, 7, 65535, 65536, 65537, kPoints}) {
        double n = 0, e = 0, z = -1.0;
        ASSERT_EQ(1, read->getPnts()->LookupP(id, &n, &e, &z)) << id;
        EXPECT_DOUBLE_EQ(1000.0 + id, n);
        EXPECT_DOUBLE_EQ(2000.0 - id, e);
        EXPECT_DOUBLE_EQ(id % 7 ? 50.0 + id * 0.001 : -1.0, z);
    }
    ::Faces* readFaces = nullptr;
    ASSERT_TRUE(read->Faces().Lookup(L"Default faces", readFaces));
    ASSERT_EQ(kPoints - 2, readFaces->Flist().GetCount());
    const LXF* last = readFaces->Flist().GetAt(kPoints - 3);
    EXPECT_EQ(kPoints, last->GetAt(2));
    // Writing what was read must give the same bytes again, which also covers the points and faces
    // not looked up one by one.
    EXPECT_EQ(bytes, written([&](FStream& s) { reader.surfaces[0]->toXml(s); }));
}

TEST_F(SurfaceDefinitionTest, CacheUnloadKeepsThePoints) {
    TestSurface surface;
    auto* definition = new Definition(&surface);
    surface.setDefinition(definition);
    definition->setPnts(new LXPnts());
    surface.CacheUnload();
    EXPECT_NE(nullptr, definition->getPnts());
}

} // namespace
