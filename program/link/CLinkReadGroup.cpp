/*
 * Runs one round for all the links: each prepares its wait, a single poll() sleeps on the stop
 * signal and every link together, and each link then finishes with its own events. The descriptors
 * lie in a fixed order, the stop first and then wake and port of each link, so link i finds its
 * pair at 1 + 2i and 2 + 2i.
 */
#include "program/link/CLinkReadGroup.h"

#include "program/link/CGPSSerial.h"

#include <algorithm>
#include <poll.h>

bool CLinkReadGroup::ReadOnce() {
    std::vector<CGPSSerial::OwnerPoll> polls;
    polls.reserve(links_.size());
    std::vector<pollfd> fds{{stop_.Fd(), POLLIN, 0}};
    int timeoutMs = -1;
    for (CGPSSerial* link : links_) {
        CGPSSerial::OwnerPoll& p = polls.emplace_back(link->PrepareOwnerRead());
        fds.push_back(p.wake);
        fds.push_back(p.port);
        // The shortest limit wins: 500, -1 and 200 give 200.
        if (p.port.fd >= 0 && p.timeoutMs >= 0)
            timeoutMs = timeoutMs < 0 ? p.timeoutMs : std::min(timeoutMs, p.timeoutMs);
    }
    if (stop_.IsStopped()) return false;
    // A failed poll (a signal) counts as a time-out: every link takes its turn and the wait starts again.
    if (::poll(fds.data(), nfds_t(fds.size()), timeoutMs) < 0)
        for (pollfd& f : fds)
            f.revents = 0;
    if (fds[0].revents & POLLIN) stop_.Drain();
    for (std::size_t i = 0; i < polls.size(); ++i) {
        polls[i].wake.revents = fds[1 + 2 * i].revents;
        polls[i].port.revents = fds[2 + 2 * i].revents;
        links_[i]->FinishOwnerRead(polls[i]);
    }
    return !stop_.IsStopped();
}
