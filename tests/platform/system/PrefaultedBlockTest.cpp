// Large blocks, small and of whole huge pages alike, hand out all the memory asked for, cleared
// and writable to its last byte; huge-page arrays keep their elements as they grow past a page.
#include "platform/system/PrefaultedBlock.h"
#include "platform/system/HugePages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using pl::sys::kHugePageBytes;
using pl::sys::PrefaultedBlock;

TEST(PrefaultedBlockTest, EverySizeIsClearedAndWritableToItsEnd) {
    // The sizes lie on both sides of one huge page; the last, two and a half pages, must be
    // rounded up to whole pages.
    const std::size_t sizes[] = {
        1, 4096, kHugePageBytes - 1, kHugePageBytes, kHugePageBytes + 1, 5 * kHugePageBytes / 2};
    for (const std::size_t bytes : sizes) {
        PrefaultedBlock block(bytes);
        ASSERT_NE(block.data(), nullptr) << bytes;
        ASSERT_GE(block.size(), bytes);
        auto* memory = static_cast<unsigned char*>(block.data());
        if (bytes >= kHugePageBytes) {
            EXPECT_EQ(block.size() % kHugePageBytes, 0u) << bytes;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kHugePageBytes, 0u) << bytes;
        }
        std::size_t nonZero = 0;
        // Goes up to size(), which may exceed the bytes asked for. The stride is a sample, but
        // short enough to touch every 4096-byte stretch.
        for (std::size_t at = 0; at < block.size(); at += 509)
            nonZero += memory[at] != 0;
        EXPECT_EQ(nonZero, 0u) << bytes;
        memory[0] = 1;
        // In a block of size 1 this is the same byte as memory[0], so only the later value is
        // checked.
        memory[block.size() - 1] = 2;
        EXPECT_EQ(memory[block.size() - 1], 2) << bytes;
    }
}

TEST(PrefaultedBlockTest, AMovedBlockKeepsItsMemory) {
    PrefaultedBlock first(3 * kHugePageBytes);
    static_cast<unsigned char*>(first.data())[7] = 42;
    PrefaultedBlock second(std::move(first));
    // The source must give up its pointer, or two blocks would own the same memory.
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.size(), 0u);
    ASSERT_EQ(second.size(), 3 * kHugePageBytes);
    EXPECT_EQ(static_cast<unsigned char*>(second.data())[7], 42);
    PrefaultedBlock third(16);
    // Unlike the construction above, this assignment meets a target that already holds a block.
    third = std::move(second);
    EXPECT_EQ(static_cast<unsigned char*>(third.data())[7], 42);
}

TEST(HugePageVectorTest, ElementsSurviveGrowthAcrossTheHugePageSize) {
    pl::sys::HugePageVector<std::uint32_t> values;
    // Three huge pages of elements and five more, with no reserve, so growth has to carry the
    // elements over several times.
    const std::size_t count = 3 * kHugePageBytes / sizeof(std::uint32_t) + 5;
    // The factor is odd, so the values stay distinct modulo 2^32 and an element that lands in the
    // wrong place shows up.
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(std::uint32_t(i * 2654435761u));
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < count; ++i)
        wrong += values[i] != std::uint32_t(i * 2654435761u);
    EXPECT_EQ(wrong, 0u);
}

} // namespace
