#pragma once
// A first-generation Altus receiver on the far end of a pty pair, from the maker's public
// reference guide: every command line on COM3 gets "$R: " and the command, the reply lines of a
// query, and the port prompt "COM3>"; a command the test refuses gets "$R? Invalid command!".
// "exeSBFOnce" sends the block asked for; "setSBFOutput, Stream5, COM3, ..." streams the epoch
// blocks (PVTGeodetic, PosCovGeodetic, PosCart, ChannelStatus, EndOfPVT) and "Stream6" the
// on-change blocks once. Coupling COM3 with COM1 or COM2 ("setDataInOut, COMx, DC1, DC2" and
// "setDataInOut, COM3, DC2, DC1") hands the line to the device behind the port until
// "SSSSSSSSSS": the power-management controller on COM1 answers "#BAFG", "#BBFG", "#BEFG" and
// "#PSPO,n" with "@" replies; the cellular modem on COM2 answers AT commands after 3GPP TS 27.007
// (+CSQ, +CPIN, +CGDCONT) and the module's IP commands, and a socket it opens ("at+mipodm",
// "at+mipopen") is a real TCP connection, so a caster stand-in on the loopback answers through it
// until "+++".
//
// The second generation (AltusStandIn(2), Altus2StandIn) talks on BT01: its prompt is "BT01>", its
// controller carries out the lines that come wrapped in "fwd,Gnss_receiver," (recorded whole) as
// the board would, the epoch stream carries CellularStatus blocks with the modem states the test
// queues, "exeSBFOnce" also answers BatteryStatus, and the receiver's own network clients reach
// the loopback: "lstNTRIPSourceTable, host, port" lists the caster's table, the NTRIP client of
// "setNTRIPSettings" sends its request there and counts what arrives as accepted corrections.
#include "tests/support/PtyPair.h"
#include "tests/support/SbfBytes.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class AltusStandIn {
public:
    // The antenna code the firmware reports for the offset command's antenna, L1 and L2 offsets.
    static constexpr const char* kOffsetL1 = "0.0906";
    static constexpr const char* kOffsetL2 = "0.0812";

    explicit AltusStandIn(int generation = 1)
        : generation_(generation), port_(generation == 2 ? "BT01" : "COM3"), thread_([this] { run(); }) {}
    ~AltusStandIn() {
        stop_ = true;
        thread_.join();
        closeSocket();
    }
    AltusStandIn(const AltusStandIn&) = delete;
    AltusStandIn& operator=(const AltusStandIn&) = delete;

    const std::string& SlavePath() const { return pty_.SlavePath(); }
    // Seconds since the receiver started, as ReceiverStatus reports them.
    void SetUpTime(std::uint32_t seconds) { upTime_ = seconds; }
    // The module "ati7" names ("G24", "C24", "H24" or any other text).
    void SetModem(const std::string& name) { set(modem_, name); }
    void SetSignal(int value) { signal_ = value; }
    void SetPosition(const SbfBytes::Pvt& p) {
        std::lock_guard<std::mutex> lock(lock_);
        pvt_ = p;
    }
    // Commands beginning with this text are refused ("$R?").
    void Refuse(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(lock_);
        refused_.insert(prefix);
    }
    // Unasked output.
    void Send(const std::string& bytes) { pty_.Send(bytes); }
    // Real milliseconds between streamed epochs.
    void SetEpochMs(int ms) { epochMs_ = ms; }
    // Second generation: the antenna code the firmware reports; the modem state and error code
    // of the coming epochs, one pair an epoch (the last one stays).
    void SetFirmwareAntenna(const std::string& code) { set(antenna_, code); }
    void QueueModemStates(const std::vector<std::pair<int, int>>& states) {
        std::lock_guard<std::mutex> lock(lock_);
        for (const auto& s : states)
            modemStates_.push_back(s);
    }
    void SetBattery(std::uint8_t charge, std::uint8_t status) {
        battery_[0] = charge;
        battery_[1] = status;
    }

    // The lines in order; lines to a coupled device begin with "COM1: " or "COM2: ", bytes to the
    // modem's socket are kept apart (SocketBytes).
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(lock_);
        return commands_;
    }
    bool Saw(const std::string& command) {
        std::lock_guard<std::mutex> lock(lock_);
        for (const std::string& c : commands_)
            if (c == command) return true;
        return false;
    }
    void ClearCommands() {
        std::lock_guard<std::mutex> lock(lock_);
        commands_.clear();
    }
    std::string SocketBytes() {
        std::lock_guard<std::mutex> lock(lock_);
        return socketBytes_;
    }
    int EpochsSent() const { return epochsSent_; }
    // Coupled port: 0 none, 1 or 2.
    int Coupled() const { return coupled_; }

