#pragma once
// A driver on a model whose replies a test feeds one by one as the reader thread would, with the
// command being exchanged set first, and a table row of what a reply leaves in the values.
#include "T2TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// What one reply to one command on one model leaves: its answer and, where given, the values.
struct ReplyCase {
    std::uint32_t model;
    std::string command;
    std::string reply;
    int answered;
    std::optional<int> status = {};
    std::optional<double> hz = {};
    std::optional<double> vz = {};
    std::optional<double> dist = {};
    std::optional<int> trackNew = {};
};

class ReplyParserTest : public ::testing::Test {
protected:
    // A fresh copy of the model's record and unset values.
    void select(std::uint32_t model) {
        ASSERT_EQ(driver.SelectModel(model, 1), 1) << std::hex << model;
        driver.GetValues() = T2Values();
    }
    int parse(const std::string& command, const std::string& reply, int port = 0) {
        driver.SetLastCommand(command);
        return driver.ParseReply(reply, port);
    }
    T2Values& values() { return driver.GetValues(); }
    const T2ModelRecord& record() const { return driver.GetModel(); }

    // Each row on a fresh model, the reply status starting at 7 so that an untouched one shows.
    void runTable(std::initializer_list<ReplyCase> cases, double tolerance = 1e-6) {
        for (const ReplyCase& c : cases) {
            select(c.model);
            values().m_replyStatus = 7;
            const std::string what = c.reply + " to " + c.command;
            EXPECT_EQ(parse(c.command, c.reply), c.answered) << what;
            if (c.status) {
                EXPECT_EQ(values().m_replyStatus, *c.status) << what;
            }
            if (c.hz) {
                EXPECT_NEAR(values().m_hz, *c.hz, tolerance) << what;
            }
            if (c.vz) {
                EXPECT_NEAR(values().m_vz, *c.vz, tolerance) << what;
            }
            if (c.dist) {
                EXPECT_NEAR(values().m_slopeDist, *c.dist, tolerance) << what;
            }
            if (c.trackNew) {
                EXPECT_EQ(values().m_trackNew, *c.trackNew) << what;
            }
        }
    }

    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

inline constexpr double kUnset = UNDEFINED_VALUE;
