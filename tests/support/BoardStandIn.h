#pragma once
// The receiver board in front of a GNSS engine, on a pty pair: it answers caret frames ('^' id,
// complement, length, payload, XOR) from a table the test fills, dollar frames ('$' command,
// complement, length, 0, payload, XOR) as the board does (information and battery texts, the
// frame echoed for a port switch or relay change), "#sic" device-record lines with "@SIC" lines,
// and, while dollar frame '5' with payload 02 has switched the port to its modem, the modem's
// "PRADEL" dialogue: signal quality on the +CSQ scale of 3GPP TS 27.007 (0 to 31, 99 unknown),
// a stored set-up that "PRADEL,READALL" reports, a source table or a caster's "ICY 200 OK" on
// "PRADEL,OPEN".
#include "tests/support/PtyPeer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

class BoardStandIn : public PtyPeer {
public:
    BoardStandIn() { Start(); }
    ~BoardStandIn() override { Stop(); }

    static std::string CaretFrame(int id, const std::string& payload) {
        std::string frame{'^', char(id), char(255 - id), char(payload.size())};
        frame += payload;
        std::uint8_t x = 0;
        for (char c : frame)
            x ^= std::uint8_t(c);
        return frame + char(x);
    }

    // What the board sends for a caret frame of an id (several frames, or none: silent).
    void SetCaretReply(int id, std::vector<std::string> frames) {
        std::lock_guard<std::mutex> lock(lock_);
        caret_[id] = std::move(frames);
    }
    // The "@SIC" line for a "#sic" line (matched exactly, line end removed).
    void SetRecordReply(const std::string& command, const std::string& reply) {
        std::lock_guard<std::mutex> lock(lock_);
        records_[command] = reply;
    }

    // The modem.
    struct Modem {
        std::string host, apn;
        int port = 0;
        std::deque<int> signal{20}; // one per "PRADEL,CSQ", the last one repeats
        int resets = 0;
        bool casterAccepts = true;
        std::vector<std::string> sourcetable; // lines sent after "SOURCETABLE 200 OK"
        bool sourcetableEnds = true;
    };
    Modem Modem_() {
        std::lock_guard<std::mutex> lock(lock_);
        return modem_;
    }
    void SetModem(const Modem& modem) {
        std::lock_guard<std::mutex> lock(lock_);
        modem_ = modem;
    }
    bool PortAtModem() {
        std::lock_guard<std::mutex> lock(lock_);
        return atModem_;
    }
    // The clock of the code under test, read at each "PRADEL,CSQ".
    std::function<std::uint64_t()> now;
    std::vector<std::uint64_t> SignalTimes() {
        std::lock_guard<std::mutex> lock(lock_);
        return signalTimes_;
    }

protected:
    size_t Answer(const std::string& held, std::string& reply) override {
        const auto* b = reinterpret_cast<const std::uint8_t*>(held.data());
        if (b[0] == '^') {
            if (held.size() < 4 || held.size() < size_t(b[3]) + 5) return 0;
            const size_t size = size_t(b[3]) + 5;
            Record(held.substr(0, size));
            std::lock_guard<std::mutex> lock(lock_);
            for (const std::string& frame : caret_[b[1]])
                reply += frame;
            return size;
        }
        if (b[0] == '$' && held.size() >= 2 && held[1] != 'G') {
            if (held.size() < 4 || held.size() < size_t(b[3]) + 6) return 0;
            const size_t size = size_t(b[3]) + 6;
            Record(held.substr(0, size));
            reply = dollar(held.substr(0, size));
            return size;
        }
        std::string line;
        const size_t used = TakeLine(held, line);
        if (used == 0) return 0;
        while (!line.empty() && line[0] == '"')
            line.erase(0, 1);
        if (line.empty()) return used;
        Record(line);
        std::lock_guard<std::mutex> lock(lock_);
        if (line.rfind("#sic", 0) == 0 && records_.count(line)) reply = records_[line] + "\r\n";
        if (atModem_ && line.rfind("PRADEL,", 0) == 0) reply = modem(line.substr(7));
        return used;
    }

private:
    std::string dollar(const std::string& frame) {
        std::lock_guard<std::mutex> lock(lock_);
        switch (frame[1]) {
        case '4':
            return "$GPXXX,SN: 5218,x,HW 1.2,x,x,FW 3.1,BOARD 7,ENGINE 4,OPT A\r\n";
        case '>':
            return "$GPYYY,87\r\n";
        case '5':
            atModem_ = frame.size() > 5 && frame[5] == 2;
            return "noise" + frame;
        case ';':
        case '=':
            return frame;
        default:
            return {};
        }
    }

    static std::string field(const std::string& line, int n) {
        size_t start = 0;
        for (int i = 0; i < n; ++i) {
            start = line.find(',', start);
            if (start == std::string::npos) return {};
            ++start;
        }
        return line.substr(start, line.find(',', start) - start);
    }

    std::string modem(const std::string& command) {
        const std::string name = command.substr(0, command.find(','));
        if (name == "CSQ") {
            if (now) signalTimes_.push_back(now());
            const int quality = modem_.signal.front();
            if (modem_.signal.size() > 1) modem_.signal.pop_front();
            return "PRADEL,CSQ," + std::to_string(quality) + ",99\r\n";
        }
        if (name == "READALL")
            return "PRADEL,ALL,1,2,3,4,5,6," + modem_.host + "," + std::to_string(modem_.port) + ",a,b,c,d," +
                   modem_.apn + "\r\n";
        if (name == "APN") modem_.apn = field(command, 1);
        if (name == "IPSET") {
            modem_.host = field(command, 1);
            modem_.port = std::atoi(field(command, 2).c_str());
        }
        if (name == "RESET") ++modem_.resets;
        if (name == "CLOSE") return "PRADEL,CLOSE,OK\r\n";
        if (name == "OPEN") return open();
        return "PRADEL," + name + ",OK\r\n";
    }

    std::string open() {
        std::string reply = "PRADEL,OPEN,OK\r\n";
        if (!modem_.sourcetable.empty()) {
            reply += "SOURCETABLE 200 OK\r\n";
            for (const std::string& line : modem_.sourcetable)
                reply += line + "\r\n";
            if (modem_.sourcetableEnds) reply += "ENDSOURCETABLE\r\n";
        } else if (modem_.casterAccepts) {
            reply += "ICY 200 OK\r\n";
        }
        return reply;
    }

    std::map<int, std::vector<std::string>> caret_;
    std::map<std::string, std::string> records_;
    Modem modem_;
    bool atModem_ = false;
    std::vector<std::uint64_t> signalTimes_;
};
