#pragma once
// The L-band service of the Altus receivers (their LBAS1 decoder): reading the beams, the beam
// selection, the PPP settings and the subscription into the L-band configuration for the L-band
// screen, and writing the edited configuration back. Both receiver generations speak it alike;
// the driver gives its command sender and its PVT mode edit.
#include <functional>
#include <string>
#include <string_view>

class G2DataLBandConfig;
struct structModelG2;

class AltusLBandService {
public:
    // One command line; 0 passed, else failed.
    using Send = std::function<int(const std::string& command)>;
    // Rover mode names joined by '+'; 1 done.
    using EditModes = std::function<int(const std::string& add, const std::string& remove)>;

    // 1 when every counted command passed.
    static int Get(G2DataLBandConfig& config, const Send& send);
    static int Set(G2DataLBandConfig& config, const Send& send, const EditModes& editModes);
    // A reply line of those commands (command: the one in flight) into the configuration; the
    // model takes the L-band capability (0x200) when the receiver lists its access file.
    static void ReadLine(std::wstring_view reply, std::wstring_view command, G2DataLBandConfig& config,
                         structModelG2* model);
};
