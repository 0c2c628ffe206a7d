// The NTRIP 1.0 client: the request with Basic or Digest authorization, the caster's reply
// header read to its end, the stream with chunked coding undone, GGA and VRS commands sent on
// the same socket, and fail-over over the ordered caster list.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "shared-library/computation/IntegerOf.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Both are base times: seconds() adds the caster's correction interval, so a caster sending every
// 10 s gets 30000 ms for its reply and 25000 ms of silence in the stream.
constexpr unsigned kReplyWaitMs = 20000, kStreamWaitMs = 15000;
constexpr unsigned kTitleCaster = 15606, kOtherCaster = 15607, kNoCasterQuiet = 15608, kNoCaster = 15609,
                   kTitleMoved = 15612, kMoved = 15613;
constexpr unsigned kNoMount = 15621, kUnauthorized = 15622, kConflict = 15623, kServerError = 15624,
                   kNotImplemented = 15625, kUnavailable = 15626, kNotUnderstood = 15614;
// Header field names are short; a longer run of letters after "ICY 200 OK" is stream.
constexpr std::size_t kMaxFieldName = 40;
// How long a bare "ICY 200 OK" line waits for header lines: a caster that streams only after the
// client's GGA sends nothing more until then.
constexpr unsigned kStatusLineGraceMs = 300;

// The cast matters: std::tolower is undefined for negative values, which a plain char above 0x7F
// can be. The length stays the same, so positions found in the result also fit the original text.
std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// The MD5 of an empty body, which qop "auth-int" hashes: the request has none.
const std::string kEmptyBodyHash = "d41d8cd98f00b204e9800998ecf8427e";

// All four arguments are passed whatever the text asks for; a text with two placeholders ignores
// the empty c and d. The temporary CStrings live until Format returns.
CString formatText(unsigned id, const std::string& a, const std::string& b, const std::string& c = {},
                   const std::string& d = {}) {
    CString text;
    text.Format(G2Base::Text(id).GetString(), CString(a).GetString(), CString(b).GetString(),
                CString(c).GetString(), CString(d).GetString());
    return text;
}

// Only whole seconds of the interval count: 2.7 with 15000 gives 17000 ms. A negative interval
// adds nothing.
unsigned seconds(double interval, unsigned extraMs) {
    return ClampedIntegerOf<unsigned>(std::max(0.0, std::trunc(interval)) * 1000.0 + extraMs);
}

} // namespace

// A kind other than 1 and 2 yields a request without an Authorization line. Kind 2 reads the
// realm, nonce and qop that JudgeReply stored, so a kind 0 request must have fetched a challenge
// first. When a text is null, out stays as it was.
int G2Internet::ClientRequest(int kind, const char* mountPoint, const char* user, const char* password,
                              std::string& out) {
    if (!mountPoint || !user || !password) return 0;
    std::string authorization;
    if (kind == 1) {
        authorization =
            "Authorization: Basic " + G2Codec::Base64Encode(std::string(user) + ":" + password) + "\r\n";
    } else if (kind == 2) {
        // digestLine reads only the mount point from the caster, so a temporary one with just that
        // field is enough.
        G2InternetNTRIPClient caster;
        caster.mountPoint = mountPoint;
        authorization = digestLine(caster, user, password);
    }
    out = "GET /" + std::string(mountPoint) + " HTTP/1.0\r\nUser-Agent: " + kAgent + "\r\n" + authorization +
          "Accept: */*\r\nConnection: close\r\n\r\n";
    return 1;
}

