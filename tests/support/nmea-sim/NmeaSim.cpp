// An NMEA 0183 receiver as a program, for runs of the whole program against a GNSS receiver on
// its first port:
//   nmea-sim SENTENCES COMMAND [ARGS...]
// opens a pty, plays the sentence file on its far end over and over (one epoch, the lines from
// one ZDA to the next, every 200 ms), runs COMMAND with PL_COM1 naming the pty and ends with
// COMMAND's exit status. Whatever the program writes to the receiver is read and dropped.
//   nmea-sim --steady SENTENCES COMMAND [ARGS...]
// plays the file's first epoch over and over instead, its time one second on each time: a
// receiver standing on its mark, whose every epoch shows the same position.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr auto kEpochPeriod = std::chrono::milliseconds(200);

std::vector<std::vector<std::string>> epochs(const char* path) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (out.empty() || line.compare(3, 3, "ZDA") == 0) out.emplace_back();
        out.back().push_back(line + "\r\n");
    }
    return out;
}

// The sentence with its time of day (the first field of ZDA, GGA, GST and RMC) moved on by
// `seconds` within the day, its checksum made anew; any other sentence as it is.
std::string movedOn(const std::string& line, int seconds) {
    const std::string kind = line.size() > 6 ? line.substr(3, 3) : "";
    if (kind != "ZDA" && kind != "GGA" && kind != "GST" && kind != "RMC") return line;
    const auto first = line.find(',');
    const auto second = line.find(',', first + 1);
    const auto star = line.find('*');
    if (second == std::string::npos || star == std::string::npos || second - first < 7) return line;
    const std::string time = line.substr(first + 1, second - first - 1);
    const int hours = std::atoi(time.substr(0, 2).c_str());
    const int minutes = std::atoi(time.substr(2, 2).c_str());
    const double secondsOfDay = hours * 3600 + minutes * 60 + std::atof(time.substr(4).c_str()) + seconds;
    const int whole = int(secondsOfDay) % 86400;
    char moved[16];
    std::snprintf(moved, sizeof moved, "%02d%02d%05.2f", whole / 3600, whole / 60 % 60,
                  whole % 60 + (secondsOfDay - int(secondsOfDay)));
    std::string body = line.substr(1, first) + moved + line.substr(second, star - second);
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

void play(int fd, const std::vector<std::vector<std::string>>& all, bool steady,
          const std::atomic<bool>& stop) {
    char sink[256];
    for (std::size_t i = 0, n = 0; !stop; i = (i + 1) % all.size(), ++n) {
        for (const std::string& line : steady ? all[0] : all[i]) {
            const std::string sent = steady ? movedOn(line, int(n)) : line;
            if (write(fd, sent.data(), sent.size()) < 0) break;
        }
        while (read(fd, sink, sizeof sink) > 0) {
        }
        std::this_thread::sleep_for(kEpochPeriod);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool steady = argc > 1 && std::string(argv[1]) == "--steady";
    if (steady) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: nmea-sim [--steady] SENTENCES COMMAND [ARGS...]\n");
        return 2;
    }
    const auto all = epochs(argv[1]);
    if (all.empty()) {
        std::fprintf(stderr, "nmea-sim: no sentences in %s\n", argv[1]);
        return 2;
    }
    PtyPair pty;
    if (pty.MasterFd() < 0) {
        std::perror("nmea-sim: pty");
        return 2;
    }
    // Held open so that the master never sees a hang-up while the program has the port closed.
    const int held = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (held < 0) {
        std::perror("nmea-sim: slave");
        return 2;
    }
    fcntl(pty.MasterFd(), F_SETFL, fcntl(pty.MasterFd(), F_GETFL) | O_NONBLOCK);
    setenv("PL_COM1", pty.SlavePath().c_str(), 1);
    std::atomic<bool> stop{false};
    std::thread player(play, pty.MasterFd(), std::cref(all), steady, std::cref(stop));
    const pid_t child = fork();
    if (child < 0) {
        std::perror("nmea-sim: fork");
        return 2;
    }
    if (child == 0) {
        close(held);
        execvp(argv[2], argv + 2);
        std::perror("nmea-sim: exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    stop = true;
    player.join();
    close(held);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
