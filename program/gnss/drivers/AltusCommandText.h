#pragma once
// Profile and user texts on their way into an Altus receiver command: refused when they would
// reshape the command line, or escaped in the receiver's own way.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class AltusCommandText {
public:
    // 1 when no text holds CR, LF, another control character or one of the separators; else 0
    // with "label: reason" as the wait screen's failure text.
    static int Check(std::initializer_list<std::pair<const char*, std::string_view>> texts,
                     const char* separators);
    // Quotes, apostrophes, dollar signs, ampersands and commas replaced by the receiver's escapes
    // ("%%DQ", "%%SQ", "%%DL", "%%AM", "%%CM"), cut to at most size bytes.
    static std::string Escape(std::string_view text, std::size_t size);
    // The logging interval keyword of a rate code (1 "msec50", 2 "msec100" ... 1024 "sec60"); ""
    // for any other code and for codes below fastestCode, the fastest the generation logs at.
    static const char* LoggingInterval(int code, int fastestCode);
    // The port speed keyword of a baud rate ("baud1200" ... "baud460800"); null for any other rate
    // and for one outside the generation's slowest to fastest.
    static const char* BaudRate(int baud, int slowest, int fastest);
};
