#include "outside/pldatabase/Field4.h"

#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Number4.h"
#include "outside/pldatabase/Table4.h"
#include "platform/framework/CString.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::string utf16le(const wchar_t* text) {
    std::string out;
    auto unit = [&out](unsigned u) {
        out += char(u & 0xFF);
        out += char((u >> 8) & 0xFF);
    };
    for (; text && *text; ++text) {
        auto c = static_cast<unsigned long>(*text);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x10000) {
            unit(unsigned(c));
            continue;
        }
        c -= 0x10000;
        unit(unsigned(0xD800 + (c >> 10)));
        unit(unsigned(0xDC00 + (c & 0x3FF)));
    }
    return out;
}

// A whole number as numeric fields hold it: blanks, a minus sign, then digits to the field's end.
// Up to 15 digits, which a double holds exactly, it is the number the decimal parse gives; false
// for anything else.
bool readWholeNumber(std::string_view text, long& value) {
    text = Field4::afterLeadingBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    constexpr size_t kMostDigits = 15;
    if (text.empty() || text.size() > kMostDigits) return false;
    long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    value = negative ? -number : number;
    return true;
}

} // namespace

Field4::Field4(FIELD4* field) {
    if (!field || !field->table) return;
    f_ = field;
    alive_ = field->table->alive;
}

int Field4::init(Data4& data, const char* name) {
    f_ = nullptr;
    alive_.reset();
    DATA4* t = data.dat();
    if (!t) return -1;
    FIELD4* f = t->field(name);
    if (!f) {
        t->error(e4fieldName, name);
        return -1;
    }
    f_ = f;
    alive_ = t->alive;
    return r4success;
}

int Field4::init(Data4& data, int number) {
    f_ = nullptr;
    alive_.reset();
    DATA4* t = data.dat();
    if (!t || number < 1 || size_t(number) > t->fields.size()) return -1;
    f_ = t->fields[size_t(number - 1)].get();
    alive_ = t->alive;
    return r4success;
}

const char* Field4::name() const {
    FIELD4* f = field();
    return f ? f->def.name.c_str() : "";
}

int Field4::type() const {
    FIELD4* f = field();
    return f ? f->def.type : 0;
}

int Field4::decimals() const {
    FIELD4* f = field();
    return f ? f->def.dec : 0;
}

int Field4::number() const {
    FIELD4* f = field();
    return f ? f->number : 0;
}

unsigned long Field4::len() const {
    FIELD4* f = field();
    return f ? (unsigned long)f->def.len : 0;
}

char* Field4::ptr() {
    FIELD4* f = field();
    static char none[1] = {0};
    return f ? f->table->edit() + f->def.offset : none;
}

const char* Field4::ptr() const {
    FIELD4* f = field();
    return f ? f->table->current() + f->def.offset : "";
}

void Field4::changed() {
    if (FIELD4* f = field()) f->table->markChanged();
}

const char* Field4::str() {
    FIELD4* f = field();
    if (!f) return "";
    f->text.assign(static_cast<const Field4*>(this)->ptr(), len());
    return f->text.c_str();
}

std::string_view Field4::bytes() const {
    FIELD4* f = field();
    return f ? std::string_view(f->table->current() + f->def.offset, size_t(f->def.len)) : std::string_view();
}

// Eight blanks at a time: a record walk reads every number and id this way, and most of their
// bytes are blanks.
std::string_view Field4::afterLeadingBlanks(std::string_view bytes) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
    size_t skipped = 0;
    for (std::uint64_t eight = 0; bytes.size() - skipped >= 8; skipped += 8) {
        std::memcpy(&eight, bytes.data() + skipped, 8);
        if (const std::uint64_t other = eight ^ kEightBlanks) {
            // The first byte that is no blank: the lowest in memory, whichever end the word starts at.
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(other)
                                                                       : std::countl_zero(other);
            return bytes.substr(skipped + size_t(bit / 8));
        }
    }
    while (skipped < bytes.size() && bytes[skipped] == ' ')
        ++skipped;
    return bytes.substr(skipped);
}

double Field4::getDouble() const {
    FIELD4* f = field();
    if (!f || f->def.type == 'W') return 0.0;
    return parseNumber4(bytes());
}

bool Field4::readDouble(double& value) const {
    FIELD4* f = field();
    return f && f->def.type != 'W' && readNumber4(bytes(), value);
}

long Field4::getLong() const {
    // Most numeric fields hold a whole number, read without the decimal parse.
    if (long whole = 0; type() != 'W' && readWholeNumber(bytes(), whole)) return whole;
    double v = std::trunc(getDouble());
    if (v >= double(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (v <= double(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return long(v);
}

int Field4::isTrue() const {
    if (!field() || len() == 0) return 0;
    char c = *ptr();
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

int Field4::assign(const char* text, unsigned long length) {
    if (type() != 'W') return Str4::assign(text, length);
    std::wstring wide = CString(std::string(text ? text : "", text ? length : 0)).str();
    return assignUnicode(wide.c_str());
}

int Field4::assignLong(long value) {
    return Str4::assignDouble(double(value), -1, decimals());
}

int Field4::assignDouble(double value) {
    return Str4::assignDouble(value, -1, decimals());
}

int Field4::assignUnicode(const wchar_t* text) {
    if (!field()) return e4parm;
    if (type() != 'W') return Str4::assign(CString(text ? text : L"").narrow().c_str());
    std::string bytes = utf16le(text);
    size_t room = len() & ~1UL;
    bool cut = bytes.size() > room;
    if (cut) {
        bytes.resize(room);
        // Never leave the first half of a character pair at the end.
        if (room >= 2) {
            unsigned last = (unsigned char)bytes[room - 2] | ((unsigned char)bytes[room - 1] << 8);
            if (last >= 0xD800 && last <= 0xDBFF) bytes.resize(room - 2);
        }
    }
    put(bytes.data(), bytes.size(), '\0');
    return cut ? r4truncated : r4success;
}

std::wstring Field4::getUnicode() const {
    std::wstring out;
    const std::string_view field = type() == 'W' ? bytes() : std::string_view();
    // Another program (shapelib among them) fills a field it leaves empty with blanks, which read
    // as character pairs would be a row of U+2020.
    if (field.find_first_not_of(' ') == std::string_view::npos) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(field.data());
    const unsigned long n = field.size() / 2;
    for (unsigned long i = 0; i < n; ++i) {
        unsigned u = p[2 * i] | (p[2 * i + 1] << 8);
        if (u == 0) break;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            unsigned low = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += wchar_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        out += (u >= 0xD800 && u <= 0xDFFF) ? wchar_t(0xFFFD) : wchar_t(u);
    }
    return out;
}
