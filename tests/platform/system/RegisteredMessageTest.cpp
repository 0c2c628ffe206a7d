/*
 * Checks that registering a message name gives one number for that name, at 0xC000 or above,
 * whether the call comes during static initialisation, from a test body or from eight threads at
 * once.
 */
#include "platform/system/RegisteredMessage.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {
// Registered during static initialisation, as program code does.
const UINT StaticMessage = RegisterWindowMessage(L"PL_TEST_STATIC_MESSAGE");
} // namespace

TEST(RegisteredMessageTest, GivesOneStableNumberPerName) {
    EXPECT_GE(StaticMessage, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage(L"PL_TEST_STATIC_MESSAGE"), StaticMessage);
    // Letter case does not make a new name.
    EXPECT_EQ(RegisterWindowMessage(L"pl_test_static_message"), StaticMessage);
    UINT other = RegisterWindowMessage(L"PL_TEST_OTHER");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, StaticMessage);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessage(L""), 0u);
}

TEST(RegisteredMessageTest, ThreadsRegisteringTheSameNamesAgree) {
    std::vector<std::vector<UINT>> seen(8);
    std::vector<std::thread> threads;
    for (auto& out : seen) {
        threads.emplace_back([&out] {
            for (int i = 0; i < 50; ++i)
                out.push_back(RegisterWindowMessage((L"PL_TEST_THREADED_" + std::to_wstring(i)).c_str()));
        });
    }
    for (auto& t : threads)
        t.join();
    // Each thread registers the names in the same order, so equal vectors mean equal numbers name
    // by name.
    for (const auto& out : seen)
        EXPECT_EQ(out, seen[0]);
    // The set drops repeats: 50 left means no two names share a number.
    EXPECT_EQ(std::set<UINT>(seen[0].begin(), seen[0].end()).size(), 50u);
}
