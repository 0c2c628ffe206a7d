#pragma once
// An allocator for large arrays read at random (lookup grids, indexes over whole tables): a block
// of 2 MiB or more is asked to be backed by huge pages, so that a random read misses the address
// translation cache far less often. It is advice only: where the system has no huge pages the
// block works the same. Smaller blocks come from operator new. A vector that grows by resize
// leaves new elements of trivial types uninitialized, for arrays that are filled at once after.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace pl::sys {

constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

inline std::size_t HugePagesRoundedUp(std::size_t bytes) {
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// Fresh memory of the system's, bytes long (whole huge pages) at a huge page's boundary and
// advised to be backed by huge pages; null when it cannot be mapped. munmap gives it back.
inline void* MapHugePages(std::size_t bytes) {
    void* mapped =
        ::mmap(nullptr, bytes + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(std::uintptr_t(kHugePageBytes) - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + bytes + kHugePageBytes - (aligned + bytes);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

template <class T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePageBytes) return static_cast<T*>(::operator new(bytes));
        // Fresh pages of the system's own, aligned to a huge page: memory the heap hands out again
        // keeps the small pages it was first given, and a random read over it misses as before.
        void* block = MapHugePages(HugePagesRoundedUp(bytes));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) {
        if (n * sizeof(T) < kHugePageBytes)
            ::operator delete(block);
        else
            ::munmap(block, HugePagesRoundedUp(n * sizeof(T)));
    }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(at)) U;
        else
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const HugePageAllocator<U>&) const { return true; }
};

template <class T> using HugePageVector = std::vector<T, HugePageAllocator<T>>;

} // namespace pl::sys
