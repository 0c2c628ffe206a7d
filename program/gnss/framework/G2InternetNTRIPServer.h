#pragma once
// The caster that an NTRIP server feeds, with the widths of its texts in bytes (the terminating
// zero included).
#include <string>

class G2InternetNTRIPServer {
public:
    static constexpr std::size_t kHostSize = 200, kMountSize = 101, kPasswordSize = 33;

    virtual ~G2InternetNTRIPServer() = default;

    std::string host;
    unsigned short port = 0;
    std::string mountPoint;
    std::string password;
    int retries = 3; // failed logins allowed after a good one
};