private:
    using Clock = std::chrono::steady_clock;

    void set(std::string& field, const std::string& value) {
        std::lock_guard<std::mutex> lock(lock_);
        field = value;
    }
    void record(const std::string& line) {
        std::lock_guard<std::mutex> lock(lock_);
        commands_.push_back(line);
    }
    void run() {
        while (!stop_) {
            in_ += pty_.Receive(1, 5);
            take();
            fromSocket();
            stream();
        }
    }
    void take() {
        for (;;) {
            if (coupled_ == 2 && socket_ >= 0) {
                if (in_.empty()) return;
                const std::size_t end = in_.find("SSSSSSSSSS");
                if (end != std::string::npos) {
                    toSocket(in_.substr(0, end));
                    in_.erase(0, end);
                    coupled_ = 0;
                    continue;
                }
                const std::size_t escape = in_.find("+++");
                const std::string data = in_.substr(0, escape);
                if (!data.empty()) toSocket(data);
                if (escape == std::string::npos) {
                    in_.clear();
                    return;
                }
                in_.erase(0, escape + 3);
                closeSocket();
                pty_.Send("\r\nOK\r\n");
                continue;
            }
            const std::size_t end = in_.find_first_of(coupled_ == 1 ? "\n" : "\r\n");
            if (coupled_ == 2 && in_.compare(0, 3, "+++") == 0) {
                in_.erase(0, 3);
                record("COM2: +++");
                pty_.Send("\r\nOK\r\n");
                continue;
            }
            if (end == std::string::npos) return;
            std::string line = in_.substr(0, end);
            in_.erase(0, end + 1);
            if (line.find("SSSSSSSSSS") != std::string::npos) {
                record("SSSSSSSSSS");
                coupled_ = 0;
                pty_.Send("\r\n" + port_ + ">");
                continue;
            }
            if (coupled_ == 1) {
                controller(line);
            } else if (coupled_ == 2) {
                if (!line.empty()) modem(line);
            } else if (!line.empty()) {
                answer(line);
            }
        }
    }

    // The power-management controller behind COM1.
    void controller(std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) return;
        record("COM1: " + line);
        if (line == "#BAFG") pty_.Send("@BA,7400,3700,7810,0,1\r\n");
        if (line == "#BBFG") pty_.Send("@BB,7400,0,0,0,0\r\n");
        if (line == "#BEFG") pty_.Send("@BD,12100,2\r\n");
        if (line.compare(0, 6, "#PSPO,") == 0) pty_.Send("@PS," + line.substr(6) + "\r\n");
    }

    // The cellular modem behind COM2.
    void modem(const std::string& line) {
        record("COM2: " + line);
        std::string name;
        {
            std::lock_guard<std::mutex> lock(lock_);
            name = modem_;
        }
        auto ok = [&](const std::string& before = "") { pty_.Send(before + "\r\nOK\r\n"); };
        if (line == "ati7") {
            ok("\r\nOEM Module: " + name);
            return;
        }
        if (line == "at+csq") {
            ok("\r\n+CSQ: " + std::to_string(signal_) + ",99");
            return;
        }
        if (line == "at+cpin?") {
            ok("\r\n+CPIN: READY");
            return;
        }
        if (line.compare(0, 11, "at+mipcall=") == 0) {
            if (line == "at+mipcall=0" || line == "at+mipcall=1,0") {
                ok();
                return;
            }
            {
                pty_.Send(name == "G24" ? "\r\n+MIPCALL: 10.20.30.40\r\n"
                                        : "\r\n+MIPCALL: 1,1,\"10.20.30.40\"\r\n");
                return;
            }
        }
        if (line.compare(0, 10, "at+mipodm=") == 0 || line.compare(0, 11, "at+mipopen=") == 0) {
            openSocket(line);
            return;
        }
        if (line.compare(0, 9, "at*e2ipo=") == 0) {
            pty_.Send(connect(line) ? "\r\nCONNECT\r\n" : "\r\nERROR\r\n");
            return;
        }
        if (line.compare(0, 2, "at") == 0 || line.compare(0, 2, "AT") == 0) ok();
    }
    // Host and port of an open command: the quoted host and the number after it.
    bool connect(const std::string& line) {
        const std::size_t q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        if (q1 == std::string::npos || q2 == std::string::npos) return false;
        const std::string host = line.substr(q1 + 1, q2 - q1 - 1);
        const int port = std::atoi(line.c_str() + q2 + 2);
        if (host == "0.0.0.0") return true;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        socket_ = fd;
        return true;
    }
    void openSocket(const std::string& line) {
        const bool odm = line.compare(0, 10, "at+mipodm=") == 0;
        if (line.find("\"0.0.0.0\"") != std::string::npos) {
            pty_.Send("\r\nOK\r\n");
            return;
        }
        if (!connect(line)) {
            pty_.Send("\r\nERROR\r\n");
            return;
        }
        pty_.Send(odm ? "\r\n+MIPODM: 1,1\r\n" : "\r\nOK\r\n\r\n+MIPOPEN: 1,1\r\n");
    }
    void toSocket(const std::string& data) {
        if (data.empty()) return;
        {
            std::lock_guard<std::mutex> lock(lock_);
            socketBytes_ += data;
        }
        if (::write(socket_, data.data(), data.size()) < 0) closeSocket();
    }
    void fromSocket() {
        if (socket_ < 0) return;
        pollfd p{socket_, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return;
        char buffer[4096];
        const ssize_t n = ::read(socket_, buffer, sizeof buffer);
        if (n <= 0) {
            closeSocket();
            return;
        }
        // Uncoupled, what the server sends goes into the receiver as corrections.
        if (coupled_ == 2) pty_.Send(std::string(buffer, std::size_t(n)));
        if (generation_ == 2) {
            std::lock_guard<std::mutex> lock(lock_);
            ++correctionReads_;
        }
    }
    void closeSocket() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

    static std::vector<std::string> fields(const std::string& line) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            std::string f =
                line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const std::size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
            out.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
            if (comma == std::string::npos) return out;
            start = comma + 1;
        }
    }
    bool refused(const std::string& command) {
        std::lock_guard<std::mutex> lock(lock_);
        for (const std::string& prefix : refused_)
            if (command.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    // A command on COM3.
    void answer(const std::string& line) {
        record(line);
        static const std::string kForward = "fwd,Gnss_receiver,";
        const bool forwarded = generation_ == 2 && line.compare(0, kForward.size(), kForward) == 0;
        const std::string command = forwarded ? line.substr(kForward.size()) : line;
        if (refused(line) || refused(command)) {
            pty_.Send("$R? " + command + ": Invalid command!\r\n" + port_ + ">");
            return;
        }
        const std::vector<std::string> f = fields(command);
        std::string lines, blocks;
        const std::string& name = f[0];
        if (name == "setDataInOut" && f.size() >= 4) {
            std::lock_guard<std::mutex> lock(lock_);
            if (!f[2].empty()) modes_[f[1]].first = f[2];
            modes_[f[1]].second = f[3];
            if (f[1] == "COM1" && f[2] == "DC1") pendingCoupling_ = 1;
            if (f[1] == "COM2" && f[2] == "DC1") pendingCoupling_ = 2;
        }
        if (name == "getDataInOut" && f.size() >= 2) {
            std::lock_guard<std::mutex> lock(lock_);
            const auto& m = modes_[f[1]];
            lines = "  DataInOut, " + f[1] + ", " + m.first + ", " + m.second + "\r\n";
        } else if (name == "getReceiverCapabilities") {
            lines =
                "  ReceiverCapabilities, GPSL1CA+GPSL2PY+GLOL1CA+GLOL2CA+GALL1BC+GEOL1, COM1+COM2+COM3\r\n";
        } else if (name == "getPVTMode") {
            std::lock_guard<std::mutex> lock(lock_);
            lines = "  PVTMode, Rover, " + pvtModes_ + ", auto\r\n";
        } else if (name == "setPVTMode" && f.size() >= 3 && f[1] == "Rover" && !f[2].empty()) {
            std::lock_guard<std::mutex> lock(lock_);
            pvtModes_ = f[2];
        } else if (name == "getSatelliteTracking") {
            lines = "  SatelliteTracking, G01+G02+G03+R01+R02\r\n";
        } else if (name == "getFileNaming") {
            lines = "  FileNaming, DSK1, IncrDDD, \"rover\"\r\n";
        } else if (name == "getStaticPosGeodetic") {
            lines = "  StaticPosGeodetic, Geodetic1, 47.50000000, 8.25000000, 450.000, WGS84\r\n";
        } else if (name == "lstDiskInfo") {
            lines =
                "<DiskInfo version=\"0.1\">\r\n<Disk name=\"DSK1\" size=\"2097152\" free=\"1048576\" />\r\n"
                "<File name=\"rover001.sbf\" size=\"4096\" current=\"yes\" />\r\n"
                "<File name=\"rover000.sbf\" size=\"2048\" current=\"no\" />\r\n</DiskInfo>\r\n";
        } else if (generation_ == 2 && (lines = secondGeneration(f)) != "") {
        } else if (name == "lstAntennaInfo") {
            std::lock_guard<std::mutex> lock(lock_);
            lines = "<AntennaInfo version=\"0.1\">\r\n<Antenna ID=\"" + antenna_ + "\"/>\r\n" +
                    "<offset north=\"0.0000\" east=\"0.0000\" up=\"" + kOffsetL1 + "\" band=\"L1\"/>\r\n" +
                    "<offset north=\"0.0000\" east=\"0.0000\" up=\"" + kOffsetL2 + "\" band=\"L2\"/>\r\n" +
                    "</AntennaInfo>\r\n";
        } else if (name == "setAntennaOffset" && f.size() >= 6) {
            std::lock_guard<std::mutex> lock(lock_);
            antenna_ = f[5].size() >= 2 ? f[5].substr(1, f[5].size() - 2) : f[5];
        } else if (name == "exeSBFOnce" && f.size() >= 3) {
            if (f[2] == "ReceiverStatus") blocks = SbfBytes::receiverStatus(upTime_);
            if (f[2] == "ReceiverSetup") blocks = SbfBytes::receiverSetup("AltusRx", "4.2.1", "3000123");
            if (f[2] == "BatteryStatus")
                blocks = SbfBytes::batteryStatus({{battery_[0], battery_[1]}, {255, 0}});
        } else if (name == "setSBFOutput" && f.size() >= 4) {
            std::lock_guard<std::mutex> lock(lock_);
            if (f[1] == "Stream5") streaming_ = f[2] == port_;
            if (f[1] == "Stream6" && f[2] == port_ && f[3].find("BaseStation") != std::string::npos)
                onChange_ = true;
        }
        // Coupled before the reply, so that a caller that has the reply sees the coupling.
        if (name == "setDataInOut" && f.size() >= 4 && f[1] == port_ && f[2] == "DC2")
            coupled_ = pendingCoupling_.load();
        pty_.Send("$R: " + command + "\r\n" + lines + blocks + port_ + ">");
    }

    void stream() {
        std::string out;
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (onChange_) {
                onChange_ = false;
                out += SbfBytes::baseStation(17, 8, 4331297.0, 567555.0, 4633133.0);
                out += SbfBytes::inputLink({{97, 12}});
            }
            const auto now = Clock::now();
            if (streaming_ && now >= next_) {
                next_ = now + std::chrono::milliseconds(epochMs_.load());
                pvt_.towMs += 1000;
                out += SbfBytes::pvtGeodetic(pvt_);
                out += SbfBytes::posCovGeodetic(0.0004f, 0.0009f, 0.0016f);
                out += SbfBytes::posCart(120.5, -40.25, 33.0);
                out +=
                    SbfBytes::channelStatus({{5, 120, 45, 0, 2}, {40, 80, 60, 0, 2}, {142, 200, 30, 0, 0}});
                if (generation_ == 2) {
                    if (modemStates_.size() > 1) modemStates_.erase(modemStates_.begin());
                    const auto [state, error] = modemStates_.front();
                    out += SbfBytes::cellularStatus(std::uint8_t(state), std::uint8_t(error));
                    if (correctionReads_ > 0) out += SbfBytes::inputLink({{97, correctionReads_}});
                }
                out += SbfBytes::endOfPvt();
                ++epochsSent_;
            }
        }
        if (!out.empty()) pty_.Send(out);
    }

    // The second generation's replies of its own: the lines, or empty for the common ones.
    std::string secondGeneration(const std::vector<std::string>& f) {
        const std::string& name = f[0];
        if (name == "lstAntennaInfo") {
            std::lock_guard<std::mutex> lock(lock_);
            return "<AntennaInfo version=\"0.1\">\r\n<Antenna ID=\"" + antenna_ + "\"/>\r\n" +
                   "<offset north=\"0.0000\" east=\"0.0000\" up=\"" + kOffsetL1 + "\" band=\"L1\"/>\r\n" +
                   "<offset north=\"0.0000\" east=\"0.0000\" up=\"" + kOffsetL2 + "\" band=\"L2\"/>\r\n" +
                   "</AntennaInfo>\r\n";
        }
        if (name == "lstInternalFile" && f.size() >= 2 && f[1] == "ipparameters")
            return "<ipparameters>\r\n<interface type=\"Ethernet\" inet addr=192.168.1.5 />\r\n"
                   "<interface type=\"Cellular\" inet addr=10.20.30.40 mask=255.0.0.0 />\r\n"
                   "</ipparameters>\r\n";
        if (name == "lstNTRIPSourceTable" && f.size() >= 3) return fetch(f[1], std::atoi(f[2].c_str()));
        if (name == "setNTRIPSettings" && f.size() >= 8 && f[2] == "Client") {
            closeSocket();
            const std::string request = "GET /" + f[7] + " HTTP/1.0\r\nUser-Agent: NTRIP AltusRx\r\n\r\n";
            if (open(f[3], std::atoi(f[4].c_str())) && ::write(socket_, request.data(), request.size()) < 0)
                closeSocket();
        }
        return "";
    }
    bool open(const std::string& host, int port) {
        return connect("\"" + host + "\"," + std::to_string(port));
    }
    // The caster's answer to a source-table request, as lines.
    std::string fetch(const std::string& host, int port) {
        const int saved = socket_;
        socket_ = -1;
        std::string table;
        if (open(host, port)) {
            const std::string request = "GET / HTTP/1.0\r\nUser-Agent: NTRIP AltusRx\r\n\r\n";
            if (::write(socket_, request.data(), request.size()) > 0) {
                char buffer[4096];
                for (ssize_t n; (n = ::read(socket_, buffer, sizeof buffer)) > 0;)
                    table.append(buffer, std::size_t(n));
            }
            closeSocket();
        }
        socket_ = saved;
        return table.empty() ? "ERROR\r\n" : table;
    }

    const int generation_;
    const std::string port_;
    PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint32_t> upTime_{3600};
    std::atomic<int> signal_{15};
    std::atomic<int> epochMs_{200};
    std::atomic<int> epochsSent_{0};
    std::atomic<int> coupled_{0};
    std::atomic<int> pendingCoupling_{0};
    std::mutex lock_;
    std::string in_;
    std::string modem_ = "H24";
    std::string antenna_ = "NULL                ";
    std::string pvtModes_ = "StandAlone+SBAS+DGPS+RTKFloat+RTKFixed";
    std::set<std::string> refused_;
    std::vector<std::string> commands_;
    std::map<std::string, std::pair<std::string, std::string>> modes_ = {
        {"COM1", {"CMD", "SBF+NMEA"}}, {"COM2", {"CMD", "none"}}, {"COM3", {"CMD", "SBF+NMEA"}}};
    std::string socketBytes_;
    int socket_ = -1;
    bool streaming_ = false;
    bool onChange_ = false;
    Clock::time_point next_;
    SbfBytes::Pvt pvt_;
    std::vector<std::pair<int, int>> modemStates_ = {{0, 0}};
    std::uint32_t correctionReads_ = 0;
    std::atomic<std::uint8_t> battery_[2] = {80, 5};
    std::thread thread_;
};

// The second generation on its Bluetooth port.
class Altus2StandIn : public AltusStandIn {
public:
    Altus2StandIn() : AltusStandIn(2) {}
};