// Hashes the credentials into HA1, then HA1 with the nonce, the count and the request's method and
// path into the response. Each call uses up one nonce count, so call it once for each request that
// is really sent.
std::string G2Internet::digestLine(const G2InternetNTRIPClient& caster, const char* user,
                                   const char* password) {
    // A fresh client nonce for every request, and a count of the requests made with one nonce.
    static std::mt19937 random{std::random_device{}()};
    char clientNonce[9];
    std::snprintf(clientNonce, sizeof clientNonce, "%08x", unsigned(random()));
    // A new nonce restarts the count: its first request carries nc=00000001, a second one with the
    // same nonce 00000002. The count must go up for each request under one nonce, or a caster may
    // take it for a replay.
    if (countedNonce_ != nonce_) {
        countedNonce_ = nonce_;
        nonceCount_ = 0;
    }
    char count[9];
    std::snprintf(count, sizeof count, "%08x", ++nonceCount_);
    // The hashed path must be the same text as in the request line, which ClientRequest builds
    // from the same mount point with the same leading slash.
    const std::string uri = "/" + caster.mountPoint;
    const std::string ha1 =
        DigestHA1(algorithm_.c_str(), user, realm_.c_str(), password, nonce_.c_str(), clientNonce);
    const std::string response = DigestResponse(ha1, nonce_.c_str(), count, clientNonce, qop_.c_str(), "GET",
                                                uri.c_str(), kEmptyBodyHash);
    auto q = [](const std::string& text) { return "\"" + text + "\""; };
    // qop and nc go without quotes, as RFC 2617 writes them; the other values are quoted.
    std::string line = "Authorization: Digest username=" + q(user) + ", realm=" + q(realm_) +
                       ", nonce=" + q(nonce_) + ", uri=" + q(uri) + ", qop=" + qop_ + ", nc=" + count +
                       ", cnonce=" + q(clientNonce) + ", response=" + q(response);
    if (!opaque_.empty()) line += ", opaque=" + q(opaque_);
    return line + "\r\n";
}

// The relay credentials are already joined as "user:password", so they are encoded as they stand.
// A null mount point asks for "/".
std::string G2Internet::BuildFixedClientRequest(const char* mountPoint) const {
    return "GET /" + std::string(mountPoint ? mountPoint : "") + " HTTP/1.0\r\nUser-Agent: " + kAgent +
           "\r\nAccept: */*\r\nConnection: close\r\nAuthorization: Basic " +
           G2Codec::Base64Encode(relayCredentials_) + "\r\n\r\n";
}

// Walks the comma-separated items and takes the first whose whole name matches, so "nonce" does
// not match "cnonce". On 0, out keeps its former value, and callers must set their own default.
int G2Internet::GetChallengeParam(const std::string& challenge, const char* name, std::string& out) {
    std::size_t start = 0;
    while (start <= challenge.size()) {
        // Commas inside quotes cut too: qop="auth,auth-int" becomes qop=auth and a lone auth-int,
        // which has no equals sign and is skipped. The result is "auth".
        std::size_t end = challenge.find(',', start);
        if (end == std::string::npos) end = challenge.size();
        std::string item;
        for (std::size_t i = start; i < end; ++i) {
            const char c = challenge[i];
            if (c != '"' && c != ' ' && c != '\r' && c != '\n') item += c;
        }
        start = end + 1;
        const std::size_t equals = item.find('=');
        if (item.empty() || equals == std::string::npos || equals == 0) continue;
        if (item.compare(0, equals, name) != 0) continue;
        const std::size_t second = item.find('=', equals + 1);
        out = item.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1);
        if (out.size() >= kChallengeSize) out.resize(kChallengeSize - 1);
        return 1;
    }
    return 0;
}

// Takes the earliest of three ends: a blank line in either line-ending style, the first byte that
// is neither printable ASCII nor a line end, or the end of an ICY status line that the stream
// follows. The result is an offset into the text; the bytes from there on belong to the stream.
std::size_t G2Internet::ReplyHeaderEnd(std::string_view text, bool whole) {
    constexpr std::size_t none = std::string_view::npos;
    std::size_t end = none;
    const std::size_t blank = text.find("\r\n\r\n"), blankLf = text.find("\n\n");
    if (blank != none) end = blank + 4;
    if (blankLf != none) end = std::min(end, blankLf + 2);
    // Setting end to i also ends the loop, so the first binary byte wins, and a blank line that
    // turns up by chance later in the binary data cannot move the end.
    for (std::size_t i = 0; i < text.size() && i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x7E)) end = i;
    }
    // HTTP replies stop here; only an ICY status line may be followed directly by the stream.
    if (text.size() < 4 || lower(std::string(text.substr(0, 4))) != "icy ") return end;
    const std::size_t line = text.find('\n');
    if (line == none || line >= end) return end;
    // After the status line: a field name and its colon begin a header line, which the blank
    // line ends; anything else is the stream. Until that shows, more must come, if any will.
    const std::size_t next = line + 1;
    // After "ICY 200 OK\r\n", whose next is 12, "Server:" stops at the colon and the header goes
    // on to its blank line, while "$GPGGA" stops at once and the stream starts at 12. A bare "Ser"
    // leaves it open.
    std::size_t i = next;
    while (i < text.size() && i - next < kMaxFieldName && isNameChar(text[i]))
        ++i;
    // The text ran out within a possible field name. With more to come the answer is still npos;
    // when whole, those letters are counted as stream.
    if (i == text.size() && i - next < kMaxFieldName) return whole ? next : end;
    if (i < text.size() && (text[i] == ':' || ((text[i] == '\r' || text[i] == '\n') && i == next)))
        return end;
    return next;
}

