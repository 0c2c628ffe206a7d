#include "platform/display/HeadlessDisplay.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(HeadlessDisplay, ScreenInputAndSound) {
    HeadlessDisplay display(240, 320);
    EXPECT_EQ(display.Size().cx, 240);
    EXPECT_EQ(display.Size().cy, 320);
    EXPECT_EQ(display.Dpi(), 96);
    EXPECT_EQ(display.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(display.Pixel(240, 0), 0u);

    InputEvent event;
    EXPECT_FALSE(display.PollEvent(event));
    display.Inject(InputEvent{InputKind::StylusDown, 10, 20});
    display.Inject(InputEvent{InputKind::KeyDown, 0, 0, 0x0D});
    ASSERT_TRUE(display.PollEvent(event));
    EXPECT_EQ(event.kind, InputKind::StylusDown);
    EXPECT_EQ(event.y, 20);
    ASSERT_TRUE(display.WaitEvent(event, 0));
    EXPECT_EQ(event.key, 0x0D);
    EXPECT_FALSE(display.WaitEvent(event, 10));

    // An event from another thread wakes a waiting loop.
    std::thread worker([&] { display.Inject(InputEvent{InputKind::Char, 0, 0, 0, L'x'}); });
    ASSERT_TRUE(display.WaitEvent(event, 5000));
    EXPECT_EQ(event.ch, L'x');
    worker.join();

    EXPECT_FALSE(display.PlaySound({}));
    EXPECT_TRUE(display.PlaySound({1, 2, 3}));
    EXPECT_EQ(display.SoundCount(), 2);
}

// A new screen is white to its last pixel and takes drawing there, at sizes whose rows are padded
// (61), unpadded (480), a page each (1024) and a single pixel.
TEST(HeadlessDisplay, NewScreenIsWhiteToItsLastPixel) {
    for (const SIZE size : {SIZE{1, 1}, SIZE{61, 47}, SIZE{480, 640}, SIZE{1024, 3}}) {
        HeadlessDisplay display(size.cx, size.cy);
        const int right = size.cx - 1, bottom = size.cy - 1;
        for (const POINT p : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}})
            EXPECT_EQ(display.Pixel(p.x, p.y), RGB(255, 255, 255)) << size.cx << "x" << size.cy;
        cairo_t* cr = cairo_create(display.Surface());
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, right, bottom, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(display.Pixel(right, bottom), RGB(255, 0, 0)) << size.cx << "x" << size.cy;
    }
}

TEST(HeadlessDisplay, PngOfAPartOfTheScreen) {
    HeadlessDisplay display(40, 30);
    cairo_t* cr = cairo_create(display.Surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 10, 5, 5);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(display.Surface());
    EXPECT_EQ(display.Pixel(12, 12), RGB(255, 0, 0));

    const auto file = std::filesystem::temp_directory_path() / "draw-headless-part.png";
    ASSERT_TRUE(display.SaveToPng(file, RECT{10, 10, 100, 100}));
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 30);
    EXPECT_EQ(cairo_image_surface_get_height(png), 20);
    const unsigned char* p = cairo_image_surface_get_data(png);
    EXPECT_EQ(p[2], 255); // red at the part's own top-left
    EXPECT_EQ(p[1], 0);
    // The square's last row and column, and the first pixel past it, at their places in the part.
    auto red = [&](int x, int y) {
        const unsigned char* at = p + y * cairo_image_surface_get_stride(png) + 4 * x;
        return at[2] == 255 && at[1] == 0 && at[0] == 0;
    };
    EXPECT_TRUE(red(4, 4));
    EXPECT_FALSE(red(5, 4));
    EXPECT_FALSE(red(4, 5));
    cairo_surface_destroy(png);
    EXPECT_FALSE(display.SaveToPng(file, RECT{50, 0, 60, 10}));
    EXPECT_FALSE(display.SaveToPng("/no/such/folder/x.png"));
    std::filesystem::remove(file);
}

// A screenshot is the file libpng's simple writer makes of the part in its fast mode, byte for
// byte: the channels' order, the part's place in the screen and the compression all show.
TEST(HeadlessDisplay, PngIsTheSimpleWritersFile) {
    HeadlessDisplay display(61, 47);
    cairo_surface_t* screen = display.Surface();
    cairo_surface_flush(screen);
    unsigned char* data = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 61; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Noise on the left and runs of a few colours on the right, which the compression
            // level and the filters change.
            const std::uint32_t colour = x < 20 ? seed >> 8 : 0x204080u * std::uint32_t((x + y) / 7 % 3);
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = colour & 0xFFFFFFu;
        }
    cairo_surface_mark_dirty(screen);
    const RECT part{3, 5, 58, 40};
    std::vector<unsigned char> rgb;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const COLORREF c = display.Pixel(x, y);
            rgb.insert(rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(part.right - part.left);
    image.height = png_uint_32(part.bottom - part.top);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const auto expected = std::filesystem::temp_directory_path() / "draw-headless-simple.png";
    const auto written = std::filesystem::temp_directory_path() / "draw-headless-rows.png";
    ASSERT_TRUE(png_image_write_to_file(&image, expected.c_str(), 0, rgb.data(), 0, nullptr));
    png_image_free(&image);
    ASSERT_TRUE(display.SaveToPng(written, part));
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(written), bytes(expected));
    std::filesystem::remove(expected);
    std::filesystem::remove(written);
}

TEST(Display, OneCurrentDisplayHeadlessByDefault) {
    auto previous = Display::SetCurrent(nullptr);
    Display& fallback = Display::Current();
    EXPECT_NE(dynamic_cast<HeadlessDisplay*>(&fallback), nullptr);
    EXPECT_EQ(fallback.Size().cx, HeadlessDisplay::kDefaultWidth);
    auto mine = std::make_unique<HeadlessDisplay>(100, 50);
    Display* raw = mine.get();
    Display::SetCurrent(std::move(mine));
    EXPECT_EQ(&Display::Current(), raw);
    Display::SetCurrent(std::move(previous));
}

} // namespace
