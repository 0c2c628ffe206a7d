// The NTRIP 1.0 client: the request with Basic or Digest authorization, the caster's reply
// header read to its end, the stream with chunked coding undone, GGA and VRS commands sent on
// the same socket, and fail-over over the ordered caster list.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "shared-library/computation/IntegerOf.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr unsigned kReplyWaitMs = 20000, kStreamWaitMs = 15000;
constexpr unsigned kTitleCaster = 15606, kOtherCaster = 15607, kNoCasterQuiet = 15608, kNoCaster = 15609,
                   kTitleMoved = 15612, kMoved = 15613;
constexpr unsigned kNoMount = 15621, kUnauthorized = 15622, kConflict = 15623, kServerError = 15624,
                   kNotImplemented = 15625, kUnavailable = 15626;

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The MD5 of an empty body, which qop "auth-int" hashes: the request has none.
const std::string kEmptyBodyHash = "d41d8cd98f00b204e9800998ecf8427e";

CString formatText(unsigned id, const std::string& a, const std::string& b, const std::string& c = {},
                   const std::string& d = {}) {
    CString text;
    text.Format(G2Base::Text(id).GetString(), CString(a).GetString(), CString(b).GetString(),
                CString(c).GetString(), CString(d).GetString());
    return text;
}

unsigned seconds(double interval, unsigned extraMs) {
    return ClampedIntegerOf<unsigned>(std::max(0.0, std::trunc(interval)) * 1000.0 + extraMs);
}

} // namespace

int G2Internet::ClientRequest(int kind, const char* mountPoint, const char* user, const char* password,
                              std::string& out) {
    if (!mountPoint || !user || !password) return 0;
    std::string authorization;
    if (kind == 1) {
        authorization =
            "Authorization: Basic " + G2Codec::Base64Encode(std::string(user) + ":" + password) + "\r\n";
    } else if (kind == 2) {
        G2InternetNTRIPClient caster;
        caster.mountPoint = mountPoint;
        authorization = digestLine(caster, user, password);
    }
    out = "GET /" + std::string(mountPoint) + " HTTP/1.0\r\nUser-Agent: " + kAgent + "\r\n" + authorization +
          "Accept: */*\r\nConnection: close\r\n\r\n";
    return 1;
}

std::string G2Internet::digestLine(const G2InternetNTRIPClient& caster, const char* user,
                                   const char* password) {
    // A fresh client nonce for every request, and a count of the requests made with one nonce.
    static std::mt19937 random{std::random_device{}()};
    char clientNonce[9];
    std::snprintf(clientNonce, sizeof clientNonce, "%08x", unsigned(random()));
    if (countedNonce_ != nonce_) {
        countedNonce_ = nonce_;
        nonceCount_ = 0;
    }
    char count[9];
    std::snprintf(count, sizeof count, "%08x", ++nonceCount_);
    const std::string uri = "/" + caster.mountPoint;
    const std::string ha1 =
        DigestHA1(algorithm_.c_str(), user, realm_.c_str(), password, nonce_.c_str(), clientNonce);
    const std::string response = DigestResponse(ha1, nonce_.c_str(), count, clientNonce, qop_.c_str(), "GET",
                                                uri.c_str(), kEmptyBodyHash);
    auto q = [](const std::string& text) { return "\"" + text + "\""; };
    std::string line = "Authorization: Digest username=" + q(user) + ", realm=" + q(realm_) +
                       ", nonce=" + q(nonce_) + ", uri=" + q(uri) + ", qop=" + qop_ + ", nc=" + count +
                       ", cnonce=" + q(clientNonce) + ", response=" + q(response);
    if (!opaque_.empty()) line += ", opaque=" + q(opaque_);
    return line + "\r\n";
}

std::string G2Internet::BuildFixedClientRequest(const char* mountPoint) const {
    return "GET /" + std::string(mountPoint ? mountPoint : "") + " HTTP/1.0\r\nUser-Agent: " + kAgent +
           "\r\nAccept: */*\r\nConnection: close\r\nAuthorization: Basic " +
           G2Codec::Base64Encode(relayCredentials_) + "\r\n\r\n";
}

int G2Internet::GetChallengeParam(const std::string& challenge, const char* name, std::string& out) {
    std::size_t start = 0;
    while (start <= challenge.size()) {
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

int G2Internet::readReplyHeader(unsigned timeoutMs, std::string& header) {
    // The header ends at its blank line, after an "ICY 200 OK" status line (NTRIP 1.0 sends the
    // stream right after it), or where binary stream bytes begin; what follows is stream.
    header.clear();
    std::uint8_t block[kBlockSize];
    while (header.size() < kMaxReplyHeader) {
        if (wait(POLLIN, false, timeoutMs) != kReady) return header.empty() ? 0 : 1;
        const long got = socket_.Receive(block, sizeof block);
        if (got <= 0) return header.empty() ? 0 : 1;
        header.append(reinterpret_cast<const char*>(block), std::size_t(got));
        std::size_t end = std::string::npos;
        const std::size_t blank = header.find("\r\n\r\n");
        const std::size_t blankLf = header.find("\n\n");
        if (blank != std::string::npos) end = blank + 4;
        if (blankLf != std::string::npos && blankLf + 2 < end) end = blankLf + 2;
        const std::size_t firstLine = header.find('\n');
        if (firstLine != std::string::npos && lower(header.substr(0, 4)) == "icy ")
            end = std::min(end, firstLine + 1);
        for (std::size_t i = 0; i < header.size() && i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(header[i]);
            if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x7E)) {
                end = i;
                break;
            }
        }
        if (end == std::string::npos) continue;
        streamStart_ = header.substr(end);
        header.resize(end);
        return 1;
    }
    return 1;
}

