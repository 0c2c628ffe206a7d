/*
 * Simulates several families of radio modem, so that code driving them can talk to a pty instead
 * of hardware. The peer thread of PtyPeer hands Answer the bytes held so far; Answer cuts one
 * request off the front, records it, works out a reply and returns the bytes used, and is called
 * again until it returns 0. A request left without a reply is still consumed and recorded, so
 * tests can tell silence from a request that never came. The public settings are atomics because
 * the test's thread changes them while the peer thread answers.
 */
#pragma once
// External UHF radios behind a receiver port, on pty pairs, one per command family:
// - ZeroSumRadio: binary commands 0x01, command, values, a check byte that makes the 8-bit sum 0;
//   a setting is acknowledged with the command plus 0x80 and 0.
// - SlRadio: "SL" text commands as the makers publish them ("SL&F?" answers "nnn.nnnnn MHz",
//   "SL@P?" "xxxxx mW", a setting "OK" or "ERROR"); relayed, it answers inside the receiver's
//   "#PASS" log lines, optionally split over two lines.
// - LinkRadio: "link"/"state" text commands answered by a value or "@00" (done) to "@05"
//   (refused), with an escape of "+++" or "++++"; a channel map or a channel-by-channel scan.
// - ChannelFrameRadio: frames 0x55 0xAA length command ..., answered by 0x55 0xAB frames.
// - HoppingModem: "%%set" lines answered "OK".
// Each keeps the transmit power it is at, so that tests see what a query left behind.
#include "tests/support/PtyPeer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

class ZeroSumRadio : public PtyPeer {
public:
    explicit ZeroSumRadio(bool extended) : extended_(extended) { Start(); }
    // Stop has to run here and not just in the base destructor: the thread calls the virtual
    // Answer and reads this class's members, which are gone by the time ~PtyPeer runs.
    ~ZeroSumRadio() override { Stop(); }
    std::atomic<bool> silent{false};
    std::atomic<int> channel{3}, protocol{2}, scrambling{5}, squelch{1}, repeater{0};

    static std::uint32_t ChannelFrequency(int n) { return 450000016u + std::uint32_t(n) * 7000u; } // Hz

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        if (held[0] == '+') {
            Record("+");
            return 1;
        }
        if (held[0] != 0x01) return 1; // not a command: skipped
        // A frame carries no length, so its end is the first byte, from the third on, that brings
        // the running 8-bit sum to 0. For 01 08 F7 the sum goes 1, 9, 256, which is 0 in 8 bits,
        // so three bytes are taken.
        std::uint8_t sum = 0;
        for (size_t i = 0; i < held.size(); ++i) {
            sum = std::uint8_t(sum + std::uint8_t(held[i]));
            if (i < 2 || sum != 0) continue;
            Record(held.substr(0, i + 1));
            if (!silent) reply = answer(reinterpret_cast<const std::uint8_t*>(held.data()), i + 1);
            return i + 1;
        }
        // The sum has not come to 0 yet: keep the bytes and try again from the start when more
        // arrive.
        return 0;
    }

private:
    static std::string bytes(std::initializer_list<int> list) {
        std::string s;
        for (int b : list)
            s += char(b);
        return s;
    }
    std::string answer(const std::uint8_t* c, size_t n) {
        const int reply = c[1] | 0x80;
        switch (c[1]) {
        case 0x08:
            return bytes({1, reply, protocol});
        case 0x04:
            return bytes({1, reply, channel});
        case 0x0C:
            return bytes({1, reply, scrambling});
        case 0x2A:
            return bytes({1, reply, squelch});
        case 0x59:
            return bytes({1, reply, repeater});
        case 0x34:
            // A radio that is not extended returns an empty string here, and the peer then sends
            // nothing, so the caller sees a timeout and not a refusal.
            return extended_ ? bytes({1, reply, 9}) : std::string();
        case 0x33:
            return extended_ ? bytes({1, reply, 0, 2, 0, 7, 0, 11}) : std::string();
        case 0x36:
            return extended_ ? bytes({1, reply, 1}) : std::string();
        case 0x06:
            return extended_ ? bytes({1, reply, 3}) : std::string();
        case 0x38: {
            if (!extended_ || n < 4) return {};
            const std::uint32_t f = ChannelFrequency(c[2]);
            // The frequency goes out in Hz, high byte first. Channel 3 is 450000016 + 21000 =
            // 450021016, sent as 26, 210, 198, 152.
            return bytes({1, reply, 0, int(f >> 24), int(f >> 16 & 255), int(f >> 8 & 255), int(f & 255)});
        }
        case 0x03:
            // n counts the check byte too, so a channel value is present only from four bytes on;
            // a shorter frame is acknowledged and leaves the channel as it was.
            if (n > 3) channel = c[2];
            return bytes({1, reply, 0});
        default:
            return bytes({1, reply, 0}); // settings, store, close
        }
    }
    bool extended_;
};

