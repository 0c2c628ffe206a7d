/*
 * Turns request flags into instrument movement, one step per Poll. Callers set direction and
 * startRequest or stopRequest; Poll consumes the flags, updates running and picks the joystick
 * command or the 3D Disto's turn by model code. Both ways share count: it rises with the steps and
 * sets the joystick speed or the turn angle, until JogStop puts it back to 0.
 */
#include "program/totalstation/driver/CRotator.h"

#include "platform/framework/WindowSystem.h"
#include "program/link/CLinkClock.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>
#include <string>

namespace {

constexpr std::uint32_t k3dDisto = 0x20000004;
constexpr int kBusyStatus = 100;
constexpr int kBusyTries = 5;
constexpr unsigned kBusySleepMs = 100;
// Half the extent the step angle starts from: 2 millimetres, in metres.
constexpr double kStepChord = 0.002;
constexpr double kDefaultDistance = 2.0;
constexpr char kNoSeparator = '\0';
constexpr int kTimeoutSeconds = 1;

void tellNotConnected(bool disto) {
    const CString title = disto ? L"3D Disto Error" : L"Instrument Error";
    // The status thread never touches a window: the box goes to the user-interface thread.
    WindowSystem::PostTask([title] {
        CPrompt box(title);
        box.ShowMessage(L"Must be connected to the instrument!");
    });
}

} // namespace

bool CRotator::isDisto() const {
    return driver_.GetModelCode() == k3dDisto;
}

int CRotator::JogKey(int direction) {
    switch (direction) {
    case kUp:
        return 38;
    case kDown:
        return 40;
    case kRight:
        return 39;
    default:
        return 37;
    }
}

int CRotator::JogSpeed(unsigned count, int stopping) {
    // The test for 0 also keeps the unsigned count - 1 below from wrapping round.
    if (stopping == 1 || count == 0) return 0;
    // Three steps per speed: counts 1 to 3 give 1, 4 to 6 give 2, 10 to 12 give 4, and from 13 on
    // it stays at 5.
    return count >= 13 ? 5 : int((count - 1) / 3 + 1);
}

double CRotator::GetStepAngle(unsigned count, double distance) {
    const double d = distance == UNDEFINED_VALUE ? kDefaultDistance : distance;
    // At 2 metres this is about 0.057 degrees, so counts 2 to 5 turn 0.29 and counts 9 to 11 turn
    // 1.15. The last two stages, from count 15, no longer depend on the distance.
    const double e = std::atan2(kStepChord, d) * angles::kDegreesPerRadian;
    if (count <= 1) return e;
    if (count <= 5) return 5 * e;
    if (count <= 8) return 10 * e;
    if (count <= 11) return 20 * e;
    if (count <= 14) return 50 * e;
    return count <= 17 ? 22.5 : 45.0;
}

void CRotator::Poll() {
    if (driver_.IsConnected() != 1) {
        tellNotConnected(isDisto());
        return;
    }
    if (startRequest == 1) {
        // With both requests pending, the 3D Disto still makes one turn, but the jog does not stay
        // running.
        if (stopRequest == 1) {
            StepDisto();
            stopRequest = 0;
            running = 0;
        } else {
            step();
            running = 1;
        }
        startRequest = 0;
        return;
    }
    if (stopRequest == 1) {
        JogStop();
        stopRequest = 0;
        running = 0;
        return;
    }
    // Reached without testing running, so the caller must ask IsActive first; an idle Poll would
    // move the instrument.
    step();
}

int CRotator::step() {
    return isDisto() ? StepDisto() : JogStep();
}

int CRotator::JogStep() {
    driver_.Jog(JogKey(direction), JogSpeed(count, stopRequest));
    ++count;
    return 1;
}

int CRotator::JogStop() {
    if (!isDisto()) driver_.Jog(JogKey(direction), 0);
    count = 0;
    running = 0;
    return 1;
}

int CRotator::StepDisto() {
    if (!isDisto()) {
        ++count;
        return 1;
    }
    const double a = GetStepAngle(count, ReadDistance());
    double hz = 0, v = 0;
    switch (direction) {
    case kUp:
        v = -a;
        break;
    case kDown:
        v = a;
        break;
    case kRight:
        hz = -a;
        break;
    default:
        hz = a;
        break;
    }
    const std::string turn = FormatTextA(std::string_view("POSIT/R/%.3f/%.3f\r\n"), hz, v);
    driver_.SendWithRetry(turn, 0, kNoSeparator, kTimeoutSeconds);
    if (WaitWhileBusy() != 1) return 0;
    // Counted only once the instrument is no longer busy, so a failed wait leaves the next step at
    // the same stage.
    ++count;
    return 1;
}

double CRotator::ReadDistance() {
    driver_.SendWithRetry("GET/M/WI31\r\n", 0, kNoSeparator, kTimeoutSeconds);
    return WaitWhileBusy() == 1 ? driver_.GetValues().m_slopeDist : UNDEFINED_VALUE;
}

int CRotator::WaitWhileBusy() {
    for (int i = 0; i < kBusyTries; ++i) {
        if (driver_.GetValues().m_replyStatus != kBusyStatus) return 1;
        driver_.Clock().Pause(kBusySleepMs);
    }
    // One last look after the fifth sleep, about 500 ms in all.
    return driver_.GetValues().m_replyStatus != kBusyStatus ? 1 : 0;
}
