#pragma once
// A sort of a large array by an unsigned 64-bit key, in place: a radix sort from the highest byte
// down, each byte's buckets sorted in turn, and a small bucket by comparison. A million items sort
// in a few passes over them, instead of some twenty comparisons each, and with no second array,
// whose fresh memory costs more than the sort. Items of one key come in no particular order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace pl::sys {

namespace radix {

constexpr unsigned kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;
// Fewer items than this are sorted by comparison.
constexpr std::ptrdiff_t kSmall = 64;

template <class It, class Key> void sortFromDigit(It first, It last, Key& key, int shift) {
    if (last - first < kSmall || shift < 0) {
        if (shift >= 0) std::sort(first, last, [&](const auto& a, const auto& b) { return key(a) < key(b); });
        return;
    }
    const auto digit = [&](const auto& item) { return std::size_t(key(item) >> shift) & (kBuckets - 1); };
    std::array<std::ptrdiff_t, kBuckets> count{};
    for (It at = first; at != last; ++at)
        ++count[digit(*at)];
    // Every key shares the digit: on to the next.
    if (count[digit(*first)] == last - first) return sortFromDigit(first, last, key, shift - int(kDigitBits));
    std::array<std::ptrdiff_t, kBuckets> next{}, end{};
    std::ptrdiff_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        next[b] = at;
        at += count[b];
        end[b] = at;
    }
    // Each item swapped straight to its bucket's next free place.
    for (std::size_t b = 0; b < kBuckets; ++b)
        while (next[b] < end[b]) {
            auto& item = first[next[b]];
            const std::size_t to = digit(item);
            if (to == b)
                ++next[b];
            else
                std::iter_swap(first + next[to]++, first + next[b]);
        }
    std::ptrdiff_t start = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        if (end[b] - start > 1) sortFromDigit(first + start, first + end[b], key, shift - int(kDigitBits));
        start = end[b];
    }
}

} // namespace radix

// key(item) gives the item's key.
template <class It, class Key> void RadixSort(It first, It last, Key key) {
    radix::sortFromDigit(first, last, key, 64 - int(radix::kDigitBits));
}

} // namespace pl::sys
