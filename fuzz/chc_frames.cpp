// "$$" frames of a receiver's main processor into the driver without a link, one frame per call
// as the link delivers them. The input is a list of pieces, each a tag byte and a length byte:
// tag 0 a frame with the letters chosen by the piece's first byte and the rest as payload, tag 1
// a NovAtel-style log (id from the first two bytes, correct CRC-32) and tag 2 a GSOF packet
// (transmission, page and last page from the first three bytes, correct checksum), both cut into
// "RG" pieces whose size follows the tag byte, tag 3 raw bytes outside any frame, tag 4 the
// letters of a command to wait for. Published fixes must be finite. The driver is made once and
// reset between inputs.
#include "fuzz/FuzzReceiver.h"
#include "fuzz/FuzzReuse.h"
#include "program/gnss/drivers/G2CHC.h"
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
    return FuzzAllFinite({d.satellites.pdop, d.satellites.vdop});
}

constexpr const char* kLetters[] = {"RG", "RH", "SI", "SD", "VI", "RZ", "SG", "FY", "XX"};

Bytes frame(const char* letters, const std::uint8_t* payload, std::size_t n) {
    Bytes f{'$', '$', std::uint8_t(letters[0]), std::uint8_t(letters[1]), 0x81, std::uint8_t(n)};
    f.insert(f.end(), payload, payload + n);
    std::uint8_t x = 0;
    for (std::size_t i = 2; i < f.size(); ++i)
        x ^= f[i];
    f.push_back(x);
    return f;
}

Bytes novatelLog(const std::uint8_t* piece, std::size_t n) {
    Bytes f(28, 0);
    f[0] = 0xAA, f[1] = 0x44, f[2] = 0x12, f[3] = 28, f[4] = piece[0], f[5] = piece[1];
    f[8] = std::uint8_t(n - 2), f[9] = std::uint8_t((n - 2) >> 8);
    f.insert(f.end(), piece + 2, piece + n);
    const std::uint32_t crc = G2Codec::CalcCRC32(f.size(), f.data());
    for (int i = 0; i < 4; ++i)
        f.push_back(std::uint8_t(crc >> (8 * i)));
    return f;
}

Bytes gsofPacket(const std::uint8_t* piece, std::size_t n) {
    Bytes p{0x02, 0x00, 0x40, std::uint8_t(n)};
    p.insert(p.end(), piece, piece + n);
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        sum = std::uint8_t(sum + p[i]);
    p.push_back(sum);
    p.push_back(0x03);
    return p;
}

// What the driver made of the input: its verdicts and published fixes. A kept driver is reset first.
std::string run(G2CHC& driver, bool kept, const std::uint8_t* data, std::size_t size, FuzzFixCheck& check) {
    check.seen.clear();
    if (kept) driver.ResetParsing();
    std::string verdicts;
    int verdict = G2Base::kNoAnswer;
    auto parse = [&](const Bytes& f) {
        driver.ParseData(reinterpret_cast<const char*>(f.data()), int(f.size()), verdict);
        verdicts += char('0' + verdict);
    };
    for (std::size_t at = 0; at + 2 <= size;) {
        const int tag = data[at] % 5;
        const std::size_t cut = data[at] / 5 + 1;
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::uint8_t* piece = data + at + 2;
        at += 2 + n;
        if (tag == 0 && n > 0) parse(frame(kLetters[piece[0] % std::size(kLetters)], piece + 1, n - 1));
        if (tag == 3) parse(Bytes(piece, piece + n));
        if (tag == 4 && n >= 2) {
            const Bytes f = frame(reinterpret_cast<const char*>(piece), piece + 2, n - 2);
            G2BaseTestAccess::SetPending(driver, f.data(), int(f.size()));
        }
        if ((tag == 1 && n >= 2) || (tag == 2 && n >= 3)) {
            const Bytes message = tag == 1 ? novatelLog(piece, n) : gsofPacket(piece, n);
            for (std::size_t m = 0; m < message.size(); m += cut)
                parse(frame("RG", message.data() + m, std::min(cut, message.size() - m)));
        }
        if (driver.UsedPrns().size() > std::size_t(G2CHC::kUsedPrns)) std::abort();
    }
    G2BaseTestAccess::SetPending(driver, "", 0);
    return verdicts + "\n" + check.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFixCheck check(finite);
    G2DriverServices::Install(&check);
    static G2CHC* kept =
        new G2CHC(FuzzRoverProfile(), 0x80080001); // its threads run to the end of the process
    const std::string seen = run(*kept, true, data, size, check);
    if (FuzzReuse::Checking()) {
        G2CHC fresh(FuzzRoverProfile(), 0x80080001);
        FuzzReuse::Compare(seen, run(fresh, false, data, size, check), "the CHC driver");
    }
    G2DriverServices::Install(nullptr);
    return 0;
}
