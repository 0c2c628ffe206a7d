/*
 * Checks a pool of fixed-size objects. One test fills each object to its last byte to find
 * overlaps, then gives two back and expects those places again before any new one. The other lets
 * two threads allocate and release on one pool, then looks for an address handed out twice.
 */
#include "shared-library/model/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(BlockPool, HandsOutSeparateAlignedRoomAndReusesWhatWasGivenBack) {
    BlockPool pool(20, 3); // a few objects per block, so that blocks run out
    std::vector<void*> objects;
    for (int i = 0; i < 10; ++i) {
        void* object = pool.Allocate();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object) % alignof(std::max_align_t), 0u);
        // All 20 bytes take the value i, so an object reaching into its neighbour would spoil a
        // byte 19 checked below.
        std::memset(object, i, 20);
        objects.push_back(object);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(objects[size_t(i)])[19], i) << "objects overlap";
    const std::set<void*> given(objects.begin(), objects.end());
    pool.Release(objects[3]);
    pool.Release(objects[7]);
    pool.Release(nullptr);
    EXPECT_TRUE(given.count(pool.Allocate()));
    EXPECT_TRUE(given.count(pool.Allocate()));
    EXPECT_FALSE(given.count(pool.Allocate())) << "only given-back room is reused";
}

TEST(BlockPool, ServesThreadsAtOnce) {
    BlockPool pool(80, 64);
    auto churn = [&pool] {
        std::vector<void*> held;
        for (int round = 0; round < 200; ++round) {
            for (int i = 0; i < 50; ++i)
                held.push_back(pool.Allocate());
            for (void* object : held)
                pool.Release(object);
            held.clear();
        }
    };
    std::thread a(churn), b(churn);
    a.join();
    b.join();
    std::set<void*> distinct;
    for (int i = 0; i < 100; ++i)
        distinct.insert(pool.Allocate());
    // A place listed as free twice would come out twice and leave fewer than 100.
    EXPECT_EQ(distinct.size(), 100u);
}

} // namespace
