/*
 * Serves the driver's virtual calls from plain public members, so a test sets them first, runs the
 * code under test, then reads calls and events back. Many overrides go through record, which
 * waits, notes the name and hands back the prepared answer; others return their member at once and
 * leave no trace in calls. Progress polls for level and compass share nextProgress and so one
 * queue. mutex_ serialises the appends to calls and events.
 */
#pragma once
// A scriptable receiver driver for the GNSS screens: each capability and answer is a member a
// test sets, the calibration progress is a queue of answers, every call the screens make is
// recorded by name (with its texts for point events), and answerDelayMs makes each recorded
// call take that long, as a slow receiver would. Nothing is sent anywhere.
#include "program/gnss/framework/G2Base.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeReceiver : public G2Base {
public:
    struct Progress {
        int answer = 1;
        int percent = 0;
        int timedOut = 0;
    };
    struct PointEvent {
        int kind;
        std::string id, description;
    };

    FakeReceiver(structProfileG2& profile, std::uint32_t modelCode) : G2Base(profile, modelCode) {}
    // Shutdown has to run here, while this class's members and overrides still exist; once the
    // base destructor starts, virtual calls no longer reach them.
    ~FakeReceiver() override { Shutdown(); }

    // Capabilities.
    int tiltAvailable = 1, tiltHardware = 1, levelCalibration = 1, compassCalibration = 1;
    int receiverBubble = 0, receiverBubbleOn = 1, compensatedInReceiver = 0, receiverDeclination = 0;
    int fieldLimit = 1, recordsEvents = 0, logging = 0;
    int calibrationDate[6] = {0, 0, 0, 0, 0, 0}; // year 0: none reported
    // Calibration answers.
    int startAnswer = 1, cancellable = 0, userFinish = 0, finishAnswer = 1;
    std::deque<Progress> progress;
    // Left at its defaults it answers 1 at 0 percent with no time-out, however often it is polled.
    Progress repeated; // answered once the queue is empty
    unsigned answerDelayMs = 0;

    std::vector<std::string> calls;
    std::vector<PointEvent> events;

    int IsTiltAvailable() override { return record("IsTiltAvailable", tiltAvailable); }
    int HasTiltHardware() override { return record("HasTiltHardware", tiltHardware); }
    int CanCalibrateLevel() override { return levelCalibration; }
    int CanCalibrateCompass() override { return compassCalibration; }
    // startAnswer serves level and compass alike; a test that needs them to differ must change it
    // between the two calls.
    int CalibrateLevel() override { return record("CalibrateLevel", startAnswer); }
    int CalibrateCompass() override { return record("CalibrateCompass", startAnswer); }
    int CanCancelLevelCalibration() override { return cancellable; }
    int CanCancelCompassCalibration() override { return cancellable; }
    int LevelCalibrationNeedsFinish() override { return userFinish; }
    int CompassCalibrationNeedsFinish() override { return userFinish; }
    int FinishLevelCalibration() override { return record("FinishLevelCalibration", finishAnswer); }
    int FinishCompassCalibration() override { return record("FinishCompassCalibration", finishAnswer); }
    int CancelLevelCalibration() override { return record("CancelLevelCalibration", 1); }
    int CancelCompassCalibration() override { return record("CancelCompassCalibration", 1); }
    int GetLevelCalibrationProgress(int& percent, int& timedOut) override {
        return nextProgress(percent, timedOut);
    }
    int GetCompassCalibrationProgress(int& percent, int& timedOut) override {
        return nextProgress(percent, timedOut);
    }
    int HasElectronicBubble() override { return receiverBubble; }
    // Answers 1 whatever receiverBubble says; only the on state comes from the test.
    int GetElectronicBubble(int& on) override {
        on = receiverBubbleOn;
        return 1;
    }
    int SetElectronicBubble(int on) override {
        // Stored before record sleeps, so another reader can see the new state while this call is
        // still being delayed.
        receiverBubbleOn = on;
        return record("SetElectronicBubble", 1);
    }
    int IsTiltCompensatedInReceiver() override { return compensatedInReceiver; }
    int ReceiverAppliesDeclination() override { return receiverDeclination; }
    int SupportsMagneticFieldLimit() override { return fieldLimit; }
    int ApplyTiltSettings() override { return record("ApplyTiltSettings", 1); }
    // All six values are written even when the result is 0; the year alone decides whether a date
    // counts as reported.
    int GetCalibrationDate(int& y, int& mo, int& d, int& h, int& mi, int& s) override {
        y = calibrationDate[0], mo = calibrationDate[1], d = calibrationDate[2];
        h = calibrationDate[3], mi = calibrationDate[4], s = calibrationDate[5];
        return calibrationDate[0] != 0 ? 1 : 0;
    }
    // Any non-zero moving is logged as kinematic, 0 as static; the second argument is ignored.
    int SetDynamics(int moving, int) override {
        return record(moving ? "SetDynamics kinematic" : "SetDynamics static", 1);
    }
    int SetFixModeStrict() override { return record("SetFixModeStrict", 1); }
    int SetFixModeNormal() override { return record("SetFixModeNormal", 1); }
    int SetAntenna() override { return record("SetAntenna", 1); }
    int RecordsPointEvents() override { return recordsEvents; }
    // The result is 1 in both cases, so an empty name is the only sign that nothing is being
    // logged.
    int GetLogFile(CString& name, int& flag) override {
        name = logging ? L"LOG0001" : L"";
        flag = 0;
        return 1;
    }
    // Goes to events rather than calls and skips answerDelayMs. Null texts become empty ones, as a
    // std::string must not be built from a null pointer.
    int LogPointEvent(int kind, const char* id, const char* description) override {
        std::lock_guard<std::mutex> lock(mutex_);
        events.push_back({kind, id ? id : "", description ? description : ""});
        return 1;
    }

    // Matches the whole recorded text: after SetDynamics(1, 0), "SetDynamics kinematic" counts 1
    // and "SetDynamics" counts 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }

private:
    int record(const char* call, int answer) {
        // Sleeps before taking the lock, so a slow call does not hold up other threads' records.
        // Calls are therefore listed in the order their delays end, and answer was already fixed
        // when record was entered.
        if (answerDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs));
        std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back(call);
        return answer;
    }
    // Takes one entry per poll, then falls back to repeated for good unless the test refills the
    // queue. With 40 and 80 percent queued and repeated at 100, four polls give 40, 80, 100, 100,
    // each logged as "Progress" for either sensor.
    int nextProgress(int& percent, int& timedOut) {
        Progress next = repeated;
        if (!progress.empty()) {
            next = progress.front();
            progress.pop_front();
        }
        percent = next.percent;
        timedOut = next.timedOut;
        return record("Progress", next.answer);
    }

    // Not recursive: code that already holds it must not call record.
    std::mutex mutex_;
};
