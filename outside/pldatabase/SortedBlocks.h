#pragma once
// An ordered set of small values kept in blocks of at most kBlock values each, every block sorted
// and each block's values before the next block's: a few bytes a value where a tree spends a node
// of its own on each. Lookups, inserts, erases and walks in either direction are as a std::set's,
// with the comparison's heterogeneous forms (is_transparent) for lookups; unlike a std::set's, an
// iterator is invalidated by any insert or erase.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <class T, class Compare> class SortedBlocks {
public:
    // A full block splits in two when one more value comes: inserts move at most a block's values.
    static constexpr std::size_t kBlock = 512;

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return set_->blocks_[block_][at_]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++at_ == set_->blocks_[block_].size()) {
                ++block_;
                at_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator& operator--() {
            if (at_ == 0)
                at_ = set_->blocks_[--block_].size() - 1;
            else
                --at_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --*this;
            return was;
        }
        bool operator==(const const_iterator& other) const {
            return set_ == other.set_ && block_ == other.block_ && at_ == other.at_;
        }

    private:
        friend class SortedBlocks;
        const_iterator(const SortedBlocks* set, std::size_t block, std::size_t at)
            : set_(set), block_(block), at_(at) {}
        const SortedBlocks* set_ = nullptr;
        std::size_t block_ = 0;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;

    explicit SortedBlocks(Compare less) : less_(std::move(less)) {}
    // Iterators refer to the set they came from.
    SortedBlocks(const SortedBlocks&) = delete;
    SortedBlocks& operator=(const SortedBlocks&) = delete;

    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, blocks_.size(), 0}; }
    bool empty() const { return blocks_.empty(); }
    std::size_t size() const { return size_; }
    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

    // The first value not before key.
    template <class K> const_iterator lower_bound(const K& key) const {
        const std::size_t block = blockFor(key);
        if (block == blocks_.size()) return end();
        const Block& values = blocks_[block];
        const auto at = std::lower_bound(values.begin(), values.end(), key,
                                         [this](const T& value, const K& k) { return less_(value, k); });
        return {this, block, std::size_t(at - values.begin())};
    }

    // Adds a value that orders after every value held, as a sorted build does: blocks are filled whole.
    void append(const T& value) {
        if (blocks_.empty() || blocks_.back().size() == kBlock) newBlock(blocks_.size());
        blocks_.back().push_back(value);
        ++size_;
    }

    // Adds the value unless an equal one is held; where it stands either way.
    std::pair<const_iterator, bool> insert(const T& value) {
        if (blocks_.empty()) {
            append(value);
            return {begin(), true};
        }
        const std::size_t block = std::min(blockFor(value), blocks_.size() - 1);
        Block& values = blocks_[block];
        const auto at = std::lower_bound(values.begin(), values.end(), value, less_);
        std::size_t index = std::size_t(at - values.begin());
        if (at != values.end() && !less_(value, *at)) return {{this, block, index}, false};
        values.insert(at, value);
        ++size_;
        if (values.size() <= kBlock) return {{this, block, index}, true};
        // The upper half moves to a block of its own after this one.
        const std::size_t half = values.size() / 2;
        newBlock(block + 1);
        Block& full = blocks_[block];
        blocks_[block + 1].assign(full.begin() + std::ptrdiff_t(half), full.end());
        full.resize(half);
        if (index < half) return {{this, block, index}, true};
        return {{this, block + 1, index - half}, true};
    }

    // Removes the value at it; the value after it.
    const_iterator erase(const_iterator it) {
        Block& values = blocks_[it.block_];
        values.erase(values.begin() + std::ptrdiff_t(it.at_));
        --size_;
        if (values.empty()) {
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(it.block_));
            return {this, it.block_, 0};
        }
        if (it.at_ == values.size()) return {this, it.block_ + 1, 0};
        return it;
    }

private:
    using Block = std::vector<T>;

    // The first block whose last value is not before key; past the last block when every value is.
    template <class K> std::size_t blockFor(const K& key) const {
        const auto at =
            std::lower_bound(blocks_.begin(), blocks_.end(), key,
                             [this](const Block& values, const K& k) { return less_(values.back(), k); });
        return std::size_t(at - blocks_.begin());
    }
    void newBlock(std::size_t at) {
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(at), Block());
        blocks_[at].reserve(kBlock + 1);
    }

    Compare less_;
    std::vector<Block> blocks_; // none is empty
    std::size_t size_ = 0;
};