class SlRadio : public PtyPeer {
public:
    // relayed: the answers come inside "#PASS" lines of the receiver, split in two when asked.
    explicit SlRadio(bool relayed = false) : relayed_(relayed) { Start(); }
    ~SlRadio() override { Stop(); }
    std::atomic<int> power{500}; // mW
    std::atomic<int> lowestPower{10}, highestPower{1000};
    std::atomic<bool> splitAnswers{false};
    std::atomic<bool> silentPower{false};
    std::atomic<int> channels{3};

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        // These bytes come without a line end, so they are taken one at a time before TakeLine
        // could wait for one.
        if (held[0] == '+' || held[0] == '-') {
            Record(held.substr(0, 1));
            return 1;
        }
        std::string line;
        const size_t used = TakeLine(held, line);
        if (used == 0 || line.empty()) return used;
        Record(line);
        std::string command = line;
        if (relayed_) {
            // The radio's command is what stands between the first and the last quote of the
            // receiver's line. A line with no quote, or just one, gets no answer, though it was
            // recorded whole above.
            const size_t open = line.find('"'), close = line.rfind('"');
            if (open == std::string::npos || close == open) return used;
            command = line.substr(open + 1, close - open - 1);
        }
        const std::string answer = this->answer(command);
        if (answer.empty()) return used;
        if (!relayed_) {
            reply = answer + "\r\n";
            return used;
        }
        // "438.12500 MHz" becomes one line with "438.1" and one with "2500 MHz", each with its own
        // length. Answers of five characters or fewer stay whole.
        if (splitAnswers && answer.size() > 5) {
            reply = pass(answer.substr(0, 5)) + pass(answer.substr(5));
            return used;
        }
        reply = pass(answer);
        return used;
    }

private:
    // The count covers the data alone, not the line end after it, which is written as the visible
    // text \x0d\x0a and not as control bytes. "OK" gives ";2,OK\x0d\x0a*". The checksum is a fixed
    // text and does not follow the data.
    static std::string pass(const std::string& data) {
        return "#PASSCOM2A,COM2,0,72.5,FINESTEERING,2000,1.0,0,0,0;" + std::to_string(data.size()) + "," +
               data + "\\x0d\\x0a*1b2c3d4e\r\n";
    }
    std::string answer(const std::string& c) {
        if (c == "SL%D?") return "M3-TR1";
        if (c == "SL%V?") return "V3.32";
        if (c == "SL&F?") return "438.12500 MHz";
        // The number is padded with spaces to five places: 500 mW is sent as "  500 mW".
        if (c == "SL@P?") return silentPower ? std::string() : text("%5d mW", power.load());
        if (c == "SL&W?") return "12.5 kHz";
        if (c == "SL@S?") return "20";
        if (c == "SL@E?") return "20,21,22";
        if (c == "SL%F?") return "1";
        if (c == "SL$C?") return std::to_string(channels.load());
        // The channel number follows the five-character prefix: "SL$L?2" gives 438.0 + 2 * 0.0125,
        // so "CH 2,TX 438.02500 MHz".
        if (c.rfind("SL$L?", 0) == 0)
            return "CH " + c.substr(5) + ",TX " + text("%.5f", 438.0 + std::atoi(c.c_str() + 5) * 0.0125) +
                   " MHz";
        if (c == "SL$F?") return "1";
        if (c.rfind("SL@P=", 0) == 0) {
            const int mw = std::atoi(c.c_str() + 5);
            // Both limits are allowed values. A refused setting returns before the store, so the
            // radio stays at its former power.
            if (mw < lowestPower || mw > highestPower) return "ERROR";
            power = mw;
            return "OK";
        }
        if (c.rfind("SL&F=", 0) == 0) {
            // The range is checked but the value is not kept: "SL&F?" goes on answering 438.12500
            // MHz.
            const double mhz = std::atof(c.c_str() + 5);
            return mhz >= 403 && mhz <= 473 ? "OK" : "ERROR";
        }
        // Must stay below the power and frequency settings, or it would accept them without their
        // range checks.
        if (c.rfind("SL", 0) == 0 && c.find('=') != std::string::npos) return "OK";
        if (c == "SL**>") return "OK";
        return {};
    }
    template <class... A> static std::string text(const char* format, A... args) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }
    bool relayed_;
};

class LinkRadio : public PtyPeer {
public:
    // type 2048, 4096 or 0x40000.
    explicit LinkRadio(int type) : type_(type) { Start(); }
    ~LinkRadio() override { Stop(); }
    std::atomic<int> power{1000}; // mW
    std::atomic<int> lowestPower{100}, highestPower{2000};
    std::atomic<bool> hasMap{true};
    std::atomic<int> channels{4}; // reachable by "link chan"
    std::atomic<int> channel{2};
    std::atomic<bool> escapes{true};
    // A request the radio keeps silent on (its reply lost), for a cancel to land in its wait.
    void HoldOn(const std::string& request) {
        // The test's thread sets this while the peer thread compares it. One request is held at a
        // time, and it must equal the whole line.
        std::lock_guard<std::mutex> lock(lock_);
        hold_ = request;
    }