// Collects blocks until ReplyHeaderEnd finds the end. The timeout starts anew for each block, so
// it limits the silence between blocks and not the whole reply.
int G2Internet::readReplyHeader(unsigned timeoutMs, std::string& header) {
    header.clear();
    std::uint8_t block[kBlockSize];
    for (;;) {
        std::size_t end = ReplyHeaderEnd(header);
        if (end == std::string::npos && header.size() > kMaxReplyHeader) return kOverlongHeader;
        if (end == std::string::npos) {
            // True only when the text ends right after the ICY status line. An empty header gives
            // npos here, which is not its size 0, so the first block still gets the full timeout.
            const bool bare = ReplyHeaderEnd(header, true) == header.size();
            const unsigned waitMs = bare ? std::min(timeoutMs, kStatusLineGraceMs) : timeoutMs;
            // A timeout, a stop, a closed connection and a receive error all become 0 and end the
            // reading.
            const long got = wait(POLLIN, false, waitMs) == kReady ? socket_.Receive(block, sizeof block) : 0;
            if (got > 0) {
                header.append(reinterpret_cast<const char*>(block), std::size_t(got));
                continue;
            }
            // A reply that stops or closes before its end is judged as far as it came.
            if (header.empty()) return 0;
            // Without a recognisable end, npos is cut to the text's size: all of it is header and
            // no stream bytes remain.
            end = std::min(ReplyHeaderEnd(header, true), header.size());
        }
        // The end can also turn up beyond the limit, since the last block may carry the text past
        // it.
        if (end > kMaxReplyHeader) return kOverlongHeader;
        // The stream bytes must be copied out before the header is cut, or the first corrections
        // would be lost.
        streamStart_ = header.substr(end);
        header.resize(end);
        return 1;
    }
}

// Each line is matched against the cases in order and the first match wins. Lines that match none
// are passed over, and if no line matches, the reply is reported as not understood.
int G2Internet::JudgeReply(const std::string& header, G2InternetNTRIPClient& caster, int kind) {
    const bool quiet = quiet_ == 1;
    // The first request to a Digest caster goes without credentials, so its 401 is the expected
    // answer and is not shown as a failure.
    const bool probe = caster.authentication == 2 && kind == 0;
    int result = 0;
    bool table = false, understood = false;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        const std::string line = header.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line == "\r") break;
        const std::string l = lower(line);
        // A caster that does not know the mount point answers with its source table and "200 OK",
        // in the status line or as the content type: that is no stream.
        if (has(l, "sourcetable")) {
            table = true;
            if (!quiet) failText(G2Base::Text(kNoMount));
        } else if (has(l, "200 ok")) {
            result = 1;
        } else if (has(l, "http") && has(l, "401")) {
            if (!quiet && !probe) failText(G2Base::Text(kUnauthorized));
        } else if (has(l, "http") && has(l, "404")) {
            if (!quiet) failText(G2Base::Text(kNoMount));
        } else if (has(l, "http") && has(l, "409")) {
            if (!quiet) failText(G2Base::Text(kConflict));
        } else if (has(l, "http") && has(l, "500")) {
            if (!quiet) failText(G2Base::Text(kServerError));
        } else if (has(l, "http") && has(l, "501")) {
            if (!quiet) failText(G2Base::Text(kNotImplemented));
        } else if (has(l, "http") && has(l, "503")) {
            if (!quiet) failText(G2Base::Text(kUnavailable));
        } else if (has(l, "chunked")) {
            chunked_ = 1;
        } else if (has(l, "www-authenticate: digest ")) {
            // The values keep their case: nonces and realms are compared exactly by casters.
            const std::string rest = line.substr(l.find("www-authenticate: digest ") + 25);
            const bool realm = GetChallengeParam(rest, "realm", realm_) == 1;
            const bool qop = GetChallengeParam(rest, "qop", qop_) == 1;
            const bool nonce = GetChallengeParam(rest, "nonce", nonce_) == 1;
            // These two are optional, so they are reset when absent; otherwise a value from an
            // earlier challenge would enter the next digest.
            if (GetChallengeParam(rest, "algorithm", algorithm_) != 1) algorithm_ = "MD5";
            if (GetChallengeParam(rest, "opaque", opaque_) != 1) opaque_.clear();
            if (probe && realm && qop && nonce) result = 1;
        } else {
            continue;
        }
        understood = true;
    }
    if (!understood && !quiet) failText(G2Base::Text(kNotUnderstood));
    return table ? 0 : result;
}

