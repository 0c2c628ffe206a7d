#pragma once
// A receiver whose main processor speaks "$$" frames ("$$", two letters, attribute, length n, n
// payload bytes, XOR of the letters through the payload, CR LF), on a pty pair. Every frame is
// answered with the same letters and an empty payload, except: "SI" with the identity in three
// parts of 55, 55 and 18 bytes (the board family at byte 90, the radio at 126), "SD" with a
// five-byte battery state, "VS" radio/modem packets with a "VI" answer of the packet's code and a
// value, and "VD" (corrections) with nothing. An "RG" request for n messages starts the board's
// output: every 200 ms one message (a GSOF packet of records 1, 2 and 34 for family 1, a BESTPOS
// log for family 2) in "RG" pieces of at most 40 bytes, n times.
#include "tests/support/NovatelLogBytes.h"
#include "tests/support/PtyPeer.h"

#include <chrono>
#include <cmath>
#include <map>

class CHCStandIn : public PtyPeer {
public:
    struct Frame {
        std::string letters;
        int attribute = 0;
        std::string payload;
    };

    // Board family as the identity reports it (1 data-collector, 2 NovAtel-style), radio byte (2
    // CHC radio, 5 SATEL).
    explicit CHCStandIn(int family = 1, int radio = 2) : family_(family), radio_(radio) {
        Start();
        streamer_ = std::thread([this] { stream(); });
    }
    ~CHCStandIn() override {
        stopStream_ = true;
        streamer_.join();
        Stop();
    }

    static std::string FrameBytes(const std::string& letters, const std::string& payload,
                                  int attribute = 0x81) {
        std::string f = "$$" + letters + char(attribute) + char(payload.size()) + payload;
        std::uint8_t x = 0;
        for (std::size_t i = 2; i < f.size(); ++i)
            x ^= std::uint8_t(f[i]);
        return f + char(x) + "\r\n";
    }
    // A GSOF packet of page 0 of 0 holding the records.
    static std::string GsofPacket(const std::string& records, int transmission = 1, int page = 0,
                                  int last = 0) {
        std::string p{char(0x02),         char(0x00), char(0x40), char(records.size() + 3),
                      char(transmission), char(page), char(last)};
        p += records;
        std::uint8_t sum = 0;
        for (std::size_t i = 1; i < p.size(); ++i)
            sum = std::uint8_t(sum + std::uint8_t(p[i]));
        return p + char(sum) + char(0x03);
    }
    static std::string Big(double v) {
        std::string s(8, 0);
        std::memcpy(s.data(), &v, 8);
        return std::string(s.rbegin(), s.rend());
    }
    // Records 1 (fixed), 2 (the position, radians) and 34 (one GPS satellite).
    static std::string PositionRecords(double latitude = 47.5, double longitude = 8.25,
                                       double height = 420.0) {
        std::string r1{1, 10, 0x14, char(0x99), 0x70, 0x00, 0x08, 0x34, 12, 0x01, 0x07, 0};
        std::string r2 =
            std::string{2, 24} + Big(latitude * M_PI / 180) + Big(longitude * M_PI / 180) + Big(height);
        std::string r34{34, 11, 1, 5, 0, 0x40, 0, 45, 0, 90, char(180), 0, 0};
        return r1 + r2 + r34;
    }

