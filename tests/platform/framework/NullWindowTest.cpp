// Window calls given a null window pointer fail quietly instead of calling through it.
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(NoWindow, CallsGivenANullWindowFailQuietly) {
    TestHarness harness;
    CWnd w;
    EXPECT_FALSE(w.SubclassDlgItem(5, nullptr));
    CDataExchange dx(nullptr, TRUE);
    EXPECT_EQ(dx.PrepareCtrl(5), nullptr);
    { CClientDC client(nullptr); }
    { CWindowDC window(nullptr); }
    { CPaintDC paint(nullptr); }
}

} // namespace
