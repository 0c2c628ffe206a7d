// A program that replaces the global operator new, as C++ allows: a library opened late still
// allocates through the replacement (its own references must not bypass the program's).
#include "platform/system/LateLibrary.h"

#include "tests/support/CountingOperatorNew.h"

#include <gtest/gtest.h>

TEST(LateLibraryReplacedNew, ALateLibraryAllocatesThroughTheProgramsOperatorNew) {
    // PROJ makes its context with new.
    pl::sys::LateLibrary proj(PL_PROJ_LIBRARY);
    auto* create = proj.Find<void*()>("proj_context_create");
    auto* destroy = proj.Find<void(void*)>("proj_context_destroy");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const long before = counting::allocations;
    void* context = create();
    ASSERT_NE(context, nullptr);
    EXPECT_GT(counting::allocations - before, 0);
    destroy(context);
}