// Expects a freshly connected socket. Chunk state and leftover stream bytes are cleared first
// because they belong to the previous connection.
int G2Internet::CheckResponse(G2InternetNTRIPClient& caster, int kind) {
    chunked_ = 0;
    chunks_.Reset();
    streamStart_.clear();
    const unsigned timeoutMs = seconds(caster.correctionInterval, kReplyWaitMs);
    if (wait(POLLOUT, false, timeoutMs) != kReady) return 0;
    std::string request;
    ClientRequest(kind, caster.mountPoint.c_str(), caster.user.c_str(), caster.password.c_str(), request);
    if (send(request) != 1) return 0;
    std::string header;
    const int read = readReplyHeader(timeoutMs, header);
    if (read == kOverlongHeader && quiet_ != 1) failText(G2Base::Text(kNotUnderstood));
    if (read != 1) return 0;
    const int result = JudgeReply(header, caster, kind);
    // Only the request that opens the stream may keep the bytes after its header. A probe's body,
    // such as an error page, must not be delivered as corrections.
    if (result != 1 || kind != caster.authentication) streamStart_.clear();
    return result;
}

// With attempts at 3 it makes up to three tries with a pause between them; below 1 it does not
// connect at all. On 1 the socket stays open and streamStart_ may hold the first stream bytes,
// which startStream must take next.
int G2Internet::TryCaster(G2InternetNTRIPClient& caster) {
    int n = caster.attempts;
    if (n < 1) return 0;
    int result = 0;
    for (;;) {
        if (stopping()) return 0;
        closeSocket();
        connectSocket(caster.host, caster.port);
        if (caster.authentication == 2) {
            result = CheckResponse(caster, 0);
            if (result == 1) {
                // The requests ask for "Connection: close", so the authorized one needs a
                // connection of its own.
                closeSocket();
                result = connectSocket(caster.host, caster.port) == 1 ? CheckResponse(caster, 2) : 0;
            }
        } else {
            result = CheckResponse(caster, caster.authentication);
        }
        if (--n < 1 || result == 1) return result;
        if (!pauseUnlessStopped(kAttemptPauseMs)) return 0;
    }
}

// Returns 0 only when the chunk coding is broken; chunks decoded before the break are still
// delivered. data may point into decoded, which therefore has to live until the end of the method.
int G2Internet::handleBlock(const std::uint8_t* bytes, int length) {
    std::string decoded;
    const std::uint8_t* data = bytes;
    int result = 1;
    if (chunked_ == 1) {
        result = chunks_.Feed(bytes, std::size_t(length), decoded);
        data = reinterpret_cast<const std::uint8_t*>(decoded.data());
        length = int(decoded.size());
    }
    // Broken chunk coding is no sign of a working stream; the chunks before it are.
    if (result == 1 || length > 0) {
        SetEvent(dataEvent_);
        linkDown_ = false;
        lastDataMs_ = clock().Now();
    }
    // A block can hold just part of a chunk's size line: it counts as a sign of life but has
    // nothing to deliver.
    if (length <= 0) return result;
    if (driver_) driver_->FeedRTCMTransformation(data, length);
    deliver(data, length);
    return result;
}

// Without stream bytes it returns 1 and leaves the judgement to the next receive. With chunked
// coding these bytes hold the first size line, so they must go through handleBlock before anything
// read later.
int G2Internet::startStream() {
    const std::string start = std::move(streamStart_);
    streamStart_.clear();
    return start.empty()
               ? 1
               : handleBlock(reinterpret_cast<const std::uint8_t*>(start.data()), int(start.size()));
}

// Tries the present caster first, then the other enabled ones. next is both the caster just tried
// and the place for the new index, so the search moves on with each call. connectedCaster_ changes
// only on success, and a move back to the configured caster gives no notice.
int G2Internet::reconnect(const G2InternetNTRIPClient* configured) {
    if (TryCaster(*GetCaster(connectedCaster_)) == 1) return 1;
    int next = connectedCaster_;
    for (G2InternetNTRIPClient* caster = FindNextEnabledCaster(configuredCaster_, connectedCaster_, next);
         caster && !stopping(); caster = FindNextEnabledCaster(configuredCaster_, next, next)) {
        if (TryCaster(*caster) != 1) continue;
        connectedCaster_ = next;
        if (next != configuredCaster_ && configured)
            barNotice(kTitleMoved, formatText(kMoved, caster->mountPoint, caster->host));
        return 1;
    }
    return 0;
}

