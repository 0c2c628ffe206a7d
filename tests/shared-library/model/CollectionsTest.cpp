/*
 * Checks the order, ownership and look-up rules of the element collections. Lists and maps are
 * filled with Named objects, whose count of living instances shows, once a collection is gone,
 * whether any was leaked. The point collection is filled with up to thousands of LXP points under
 * many patterns of ids, both before and after its index exists. Adding hands an object over to the
 * collection unless SetAt answers 0, and RemoveKey hands it back to the caller.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/FiguresCollection.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/ObjectCollection.h"
#include "shared-library/model/PCollection.h"
#include "shared-library/model/ProjectCollection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// An element that writes its name and counts how many of its kind are alive.
struct Named : Object {
    // Shared by the tests, so those that compare it set it to 0 first.
    static inline int alive = 0;
    CString name;
    explicit Named(const wchar_t* n = L"", Object* parent = nullptr) : Object(parent), name(n) { ++alive; }
    // A copy has to count itself, because its destructor takes one off.
    Named(const Named& other) : Object(other), name(other.name) { ++alive; }
    ~Named() override { --alive; }
    void toXml(FStream& stream) const override {
        stream.write(L"<");
        stream.write(name);
        stream.write(L"/>");
    }
};

struct NamedList : TypedPtrList<Named> {};
struct NamedMap : ObjectMap<Named> {};

} // namespace

TEST(CollectionsTest, ListsKeepTheOrderOfAppending) {
    Named::alive = 0;
    {
        ObjectCollection list;
        EXPECT_EQ(written([&](FStream& s) { list.toXml(s); }), "");
        list.AddTail(new Named(L"z"));
        // A null entry takes a place in the list but writes nothing.
        list.AddTail(nullptr);
        list.AddTail(new Named(L"a"));
        EXPECT_EQ(written([&](FStream& s) { list.toXml(s); }), "<z/><a/>");
        EXPECT_EQ(list.GetAt(5), nullptr);
    }
    EXPECT_EQ(Named::alive, 0);
}

TEST(CollectionsTest, MapsFindExactNamesAndWalkInOrderOfAdding) {
    Named::alive = 0;
    {
        NamedMap map;
        auto* b = new Named(L"b");
        EXPECT_EQ(map.SetAt(L"Road B", b), 1);
        EXPECT_EQ(map.SetAt(L"Road A", new Named(L"a")), 1);
        // Lives on the stack: a refused object stays with the caller, and a map that kept it would
        // delete it at the end.
        Named second(L"dup");
        EXPECT_EQ(map.SetAt(L"Road B", &second), 0) << "a key is stored once";
        Named* found = nullptr;
        EXPECT_EQ(map.Lookup(L"Road B", found), 1);
        EXPECT_EQ(found, b);
        // Cleared so that the check after the miss shows that the look-up stored nothing.
        found = nullptr;
        EXPECT_EQ(map.Lookup(L"road b", found), 0);
        EXPECT_EQ(found, nullptr);
        // Road B was added first and is written first, although Road A sorts before it.
        EXPECT_EQ(written([&](FStream& s) { map.toXml(s); }), "<b/><a/>");

        Named* removed = map.RemoveKey(L"Road B");
        EXPECT_EQ(removed, b);
        EXPECT_EQ(map.GetCount(), 1);
        EXPECT_EQ(map.RemoveKey(L"Road B"), nullptr);
        delete removed;
    }
    EXPECT_EQ(Named::alive, 0);
}

TEST(CollectionsTest, NumericKeysUseTheWholeId) {
    TypedPtrMap<std::uint32_t, Named> points;
    EXPECT_EQ(points.SetAt(1, new Named(L"one")), 1);
    // 65537 is 65536 + 1, so a key cut to 16 bits would be 1 again and this point would be
    // refused.
    EXPECT_EQ(points.SetAt(65537, new Named(L"big")), 1);
    Named* found = nullptr;
    ASSERT_EQ(points.Lookup(1, found), 1);
    EXPECT_EQ(found->name, L"one");
}

TEST(CollectionsTest, ElementCollectionsSitUnderTheirOwner) {
    TestDoc doc;
    EXPECT_EQ(doc.project().getParent(), &doc);
    EXPECT_EQ(doc.application().getType(), kNoElemType);
    FiguresCollection figures(&doc);
    EXPECT_EQ(figures.getType(), kFiguresCollection);
    // The collection is not empty, so the empty output below is not for want of a figure.
    figures.SetAt(L"1", new Named(L"figure"));
    EXPECT_EQ(written([&](FStream& s) { figures.toXml(s); }), "") << "the program writes figures";
}

TEST(CollectionsTest, CopyingAListAppendsNewEqualElements) {
    Named::alive = 0;
    {
        NamedList source, target;
        target.AddTail(new Named(L"kept"));
        source.AddTail(new Named(L"x"));
        source.AddTail(nullptr);
        source.AddTail(new Named(L"y"));
        // The null entry is passed over, so the target has 1 + 2 entries. Five objects are then
        // alive: three in the target and two in the source, which still has its null as a third
        // entry.
        target.AppendCopiesOf(source);
        ASSERT_EQ(target.GetCount(), 3);
        EXPECT_EQ(target.GetAt(0)->name, L"kept");
        EXPECT_EQ(target.GetAt(1)->name, L"x");
        EXPECT_NE(target.GetAt(1), source.GetAt(0));
        EXPECT_EQ(source.GetCount(), 3);
        EXPECT_EQ(Named::alive, 5);
    }
    EXPECT_EQ(Named::alive, 0);
}

namespace {

// Files a new point under each id and returns the points in the same order.
std::vector<LXP*> fileAll(PCollection& points, const std::vector<std::uint32_t>& ids) {
    std::vector<LXP*> filed;
    // The collection owns the points, so the returned pointers hold until it goes or a point is
    // removed.
    for (std::uint32_t id : ids) {
        auto* point = new LXP();
        point->setId(id);
        // ASSERT_EQ cannot stand here, because it returns without a value and this function has to
        // return one.
        EXPECT_EQ(points.SetAt(id, point), 1) << id;
        filed.push_back(point);
    }
    return filed;
}

std::vector<std::uint32_t> walkedIds(const PCollection& points) {
    std::vector<std::uint32_t> ids;
    points.ForEach([&](std::uint32_t id, const LXP*) { ids.push_back(id); });
    return ids;
}

// Counts in 64 bits so that a negative step works with unsigned ids: 3000 ids from 3000 by -1 end
// at 1. The caller has to keep the sequence within 32 bits, or the ids wrap round.
std::vector<std::uint32_t> idSequence(std::uint32_t first, std::int64_t step, int count) {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(std::uint32_t(std::int64_t(first) + step * i));
    return ids;
}

} // namespace

// Rising ids are filed without an index; the first id out of order, a duplicate or a look-up
// makes one, and growing it must lose no id whatever their spacing.
TEST(CollectionsTest, PointsAreFoundByIdInAnyOrderAndSpacing) {
    // After 1 to 500 comes 20000, which still rises; 19993 is the first id out of order, so 501
    // points are already filed by then. The falling part ends at 16507 and so repeats no id.
    std::vector<std::uint32_t> mixed = idSequence(1, 1, 500);
    for (std::uint32_t id : idSequence(20000, -7, 500))
        mixed.push_back(id);
    // Ids that are 1024 or 65536 apart are alike in their low bits and would crowd together in an
    // index that looked at those alone.
    const struct {
        const char* what;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"rising", idSequence(1, 1, 3000)},
        {"falling", idSequence(3000, -1, 3000)},
        {"every 1024th", idSequence(1024, 1024, 3000)},
        {"every 65536th", idSequence(7, 65536, 3000)},
        {"rising, then out of order", mixed},
        {"near the top", idSequence(0xFFFFFFFFu, -1, 100)},
    };
    for (const auto& c : cases) {
        PCollection points;
        const std::vector<LXP*> filed = fileAll(points, c.ids);
        EXPECT_EQ(points.GetCount(), int(c.ids.size())) << c.what;
        // Checked before the first look-up. The walk follows the order of filing, so falling ids
        // come out falling.
        EXPECT_EQ(walkedIds(points), c.ids) << c.what;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            LXP* found = nullptr;
            ASSERT_EQ(points.Lookup(c.ids[i], found), 1) << c.what << " " << c.ids[i];
            EXPECT_EQ(found, filed[i]) << c.what;
        }
        // Lives on the stack, so the collection must not keep it when it refuses the id.
        LXP again;
        EXPECT_EQ(points.SetAt(c.ids.front(), &again), 0) << c.what << ": an id is filed once";
        EXPECT_EQ(points.SetAt(c.ids.back(), &again), 0) << c.what;
        LXP* found = nullptr;
        // Not filed in any case. With steps of 65536 it falls between two filed ids, as (5000000 -
        // 7) / 65536 is about 76.3.
        EXPECT_EQ(points.Lookup(5000000, found), 0) << c.what;
        EXPECT_EQ(found, nullptr);
    }
}

// Ids filed after the first look-up go into the index as it is, or make it again with more room:
// numbered on past its end, back below its start, and far off, where a table by distance from the
// lowest id would be too large.
TEST(CollectionsTest, PointsFiledAfterALookUpAreFoundWhereverTheyFall) {
    PCollection points;
    std::vector<std::uint32_t> ids = idSequence(1000, 1, 100);
    std::vector<LXP*> filed = fileAll(points, ids);
    LXP* found = nullptr;
    // Makes the index while just 1000 to 1099 are filed; what follows has to fit into it or have
    // it made again.
    ASSERT_EQ(points.Lookup(1050, found), 1);
    // The steps run up to 3099, down to 1, out to the highest possible id, and then from 3100 to
    // 4597 by threes.
    const struct {
        const char* what;
        std::vector<std::uint32_t> ids;
    } more[] = {
        {"numbered on", idSequence(1100, 1, 2000)},
        {"numbered back", idSequence(999, -1, 999)},
        {"far off", {4000000000u, 0xFFFFFFFFu, 70000}},
        {"between again", idSequence(3100, 3, 500)},
    };
    for (const auto& m : more) {
        const std::vector<LXP*> added = fileAll(points, m.ids);
        ids.insert(ids.end(), m.ids.begin(), m.ids.end());
        filed.insert(filed.end(), added.begin(), added.end());
        // Looks up the earlier ids again too, since making the index again could lose them.
        for (size_t i = 0; i < ids.size(); ++i) {
            ASSERT_EQ(points.Lookup(ids[i], found), 1) << m.what << " " << ids[i];
            EXPECT_EQ(found, filed[i]) << m.what << " " << ids[i];
        }
        // 0 lies just below the lowest id, and after the last step 3101 lies in the gap between
        // 3100 and 3103.
        EXPECT_EQ(points.Lookup(0, found), 0) << m.what;
        EXPECT_EQ(points.Lookup(3101, found), 0) << m.what;
    }
    EXPECT_EQ(walkedIds(points), ids);
    delete points.RemoveKey(0xFFFFFFFFu);
    delete points.RemoveKey(1000);
    EXPECT_EQ(points.Lookup(0xFFFFFFFFu, found), 0);
    EXPECT_EQ(points.Lookup(1000, found), 0);
    // 100 + 2000 + 999 + 3 + 500 = 3602 points were filed, and two have been taken out.
    EXPECT_EQ(points.GetCount(), int(ids.size()) - 2);
}

TEST(CollectionsTest, PointRemovedAndFiledAgainWalksLast) {
    PCollection points;
    fileAll(points, idSequence(1, 1, 100));
    LXP* removed = points.RemoveKey(50);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->getId(), 50u);
    delete removed;
    EXPECT_EQ(points.RemoveKey(50), nullptr);
    EXPECT_EQ(points.GetCount(), 99);
    LXP* found = nullptr;
    EXPECT_EQ(points.Lookup(50, found), 0);
    // Filed again, then enough more that the index grows and drops the removed entry.
    fileAll(points, {50});
    fileAll(points, idSequence(1000, 1, 2000));
    // 99 points are left of the first hundred, then comes 50 again, then 2000 more, which makes
    // 2100. Counted from 0, 51 has moved up to place 49, and 50 stands at place 99, right after
    // 100.
    const std::vector<std::uint32_t> ids = walkedIds(points);
    ASSERT_EQ(ids.size(), 2100u);
    EXPECT_EQ(ids[48], 49u);
    EXPECT_EQ(ids[49], 51u);
    EXPECT_EQ(ids[99], 50u);
    EXPECT_EQ(points.Lookup(50, found), 1);
    EXPECT_EQ(found->getId(), 50u);
    LXP duplicate;
    EXPECT_EQ(points.SetAt(7, &duplicate), 0) << "the point is the caller's when refused";
}
