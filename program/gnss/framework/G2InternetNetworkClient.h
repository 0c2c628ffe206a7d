#pragma once
// The correction server of the raw network client, with the widths of its texts in bytes (the
// terminating zero included).
#include <string>

class G2InternetNetworkClient {
public:
    static constexpr std::size_t kHostSize = 200, kUserSize = 32, kPasswordSize = 34;

    virtual ~G2InternetNetworkClient() = default;

    std::string host;
    unsigned short port = 0;
    std::string user;
    std::string password;
    int ggaFlag = 1;
};