    std::vector<Frame> Frames() {
        std::lock_guard<std::mutex> lock(lock_);
        return frames_;
    }
    std::vector<Frame> Frames(const std::string& letters) {
        std::vector<Frame> out;
        for (const Frame& f : Frames())
            if (f.letters == letters) out.push_back(f);
        return out;
    }
    // Board texts sent in "RZ" frames (family 2), without CR LF.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const Frame& f : Frames("RZ"))
            if (f.payload.size() >= 2 && f.payload.compare(f.payload.size() - 2, 2, "\r\n") == 0)
                out.push_back(f.payload.substr(0, f.payload.size() - 2));
        return out;
    }
    // The radio packets' codes in "VS" frames.
    std::vector<int> Packets() {
        std::vector<int> out;
        for (const Frame& f : Frames("VS"))
            if (f.payload.size() >= 2) out.push_back(std::uint8_t(f.payload[1]));
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(lock_);
        frames_.clear();
    }
    // The value byte a "VI" answer carries for a packet code (the modem status for 99).
    void SetPacketValue(int code, int value) {
        std::lock_guard<std::mutex> lock(lock_);
        values_[code] = value;
    }
    int Requested() const { return requested_; }
    int MessagesSent() const { return sent_; }

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        const std::size_t start = held.find("$$");
        if (start == std::string::npos) return held.size() > 1 ? held.size() - 1 : 0;
        if (start > 0) return start;
        if (held.size() < 6) return 0;
        const std::size_t n = std::uint8_t(held[5]);
        if (held.size() < n + 9) return 0;
        Frame f{held.substr(2, 2), std::uint8_t(held[4]), held.substr(6, n)};
        {
            std::lock_guard<std::mutex> lock(lock_);
            frames_.push_back(f);
        }
        reply = answer(f);
        return n + 9;
    }

private:
    std::string identity() const {
        std::string b(128, 0);
        const std::string text = "CHC12345 I80";
        b.replace(0, text.size(), text);
        b.replace(52, 5, "FW1.2");
        b[59] = 1;
        b[90] = family_ == 1 ? 2 : 1;
        b[126] = char(radio_);
        return FrameBytes("SI", b.substr(0, 55)) + FrameBytes("SI", b.substr(55, 55)) +
               FrameBytes("SI", b.substr(110, 18));
    }
    std::string answer(const Frame& f) {
        if (f.letters == "VD") return "";
        if (f.letters == "SI") return identity();
        if (f.letters == "SD") return FrameBytes("SD", std::string{0, 73, 0, 0, 0});
        if (f.letters == "RG") {
            requested_ = f.payload.empty() ? 0 : std::uint8_t(f.payload[0]);
            return FrameBytes("RG", "");
        }
        if (f.letters == "VS" && f.payload.size() >= 2)
            return FrameBytes("VI", radioAnswer(std::uint8_t(f.payload[1])));
        return FrameBytes(f.letters, "");
    }
    std::string radioAnswer(int code) {
        int value = 0;
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (values_.count(code)) value = values_[code];
        }
        std::size_t size = 8;
        if (code == 99 || code == 110) size = 13;
        if (code == 118 || code == 121 || code == 131 || code == 135 || code == 137) size = 11;
        if (code == 133) size = 42;
        std::string p(size, 0);
        p[0] = 0x40;
        p[1] = char(code);
        p[2] = char(255 - code);
        p[3] = char(size - 6);
        if (size > 7) p[7] = char(value);
        if (code == 110) p[8] = char(0xBA), p[9] = char(0x90); // 37050 steps: 463.125 MHz
        return p;
    }
    std::string message() const {
        if (family_ == 1) return GsofPacket(PositionRecords());
        const NovatelLogBytes::Bytes log = NovatelLogBytes::frame(42, NovatelLogBytes::bestPos({}));
        return std::string(log.begin(), log.end());
    }
    void stream() {
        while (!stopStream_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (requested_ <= 0) continue;
            const std::string m = message();
            std::string pieces;
            for (std::size_t at = 0; at < m.size(); at += 40)
                pieces += FrameBytes("RG", m.substr(at, 40));
            Send(pieces);
            --requested_;
            ++sent_;
        }
    }

    int family_;
    int radio_;
    std::vector<Frame> frames_;
    std::map<int, int> values_;
    std::atomic<int> requested_{0};
    std::atomic<int> sent_{0};
    std::atomic<bool> stopStream_{false};
    std::thread streamer_;
};
