#pragma once
// Widths of many texts in the font selected into a device context, for sizing columns to their
// widest text: each distinct text is measured once and, where the font's digits are
// interchangeable, numbers of one pattern ("10001.002" and "10002.005") are measured once.
#include "platform/framework/CString.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDC;
struct LOGFONT;

class CTextWidthCache {
public:
    // The font is the one selected into dc, described by font; both outlive the cache.
    CTextWidthCache(const CDC& dc, const LOGFONT& font);

    // The text's extent in pixels. Each lane (a column, say) remembers the text it measured last,
    // which its next text mostly follows in pattern; all lanes share the measured widths.
    int Width(std::wstring_view text, size_t lane = 0);

private:
    // The text's key in key_, which keeps its room from one text to the next.
    const std::wstring& key(std::wstring_view text);

    const CDC& dc_;
    bool digitsInterchangeable_ = false;
    std::unordered_map<std::wstring, int> widths_;
    std::wstring key_;

    // The key and width of the text a lane measured last, and whether the key is a number pattern.
    struct Last {
        std::wstring key;
        int width = -1;
        bool pattern = false;
    };
    static bool likeLast(const Last& last, std::wstring_view text);
    std::vector<Last> lasts_;
};
