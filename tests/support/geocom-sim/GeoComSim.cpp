// The GeoCOM simulator as a program, for runs of the whole program against an instrument:
//   geocom-sim COMMAND [ARGS...]
// opens a pty, answers GeoCOM on its far end, runs COMMAND with PL_COM1 naming the pty and ends
// with COMMAND's exit status. The instrument sees a prism at 90 degrees, zenith 90, 10 m.
#include "tests/support/GeoComSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: geocom-sim COMMAND [ARGS...]\n");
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
    setenv("PL_COM1", pty.SlavePath().c_str(), 1);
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
    close(held);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
