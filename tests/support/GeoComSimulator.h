#pragma once
// A total station speaking the GeoCOM ASCII protocol on the far end of a pty, written from the
// maker's published GeoCOM reference manuals (TPS1100 version 1.05, TPS1200/TS30/TM30 version
// 1.50), independent of the program's parser: a request "%R1Q,<rpc>[,<transaction>]:<params>"
// ended by CR LF gets "%R1P,0,<transaction>:<return code>[,<value>...]" and CR LF. Angles go out
// in radians, lengths in metres.
//
// The instrument looks at one prism: its direction (circle reading and zenith angle, degrees)
// and slope distance. The telescope points a little off the prism until a fine adjustment or a
// lock-in points it there; a distance exists after a distance measurement was started. The
// procedures it knows:
//   2003 TMC_GetAngle1 (with the compensator's cross and length inclines, as SetTilt leaves
//   them; 0.001 and 0.002 degrees, level, unless a test tilts the instrument),
//   2107 TMC_GetAngle5, 2108 TMC_GetSimpleMea, 2117 TMC_QuickDist,
//   2008 TMC_DoMeasure,
//   2113 TMC_SetOrientation, 2020 TMC_SetEdmMode, 9037 AUT_FineAdjust, 9013 AUT_LockIn,
//   18005 AUS_SetUserAtrState, 18007 AUS_SetUserLockState, 6021 MOT_ReadLockStatus,
//   5004 CSV_GetInstrumentName, 5035 CSV_GetDeviceConfig,
//   9027 AUT_MakePositioning (the telescope turns to the direction given in radians),
//   9029 AUT_Search, 9051 AUT_PS_SearchNext, 9052 AUT_PS_SearchWindow (each points at the prism
//   when it is visible, else answers 8710 AUT_RC_NO_TARGET), 9047 AUT_PS_SetRange,
//   9048 AUT_PS_EnableRange, 9043 AUT_SetSearchArea, 9020 AUS_SetUserLockState (older form),
//   6001 MOT_StartController, 6002 MOT_StopController, 6004 MOT_SetVelocity (the speeds are kept),
//   5139 the licence query of one feature (",1" for the features the test fitted);
// every other request is answered with return code 0 and no values. Refuse() makes a procedure
// answer with a return code of the test's choice; Ignore() makes the instrument leave it
// unanswered, as one busy or out of reach of the radio does.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class GeoComSimulator {
public:
    // Return codes of the reference the simulator answers with.
    static constexpr int kOk = 0;
    static constexpr int kAngleOkNoDistance = 1285;
    static constexpr int kNoTarget = 8710;
    static constexpr int kBadParameters = 2;

    explicit GeoComSimulator(PtyPair& pty) : pty_(pty) {
        thread_ = std::thread([this] { run(); });
    }
    ~GeoComSimulator() {
        stop_ = true;
        thread_.join();
    }
    GeoComSimulator(const GeoComSimulator&) = delete;
    GeoComSimulator& operator=(const GeoComSimulator&) = delete;

    // The prism as the instrument sees it; degrees and metres.
    void SetPrism(double hz, double zenith, double slope, bool visible = true) {
        std::lock_guard lock(m_);
        prismHz_ = hz;
        prismV_ = zenith;
        prismSlope_ = slope;
        visible_ = visible;
        pointHz_ = hz + kOffPrism;
        pointV_ = zenith + kOffPrism;
    }
    // A prism's direction and distance as the instrument sees it; degrees and metres.
    struct Prism {
        double hz = 0;
        double zenith = 90;
        double slope = 0;
    };
    // From now on each distance measurement (TMC_DoMeasure with a distance program) is taken on
    // the next prism of the walk, the telescope aimed at it as a surveyor aims at the next point;
    // after the last one the instrument stays on it.
    void SetWalk(std::vector<Prism> walk) {
        std::lock_guard lock(m_);
        walk_ = std::move(walk);
        nextPrism_ = 0;
    }
    // The instrument's tilt as its compensator reads it: the inclines across and along the line of
    // sight, degrees.
    void SetTilt(double cross, double length) {
        std::lock_guard lock(m_);
        tiltCross_ = cross;
        tiltLength_ = length;
    }
    void SetName(const std::string& name) {
        std::lock_guard lock(m_);
        name_ = name;
    }
    // The procedure answers with this return code (0 puts the normal answer back).
    void Refuse(int rpc, int code) {
        std::lock_guard lock(m_);
        refused_[rpc] = code;
    }
    // Requests of the procedure are recorded and never answered (false answers them again).
    void Ignore(int rpc, bool on = true) {
        std::lock_guard lock(m_);
        if (on)
            ignored_.insert(rpc);
        else
            ignored_.erase(rpc);
    }
    // The procedures asked, in order, each as "rpc:parameters".
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_);
        return requests_;
    }
    // Only the procedure numbers, in order.
    std::vector<int> Procedures() const {
        std::lock_guard lock(m_);
        std::vector<int> out;
        for (const std::string& r : requests_)
            out.push_back(std::stoi(r));
        return out;
    }
    void ClearRequests() {
        std::lock_guard lock(m_);
        requests_.clear();
    }
    int EdmMode() const {
        std::lock_guard lock(m_);
        return edmMode_;
    }
    // The circle reading the telescope shows now, degrees.
    double CircleReading() const {
        std::lock_guard lock(m_);
        return reading(pointHz_);
    }
    bool AtrOn() const { return atr_; }
    // The features that 5139 confirms.
    void SetFeatures(std::vector<int> features) {
        std::lock_guard lock(m_);
        features_ = std::move(features);
    }
    // The direction the telescope points at, degrees (circle reading and zenith angle).
    double ZenithPointed() const {
        std::lock_guard lock(m_);
        return pointV_;
    }
    bool LockOn() const { return lockEnabled_; }
    bool WaitFor(std::size_t count, int ms = 10000) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return requests_.size() >= count; });
    }

