// A controller board's byte stream into the driver without a link, in the cuts the input chooses.
// The input is a list of pieces, each a tag byte and a length byte: tag 0 raw bytes, tag 1 a
// caret frame (id from the first byte, correct XOR), tag 2 a GSOF page (transmission, page and
// last page from the first three bytes, correct checksum), tag 3 a NovAtel-style log (id from the
// first two bytes, correct CRC-32), tag 4 a board command to wait for; the engine protocol
// follows the first byte. Published fixes must be finite and the buffer bounded. A driver of each
// model is made once and reset between inputs.
#include "fuzz/FuzzReceiver.h"
#include "fuzz/FuzzReuse.h"
#include "program/gnss/drivers/G2Vinsk.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Codec.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The values beyond the position that the driver must publish finite.
bool finite(const G2Data& d) {
    return FuzzAllFinite(
        {d.position.tilt.heading, d.position.tilt.tiltX, d.position.tilt.tiltY, d.satellites.vdop});
}

Bytes caret(int id, const std::uint8_t* payload, std::size_t n) {
    Bytes f{'^', std::uint8_t(id), std::uint8_t(255 - id), std::uint8_t(n)};
    f.insert(f.end(), payload, payload + n);
    std::uint8_t x = 0;
    for (std::uint8_t b : f)
        x ^= b;
    f.push_back(x);
    return f;
}

void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// The model by the first byte's lowest bit.
constexpr std::uint32_t kModels[] = {0x20010, 0x20004};

// What the driver made of the input: its verdicts and published fixes. A kept driver is reset first.
std::string run(G2Vinsk& driver, bool kept, const std::uint8_t* data, std::size_t size, FuzzFixCheck& check) {
    check.seen.clear();
    if (kept) driver.ResetParsing();
    const Bytes ask = caret(6, nullptr, 0);
    G2BaseTestAccess::SetPending(driver, ask.data(), int(ask.size()));
    int verdict = G2Base::kNoAnswer;
    const std::uint8_t protocol = data[0] & 2 ? 0 : 1; // 0 the data-collector engine, 1 the other
    const Bytes reply = caret(6, &protocol, 1);
    driver.ParseData(reinterpret_cast<const char*>(reply.data()), int(reply.size()), verdict);
    G2BaseTestAccess::SetPending(driver, "", 0);
    Bytes stream;
    std::vector<std::size_t> cuts;
    Bytes pending;
    for (std::size_t at = 1; at + 2 <= size;) {
        const int tag = data[at] % 5;
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::uint8_t* piece = data + at + 2;
        cuts.push_back(std::size_t(data[at]) * 5 + 1);
        at += 2 + n;
        if (tag == 0) stream.insert(stream.end(), piece, piece + n);
        if (tag == 1 && n >= 1) append(stream, caret(piece[0], piece + 1, n - 1));
        if (tag == 2 && n >= 3) {
            Bytes p{0x02, 0x00, 0x40, std::uint8_t(n)};
            p.insert(p.end(), piece, piece + n);
            std::uint8_t sum = 0;
            for (std::size_t i = 1; i < p.size(); ++i)
                sum = std::uint8_t(sum + p[i]);
            p.push_back(sum);
            p.push_back(0x03);
            append(stream, p);
        }
        if (tag == 3 && n >= 2) {
            Bytes f(28, 0);
            f[0] = 0xAA, f[1] = 0x44, f[2] = 0x12, f[3] = 28, f[4] = piece[0], f[5] = piece[1];
            f[8] = std::uint8_t(n - 2), f[9] = std::uint8_t((n - 2) >> 8);
            f.insert(f.end(), piece + 2, piece + n);
            const std::uint32_t crc = G2Codec::CalcCRC32(f.size(), f.data());
            for (int i = 0; i < 4; ++i)
                f.push_back(std::uint8_t(crc >> (8 * i)));
            append(stream, f);
        }
        if (tag == 4 && n >= 1) pending = caret(piece[0], nullptr, 0);
    }
    G2BaseTestAccess::SetPending(driver, pending.data(), int(pending.size()));
    std::string verdicts;
    std::size_t cut = 0;
    for (std::size_t at = 0; at < stream.size(); ++cut) {
        const std::size_t n =
            std::min(cuts.empty() ? stream.size() : cuts[cut % cuts.size()], stream.size() - at);
        driver.ParseData(reinterpret_cast<const char*>(stream.data() + at), int(n), verdict);
        if (driver.BufferedBytes() > G2Vinsk::kReceiveSize) std::abort();
        verdicts += char('0' + verdict);
        at += n;
    }
    G2BaseTestAccess::SetPending(driver, "", 0);
    return verdicts + "\n" + check.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFixCheck check(finite);
    G2DriverServices::Install(&check);
    if (size < 1) return 0;
    // Their threads run to the end of the process.
    static G2Vinsk* kept[] = {new G2Vinsk(FuzzRoverProfile(), kModels[0]),
                              new G2Vinsk(FuzzRoverProfile(), kModels[1])};
    const std::string seen = run(*kept[data[0] & 1], true, data, size, check);
    if (FuzzReuse::Checking()) {
        G2Vinsk fresh(FuzzRoverProfile(), kModels[data[0] & 1]);
        FuzzReuse::Compare(seen, run(fresh, false, data, size, check), "the Vinsk driver");
    }
    G2DriverServices::Install(nullptr);
    return 0;
}
