// Icons by number, decoded when first asked for: none for 0 or a number without an icon, the icon
// at the size asked for, decoded once, and a new number in place of the old.
#include "platform/framework/LazyIcon.h"
#include "platform/framework/Icon.h"
#include "platform/resources/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace {

SIZE sizeOf(HICON icon) {
    SIZE size{0, 0};
    GetIconSize(icon, &size);
    return size;
}

class LazyIconTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder())); }
};

} // namespace

TEST_F(LazyIconTest, NoneForNoNumberOrANumberWithoutAnIcon) {
    LazyIcon icon;
    EXPECT_EQ(icon.Get(), nullptr);
    icon.Set(999999, 32, 32);
    EXPECT_EQ(icon.Id(), 999999u);
    EXPECT_EQ(icon.Get(), nullptr);
    EXPECT_EQ(icon.Get(), nullptr);
}

TEST_F(LazyIconTest, TheIconAtItsSizeDecodedOnceAndReplacedByANewNumber) {
    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(570));
    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(2998));
    LazyIcon icon;
    icon.Set(570, 32, 24);
    HICON first = icon.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(icon.Get(), first);
    EXPECT_EQ(sizeOf(first).cx, 32);
    EXPECT_EQ(sizeOf(first).cy, 24);
    // The file's own size, 16 by 16.
    icon.Set(570, 0, 0);
    EXPECT_EQ(sizeOf(icon.Get()).cx, 16);
    icon.Set(2998, 20, 20);
    EXPECT_EQ(icon.Id(), 2998u);
    EXPECT_EQ(sizeOf(icon.Get()).cx, 20);
    icon.Set(0, 0, 0);
    EXPECT_EQ(icon.Get(), nullptr);
}
