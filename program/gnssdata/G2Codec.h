#pragma once
// The small codec every receiver driver shares: a tokenizer for text replies (NMEA 0183
// sentences and the makers' comma-separated replies), binary fields in either byte order, the
// NMEA, GREIS and NovAtel ASCII checksums, the NovAtel CRC-32 (reflected polynomial 0xEDB88320,
// initial value 0, no final inversion), base64 (RFC 4648), GPS week and second conversions,
// NMEA dates, times and coordinates, and the rate codes of logging intervals. All stateless.
//
// Tokenizer: separators are ",", ";" and "*", except inside braces (which nest) and inside double
// quotes (toggled at brace depth 0). Fields count from 1: field 1 of an NMEA sentence is its name
// such as "$GPGGA", and the checksum after the star is the last field. A typed reader returns 1
// and sets its output when the field exists and is not empty, else 0 leaving the output alone.
//
// Binary fields: every read and write is bounded by the buffer size it is given. A field that does
// not lie wholly inside the buffer is not read (the result is 0 and ok, where given, is false) or
// not written (the result is 0). "big" 1 is most significant byte first, any other value least.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fields of one text split once, as the field readers below split them (raw: braces and
// quotes kept), for parsers that read many fields of each sentence. It views the text, which
// must outlive it, and costs no initialisation beyond the split.
class G2Fields {
public:
    // Fields beyond this many are counted but not kept.
    static constexpr int kCapacity = 32;

    explicit G2Fields(std::wstring_view text);
    // Every field of the text: an empty text has none, a separator makes two.
    int Count() const { return count_; }
    // Field n, from 1; empty when there is none or it lies beyond the capacity. Inline: parsers
    // ask for every field.
    std::wstring_view At(int n) const {
        if (unsigned(n - 1) >= kept_) return {};
        const std::size_t start = n == 1 ? 0 : ends_[n - 2] + 1;
        return {text_.data() + start, ends_[n - 1] - start};
    }
    // Fields first to last, from 1, with the separators between them; empty when first is not
    // below last or last lies beyond the capacity or the fields.
    std::wstring_view Span(int first, int last) const {
        if (first < 1 || first >= last || unsigned(last - 1) >= kept_) return {};
        const std::size_t start = first == 1 ? 0 : ends_[first - 2] + 1;
        return {text_.data() + start, ends_[last - 1] - start};
    }
    // G2Codec::ViewInt and ViewDouble of field n, the same results; fields of one to three
    // digits (satellite numbers, angles, signal levels) are read without a branch on their
    // length, which varies too irregularly to predict.
    int IntAt(int n, int& out) const;
    int DoubleAt(int n, double& out) const;

private:
    // Field f of one to three characters as a number when they are all digits.
    static bool shortDigits(std::wstring_view f, int& out);

    std::wstring_view text_;
    int count_ = 0;
    // The fields held, the count up to the capacity: At's one test.
    unsigned kept_ = 0;
    // Where field k ends, for k below the count and the capacity; the split writes up to 64
    // slots beyond the capacity.
    std::uint32_t ends_[kCapacity + 64];
};

// Which characters of a text are separators and which are digits, as bits (character k is bit
// k % 64 of word k / 64), and whether a brace or a double quote is among them: for parsers that
// match a sentence against the layout they expect and then read it at fixed places.
struct G2CharacterMasks {
    static constexpr std::size_t kMinLength = 16, kMaxLength = 128;

    std::uint64_t separators[2] = {}, digits[2] = {};
    bool special = false;
};

