// Which splash picture a screen shows, at what size, and where the version line goes.
#include "launcher/SplashLayout.h"
#include "platform/framework/CBitmap.h"

#include <gtest/gtest.h>

namespace {

SIZE BitmapSize(UINT id) {
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(id)) << id;
    return bitmap.GetSize();
}

TEST(SplashLayoutTest, PictureSizeAndTextOriginsByScreen) {
    struct Case {
        SIZE screen;
        UINT bitmap;
        SIZE drawn;
        bool stretchedFull;
        POINT version;
    } cases[] = {
        {{320, 240}, 144, {320, 240}, false, {144, 61}}, // its own size
        {{640, 480}, 144, {640, 480}, false, {144, 61}},
        {{800, 480}, 144, {800, 600}, false, {144, 61}}, // the aspect kept: the bottom falls outside
        {{240, 320}, 145, {240, 320}, false, {80, 56}},
        {{480, 640}, 145, {480, 640}, false, {80, 56}},
        {{480, 800}, 145, {480, 800}, true, {80, 66}}, // width to height exactly 0.6
        {{240, 480}, 145, {240, 480}, true, {80, 66}},
        {{480, 480}, 145, {360, 480}, false, {80, 56}}, // square counts as portrait
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy);
        ASSERT_EQ(c.bitmap, splash::BitmapFor(c.screen)) << name;
        const SIZE own = BitmapSize(c.bitmap);
        const auto placed = splash::Place(c.screen, own);
        EXPECT_EQ(c.drawn.cx, placed.size.cx) << name;
        EXPECT_EQ(c.drawn.cy, placed.size.cy) << name;
        EXPECT_EQ(c.stretchedFull, placed.stretchedFull) << name;
        const auto origins = splash::Origins(c.screen, placed.stretchedFull);
        EXPECT_EQ(c.version.x, origins.version.x) << name;
        EXPECT_EQ(c.version.y, origins.version.y) << name;
        EXPECT_EQ(10, origins.overlay.x) << name;
        EXPECT_EQ(80, origins.overlay.y) << name;
    }
}

} // namespace