int G2Internet::JudgeReply(const std::string& header, G2InternetNTRIPClient& caster, int kind) {
    const bool quiet = quiet_ == 1;
    const bool probe = caster.authentication == 2 && kind == 0;
    int result = 0;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        const std::string line = header.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line == "\r") break;
        const std::string l = lower(line);
        // A caster that does not know the mount point answers with its source table and "200 OK":
        // that is no stream.
        if (has(l, "sourcetable")) {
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
            if (GetChallengeParam(rest, "algorithm", algorithm_) != 1) algorithm_ = "MD5";
            if (GetChallengeParam(rest, "opaque", opaque_) != 1) opaque_.clear();
            if (probe && realm && qop && nonce) result = 1;
        }
    }
    return result;
}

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
    if (readReplyHeader(timeoutMs, header) != 1) return 0;
    const int result = JudgeReply(header, caster, kind);
    if (result != 1 || kind != caster.authentication) streamStart_.clear();
    return result;
}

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

int G2Internet::handleBlock(const std::uint8_t* bytes, int length) {
    SetEvent(dataEvent_);
    std::string decoded;
    const std::uint8_t* data = bytes;
    if (chunked_ == 1) {
        if (chunks_.Feed(bytes, std::size_t(length), decoded) != 1) return 0;
        data = reinterpret_cast<const std::uint8_t*>(decoded.data());
        length = int(decoded.size());
    }
    if (length <= 0) return 1;
    if (driver_) driver_->FeedRTCMTransformation(data, length);
    deliver(data, length);
    return 1;
}

int G2Internet::ntripClientLoop() {
    int index = 0;
    G2InternetNTRIPClient* configured = GetCaster(configuredCaster_);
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
        if (!caster && quiet_ == 1 && configured)
            barNotice(kTitleCaster, formatText(kNoCasterQuiet, configured->mountPoint, configured->host));
    }
    if (result != 1) return stopping() ? 1 : 0;
    const unsigned streamWaitMs = seconds(GetCaster(connectedCaster_)->correctionInterval, kStreamWaitMs);
    std::uint64_t lastGGA = 0;
    bool ggaDue = true;
    if (!streamStart_.empty()) {
        const std::string start = std::move(streamStart_);
        streamStart_.clear();
        result = handleBlock(reinterpret_cast<const std::uint8_t*>(start.data()), int(start.size()));
    }
    std::uint8_t block[kBlockSize];
    while (!stopping() && result == 1) {
        G2InternetNTRIPClient& current = *GetCaster(connectedCaster_);
        int sent = 0;
        result = sendVRSCommands(streamWaitMs, sent);
        if (sent == 1) ggaDue = true;
        if (result == 1 && current.ggaFlag == 1 && (ggaDue || clock().Now() - lastGGA >= kGGAIntervalMs)) {
            result = sendGGA(streamWaitMs);
            lastGGA = clock().Now();
            ggaDue = false;
        }
        if (result == 1) {
            const int waited = wait(POLLIN, false, streamWaitMs);
            if (waited == kStopped) break;
            const long got = waited == kReady ? socket_.Receive(block, sizeof block) : 0;
            result = got > 0 ? handleBlock(block, int(got)) : 0;
        }
        if (result == 1 || stopping()) continue;
        // Recovery: only a stream that has delivered since the last look is tried again.
        if (WaitForSingleObject(dataEvent_, 0) != WAIT_OBJECT_0) break;
        result = TryCaster(current);
        if (result == 1) {
            ggaDue = true;
            continue;
        }
        int next = connectedCaster_;
        for (caster = FindNextEnabledCaster(configuredCaster_, connectedCaster_, next); caster && !stopping();
             caster = FindNextEnabledCaster(configuredCaster_, next, next)) {
            result = TryCaster(*caster);
            if (result != 1) continue;
            connectedCaster_ = next;
            if (next != configuredCaster_ && configured)
                barNotice(kTitleMoved, formatText(kMoved, caster->mountPoint, caster->host));
            break;
        }
        if (result != 1) {
            if (!stopping()) barNotice(kTitleCaster, G2Base::Text(kNoCaster));
            break;
        }
        ggaDue = true;
        if (!streamStart_.empty()) {
            const std::string start = std::move(streamStart_);
            streamStart_.clear();
            result = handleBlock(reinterpret_cast<const std::uint8_t*>(start.data()), int(start.size()));
        }
    }
    return stopping() ? 1 : result;
}
