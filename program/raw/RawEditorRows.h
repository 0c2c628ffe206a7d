#pragma once
// The raw file editor's rows, one raw record each: their texts side by side in one buffer and
// each row its place in it, so a day's file of 50,000 rows takes a few allocations rather than one
// a row. A changed or inserted row's text goes to the buffer's end; the space of texts no row
// holds any longer is given back once it is half the buffer. A row's view holds until the next
// change.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RawEditorRows {
public:
    std::size_t Size() const { return rows_.size(); }
    std::wstring_view operator[](std::size_t row) const {
        return std::wstring_view(text_).substr(rows_[row].start, rows_[row].length);
    }
    void Append(std::wstring_view text);
    // Before the row; at Size() the same as Append.
    void Insert(std::size_t row, std::wstring_view text);
    void Replace(std::size_t row, std::wstring_view text);
    void Clear();

private:
    struct Place {
        std::size_t start;
        std::size_t length;
    };
    Place store(std::wstring_view text);
    void compact();

    std::wstring text_;
    std::vector<Place> rows_;
    std::size_t unused_ = 0; // characters of the buffer no row holds
};
