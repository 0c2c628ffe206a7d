// The caster's source table: the request, the transfer and the "STR" record parser.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/framework/G2Codec.h"
#include "program/gnss/framework/G2SourcetableReader.h"

#include <poll.h>

#include <cstdlib>
#include <string>

namespace {

constexpr unsigned kReceiveWaitMs = 20000;

// Field k of the line cut at ";" (no quoting); empty when absent.
std::string_view field(std::string_view line, int k) {
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t at = line.find(';', start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const std::size_t end = line.find(';', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool text(std::string_view line, int k, CString& out) {
    const std::string_view f = field(line, k);
    if (f.empty()) return false;
    out = CString(std::string(f));
    return true;
}

bool number(std::string_view line, int k, long& out) {
    const std::string_view f = field(line, k);
    if (f.empty()) return false;
    out = std::strtol(std::string(f).c_str(), nullptr, 10);
    return true;
}

bool real(std::string_view line, int k, double& out) {
    const std::string_view f = field(line, k);
    if (f.empty()) return false;
    out = std::strtod(std::string(f).c_str(), nullptr);
    return true;
}

} // namespace

int G2Internet::ParseSourcetableEntry(const CString& line, G2DataNTRIPMountpoint& record) {
    return ParseSourcetableEntry(std::string_view(line.narrow()), record);
}

int G2Internet::ParseSourcetableEntry(std::string_view original, G2DataNTRIPMountpoint& record) {
    std::string joined;
    std::string_view line = original;
    if (original.find("\";\"") != std::string_view::npos) {
        joined.assign(original);
        for (std::size_t at = joined.find("\";\""); at != std::string::npos;
             at = joined.find("\";\"", at + 1))
            joined.replace(at, 3, ",");
        line = joined;
    }
    if (!text(line, 1, record.mountPoint)) return 0;
    long value = 0;
    record.nmea = number(line, 11, value) ? int(value) : 1;
    text(line, 2, record.identifier);
    text(line, 3, record.format);
    text(line, 4, record.formatDetails);
    if (number(line, 5, value)) record.carrier = int(value);
    text(line, 6, record.navigationSystem);
    text(line, 7, record.network);
    text(line, 8, record.country);
    real(line, 9, record.latitude);
    real(line, 10, record.longitude);
    if (number(line, 12, value)) record.solution = int(value);
    CString* const rest[] = {&record.generator, &record.compression, &record.authentication,
                             &record.fee,       &record.bitRate,     &record.miscellaneous};
    for (int i = 0; i < 6; ++i)
        text(line, 13 + i, *rest[i]);
    if (record.solution == 1) record.nmea = 1;
    return 1;
}

int G2Internet::BuildSourcetableRequest(std::string& out, const char* user, const char* password) {
    out = std::string("GET / HTTP/1.0\r\nUser-Agent: ") + kAgent + "\r\n";
    if (user && *user)
        out += "Authorization: Basic " +
               G2Codec::Base64Encode(std::string(user) + ":" + (password ? password : "")) + "\r\n";
    out += "Accept: */*\r\nConnection: close\r\n\r\n";
    return 1;
}

int G2Internet::GetSourcetable(const char* host, int port, G2DataNTRIPSourcetable* table, const char* user,
                               const char* password) {
    if (!table) {
        Disconnect();
        return 0;
    }
    table->RemoveAll();
    connectionKind_ = kNTRIPClient;
    if (!host || openConnection(host, port, 0) != 1 || IsConnected() != 1) {
        Disconnect();
        return 0;
    }
    std::string request;
    BuildSourcetableRequest(request, user, password);
    int result = send(request);
    G2SourcetableReader reader(*table);
    std::uint8_t block[kBlockSize];
    while (result == 1 && !reader.Done()) {
        if (wait(POLLIN, false, kReceiveWaitMs) != kReady) {
            result = 0;
            break;
        }
        const long got = socket_.Receive(block, sizeof block);
        if (got <= 0) break;
        reader.Feed(block, std::size_t(got));
    }
    if (!reader.Done() || reader.BadRecord()) result = 0;
    if (result != 1) table->RemoveAll();
    Disconnect();
    return result;
}
