// The small scene drawn headless at the two screen sizes, written to PNG, and compared with the
// checked-in picture within a small per-pixel tolerance.
#include "GraphicsFixture.h"
#include "tests/support/GraphicsScene.h"
#include "tests/support/TestOutput.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace plg;

namespace {

void WritePng(GraphicsTest& t, const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(t.Pixels().data())), CAIRO_FORMAT_RGB24,
        t.Width(), t.Height(), t.Width() * 4);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

TEST_F(GraphicsTest, SceneMatchesTheCheckedInPicture) {
    for (const auto& [w, h] : {std::pair{240, 320}, std::pair{480, 640}}) {
        ResetEngine();
        SetSceneColourMap();
        Resize(w, h);
        const Key window = CreateSegment("/driver/msw/window0");
        BuildGraphicsScene(window);
        Render(window);
        EXPECT_TRUE(errors.empty()) << errors[0].message;
        const std::string name = "graphics-scene-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        WritePng(*this, TestOutputPath(name.c_str()));
        const std::filesystem::path golden = std::filesystem::path(PL_TEST_DATA) / "plgraphics" / name;
        cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
        ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << golden;
        ASSERT_EQ(cairo_image_surface_get_width(expected), w);
        ASSERT_EQ(cairo_image_surface_get_height(expected), h);
        const unsigned char* data = cairo_image_surface_get_data(expected);
        const int stride = cairo_image_surface_get_stride(expected);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t e = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                const std::uint32_t a = Pixel(x, y);
                for (int shift : {0, 8, 16})
                    if (std::abs(int((e >> shift) & 0xFF) - int((a >> shift) & 0xFF)) > 48) {
                        ++differing;
                        break;
                    }
            }
        cairo_surface_destroy(expected);
        // Text may anti-alias a little differently with another font build.
        EXPECT_LT(differing, w * h / 200) << name;
        // Known places: around the cube only its three front faces show (the back ones are red, green and
        // blue); the filled marker and the heads-up triangle are where their cameras put them.
        Point centre;
        ASSERT_TRUE(ComputeCoordinates(window, "world", {22, -12, 0}, "local pixels", centre));
        const int reach = 80 * w / 480;
        std::set<std::uint32_t> seen;
        for (int y = int(centre.y) - reach; y <= int(centre.y) + reach; ++y)
            for (int x = int(centre.x) - reach; x <= int(centre.x) + reach; ++x)
                seen.insert(Pixel(x, y));
        for (std::uint32_t hidden : {0xFF0000u, 0x00FF00u, 0x0000FFu})
            EXPECT_FALSE(seen.count(hidden)) << hidden;
        for (std::uint32_t front : {0xFFFF00u, 0x00FFFFu, 0xFF00FFu})
            EXPECT_TRUE(seen.count(front)) << front;
        Point marker;
        ASSERT_TRUE(ComputeCoordinates(window, "world", {24, 40, 0}, "local pixels", marker));
        EXPECT_EQ(Pixel(int(marker.x), int(marker.y)), 0x0000FFu);
        EXPECT_EQ(Pixel(int(w * 0.9375), int(h * 0.925)), 0xFF00FFu);
    }
}

} // namespace