class G2Codec {
public:
    // Text fields.
    static int CountFields(std::wstring_view text);
    // The masks of a text of kMinLength to kMaxLength characters; false, the masks empty, for
    // other lengths.
    static bool CharacterMasks(std::wstring_view text, G2CharacterMasks& out);
    // The typed readers on a field of G2Fields: 1 when it is not empty. Inline: a parser calls
    // them for every field of every sentence.
    static int ViewInt(std::wstring_view field, int& out);
    static int ViewDouble(std::wstring_view field, double& out);
    // The raw field without brace removal; false when there is no field n (empty fields exist).
    static bool FieldView(std::wstring_view text, int n, std::wstring_view& field);
    static int GetField(std::wstring_view text, int n, CString& out);
    // Narrowed to 8 bits with a terminating zero; 0 also when the buffer cannot hold it.
    static int GetFieldChars(std::wstring_view text, int n, char* buffer, std::size_t size);
    static int GetFieldDouble(std::wstring_view text, int n, double& out);
    static int GetFieldInt(std::wstring_view text, int n, int& out);
    static int GetFieldLong(std::wstring_view text, int n, long& out);
    static int GetFieldUInt64(std::wstring_view text, int n, std::uint64_t& out);
    // 0 when count is not below the destination size or the source range lies outside the source.
    static int CopySubstring(const std::uint8_t* source, std::size_t sourceSize, char* destination,
                             std::size_t destinationSize, std::size_t start, std::size_t count);

    // Binary fields at an offset in bytes.
    static int GetByte(const std::uint8_t* buffer, std::size_t size, std::size_t offset);
    static int PutByte(std::uint8_t* buffer, std::size_t size, std::size_t offset, int value);
    static std::int16_t GetInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big);
    static std::uint16_t GetUInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big);
    static int PutUInt16(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint16_t value,
                         int big);
    static std::uint32_t GetUInt32(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big);
    static int PutUInt32(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint32_t value,
                         int big);
    static std::uint64_t GetUInt64(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big);
    // The 64-bit value made of two halves (the bits of a double).
    static int PutUInt64(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint32_t low,
                         std::uint32_t high, int big);
    static std::uint8_t ReadUInt8(const std::uint8_t* buffer, std::size_t size, std::size_t offset,
                                  bool* ok = nullptr);
    static std::uint16_t ReadUInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                    bool* ok = nullptr);
    static std::int16_t ReadInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                  bool* ok = nullptr);
    static std::uint32_t ReadUInt32(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                    bool* ok = nullptr);
    // A value that is not finite reads as 0 with ok false: it never reaches a fix.
    static float ReadFloat(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                           bool* ok = nullptr);
    static double ReadDouble(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                             bool* ok = nullptr);
    // Count bytes from buffer + offset, reversed with reverse 1, a zero byte after them with
    // terminate 1 (the destination then holds count + 1). 1 when copied.
    static int ReadBytes(std::uint8_t* destination, std::size_t destinationSize, std::size_t count,
                         std::size_t offset, const std::uint8_t* buffer, std::size_t size, int reverse,
                         int terminate);
    static int WriteBytes(const std::uint8_t* source, std::size_t count, std::uint8_t* buffer,
                          std::size_t size, std::size_t offset, int reverse);

    // Checksums.
    // Appends "*hh\r\n", the XOR of every character after the first.
    static void AppendNMEAChecksum(std::string& text);
    // 1 when the message is a checksummed frame of one of four kinds and the checksum matches: an
    // STX/ETX binary frame with an 8-bit sum, an NMEA sentence, a GREIS text message, a NovAtel
    // ASCII log. The text kinds look up to the first zero byte within the length.
    static int VerifyChecksum(const std::uint8_t* bytes, std::size_t length);
    // The 8-bit sum of count bytes from offset (count 0 or 1: the byte at offset); 0 outside.
    static std::uint8_t ByteSum(const std::uint8_t* bytes, std::size_t size, std::size_t offset,
                                std::size_t count);
    static std::uint32_t CalcCRC32(std::size_t count, const std::uint8_t* bytes);
    static std::string Base64Encode(std::string_view text);

    // Time. Dates are GPS time: 1980-01-06 00:00:00 + week x 7 days + seconds.
    static COleDateTime GPSTimeToDateTime(std::int32_t week, std::uint32_t secondsOfWeek);
    static void DateTimeToGPSTime(const COleDateTime& dateTime, std::int32_t& week,
                                  std::uint32_t& secondsOfWeek);
    static std::int32_t GetGPSWeek(const COleDateTime& dateTime);
    static std::uint32_t GetGPSSecondsOfWeek(const COleDateTime& dateTime);
    // "ddmmyy" (or empty for today; the years 2000 to 2099) and "hhmmss[.fff]" with its fraction.
    // A year that is no two digits, a month or a day out of range is replaced by today's: the
    // result is then 0 so that a caller can refuse the substitute, else 1.
    static int ParseDateTime(COleDateTime& out, std::wstring_view date, std::wstring_view time);
    // "ddmm.mmmm" or "dddmm.mmmm" with "N", "S", "E" or "W": 1 and signed decimal degrees; 0,
    // degrees left alone, for a field without a decimal point or with nothing before it.
    static int ParseNMEACoordinate(std::wstring_view field, std::wstring_view hemisphere, double& degrees);
    // Rate codes: 1 = 50 ms ... 0x4000000 = 3600000 ms; 0 for a code without an interval.
    static int GetIntervalMs(int code);
    // 50 to 60000 ms exactly as in the codes; else 0.
    static int IntervalMsToCode(int milliseconds);

