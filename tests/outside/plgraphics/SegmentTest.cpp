// The segment tree: paths and aliases, open and close balance, keys after delete and flush,
// renumbering, searches, copies and includes.
#include "GraphicsFixture.h"

using namespace plg;

namespace {

TEST_F(GraphicsTest, PathsOpenTheSameSegmentWhateverTheirForm) {
    const Key block = OpenSegment("?Include Library/Block");
    CloseSegment();
    struct Case {
        const char* path;
        bool same;
    };
    const Case cases[] = {{"?include library/block", true},
                          {"/include library/BLOCK", true},
                          {"/Include Library/Block/.", true},
                          {"/include library/block/x/..", true},
                          {"/include library/blocks", false}};
    for (const Case& c : cases) {
        const Key key = OpenSegment(c.path);
        EXPECT_EQ(key == block, c.same) << c.path;
        CloseSegment();
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ShowSegmentPath(block), "/include library/Block");
}

TEST_F(GraphicsTest, RelativePathsAliasesAndNamelessSegments) {
    const Key scene = OpenSegment("/driver/msw/window0/scene");
    DefineAlias("?project", "/driver/msw/window0/scene");
    const Key work = OpenSegment("workarea");
    const Key nameless = OpenSegment("");
    CloseSegment();
    const Key another = OpenSegment("");
    CloseSegment();
    CloseSegment();
    CloseSegment();
    EXPECT_NE(nameless, another);
    EXPECT_EQ(ShowOwner(nameless), work);
    EXPECT_EQ(ShowSegmentName(nameless), "");
    EXPECT_EQ(OpenSegment("?project/workarea"), work);
    CloseSegment();
    EXPECT_EQ(ShowOwner(work), scene);
    EXPECT_EQ(OpenSegmentKey(), 0);
    // A nameless segment's path leads back to it, and only to it.
    OpenSegmentByKey(another);
    InsertMarker({1, 2, 3});
    CloseSegment();
    const std::string path = ShowSegmentPath(another);
    EXPECT_EQ(OpenSegment(path), another);
    CloseSegment();
    EXPECT_EQ(FindContents(path, "markers").size(), 1u);
    EXPECT_TRUE(FindContents(ShowSegmentPath(nameless), "markers").empty());
    EXPECT_EQ(FindContents("?project/workarea", "segments").size(), 2u);
}

TEST_F(GraphicsTest, EscapedNamesAddressOnlyTheirOwnSegment) {
    const Key target = CreateSegment("/a/b");
    const char* hostile[] = {"..", "../b", "/a/b", "?include library", "*", "x`y", "."};
    const Key c = OpenSegment("/a/c");
    for (const char* name : hostile) {
        const Key key = OpenSegment(EscapeName(name));
        EXPECT_NE(key, target) << name;
        EXPECT_EQ(ShowSegmentName(key), name);
        EXPECT_EQ(ShowOwner(key), c) << name;
        CloseSegment();
        EXPECT_EQ(OpenSegment(EscapeName(name)), key) << "the same name twice is one segment";
        CloseSegment();
    }
    CloseSegment();
    EXPECT_TRUE(errors.empty());
}

TEST_F(GraphicsTest, BadPathsAndUnbalancedClosesReportAndChangeNothing) {
    const Key a = OpenSegment("/a");
    CloseSegment();
    const std::string bad[] = {"?nowhere/x", "/..", "a/*b", "`unclosed", std::string(5000, 'x')};
    for (const std::string& path : bad) {
        errors.clear();
        EXPECT_EQ(OpenSegment(path), 0) << path;
        EXPECT_FALSE(errors.empty()) << path;
    }
    errors.clear();
    CloseSegment();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].category, kErrorSegment);
    EXPECT_EQ(OpenSegment("/made/on/the/way/*"), 0);
    EXPECT_EQ(CopySegment("/a", "/a/b/c"), 0);
    RenameSegment("/a", "/a/inner/x");
    EXPECT_EQ(FindSegments("/*").size(), 1u) << "a failed call leaves no segments it made";
    EXPECT_FALSE(SegmentExists("/a/b"));
    EXPECT_FALSE(SegmentExists("/a/inner"));
    EXPECT_EQ(ShowKeyStatus(a), "valid");
}

TEST_F(GraphicsTest, KeysOfDeletedAndFlushedItemsReadInvalid) {
    OpenSegment("/s");
    const Key marker = InsertMarker({1, 2, 3});
    const Key line = InsertPolyline(std::vector<Point>{{0, 0, 0}, {1, 1, 0}});
    const Key child = OpenSegment("child");
    const Key inner = InsertMarker({});
    CloseSegment();
    CloseSegment();
    EXPECT_EQ(ShowKeyType(marker), "marker");
    EXPECT_EQ(ShowKeyType(line), "polyline");
    EXPECT_EQ(ShowKeyType(child), "segment");
    FlushContents("/s", "markers");
    EXPECT_EQ(ShowKeyStatus(marker), "invalid");
    EXPECT_EQ(ShowKeyStatus(line), "valid");
    FlushContents("/s", "geometry");
    EXPECT_EQ(ShowKeyStatus(line), "invalid");
    EXPECT_EQ(ShowKeyStatus(inner), "valid");
    FlushContents("/s", "everything");
    EXPECT_EQ(ShowKeyStatus(child), "invalid");
    EXPECT_EQ(ShowKeyStatus(inner), "invalid");
    EXPECT_EQ(ShowKeyType(inner), "invalid");
    errors.clear();
    DeleteByKey(inner);
    EXPECT_EQ(errors.size(), 1u) << "a stale key is reported, never used";
}

