#pragma once
// A fresh engine per test, its errors counted, and a window to draw into and pick in.
#include "outside/plgraphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class GraphicsTest : public ::testing::Test {
public:
    void SetUp() override {
        plg::ResetEngine();
        plg::DefineErrorHandler([this](int category, int code, int, int count, const char* const* messages,
                                       int, const char* const*) {
            errors.push_back({category, code, count > 0 ? messages[0] : ""});
        });
    }
    void TearDown() override { plg::ResetEngine(); }

    // A window segment drawn at a size; its pixels stay in the fixture.
    plg::Key MakeWindow(const char* path, int width, int height) {
        const plg::Key key = plg::CreateSegment(path);
        Resize(width, height);
        plg::RenderWindow(key, Buffer());
        return key;
    }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    }
    plg::PixelBuffer Buffer() {
        return {reinterpret_cast<std::uint8_t*>(pixels_.data()), width_, height_, width_ * 4};
    }
    void Render(plg::Key window) { plg::RenderWindow(window, Buffer()); }
    // 0xRRGGBB at a pixel.
    std::uint32_t Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
    }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    struct ErrorSeen {
        int category;
        int code;
        std::string message;
    };
    std::vector<ErrorSeen> errors;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};
