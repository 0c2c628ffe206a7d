#pragma once
// Raw memory for a large block that is filled from its start soon after it is made (the records
// of an export, a table built at once): the system maps all of its pages in one call, rather
// than one page fault at a time as each page is first written. A block of a huge page or more is
// rounded up to whole huge pages and asked to be backed by them. Where the mapping cannot be made
// the block comes from operator new and works the same. The memory is not initialized beyond
// what fresh pages hold; the owner constructs and destroys what it places there.
#include <cstddef>

namespace pl::sys {

class PrefaultedBlock {
public:
    PrefaultedBlock() = default;
    // At least bytes of memory, aligned for any type.
    explicit PrefaultedBlock(std::size_t bytes);
    ~PrefaultedBlock();
    PrefaultedBlock(PrefaultedBlock&& other) noexcept;
    PrefaultedBlock& operator=(PrefaultedBlock&& other) noexcept;
    PrefaultedBlock(const PrefaultedBlock&) = delete;
    PrefaultedBlock& operator=(const PrefaultedBlock&) = delete;

    void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

} // namespace pl::sys
