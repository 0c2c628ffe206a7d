#pragma once
// A memory context over a bitmap, and pixel questions that tests ask of what was drawn.
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

#include <gtest/gtest.h>

class DrawingTest : public ::testing::Test {
protected:
    static constexpr COLORREF kBack = RGB(255, 255, 255);

    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 200, 100));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 100, kBack);
    }
    void TearDown() override { dc.SelectObject(old); }

    // The smallest rectangle holding every pixel that is not the background (empty when none is).
    CRect Ink(const CRect& within = CRect(0, 0, 200, 100)) const {
        CRect box;
        bool any = false;
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (bitmap.GetPixel(x, y) != kBack) {
                    box = any ? box | CRect(x, y, x + 1, y + 1) : CRect(x, y, x + 1, y + 1);
                    any = true;
                }
        return box;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
