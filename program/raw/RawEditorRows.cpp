#include "program/raw/RawEditorRows.h"

RawEditorRows::Place RawEditorRows::store(std::wstring_view text) {
    const Place place{text_.size(), text.size()};
    text_ += text;
    return place;
}

void RawEditorRows::Append(std::wstring_view text) {
    rows_.push_back(store(text));
}

void RawEditorRows::Insert(std::size_t row, std::wstring_view text) {
    rows_.insert(rows_.begin() + std::ptrdiff_t(row), store(text));
}

void RawEditorRows::Replace(std::size_t row, std::wstring_view text) {
    unused_ += rows_[row].length;
    rows_[row] = store(text);
    if (unused_ > text_.size() / 2) compact();
}

void RawEditorRows::Clear() {
    text_.clear();
    rows_.clear();
    unused_ = 0;
}

void RawEditorRows::compact() {
    std::wstring kept;
    kept.reserve(text_.size() - unused_);
    for (Place& place : rows_) {
        const std::size_t start = kept.size();
        kept.append(text_, place.start, place.length);
        place.start = start;
    }
    text_ = std::move(kept);
    unused_ = 0;
}