void G2Internet::reportLinkDown() {
    closeSocket();
    // exchange lets the notice appear once per outage; handleBlock clears the flag with the next
    // block. During a stop the flag is set without a notice.
    if (!linkDown_.exchange(true) && !stopping()) barNotice(kTitleCaster, G2Base::Text(kNoCaster));
}

// First finds a caster that grants the stream, then alternates between commands, receiving and
// recovery. Returns 1 after a stop and 0 when no caster could be reached.
int G2Internet::ntripClientLoop() {
    int index = 0;
    const G2InternetNTRIPClient* configured = GetCaster(configuredCaster_);
    G2InternetNTRIPClient* caster = FindEnabledCaster(configuredCaster_, index);
    int result = 0;
    while (caster && result != 1 && !stopping()) {
        result = TryCaster(*caster);
        if (result == 1) {
            connectedCaster_ = index;
            if (index != configuredCaster_ && configured)
                barNotice(kTitleCaster, formatText(kOtherCaster, configured->mountPoint, configured->host,
                                                   caster->mountPoint, caster->host));
            break;
        }
        caster = FindNextEnabledCaster(configuredCaster_, index, index);
        // In quiet mode JudgeReply shows no failure texts, so this single notice stands for them
        // once the list is used up.
        if (!caster && quiet_ == 1 && configured)
            barNotice(kTitleCaster, formatText(kNoCasterQuiet, configured->mountPoint, configured->host));
    }
    if (result != 1) return stopping() ? 1 : 0;
    const unsigned streamWaitMs = seconds(GetCaster(connectedCaster_)->correctionInterval, kStreamWaitMs);
    std::uint64_t lastGGA = 0, granted = clock().Now();
    // Makes the first GGA go out at once, before the first wait: some casters send nothing until
    // they know the position.
    bool ggaDue = true;
    result = startStream();
    std::uint8_t block[kBlockSize];
    while (!stopping()) {
        if (result == 1) {
            // Looked up in each pass because reconnect may have moved to another caster with a
            // different GGA flag.
            const G2InternetNTRIPClient& current = *GetCaster(connectedCaster_);
            int sent = 0;
            result = sendVRSCommands(streamWaitMs, sent);
            if (sent == 1) ggaDue = true;
            // Looked at only between blocks, so with a sparse stream the gap between two sentences
            // can exceed kGGAIntervalMs.
            if (result == 1 && current.ggaFlag == 1 &&
                (ggaDue || clock().Now() - lastGGA >= kGGAIntervalMs)) {
                result = sendGGA(streamWaitMs);
                lastGGA = clock().Now();
                ggaDue = false;
            }
        }
        if (result == 1) {
            const int waited = wait(POLLIN, false, streamWaitMs);
            if (waited == kStopped) break;
            const long got = waited == kReady ? socket_.Receive(block, sizeof block) : 0;
            // Silence for the full wait and a closed connection both give 0 and lead to recovery.
            result = got > 0 ? handleBlock(block, int(got)) : 0;
        }
        if (result == 1 || stopping()) continue;
        streaming_ = false;
        // Recovery. A caster that sent nothing since the last look, silent or closing at once
        // after it granted the stream, has the link down; it is asked again as after any outage,
        // and the stream resumes with its next block.
        if (WaitForSingleObject(dataEvent_, 0) != WAIT_OBJECT_0) reportLinkDown();
        // However soon a stream fails, reconnects come at most one attempt pause apart.
        const std::uint64_t ran = clock().Now() - granted;
        // A stream that failed after 500 ms waits another 2500 ms; one that ran for 3 s or longer
        // is asked again at once.
        if (ran < kAttemptPauseMs && !pauseUnlessStopped(unsigned(kAttemptPauseMs - ran))) break;
        result = reconnect(configured);
        // The whole list has failed, or a stop came in between. Leaving the loop with 0 ends the
        // worker's run, while a stop still returns 1 below.
        if (result != 1) {
            reportLinkDown();
            break;
        }
        // linkDown_ may still be set here: a granted request alone does not clear it, only the
        // next block does.
        streaming_ = true;
        granted = clock().Now();
        // The new connection has not seen a position yet, so a GGA is due regardless of when the
        // last one went out.
        ggaDue = true;
        result = startStream();
    }
    return stopping() ? 1 : result;
}
