// Replies of the built-in Bluetooth module to an inquiry and to a service query, as the module
// port delivers them: the first byte chooses the parser.
#include "program/link/CGPSSerial.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        CString name;
        CGPSSerial::ParseServiceReply(reply, name);
        return 0;
    }
    std::vector<std::string> addresses;
    CGPSSerial::ParseInquiryReply(reply, addresses);
    for (const auto& a : addresses)
        if (a.size() != 12) std::abort(); // only twelve hexadecimal digits make an address
    return 0;
}
