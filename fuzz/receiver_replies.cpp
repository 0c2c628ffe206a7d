// The receiver pass-through's reply parsers on any bytes: the board's caret frames, its dollar
// frames, "@SIC" device records and "PRADEL" modem lines, and the replies of every external radio
// type. The first byte chooses the parser (and the radio type), the second the length of the
// command being exchanged, which follows; the rest is the reply. Verdicts stay 0, 1 or 2, and
// what the replies fill stays bounded.
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <cstdlib>

namespace {

constexpr int kRadioTypes[] = {2, 8, 32, 256, 2048, 4096, 0x40000, 0x80000, 0x2000000, 0x4000000, 64};
constexpr int kMaxEntries = 100000;

class FuzzDriver : public G2Base {
public:
    explicit FuzzDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    ~FuzzDriver() override { Shutdown(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size_t(data[1]) + 2 > size) return 0;
    static structProfileG2 profile;
    static FuzzDriver driver(profile);
    driver.ResetParsing(); // each reply against a driver as made
    const int selector = data[0] % (std::size(kRadioTypes) + 4);
    G2BaseTestAccess::SetPending(driver, data + 2, data[1]);
    G2BaseTestAccess::SetModemFlags(driver, data[0] >> 6 & 1, data[0] >> 7);
    const char* reply = reinterpret_cast<const char*>(data + 2 + data[1]);
    const int length = int(std::min<std::size_t>(size - 2 - data[1], G2Base::kCommandSize - 1));
    int verdict = G2Base::kNoAnswer;
    int result = 0;
    if (selector < int(std::size(kRadioTypes))) {
        G2BaseTestAccess::SetRadioType(driver, kRadioTypes[selector]);
        result = driver.ParseRadioReply(reply, length, verdict);
    } else if (selector == int(std::size(kRadioTypes))) {
        result = driver.ParseCaretReply(reply, length, verdict);
    } else {
        result = driver.ParseDeviceRecordReply(reply, length, verdict);
    }
    if ((result != 0 && result != 1) || verdict < 0 || verdict > 2) std::abort();
    // A reply adds a bounded number of entries to the lists.
    if (driver.radioConfig.GetChannelCount() > kMaxEntries || driver.sourcetable.GetCount() > kMaxEntries)
        std::abort();
    return 0;
}
