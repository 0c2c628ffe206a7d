#pragma once
// One caster of the NTRIP client's ordered list, with the widths of its texts in bytes (the
// terminating zero included), beyond which a value is refused.
#include <string>

class G2InternetNTRIPClient {
public:
    static constexpr std::size_t kHostSize = 200, kUserSize = 100, kPasswordSize = 100, kMountSize = 100;

    virtual ~G2InternetNTRIPClient() = default;

    std::string host; // name or dotted IPv4 address
    unsigned short port = 0;
    std::string user;
    std::string password;
    std::string mountPoint;
    int ggaFlag = 1;                 // 1 sends GGA sentences to this caster
    double correctionInterval = 1.0; // seconds between the caster's messages; lengthens time-outs
    int authentication = 1;          // 0 none, 1 Basic, 2 Digest
    int attempts = 3;
    int enabled = 1;
};