    static double ChannelMHz(int n) { return 450.0 + (n - 1) * 0.0125; }

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        if (held[0] == '+') {
            // All the plus signs held at this moment count as one escape, so "+++" and "++++" are
            // each recorded as they came.
            size_t n = 0;
            while (n < held.size() && held[n] == '+')
                ++n;
            Record(held.substr(0, n));
            if (escapes) reply = "@00\r\n";
            return n;
        }
        std::string line;
        const size_t used = TakeLine(held, line);
        if (used == 0 || line.empty()) return used;
        Record(line);
        {
            // Record has already taken and released this mutex, which is not recursive, so it must
            // not be called inside this block. As the request is recorded first, a test can wait
            // for it to show up and then cancel.
            std::lock_guard<std::mutex> lock(lock_);
            if (line == hold_) return used;
        }
        const std::string answer = this->answer(line);
        if (!answer.empty()) reply = answer + "\r\n";
        return used;
    }

private:
    std::string answer(const std::string& c) {
        if (c == "state temp") return "41C";
        if (c == "info sw") return "V2.1.7";
        if (c == "ati") return "Software = Version: 4.2.0\r\n@00";
        if (c == "link pwrw") return std::to_string(power.load());
        if (c.rfind("link pwrw ", 0) == 0) {
            const int mw = std::atoi(c.c_str() + 10);
            if (mw < lowestPower || mw > highestPower) return "@03";
            power = mw;
            return "@00";
        }
        if (c == "map") {
            if (!hasMap) return "@05";
            std::string lines;
            // Channels count from 1 and are listed in Hz: channel 2 is the line "C2 F450012500 0
            // 0".
            for (int n = 1; n <= channels; ++n)
                lines += "C" + std::to_string(n) + " F" + std::to_string(std::lround(ChannelMHz(n) * 1e6)) +
                         " 0 0\r\n";
            return lines + "@00";
        }
        if (c == "link map") {
            std::string lines;
            // Type 0x40000 lists frequencies and the others channel numbers: channel 3 is
            // "450025000,0,x" or "3,x,y".
            for (int n : {1, 3})
                lines += type_ == 0x40000 ? std::to_string(std::lround(ChannelMHz(n) * 1e6)) + ",0,x\r\n"
                                          : std::to_string(n) + ",x,y\r\n";
            return lines + "@00";
        }
        if (c == "link chan") return std::to_string(channel.load());
        if (c.rfind("link chan ", 0) == 0) {
            const int n = std::atoi(c.c_str() + 10);
            if (n < 1 || n > channels) return "@02";
            channel = n;
            return "@00";
        }
        // In MHz with six decimals, "450.012500" for channel 2, whereas "link freq" below gives
        // whole Hz and stays on channel 1.
        if (c == "state freq") return std::to_string(ChannelMHz(channel));
        if (c == "link freq") return std::to_string(std::lround(ChannelMHz(1) * 1e6));
        if (c == "link prot") return "7";
        if (c == "link mod") return "5";
        if (c == "link scram") return "1";
        if (c == "link space") return type_ == 0x40000 ? "1" : "2";
        if (c == "link fec") return "1";
        // Comes after the specific link commands, so that the power and channel limits above still
        // apply.
        if (c == "save" || c.rfind("link ", 0) == 0) return "@00";
        return {};
    }
    int type_;
    std::string hold_;
};

class ChannelFrameRadio : public PtyPeer {
public:
    ChannelFrameRadio() { Start(); }
    ~ChannelFrameRadio() override { Stop(); }
    std::atomic<int> channel{4};

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        const auto* b = reinterpret_cast<const std::uint8_t*>(held.data());
        // Drops one byte at a time until a frame can start.
        if (b[0] != 0x55) return 1;
        // A frame is four bytes longer than its length byte says: two lead bytes, the length
        // itself and one byte at the end. With length 2 it takes 6 bytes, and until they are all
        // held 0 is returned.
        if (held.size() < 3 || held.size() < size_t(b[2]) + 4) return 0;
        const size_t size = size_t(b[2]) + 4;
        Record(held.substr(0, size));
        // The braces build the string from single characters, so zero bytes are kept; 0xAB needs
        // the cast because it does not fit a signed char.
        if (b[3] == 0x24) reply = {0x55, char(0xAB), 0x03, 0x24, char(channel.load()), 0x00};
        if (b[3] == 0x07) {
            channel = b[4];
            reply = {0x55, char(0xAB), 0x02, 0x20, 0x00, 0x22};
        }
        return size;
    }
};

class HoppingModem : public PtyPeer {
public:
    HoppingModem() { Start(); }
    ~HoppingModem() override { Stop(); }

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        if (held[0] == '+') {
            Record("+");
            if (held.size() >= 3) reply = "OK\r\n";
            // With fewer than three bytes held, 0 leaves them in place for the next read.
            return held.size() >= 3 ? 3 : 0;
        }
        std::string line;
        const size_t used = TakeLine(held, line);
        if (used == 0 || line.empty()) return used;
        Record(line);
        reply = "OK\r\n";
        return used;
    }
};
