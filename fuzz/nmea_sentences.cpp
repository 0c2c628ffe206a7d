// NMEA sentences and receiver replies as a link delivers them, one line at a time: the
// satellites-in-view parsers (GSV and GSA, and the shared GSA/GSV parser), the codec's field
// readers on every field, its checksums and its binary readers at offsets the bytes give.
#include "program/gnss/framework/G2GsaGsvParser.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2DataSatelliteList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every reader on the first fields and on the last two (the one past the end among them); one
// reader a field, in turn, between: each reader looks for its field from the line's start.
bool allReaders(int n, int count) {
    return n < 8 || n >= count;
}

void fields(const CString& line) {
    const int count = G2Codec::CountFields(line.view());
    for (int n = 0; n <= count + 1 && n < 64; ++n) {
        const bool all = allReaders(n, count);
        CString text;
        double d = 0;
        int i = 0;
        long l = 0;
        std::uint64_t u = 0;
        char chars[16];
        if (all || n % 6 == 0) G2Codec::GetField(line.view(), n, text);
        if (all || n % 6 == 1) G2Codec::GetFieldDouble(line.view(), n, d);
        if (all || n % 6 == 2) G2Codec::GetFieldInt(line.view(), n, i);
        if (all || n % 6 == 3) G2Codec::GetFieldLong(line.view(), n, l);
        if (all || n % 6 == 4) G2Codec::GetFieldUInt64(line.view(), n, u);
        if (all || n % 6 == 5) G2Codec::GetFieldChars(line.view(), n, chars, sizeof chars);
        if (!std::isfinite(d)) std::abort();
    }
    std::wstring_view first, second;
    G2Codec::FieldView(line.view(), 2, first);
    G2Codec::FieldView(line.view(), 3, second);
    double degrees = 0;
    if (G2Codec::ParseNMEACoordinate(first, second, degrees) == 1 && !std::isfinite(degrees)) std::abort();
    COleDateTime time;
    G2Codec::ParseDateTime(time, first, second);
}

void binary(const std::uint8_t* data, std::size_t size) {
    G2Codec::VerifyChecksum(data, size);
    const std::size_t offset = size ? data[0] : 0;
    for (int big : {0, 1}) {
        bool ok = false;
        G2Codec::ReadUInt16(data, size, offset, big, &ok);
        G2Codec::ReadUInt32(data, size, offset, big, &ok);
        G2Codec::GetUInt64(data, size, offset, big);
        G2Codec::GetInt16(data, size, offset, big);
        const double d = G2Codec::ReadDouble(data, size, offset, big, &ok);
        const float f = G2Codec::ReadFloat(data, size, offset, big, &ok);
        if (!std::isfinite(d) || !std::isfinite(f)) std::abort();
    }
    std::uint8_t out[32];
    G2Codec::ReadBytes(out, sizeof out, size % 40, offset, data, size, 1, 1);
    G2Codec::ByteSum(data, size, offset, size);
    G2Codec::CalcCRC32(size, data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    binary(data, size);
    G2DataSatelliteList list;
    G2GsaGsvParser parser;
    G2DataSatelliteList working;
    std::uint32_t now = 0xFFFFF000u;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') continue;
        std::string bytes(reinterpret_cast<const char*>(data + start), i - start);
        start = i + 1;
        while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\0'))
            bytes.pop_back();
        const CString line(bytes);
        list.ParseGSV(line.view());
        list.ParseGSA(line.view(), 1);
        int verdict = 1;
        parser.ParseGSAGSV(line.view(), working, 0, verdict, nullptr, now);
        fields(line);
        now += 997;
        list.ExpireUsedFlags(now);
        list.CountUsed();
        list.Sort();
        if (!std::isfinite(list.pdop) || !std::isfinite(working.hdop)) std::abort();
    }
    return 0;
}
