#include "platform/system/PrefaultedBlock.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace pl::sys {

PrefaultedBlock::PrefaultedBlock(std::size_t bytes) : size_(bytes) {
    if (bytes == 0) return;
    // The system zeroes and maps a huge page at a time, and unmaps it as one, rather than page
    // by page: most of what a large block costs.
    if (bytes >= kHugePageBytes) {
        size_ = HugePagesRoundedUp(bytes);
        if (void* huge = MapHugePages(size_)) {
            ::madvise(huge, size_, MADV_POPULATE_WRITE);
            data_ = huge;
            mapped_ = true;
            return;
        }
        size_ = bytes;
    }
    void* mapped =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED) {
        data_ = mapped;
        mapped_ = true;
        return;
    }
    data_ = ::operator new(bytes);
}

PrefaultedBlock::~PrefaultedBlock() {
    release();
}

PrefaultedBlock::PrefaultedBlock(PrefaultedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

PrefaultedBlock& PrefaultedBlock::operator=(PrefaultedBlock&& other) noexcept {
    if (this == &other) return *this;
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    return *this;
}

void PrefaultedBlock::release() {
    if (!data_) return;
    if (mapped_)
        ::munmap(data_, size_);
    else
        ::operator delete(data_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
}

} // namespace pl::sys