private:
    // The run-time library's reading of the leading number; 0 when it is not finite.
    static double leadingDouble(std::wstring_view field);
};

namespace g2codec {

inline bool isBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// A plain decimal ("-12.345") read without the run-time library: its digits as one integer
// divided by a power of ten, both exact, give the correctly rounded value the library gives. False
// for anything else (exponents, hexadecimal, infinities, too many digits).
inline bool plainDecimal(std::wstring_view field, double& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    while (i < field.size() && isBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == L'-' || field[i] == L'+')) negative = field[i++] == L'-';
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < field.size(); ++i) {
        const wchar_t c = field[i];
        if (c == L'.' && !point) {
            point = true;
            continue;
        }
        if (c < L'0' || c > L'9') break;
        if (++count > 15) return false;
        digits = digits * 10 + std::uint64_t(c - L'0');
        decimals += point ? 1 : 0;
    }
    if (count == 0) return false;
    if (i < field.size()) {
        const wchar_t c = field[i];
        if (c == L'e' || c == L'E' || c == L'x' || c == L'X' || c == L'p' || c == L'P' || c == L'i' ||
            c == L'I' || c == L'n' || c == L'N')
            return false;
    }
    // Whole numbers (most fields) skip the division, whose result would be the same.
    const double value = decimals == 0 ? double(digits) : double(digits) / kPowers[decimals];
    out = negative ? -value : value;
    return true;
}

// The common field, one to nine digits and nothing else (satellite numbers, angles, signal
// levels), read in one short loop; false for anything else, which the full readers take.
inline bool wholeDigits(std::wstring_view field, int& out) {
    if (field.empty() || field.size() > 9) return false;
    int value = 0;
    for (wchar_t c : field) {
        const unsigned digit = unsigned(c) - unsigned(L'0');
        if (digit > 9) return false;
        value = value * 10 + int(digit);
    }
    out = value;
    return true;
}

// "d.d", "d.dd" and "dd.d" (dilutions of precision, ages) as plainDecimal reads them, with one
// test per character instead of its loop; false for anything else.
inline bool shortDecimal(std::wstring_view field, double& out) {
    const std::size_t size = field.size();
    if (size - 3 > 1) return false;
    const auto digit = [&](std::size_t k) { return unsigned(field[k]) - unsigned(L'0'); };
    const unsigned a = digit(0), b = digit(1), c = digit(2);
    if (size == 3) {
        if (field[1] != L'.' || a > 9 || c > 9) return false;
        out = double(a * 10 + c) / 1e1;
        return true;
    }
    const unsigned d = digit(3);
    if (a > 9 || d > 9) return false;
    if (field[1] == L'.' && c <= 9) {
        out = double(a * 100 + c * 10 + d) / 1e2;
        return true;
    }
    if (field[2] == L'.' && b <= 9) {
        out = double(a * 100 + b * 10 + d) / 1e1;
        return true;
    }
    return false;
}

} // namespace g2codec

