#include "ModelTestSupport.h"

#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/FiguresCollection.h"
#include "shared-library/model/ObjectCollection.h"
#include "shared-library/model/PCollection.h"
#include "shared-library/model/ProjectCollection.h"

#include <gtest/gtest.h>

namespace {

// An element that writes its name and counts how many of its kind are alive.
struct Named : Object {
    static inline int alive = 0;
    CString name;
    explicit Named(const wchar_t* n = L"", Object* parent = nullptr) : Object(parent), name(n) { ++alive; }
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
        Named second(L"dup");
        EXPECT_EQ(map.SetAt(L"Road B", &second), 0) << "a key is stored once";
        Named* found = nullptr;
        EXPECT_EQ(map.Lookup(L"Road B", found), 1);
        EXPECT_EQ(found, b);
        found = nullptr;
        EXPECT_EQ(map.Lookup(L"road b", found), 0);
        EXPECT_EQ(found, nullptr);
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
