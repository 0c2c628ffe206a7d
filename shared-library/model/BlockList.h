#pragma once
// A list of values held in large blocks whose room comes from a pool and is kept for the next list:
// a surface's million faces and half million point entries, read again and again, cost neither a
// copy as the list grows nor fresh memory from the kernel each time. A value keeps its address
// while the list grows.
#include "shared-library/model/BlockPool.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Whole blocks come from the pool of their kind, any other size from the heap.
template <class T, std::size_t kBlock> struct BlockAllocator {
    using value_type = T;
    template <class Other> struct rebind {
        using other = std::conditional_t<std::is_same_v<Other, T>, BlockAllocator, std::allocator<Other>>;
    };

    BlockAllocator() = default;
    T* allocate(std::size_t count) {
        return static_cast<T*>(count == kBlock ? pool().Allocate() : ::operator new(count * sizeof(T)));
    }
    void deallocate(T* values, std::size_t count) {
        if (count == kBlock)
            pool().Release(values);
        else
            ::operator delete(values);
    }
    bool operator==(const BlockAllocator&) const = default;

private:
    static BlockPool& pool() {
        // Never destroyed: a list may be emptied while the program's statics are.
        static auto* blocks = new BlockPool(sizeof(T) * kBlock, 1);
        return *blocks;
    }
};

template <class T, std::size_t kBlock> class BlockList {
public:
    template <class... Args> T& emplace_back(Args&&... args) {
        if (blocks_.empty() || blocks_.back().size() == kBlock) blocks_.emplace_back().reserve(kBlock);
        return blocks_.back().emplace_back(std::forward<Args>(args)...);
    }
    std::size_t size() const {
        return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlock + blocks_.back().size();
    }
    bool empty() const { return blocks_.empty(); }
    T& operator[](std::size_t index) { return blocks_[index / kBlock][index % kBlock]; }
    const T& operator[](std::size_t index) const { return blocks_[index / kBlock][index % kBlock]; }
    T& back() { return blocks_.back().back(); }
    const T& back() const { return blocks_.back().back(); }
    void clear() { blocks_.clear(); }
    void swap(BlockList& other) noexcept { blocks_.swap(other.blocks_); }
    template <class F> void ForEach(F&& visit) {
        for (Block& block : blocks_)
            for (T& value : block)
                visit(value);
    }
    template <class F> void ForEach(F&& visit) const {
        for (const Block& block : blocks_)
            for (const T& value : block)
                visit(value);
    }

private:
    // Filled only within its capacity, so that its values never move.
    using Block = std::vector<T, BlockAllocator<T, kBlock>>;
    std::vector<Block> blocks_;
};