inline int G2Codec::ViewInt(std::wstring_view field, int& out) {
    if (g2codec::wholeDigits(field, out)) return 1;
    if (field.empty()) return 0;
    // The leading decimal number, as atoi reads it, without copying the field.
    std::size_t i = 0;
    while (i < field.size() && g2codec::isBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == L'-' || field[i] == L'+')) negative = field[i++] == L'-';
    long long value = 0;
    for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i)
        value = std::min<long long>(value * 10 + (field[i] - L'0'), 2147483647);
    out = int(negative ? -value : value);
    return 1;
}

inline int G2Codec::ViewDouble(std::wstring_view field, double& out) {
    if (int whole = 0; g2codec::wholeDigits(field, whole)) {
        out = whole;
        return 1;
    }
    if (field.empty()) return 0;
    if (!g2codec::plainDecimal(field, out)) out = leadingDouble(field);
    return 1;
}

[[gnu::always_inline]] inline bool G2Fields::shortDigits(std::wstring_view f, int& out) {
    const std::size_t size = f.size();
    if (size - 1 >= 3) return false;
    // The first, middle and last characters: inside the field whatever its length, and together
    // every character of it.
    const auto digit = [&](std::size_t k) { return unsigned(f[k]) - unsigned(L'0'); };
    const unsigned a = digit(0), b = digit(size / 2), c = digit(size - 1);
    if (std::max({a, b, c}) > 9) return false;
    // The weights of a and b by length, b being c below three digits: no test of the length.
    static constexpr unsigned kWeightA[4] = {0, 0, 10, 100}, kWeightB[4] = {0, 0, 0, 10};
    out = int(a * kWeightA[size] + b * kWeightB[size] + c);
    return true;
}

[[gnu::always_inline]] inline int G2Fields::IntAt(int n, int& out) const {
    const std::wstring_view f = At(n);
    return shortDigits(f, out) ? 1 : G2Codec::ViewInt(f, out);
}

[[gnu::always_inline]] inline int G2Fields::DoubleAt(int n, double& out) const {
    const std::wstring_view f = At(n);
    if (int whole = 0; shortDigits(f, whole)) {
        out = whole;
        return 1;
    }
    if (g2codec::shortDecimal(f, out)) return 1;
    return G2Codec::ViewDouble(f, out);
}

// The satellite numbers of the last GSA sentence with the time they changed: entries older than
// 10000 ms read as 0.
class DataGSA {
public:
    static constexpr int kCapacity = 30;
    static constexpr std::uint32_t kLifetimeMs = 10000;

    DataGSA();
    virtual ~DataGSA() = default;
    void Reset();
    void Reset(std::uint32_t now);
    // Beyond the capacity nothing is stored.
    void Add(int satellite);
    void Add(int satellite, std::uint32_t now);
    int Get(int index) const;
    // Inline: a parser counts the used satellites of every group at each GSA.
    int Get(int index, std::uint32_t now) const {
        if (index < 0 || index >= kCapacity || now - m_changed >= kLifetimeMs) return 0;
        return m_satellites[index];
    }
    int GetCount() const { return m_count; }
    void MarkUsed(class G2DataSatelliteList& list, int constellation) const;

private:
    int m_satellites[kCapacity] = {};
    int m_count = 0;
    std::uint32_t m_changed = 0;
};

// Which constellation's GSV series was recorded most recently: the CHC parser publishes the
// satellites after the last series of an epoch, for every constellation.
class DataGSV {
public:
    virtual ~DataGSV() = default;
    void RecordTime(int constellation);
    void RecordTime(int constellation, std::uint32_t now);
    int IsLatest(int constellation) const;
    int IsLatest(int constellation, std::uint32_t now) const;

private:
    static int slot(int constellation);

    std::uint32_t m_last = 0;
    std::uint32_t m_recorded[5] = {}; // GPS, GLONASS, Galileo, BeiDou, SBAS
};
