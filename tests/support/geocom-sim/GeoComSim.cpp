// The GeoCOM simulator as a program, for runs of the whole program against an instrument:
//   geocom-sim COMMAND [ARGS...]
// opens a pty, answers GeoCOM on its far end, runs COMMAND with PL_COM1 naming the pty and ends
// with COMMAND's exit status once every program COMMAND started has ended too (a launcher that
// starts the program and ends leaves the program on the instrument). The instrument sees a prism at 90
// degrees, zenith 90, 10 m.
//   geocom-sim --walk PRISMS COMMAND [ARGS...]
// takes each distance measurement on the next prism of the file instead, one a line as circle
// reading and zenith angle in degrees and slope distance in metres ("#" starts a comment).
#include "tests/support/GeoComSimulator.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<GeoComSimulator::Prism> walkOf(const char* path) {
    std::vector<GeoComSimulator::Prism> walk;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        GeoComSimulator::Prism p;
        if (fields >> p.hz >> p.zenith >> p.slope) walk.push_back(p);
    }
    return walk;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<GeoComSimulator::Prism> walk;
    if (argc > 2 && std::strcmp(argv[1], "--walk") == 0) {
        walk = walkOf(argv[2]);
        if (walk.empty()) {
            std::fprintf(stderr, "geocom-sim: no prisms in %s\n", argv[2]);
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: geocom-sim [--walk PRISMS] COMMAND [ARGS...]\n");
        return 2;
    }
    PtyPair pty;
    if (pty.MasterFd() < 0) {
        std::perror("geocom-sim: pty");
        return 2;
    }
    // Held open so that the master never sees a hang-up while the program has the port closed.
    const int held = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (held < 0) {
        std::perror("geocom-sim: slave");
        return 2;
    }
    GeoComSimulator simulator{pty};
    simulator.SetPrism(90.0, 90.0, 10.0);
    if (!walk.empty()) simulator.SetWalk(walk);
    setenv("PL_COM1", pty.SlavePath().c_str(), 1);
    // What the command starts and leaves behind becomes ours to wait for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("geocom-sim: fork");
        return 2;
    }
    if (child == 0) {
        close(held);
        execvp(argv[1], argv + 1);
        std::perror("geocom-sim: exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    while (wait(nullptr) > 0 || errno == EINTR) {
    }
    close(held);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
