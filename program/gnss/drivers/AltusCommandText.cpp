#include "program/gnss/drivers/AltusCommandText.h"

#include "platform/framework/CString.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"

int AltusCommandText::Check(std::initializer_list<std::pair<const char*, std::string_view>> texts,
                            const char* separators) {
    for (const auto& [label, text] : texts) {
        CString why;
        if (G2Base::CheckCommandText(CString(std::string(text)), separators, &why) == 1) continue;
        G2DriverServices::Current().SetWaitFailText(CString(label) + L": " + why);
        return 0;
    }
    return 1;
}

std::string AltusCommandText::Escape(std::string_view text, std::size_t size) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"':
            out += "%%DQ";
            break;
        case '\'':
            out += "%%SQ";
            break;
        case '$':
            out += "%%DL";
            break;
        case '&':
            out += "%%AM";
            break;
        case ',':
            out += "%%CM";
            break;
        default:
            out += c;
            break;
        }
    }
    if (out.size() > size) out.resize(size);
    return out;
}

const char* AltusCommandText::LoggingInterval(int code, int fastestCode) {
    struct Interval {
        int code;
        const char* keyword;
    };
    static constexpr Interval kIntervals[] = {
        {1, "msec50"}, {2, "msec100"}, {4, "msec200"}, {8, "msec500"}, {16, "sec1"},    {32, "sec2"},
        {64, "sec5"},  {128, "sec10"}, {256, "sec15"}, {512, "sec30"}, {1024, "sec60"},
    };
    if (code < fastestCode) return "";
    for (const Interval& i : kIntervals)
        if (i.code == code) return i.keyword;
    return "";
}

const char* AltusCommandText::BaudRate(int baud, int slowest, int fastest) {
    struct Rate {
        int baud;
        const char* keyword;
    };
    static constexpr Rate kRates[] = {
        {1200, "baud1200"},     {2400, "baud2400"},     {4800, "baud4800"},   {9600, "baud9600"},
        {19200, "baud19200"},   {38400, "baud38400"},   {57600, "baud57600"}, {115200, "baud115200"},
        {230400, "baud230400"}, {460800, "baud460800"},
    };
    if (baud < slowest || baud > fastest) return nullptr;
    for (const Rate& r : kRates)
        if (r.baud == baud) return r.keyword;
    return nullptr;
}
