#pragma once
// A controller board with a GNSS engine behind it, on a pty pair. The board answers caret frames
// ('^', id, 255 - id, length, payload, XOR): identity texts (ids 1-4, 17, 18), the battery (5),
// the engine protocol (6: payload 0 for the data-collector engine, 1 for the NovAtel-style one),
// the radio kind (26), the modem's signal (40), radio settings (66-68), the reference set-up
// (114), the baud code (115) and the rest with payload 0. Id 11 goes to the engine: a DCOL packet
// (STX ... ETX) gets the engine's ACK (0x06) and its output records start GSOF output, "stop all"
// (7, 4, 255) ends it; a text "log bestposb ..." starts BESTPOS logs, "unlogall" ends them. Output
// goes every 200 ms. Replies can be replaced by id.
#include "tests/support/CHCStandIn.h"
#include "tests/support/NovatelLogBytes.h"
#include "tests/support/PtyPeer.h"

#include <chrono>
#include <map>

class VinskStandIn : public PtyPeer {
public:
    struct Frame {
        int id = 0;
        std::string payload;
    };

    explicit VinskStandIn(int engine = 1) : engine_(engine) {
        Start();
        streamer_ = std::thread([this] { stream(); });
    }
    ~VinskStandIn() override {
        stopStream_ = true;
        streamer_.join();
        Stop();
    }

    static std::string CaretFrame(int id, const std::string& payload) {
        std::string f{'^', char(id), char(255 - id), char(payload.size())};
        f += payload;
        std::uint8_t x = 0;
        for (char c : f)
            x ^= std::uint8_t(c);
        return f + char(x);
    }
    // The payload of a reply by id (empty string: payload byte 0).
    void SetReply(int id, const std::string& payload) {
        std::lock_guard<std::mutex> lock(lock_);
        replies_[id] = payload;
    }
    void Silence(int id) { SetReply(id, "<none>"); }
    std::vector<Frame> Frames() {
        std::lock_guard<std::mutex> lock(lock_);
        return frames_;
    }
    std::vector<Frame> Frames(int id) {
        std::vector<Frame> out;
        for (const Frame& f : Frames())
            if (f.id == id) out.push_back(f);
        return out;
    }
    std::vector<int> Ids() {
        std::vector<int> out;
        for (const Frame& f : Frames())
            out.push_back(f.id);
        return out;
    }
    // The engine's texts (protocol 2) in order.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const Frame& f : Frames(11))
            if (!f.payload.empty() && f.payload[0] != 0x02) out.push_back(f.payload);
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(lock_);
        frames_.clear();
    }
    bool Streaming() const { return streaming_; }

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        if (held[0] != '^') return 1;
        if (held.size() < 4) return 0;
        const std::size_t m = std::uint8_t(held[3]);
        if (held.size() < m + 5) return 0;
        Frame f{std::uint8_t(held[1]), held.substr(4, m)};
        {
            std::lock_guard<std::mutex> lock(lock_);
            frames_.push_back(f);
        }
        reply = f.id == 11 ? engine(f.payload) : board(f.id);
        return m + 5;
    }

private:
    std::string board(int id) {
        std::string payload(1, 0);
        {
            std::lock_guard<std::mutex> lock(lock_);
            const auto it = replies_.find(id);
            if (it != replies_.end()) {
                if (it->second == "<none>") return "";
                payload = it->second.empty() ? std::string(1, 0) : it->second;
            } else if (id <= 4 || id == 17 || id == 18) {
                payload = "ID" + std::to_string(id);
            } else if (id == 5) {
                payload = std::string{0x04, char(0xB0), 0, 0, 0, 0, 0, 0, 0x55, 0};
            } else if (id == 6) {
                payload = std::string(1, char(engine_ == 1 ? 0 : 1));
            } else if (id == 40) {
                payload = std::string(1, 20);
            } else if (id == 68) {
                payload = std::string{1, 1};
            }
        }
        return CaretFrame(id, payload);
    }
    std::string engine(const std::string& p) {
        if (engine_ == 1) {
            if (p.size() < 6 || p[0] != 0x02) return "";
            const std::string data = p.substr(4, p.size() - 6);
            if (data.find(std::string{7, 4, char(255)}) != std::string::npos) streaming_ = false;
            if (data.find(std::string{7, 6, 10}) != std::string::npos) streaming_ = true;
            return std::string(1, 0x06);
        }
        if (p.rfind("log bestposb", 0) == 0) streaming_ = true;
        if (p.rfind("unlogall", 0) == 0) streaming_ = false;
        return "";
    }
    void stream() {
        while (!stopStream_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!streaming_) continue;
            if (engine_ == 1) {
                Send(CHCStandIn::GsofPacket(CHCStandIn::PositionRecords()));
            } else {
                const NovatelLogBytes::Bytes log = NovatelLogBytes::frame(42, NovatelLogBytes::bestPos({}));
                Send(std::string(log.begin(), log.end()));
            }
        }
    }

    int engine_;
    std::vector<Frame> frames_;
    std::map<int, std::string> replies_;
    std::atomic<bool> streaming_{false};
    std::atomic<bool> stopStream_{false};
    std::thread streamer_;
};