TEST_F(GraphicsTest, DeletingAnOpenSegmentLeavesTheStackBalanced) {
    OpenSegment("/a");
    const Key b = OpenSegment("b");
    OpenSegment("c");
    DeleteSegment("/a/b");
    EXPECT_EQ(ShowKeyStatus(b), "invalid");
    EXPECT_EQ(ShowSegmentName(OpenSegmentKey()), "a");
    CloseSegment();
    EXPECT_EQ(OpenSegmentKey(), 0);
}

TEST_F(GraphicsTest, RenumberedKeysKeepTheirSystemKey) {
    OpenSegment("/s");
    const Key marker = InsertMarker({});
    const Key other = InsertMarker({});
    RenumberKey(marker, 42);
    EXPECT_LT(marker, 0);
    EXPECT_EQ(ShowKeyStatus(marker), "invalid");
    EXPECT_EQ(ShowKeyType(42), "marker");
    EXPECT_EQ(ShowOriginalKey(42), marker);
    errors.clear();
    RenumberKey(other, 42);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ShowKeyType(other), "marker");
    SetUserIndex(0, this);
    void* value = nullptr;
    EXPECT_TRUE(ShowUserIndex(0, &value));
    EXPECT_EQ(value, this);
    EXPECT_FALSE(ShowUserIndex(1, &value));
    CloseSegment();
}

TEST_F(GraphicsTest, SearchesCopiesRenamesAndOrder) {
    OpenSegment("/lib");
    for (const char* name : {"BlockA", "blockB", "other"}) {
        OpenSegment(name);
        InsertMarker({});
        CloseSegment();
    }
    EXPECT_EQ(FindSegments("block*").size(), 2u);
    EXPECT_EQ(FindSegments("*").size(), 3u);
    CloseSegment();
    EXPECT_EQ(FindSegments("/lib/OTHER").size(), 1u);
    const Key copy = CopySegment("/lib/blocka", "/work/copy");
    EXPECT_EQ(FindContents("/work/copy", "markers").size(), 1u);
    EXPECT_NE(FindContents("/work/copy", "markers")[0], FindContents("/lib/blocka", "markers")[0]);
    RenameSegment("/work/copy", "/work/renamed");
    EXPECT_EQ(ShowSegmentPath(copy), "/work/renamed");
    errors.clear();
    EXPECT_EQ(CopySegment("/lib", "/lib/inside"), 0);
    EXPECT_EQ(errors.size(), 1u);
    BringToFront("/lib/blocka");
    OpenSegment("/lib");
    const auto order = FindSegments("*");
    CloseSegment();
    EXPECT_EQ(ShowSegmentName(order.back()), "BlockA");
    EXPECT_TRUE(SegmentExists("?include library") == false);
}

// Deletes between reorders and moves: the ones left keep their order and each delete takes the
// entity it names.
TEST_F(GraphicsTest, DeletesKeepTheOrderOfWhatIsLeft) {
    OpenSegment("/s");
    std::vector<Key> markers;
    for (int i = 0; i < 6; ++i)
        markers.push_back(InsertMarker({float(i), 0, 0}));
    for (const char* name : {"a", "b", "c", "d"}) {
        OpenSegment(name);
        CloseSegment();
    }
    CloseSegment();
    DeleteByKey(markers[1]);
    DeleteByKey(markers[4]);
    EXPECT_EQ(FindContents("/s", "markers"),
              (std::vector<Key>{markers[0], markers[2], markers[3], markers[5]}));
    DeleteByKey(markers[0]);
    EXPECT_EQ(FindContents("/s", "markers"), (std::vector<Key>{markers[2], markers[3], markers[5]}));

    DeleteSegment("/s/b");
    BringToFront("/s/a");
    DeleteSegment("/s/c");
    RenameSegment("/s/d", "/elsewhere/d");
    OpenSegment("/s");
    InsertMarker({});
    OpenSegment("e");
    CloseSegment();
    const auto order = FindSegments("*");
    CloseSegment();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(ShowSegmentName(order[0]), "a");
    EXPECT_EQ(ShowSegmentName(order[1]), "e");
    DeleteSegment("/s/a");
    EXPECT_TRUE(SegmentExists("/s/e"));
    EXPECT_TRUE(SegmentExists("/elsewhere/d"));
    EXPECT_EQ(FindContents("/s", "segments").size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GraphicsTest, IncludesAndStylesAreItemsOfTheirSegment) {
    CreateSegment("/style library/mapfont");
    OpenSegment("/scene");
    const Key include = IncludeSegment("/model");
    StyleSegment("?style library/mapfont");
    errors.clear();
    OpenSegment("inner");
    EXPECT_EQ(IncludeSegment("/scene"), 0) << "an include of its own owner would never end";
    CloseSegment();
    CloseSegment();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ShowKeyType(include), "include");
    const Key scene = CreateSegment("/scene");
    EXPECT_TRUE(ShowExistence(scene, "style"));
    EXPECT_FALSE(ShowExistence(scene, "selectability"));
}

} // namespace
