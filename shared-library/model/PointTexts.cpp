/*
 * Keeps two texts in one byte buffer, split at nameBytes_. Setting either one rebuilds or cuts the
 * buffer at that split, and the flags record the form each was written in, so the bytes can be
 * decoded only together with them. A stamp in the fixed pattern goes in through packed and comes
 * back through unpacked.
 */
#include "shared-library/model/PointTexts.h"

#include "shared-library/model/CompactText.h"

#include <array>
#include <cwchar>

namespace {

// "YYYY-MM-DDTHH:MM:SS": where its separators are, and its six numbers' widths.
constexpr std::wstring_view kStampPattern = L"0000-00-00T00:00:00";
constexpr std::array<int, 6> kWidths = {4, 2, 2, 2, 2, 2};

// Checks digits and separators, not the calendar: a month of 99 passes, fits its byte and comes
// back unchanged.
bool isProgramStamp(const std::wstring& s) {
    if (s.size() != kStampPattern.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (kStampPattern[i] == L'0' ? (s[i] < L'0' || s[i] > L'9') : s[i] != kStampPattern[i]) return false;
    return true;
}

// The year in two bytes, then month, day, hour, minute and second a byte each.
std::string packed(const std::wstring& s) {
    std::string bytes;
    size_t at = 0;
    for (const int width : kWidths) {
        int value = 0;
        for (int i = 0; i < width; ++i)
            value = value * 10 + (s[at + size_t(i)] - L'0');
        at += size_t(width) + 1;
        // 2026 is 0x07EA and goes in as 07 EA, high byte first, as unpacked joins them.
        if (width == 4) bytes += char(value >> 8);
        bytes += char(value & 0xFF);
    }
    return bytes;
}

CString unpacked(std::string_view bytes) {
    // Without the unsigned char a byte such as EA would turn negative where char is signed.
    auto byte = [&](size_t i) { return int(static_cast<unsigned char>(bytes[i])); };
    wchar_t text[kStampPattern.size() + 1];
    std::swprintf(text, std::size(text), L"%04d-%02d-%02dT%02d:%02d:%02d", byte(0) << 8 | byte(1), byte(2),
                  byte(3), byte(4), byte(5), byte(6));
    return text;
}

} // namespace

CString PointTexts::Name() const {
    return CompactText::Read(name(), (flags_ & kNameWide) != 0);
}

void PointTexts::ReadName(CString& into) const {
    CompactText::ReadInto(name(), (flags_ & kNameWide) != 0, into.str());
}

void PointTexts::SetName(const CString& name) {
    // This view looks into bytes_, so the new buffer is built apart and moved in only after the
    // stamp is copied.
    const std::string_view kept = stamp();
    std::string bytes;
    bytes.reserve(size_t(name.GetLength()) + kept.size());
    flag(kNameWide, CompactText::Append(bytes, name));
    bytes += kept;
    nameBytes_ = std::uint32_t(bytes.size() - kept.size());
    bytes_ = std::move(bytes);
}

CString PointTexts::TimeStamp() const {
    if (flags_ & kStampPacked) return unpacked(stamp());
    return CompactText::Read(stamp(), (flags_ & kStampWide) != 0);
}

void PointTexts::SetTimeStamp(const CString& stamp) {
    bytes_.resize(nameBytes_);
    const bool program = isProgramStamp(stamp.str());
    flag(kStampPacked, program);
    // Cleared for a packed stamp too: the defaulted comparison covers the flags, and a leftover
    // would make equal stamps differ.
    flag(kStampWide, false);
    if (program)
        bytes_ += packed(stamp.str());
    else
        flag(kStampWide, CompactText::Append(bytes_, stamp));
}
