#include "program/link/CDemoReplay.h"

#include <cmath>
#include <cstdlib>

void CDemoReplay::BeginPass() {
    started_ = false;
    n_ = 0;
    dayShift_ = 0;
}

bool CDemoReplay::IsZda(const std::string& line) {
    return line.compare(0, 6, "$GPZDA") == 0 || line.compare(0, 6, "$GNZDA") == 0;
}

int CDemoReplay::ZdaSeconds(const std::string& line) {
    // The second field, as "%*s%lf" reads it once the first two commas are blanks.
    std::string text = line;
    for (int commas = 0, i = 0; i < int(text.size()) && commas < 2; ++i)
        if (text[size_t(i)] == ',') {
            text[size_t(i)] = ' ';
            ++commas;
        }
    size_t pos = text.find_first_not_of(" \t");
    pos = pos == std::string::npos ? pos : text.find_first_of(" \t", pos);
    if (pos == std::string::npos) return 0;
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    const double t = std::strtod(start, &end);
    if (end == start || !std::isfinite(t) || t < 0 || t >= 240000) return 0;
    const double hours = std::floor(t * 0.0001);
    const double minutes = std::floor((t - hours * 10000) * 0.01);
    const double seconds = std::floor(t - hours * 10000 - minutes * 100);
    return int(hours * 3600 + minutes * 60 + seconds);
}

std::int64_t CDemoReplay::unwrap(int secondsOfDay) {
    std::int64_t moment = secondsOfDay + dayShift_;
    // More than half a day backwards is the recording passing midnight, not a glitch.
    if (moment < lastMoment_ - 43200) {
        dayShift_ += 86400;
        moment += 86400;
    }
    lastMoment_ = moment;
    return moment;
}

bool CDemoReplay::Feed(const std::string& line, std::uint64_t nowMs, Release& out) {
    const std::int64_t now = std::int64_t(nowMs / 1000);
    const bool zda = IsZda(line);
    if (!started_) {
        if (!zda) return false;
        slots_[0] = line;
        n_ = 1;
        lastMoment_ = ZdaSeconds(line);
        groupMoment_ = lastMoment_;
        offset_ = now - groupMoment_;
        started_ = true;
        return false;
    }
    slots_[size_t(n_)] = line;
    if (n_ < kMaxGroup) ++n_;
    if (!zda) return false;
    const std::int64_t wait = offset_ - (now - groupMoment_);
    out.waitMs = wait > 0 ? wait * 1000 : 0;
    out.lines.assign(slots_.begin(), slots_.begin() + (n_ - 1));
    slots_[0] = line;
    n_ = 1;
    groupMoment_ = unwrap(ZdaSeconds(line));
    return true;
}
