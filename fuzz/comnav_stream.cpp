// A ComNav receiver's stream into the driver without a link, in the cuts the input chooses. The
// input is a list of pieces, each a tag byte and a length byte: tag 0 raw bytes, tag 1 a binary
// log with the id of the next two bytes and a correct CRC-32 around the rest (so that the fuzzer
// reaches every log decoder), tag 2 a command to wait for; the stream is cut into blocks whose
// sizes follow the tag bytes. Every published fix must be finite and the buffer bounded. The
// driver is made once and reset between inputs.
#include "fuzz/FuzzReceiver.h"
#include "fuzz/FuzzReuse.h"
#include "program/gnss/drivers/G2ComNav.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Codec.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FiniteCheck : public FuzzFixCheck {
public:
    FiniteCheck() : FuzzFixCheck(finite) {}
    int GetEditionNumber() override { return 16; }

private:
    static bool finite(const G2Data& d) {
        return FuzzAllFinite({d.position.speed, d.position.course, d.satellites.pdop, d.satellites.vdop});
    }
};

void putFrame(std::vector<std::uint8_t>& out, const std::uint8_t* piece, std::size_t n) {
    if (n < 2) return;
    std::vector<std::uint8_t> f(28, 0);
    f[0] = 0xAA;
    f[1] = 0x44;
    f[2] = 0x12;
    f[3] = 28;
    f[4] = piece[0];
    f[5] = piece[1];
    const std::size_t length = n - 2;
    f[8] = std::uint8_t(length);
    f[9] = std::uint8_t(length >> 8);
    f.insert(f.end(), piece + 2, piece + n);
    const std::uint32_t crc = G2Codec::CalcCRC32(f.size(), f.data());
    for (int i = 0; i < 4; ++i)
        f.push_back(std::uint8_t(crc >> (8 * i)));
    out.insert(out.end(), f.begin(), f.end());
}

struct Input {
    std::vector<std::uint8_t> stream;
    std::vector<std::size_t> cuts;
    std::string pending;
};

Input split(const std::uint8_t* data, std::size_t size) {
    Input input;
    for (std::size_t at = 0; at + 2 <= size;) {
        const int tag = data[at] % 3;
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::uint8_t* piece = data + at + 2;
        input.cuts.push_back(std::size_t(data[at]) * 7 + 1);
        at += 2 + n;
        if (tag == 0) input.stream.insert(input.stream.end(), piece, piece + n);
        if (tag == 1) putFrame(input.stream, piece, n);
        if (tag == 2) input.pending.assign(reinterpret_cast<const char*>(piece), n);
    }
    return input;
}

// What the driver made of the input: its verdicts and published fixes. A kept driver is reset first.
std::string run(G2ComNav& driver, bool kept, const Input& input, FiniteCheck& check) {
    check.seen.clear();
    if (kept) driver.ResetParsing();
    G2BaseTestAccess::SetPending(driver, input.pending.data(), int(input.pending.size()));
    std::string verdicts;
    int verdict = G2Base::kNoAnswer;
    std::size_t cut = 0;
    for (std::size_t at = 0; at < input.stream.size(); ++cut) {
        const std::size_t n =
            std::min(input.cuts.empty() ? input.stream.size() : input.cuts[cut % input.cuts.size()],
                     input.stream.size() - at);
        driver.ParseData(reinterpret_cast<const char*>(input.stream.data() + at), int(n), verdict);
        if (driver.BufferedBytes() > G2ComNav::kParseBufferSize) std::abort();
        verdicts += char('0' + verdict);
        at += n;
    }
    return verdicts + "\n" + check.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FiniteCheck check;
    G2DriverServices::Install(&check);
    static G2ComNav* kept =
        new G2ComNav(FuzzRoverProfile(), 0x80120004); // its threads run to the end of the process
    const Input input = split(data, size);
    const std::string seen = run(*kept, true, input, check);
    if (FuzzReuse::Checking()) {
        G2ComNav fresh(FuzzRoverProfile(), 0x80120004);
        FuzzReuse::Compare(seen, run(fresh, false, input, check), "the ComNav driver");
    }
    G2DriverServices::Install(nullptr);
    return 0;
}
