// The caster's source table: the request, the transfer and the "STR" record parser.
#include "program/gnss/framework/G2Internet.h"

#include "platform/system/WideText.h"
#include "program/gnss/framework/G2SourcetableReader.h"
#include "program/gnssdata/G2Codec.h"

#include <poll.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// Fetches a caster's list of mount points and turns a record's text into a G2DataNTRIPMountpoint.
// GetSourcetable opens a connection, sends the request and feeds each received block to a
// G2SourcetableReader working on the caller's table. ParseSourcetableEntry handles one record by
// itself, cutting it with Fields and copying what is present. A failed transfer leaves the table
// empty, and Disconnect is called on every way out.
constexpr unsigned kReceiveWaitMs = 20000;

constexpr int kFields = 19;

// The fields 0 to 18 of a record cut at ";" (no quoting); an absent one is empty.
struct Fields {
    // The views point into the text behind line, which must outlive this object. Cutting stops at
    // the first missing ";": "STR;A;B" fills fields 0 to 2 and leaves the rest empty. Anything
    // after the ";" that ends field 18 is dropped.
    explicit Fields(std::string_view line) {
        std::size_t start = 0;
        for (int k = 0; k < kFields; ++k) {
            const std::size_t end = line.find(';', start);
            field[k] =
                line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    bool text(int k, CString& out) const {
        // A zero byte ends the text: the name is shown, stored and sent as a C string.
        const std::string_view v = field[k].substr(0, field[k].find('\0'));
        if (v.empty()) return false;
        // Into the record's own text: a default such as "none" keeps its room.
        pl::sys::FromCp1252(v, out.str());
        return true;
    }
    bool number(int k, long& out) const {
        if (field[k].empty()) return false;
        // As strtol reads it: blanks, a sign, the digits up to the first other character.
        std::string_view v = field[k];
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        if (!v.empty() && v.front() == '+') v.remove_prefix(1);
        // from_chars leaves out alone when it finds no number, so a field such as "abc" gives 0
        // and still counts as present, while " +12x" gives 12.
        out = 0;
        std::from_chars(v.data(), v.data() + v.size(), out);
        return true;
    }
    bool real(int k, double& out) const {
        if (field[k].empty()) return false;
        std::string_view v = field[k];
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        if (!v.empty() && v.front() == '+') v.remove_prefix(1);
        out = 0;
        std::from_chars(v.data(), v.data() + v.size(), out);
        return true;
    }
    std::string_view field[kFields];
};

} // namespace

int G2Internet::ParseSourcetableEntry(const CString& line, G2DataNTRIPMountpoint& record) {
    return ParseSourcetableEntry(std::string_view(line.narrow()), record);
}

int G2Internet::ParseSourcetableEntry(std::string_view original, G2DataNTRIPMountpoint& record) {
    std::string joined;
    std::string_view line = original;
    // The three characters quote, semicolon, quote do not separate fields here. They become a
    // comma before the cut, so that the later fields keep their numbers: x";"y is read as the
    // single field x,y.
    if (original.find("\";\"") != std::string_view::npos) {
        joined.assign(original);
        for (std::size_t at = joined.find("\";\""); at != std::string::npos;
             at = joined.find("\";\"", at + 1))
            joined.replace(at, 3, ",");
        // joined is declared outside this block because line, and then the views in f, point into
        // it.
        line = joined;
    }
    const Fields f(line);
    // A record without a mount point is refused before anything in record is changed. Field 0, the
    // record's type, is not checked here.
    if (!f.text(1, record.mountPoint)) return 0;
    long value = 0;
    // A missing field 11 counts as 1, whereas the other fields, when missing, leave what record
    // already holds.
    record.nmea = f.number(11, value) ? int(value) : 1;
    f.text(2, record.identifier);
    f.text(3, record.format);
    f.text(4, record.formatDetails);
    if (f.number(5, value)) record.carrier = int(value);
    f.text(6, record.navigationSystem);
    f.text(7, record.network);
    f.text(8, record.country);
    f.real(9, record.latitude);
    f.real(10, record.longitude);
    if (f.number(12, value)) record.solution = int(value);
    CString* const rest[] = {&record.generator, &record.compression, &record.authentication,
                             &record.fee,       &record.bitRate,     &record.miscellaneous};
    for (int i = 0; i < 6; ++i)
        f.text(13 + i, *rest[i]);
    // This overrides field 11, so it must come after both fields are read: solution 1 turns nmea
    // on even where the record said 0.
    if (record.solution == 1) record.nmea = 1;
    return 1;
}

int G2Internet::BuildSourcetableRequest(std::string& out, const char* user, const char* password) {
    out = std::string("GET / HTTP/1.0\r\nUser-Agent: ") + kAgent + "\r\n";
    // Without a user no credentials are sent, even if a password was given; a null password is
    // encoded as "user:" with nothing after the colon.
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
    while (result == 1 && !reader.Done() && !reader.Broken()) {
        // The limit applies to each wait, not to the whole transfer, so a slow table may take
        // longer as long as data keeps coming.
        if (wait(POLLIN, false, kReceiveWaitMs) != kReady) {
            result = 0;
            break;
        }
        const long got = socket_.Receive(block, sizeof block);
        // The end of the stream is not yet a failure: reader.Done() below decides whether the
        // table was complete.
        if (got <= 0) break;
        reader.Feed(block, std::size_t(got));
    }
    // One bad record is enough to discard the whole table.
    if (!reader.Done() || reader.BadRecord() || reader.Broken()) result = 0;
    if (result != 1) table->RemoveAll();
    Disconnect();
    return result;
}
