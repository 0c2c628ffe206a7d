// A program that replaces the global operator new, as C++ allows: a library opened late still
// allocates through the replacement (its own references must not bypass the program's).
#include "platform/system/LateLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(LateLibraryReplacedNew, ALateLibraryAllocatesThroughTheProgramsOperatorNew) {
    // PROJ makes its context with new.
    pl::sys::LateLibrary proj(PL_PROJ_LIBRARY);
    auto* create = proj.Find<void*()>("proj_context_create");
    auto* destroy = proj.Find<void(void*)>("proj_context_destroy");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const long before = allocations;
    void* context = create();
    ASSERT_NE(context, nullptr);
    EXPECT_GT(allocations - before, 0);
    destroy(context);
}