private:
    static constexpr double kOffPrism = 0.01; // degrees the telescope points beside the prism
    static constexpr double kPi = 3.14159265358979323846;

    static double radians(double degrees) { return degrees * kPi / 180.0; }
    double reading(double hz) const {
        double r = std::fmod(hz + orientation_, 360.0);
        return r < 0 ? r + 360.0 : r;
    }

    void run() {
        std::string pending;
        while (!stop_) {
            pending += pty_.Receive(1, 5);
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                const std::string reply = answer(line);
                if (!reply.empty()) pty_.Send(reply);
            }
        }
    }

    // "%R1Q,<rpc>,<transaction>:<params>" (the transaction id may be left out).
    std::string answer(std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find("%R1Q,");
        const std::size_t colon = line.find(':');
        if (start == std::string::npos || colon == std::string::npos) return {};
        const std::string head = line.substr(start + 5, colon - start - 5);
        const std::string params = line.substr(colon + 1);
        const std::size_t comma = head.find(',');
        int rpc = 0;
        int transaction = 0;
        try {
            rpc = std::stoi(head.substr(0, comma));
            transaction = comma == std::string::npos ? 0 : std::stoi(head.substr(comma + 1));
        } catch (...) {
            return {};
        }
        std::string values;
        int code = kOk;
        {
            std::lock_guard lock(m_);
            requests_.push_back(std::to_string(rpc) + ":" + params);
            if (ignored_.count(rpc)) {
                cv_.notify_all();
                return {};
            }
            const auto refused = refused_.find(rpc);
            if (refused == refused_.end() || refused->second == kOk) {
                code = procedure(rpc, params, values);
            } else {
                // A refused request changes nothing; a measurement still tells its angles.
                code = refused->second;
                if (rpc == 2108) values = number(radians(reading(pointHz_))) + number(radians(pointV_));
            }
        }
        cv_.notify_all();
        char header[64];
        std::snprintf(header, sizeof header, "%%R1P,0,%d:%d", transaction, code);
        return header + values + "\r\n";
    }

    static std::string number(double value) {
        char text[48];
        std::snprintf(text, sizeof text, ",%.10f", value);
        return text;
    }

    void aimAt(const Prism& p) {
        prismHz_ = pointHz_ = p.hz;
        prismV_ = pointV_ = p.zenith;
        prismSlope_ = p.slope;
    }

    int firstParam(const std::string& params) const {
        try {
            return std::stoi(params);
        } catch (...) {
            return 0;
        }
    }

    int procedure(int rpc, const std::string& params, std::string& values) {
        switch (rpc) {
        case 2003:
            values = number(radians(reading(pointHz_))) + number(radians(pointV_)) + ",0.0000050,0" +
                     number(radians(tiltCross_)) + number(radians(tiltLength_)) + ",0.0000100,0,0";
            return kOk;
        case 2107:
            values = number(radians(reading(pointHz_))) + number(radians(pointV_));
            return kOk;
        case 2117:
            // The quick distance of the tracking measurement program.
            if (!distance_) return kAngleOkNoDistance;
            values = number(radians(reading(pointHz_))) + number(radians(pointV_)) + number(prismSlope_);
            return kOk;
        case 2108:
            values = number(radians(reading(pointHz_))) + number(radians(pointV_));
            if (!distance_) return kAngleOkNoDistance;
            values += number(prismSlope_);
            return kOk;
        case 2008:
            distance_ = firstParam(params) == 1 && visible_;
            if (distance_ && nextPrism_ < walk_.size()) aimAt(walk_[nextPrism_++]);
            return kOk;
        case 2113: {
            const double wanted = std::stod(params) * 180.0 / kPi;
            orientation_ = wanted - pointHz_;
            return kOk;
        }
        case 2020:
            edmMode_ = firstParam(params);
            return kOk;
        case 9037:
        case 9013:
            if (!visible_) return kNoTarget;
            pointHz_ = prismHz_;
            pointV_ = prismV_;
            if (rpc == 9013) locked_ = lockEnabled_;
            return kOk;
        case 9027: {
            double hz = 0, v = 0;
            if (std::sscanf(params.c_str(), "%lf,%lf", &hz, &v) != 2) return kBadParameters;
            pointHz_ = hz * 180.0 / kPi - orientation_;
            pointV_ = v * 180.0 / kPi;
            return kOk;
        }
        case 9029:
        case 9051:
        case 9052:
            if (!visible_) return kNoTarget;
            pointHz_ = prismHz_;
            pointV_ = prismV_;
            return kOk;
        case 5139: {
            const int feature = firstParam(params);
            bool fitted = false;
            for (int f : features_)
                fitted = fitted || f == feature;
            values = fitted ? ",1" : ",0";
            return kOk;
        }
        case 18005:
            atr_ = firstParam(params) == 1;
            return kOk;
        case 18007:
            lockEnabled_ = firstParam(params) == 1;
            if (!lockEnabled_) locked_ = false;
            return kOk;
        case 6021:
            values = locked_ ? ",1" : ",0";
            return kOk;
        case 5004:
            values = ",\"" + name_ + "\"";
            return kOk;
        case 5035:
            values = ",0,4095";
            return kOk; // every option fitted
        default:
            return kOk;
        }
    }

    PtyPair& pty_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> requests_;
    std::map<int, int> refused_;
    std::set<int> ignored_;
    double prismHz_ = 0;
    double prismV_ = 90;
    double prismSlope_ = 0;
    bool visible_ = true;
    double pointHz_ = kOffPrism;
    double pointV_ = 90 + kOffPrism;
    double orientation_ = 0;
    double tiltCross_ = 0.001;
    double tiltLength_ = 0.002;
    bool distance_ = false;
    int edmMode_ = 0;
    std::atomic<bool> atr_{false};
    std::atomic<bool> lockEnabled_{false};
    bool locked_ = false;
    std::string name_ = "TS16";
    std::vector<int> features_;
    std::vector<Prism> walk_;
    std::size_t nextPrism_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
