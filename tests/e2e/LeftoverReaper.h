#pragma once
// What the field day starts goes when the test process goes, however it goes: its own end, a
// crash, or CTest's SIGKILL at the time-out. Left running, the program, Xvfb, str2str and the
// simulators would hold CTest's output pipe open and hang it. The processes sit in process
// groups of their own (the program's group is killed by its id), so neither the test's group
// nor a parent-death signal reaches them all: instead every process the test starts inherits a
// mark in its environment, and a reaper forked at the start (in a session of its own, holding
// the read end of a pipe whose only writer is the test) kills every process carrying the mark
// once the pipe closes: SIGTERM first, so that Xvfb frees its display, then SIGKILL.
//
// Installed as a test environment, so it runs only when tests run (not for their listing).
#include <gtest/gtest.h>

#include <string>

class LeftoverReaper : public ::testing::Environment {
public:
    // The environment variable that marks the test's processes.
    static constexpr const char* kMark = "PL_E2E_RUN";

    void SetUp() override;

    // The mark this run's processes carry, "NAME=VALUE"; empty before SetUp.
    const std::string& Mark() const { return mark_; }

private:
    std::string mark_;
};
