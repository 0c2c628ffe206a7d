#pragma once
// The pacing of a recorded NMEA file replayed as a receiver: lines are released in groups, each
// headed by a ZDA sentence, when the time since the pass's first ZDA line has reached the
// group's own ZDA time minus the first one. A ZDA time that passes midnight counts on into the
// next day.
#include <cstdint>
#include <string>
#include <vector>

class CDemoReplay {
public:
    static constexpr int kMaxGroup = 18;

    struct Release {
        // How long to wait before the lines go out (0: at once).
        std::int64_t waitMs = 0;
        std::vector<std::string> lines;
    };

    // A new pass over the file: the next ZDA line starts it.
    void BeginPass();
    // Takes one line (without its line end); true when a group is to be released.
    bool Feed(const std::string& line, std::uint64_t nowMs, Release& out);

    static bool IsZda(const std::string& line);
    // Seconds of the day of a ZDA line's time field (hhmmss.ss, fractions dropped).
    static int ZdaSeconds(const std::string& line);

private:
    std::int64_t unwrap(int secondsOfDay);

    std::vector<std::string> slots_ = std::vector<std::string>(kMaxGroup + 1);
    int n_ = 0;
    bool started_ = false;
    std::int64_t offset_ = 0;
    std::int64_t groupMoment_ = 0;
    std::int64_t lastMoment_ = 0;
    std::int64_t dayShift_ = 0;
};
