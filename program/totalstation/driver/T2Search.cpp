// Finding the prism with a motorised instrument: a lock-on attempt first, then the search the
// current profile's search settings describe in the make's command set, and locking on to what it
// found; stopping a search, and the fine pointing before a measurement.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/totalstation/driver/T2Dms.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/Sync.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkClock.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2SingleTry.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextNoSecondPort = 15764;
constexpr UINT kTextSearchSetUp = 15783;
constexpr UINT kTextSearching = 15784;
constexpr UINT kTextFineAdjusting = 15789;
constexpr UINT kTextErrorTitle = 35500;
constexpr UINT kTextSettingsNeeded = 35513;
// These waits are passed to SendWithRetry as the timeout argument. FineAdjust uses
// kFineAdjustTimeout for its single command, and for model 0x20001 the two robot values, 5 for the
// window command and 40 for the search that follows it.
constexpr int kFineAdjustTimeout = 10;
constexpr int kRobotWindowTimeout = 5;
constexpr int kRobotSearchTimeout = 40;
constexpr unsigned kLockSettleMs = 1000;
constexpr unsigned kRemoteSettleMs = 1000;
constexpr DWORD kRemoteMutexMs = 4000;
constexpr int kRemoteBaud = 4800;
constexpr double kMaxPowerRange = 400.0;
constexpr double kTurnOnMiss = 10.0;

// Only these two mode values change the course of searchSteps. Mode 1 tries to lock on before
// anything else, mode 2 skips the LockIn shortcut of the GeoCom robots, and other values get
// neither treatment.
constexpr int kModeLockFirst = 1;
constexpr int kModeNoLockIn = 2;
// Each search mode is a single bit, but the builders compare the whole setting with one of these
// values. A combination such as 32 + 64 = 96 matches none of them and ends as
// SearchBuild::NeedsSettings.
constexpr int kWindow = 32;
constexpr int kPower = 64;
constexpr int kPowerWindow = 256;
constexpr int kRemote = 1024;
constexpr int kMarvetRemote = 2048;
constexpr int kRemoteWindow = 4096;
constexpr int kMarvetPower = 8192;

// For these models tryLockOn goes through SetLock, provided the record has a lock-on command.
// Model 0x20001 has its own sequence there, and the remaining models get no lock-on attempt at
// that point.
bool locksFirst(std::uint32_t code) {
    return T2CodeAmong(
        code, {0x10001, 0x10002, 0x10020, 0x10080, 0x10100, 0x10400, 0x20008, 0x10000002, 0x10000008});
}

bool isMarvetRobot(std::uint32_t code) {
    return code == 0x40001 || code == 0x40002;
}

} // namespace

// Wraps searchSteps so that measure mode 1 is set aside during the search and put back whichever
// of its many returns is taken. In tape mode there is nothing to point, so it reports success
// without sending a command.
int T2::SearchPrism(int mode, CProgressWnd* progress, int* cancelled, CString* message, int direction) {
    if (IsTapeMode(GetEdmModeIndex())) return 1;
    const bool wasTracking = m_measureMode == 1;
    if (wasTracking) SetMeasureMode(0, progress);
    const int result = searchSteps(mode, progress, cancelled, message, direction);
    if (wasTracking) SetMeasureMode(1, progress);
    return result;
}

// Returns 1 when the prism is locked or the search found it, otherwise 0. The order is lock-on
// attempt, building the commands into the model record, recognition off, sending, and then either
// locking on or stopping the search.
int T2::searchSteps(int mode, CProgressWnd* progress, int* cancelled, CString* message, int direction) {
    const std::uint32_t code = GetModelCode();
    // Read before tryLockOn, because the lock status query in there may change m_tracking and the
    // test below has to tell an old lock from a new one.
    const bool wasLocked = m_tracking == 1;
    if (mode == kModeLockFirst && !wasLocked) tryLockOn(code, progress);
    const int searchMode = m_tsProfile->settings.search.mode;
    // A lock gained just now ends the search in every search mode. A lock held from the start ends
    // it too, except in power mode: with m_tracking 1 on entry, search mode 32 returns 1 here,
    // while 64 goes on to search.
    if (m_tracking == 1 && (!wasLocked || searchMode != kPower)) return 1;

    // Failed is the starting value, so a model that none of the branches below handles sends no
    // search and takes the same way out as a miss.
    SearchBuild build = SearchBuild::Failed;
    if (T2IsGeoComRobot(code)) {
        // LockIn has already done the work here, so the flag is set directly. SetLock would run
        // LockIn a second time.
        if (mode != kModeNoLockIn && LockIn(progress) == 1) {
            m_lockOn = 1;
            return 1;
        }
        // LockIn leaves its last reply in these two fields, so they are read before the status is
        // cleared below. The caller's message is replaced only when a text exists for the error.
        if (m_values.m_replyStatus == 2 && m_values.m_replyError != 0 && message) {
            CString text;
            if (GetInstrumentErrorText(code, m_values.m_replyError, text) == 1) *message = text;
        }
        m_values.m_replyStatus = 0;
        build = buildGeoComSearch(searchMode, direction);
    } else if (code == 0x10002) {
        build = buildGsiSearch(searchMode);
    } else if (code == 0x20001 || code == 0x20008) {
        build = buildOstrellSearch(code, searchMode, message);
    } else if (isMarvetRobot(code)) {
        build = buildMarvetSearch(searchMode, direction);
    }
    // The status pause is raised only for a search that is going out, and both the found and the
    // missed path below clear it. A new return between here and those places has to clear it as
    // well.
    if (build != SearchBuild::Failed && build != SearchBuild::NeedsSettings) m_statusPause = 1;
    if (!isMarvetRobot(code)) SetAtr(0, progress);

    int found = 0;
    // Only a Ready build has commands in the record that belong to this search. Otherwise found
    // stays 0 and the code below handles it as a miss.
    if (build == SearchBuild::Ready) found = sendSearch(progress, cancelled);
    if (found == 1) {
        m_statusPause = 0;
        // Model 0x10002 gets target recognition after a find, the others the lock. The two exclude
        // each other: SetAtr(1) releases the lock first and SetLock(1) switches recognition off
        // first. The result is 1 even if this last switch is refused.
        if (code == 0x10002)
            SetAtr(1, progress);
        else
            SetLock(1, progress);
        return 1;
    }
    // With settings missing no search went out, so there is nothing to stop and the user is asked
    // instead.
    if (build == SearchBuild::NeedsSettings) {
        askForSearchSettings(progress);
    } else if (StopSearch() == 0) {
        // A pending exchange ends before the stop is tried once more.
        if (m_responseEvent) SetEvent(m_responseEvent);
        StopSearch();
    }
    m_statusPause = 0;
    // After a missed power search the instrument turns on by 10 towards the side it was asked to
    // search, +10 for direction 1 and -10 for any other value.
    if (T2IsGeoComRobot(code) && searchMode == kPower)
        TurnByOffset(direction == 1 ? kTurnOnMiss : -kTurnOnMiss, 0, nullptr);
    return 0;
}

// Gives no result of its own. Both sequences end with QueryLockStatus, and the caller reads the
// outcome from m_tracking.
void T2::tryLockOn(std::uint32_t code, CProgressWnd* progress) {
    CLinkClock& clock = Clock();
    if (locksFirst(code) && m_model.cmdLockOn.length != 0) {
        SetLock(1, progress);
        clock.Pause(kLockSettleMs);
        QueryLockStatus();
        return;
    }
    if (code != 0x20001) return;
    SendWithRetry("T34083\x03", 7, m_model.commandSeparator, 0);
    // Polls up to three times with a one second pause before each, so it waits about three seconds
    // at worst and stops as soon as m_tracking becomes 1.
    for (int i = 0; i < 3 && m_tracking != 1; ++i) {
        clock.Pause(kLockSettleMs);
        QueryLockStatus();
    }
}

// Splits the search into a setup sequence and the search command proper, which sendSearch sends
// one after the other with separate timeouts. Every search mode starts its setup with the lock
// command.
T2::SearchBuild T2::buildGeoComSearch(int searchMode, int direction) {
    const T2SearchSettings& s = m_tsProfile->settings.search;
    // The EDM limits of the profile bound the search distance, cut to 0 at the bottom and 400 at
    // the top. Limits of 2 and 1000 give the arguments 2,400.
    const double minimum = std::max(0.0, m_tsProfile->settings.edmMin);
    const double maximum = std::min(kMaxPowerRange, m_tsProfile->settings.edmMax);
    // The lock-on command has to match the family the model uses for lock-off: a record that
    // releases with 9020:0 is locked with 9020:1, any other with 18007:1.
    const std::string lockState = m_model.cmdLockOff.Text() == "%R1Q,9020,9020:0\r\n"
                                      ? "%R1Q,9020,9020:1\r\n"
                                      : "%R1Q,18007,18007:1\r\n";
    const std::string range =
        FormatTextA(std::string_view("%%R1Q,9047,9047:%.0f,%.0f\r\n%%R1Q,9048,9048:1\r\n"), minimum, maximum);
    std::string built = lockState, search;
    switch (searchMode) {
    // The profile keeps the angles in degrees and the command takes radians. This search uses no
    // distance range, so the setup stays with the lock command alone.
    case kWindow:
        search = FormatTextA(std::string_view("%%R1Q,9029,9029:%f,%f,0\r\n"),
                             s.rangeHorz * angles::kSurveyRadiansPerDegree,
                             s.rangeVert * angles::kSurveyRadiansPerDegree);
        break;
    case kPower:
        built += range;
        search = direction == 1 ? "%R1Q,9051,9051:1,1\r\n" : "%R1Q,9051,9051:-1,1\r\n";
        break;
    // The range and the window, centre first and then extent, must be set before the search
    // command, which carries no arguments itself.
    case kPowerWindow:
        built += range + FormatTextA(std::string_view("%%R1Q,9043,9043:%f,%f,%f,%f,1\r\n"),
                                     s.centerHorz * angles::kSurveyRadiansPerDegree,
                                     s.centerVert * angles::kSurveyRadiansPerDegree,
                                     s.rangeHorz * angles::kSurveyRadiansPerDegree,
                                     s.rangeVert * angles::kSurveyRadiansPerDegree);
        search = "%R1Q,9052,9052:\r\n";
        break;
    default:
        return SearchBuild::NeedsSettings;
    }
    return setSearch(built, search);
}

// This command set knows only the window search here. The ranges go out as the profile holds them,
// without the conversion to radians the GeoCom commands need.
T2::SearchBuild T2::buildGsiSearch(int searchMode) {
    if (searchMode != kWindow) return SearchBuild::NeedsSettings;
    const T2SearchSettings& s = m_tsProfile->settings.search;
    return setSearch("SET/158/1\r\nPASSWORD\r\nGSI/EXTEND\r\nSET/40/2\r\n",
                     FormatTextA(std::string_view("POSIT/S/%f/%f\r\n"), s.rangeHorz, s.rangeVert));
}

T2::SearchBuild T2::buildOstrellSearch(std::uint32_t code, int searchMode, CString* message) {
    const T2SearchSettings& s = m_tsProfile->settings.search;
    if (searchMode == kWindow) {
        // The command takes half the range to each side, vertical first, as four digits. Ranges of
        // 30 horizontal and 20 vertical give ZC400100015d0.
        std::string built =
            FormatTextA(std::string_view("ZC4%04.0f%04.0fd%d"), s.rangeVert / 2, s.rangeHorz / 2, 0);
        // The checksum belongs to the window command alone, so it is appended before the next
        // command, which brings its own, is joined on.
        AppendXorChecksum(built);
        built += code == 0x20001 ? "T34083\x03" : "T31086\x03";
        // The remote searches put other texts into cmdStop, so the window search has to set its
        // own again or StopSearch would send the wrong one.
        if (code == 0x20001) m_model.cmdStop.Set("T1C+000+000038\x03");
        // Makes sendSearch hold the exchange to a single try, since the search is repeated from
        // within the exchange. The tick marks when it began.
        m_model.repeatSearch = 1;
        m_searchStartTick = std::uint32_t(Clock().Now());
        return setSearch(built, "C50070\x03");
    }
    if (code != 0x20001 || (searchMode != kRemote && searchMode != kRemoteWindow))
        return SearchBuild::NeedsSettings;
    return buildRemoteSearch(searchMode, message);
}

// The radio's link type decides how the remote unit is reached. Each branch also sets the stop
// command that fits it, because StopSearch sends whatever cmdStop holds at that time.
T2::SearchBuild T2::buildRemoteSearch(int searchMode, CString* message) {
    const int linkType = GetRadio().GetLinkType();
    m_model.repeatSearch = 1;
    if (linkType == CRadio::kInternal) {
        m_model.cmdStop.Set("\x03");
        return setSearch("\x02Kt93\x03", "\x02O81\x03");
    }
    if (linkType == CRadio::kChannelSet) {
        SendWithRetry(m_model.cmdSearchPort2.Bytes(), m_model.cmdSearchPort2.length, '\x03', 0);
        Clock().Pause(kRemoteSettleMs);
        SendWithRetry("\x02I1072\x03", 7, m_model.commandSeparator, 0);
        m_model.cmdStop.Set("\x02Kn87\x03T30087\x03");
        // The request has already gone out, so the setup is empty. setSearch then clears
        // cmdSearchBuilt, and sendSearch does not repeat the setup of an earlier search.
        return setSearch("", "C56064\x03");
    }
    const structPortSettings* first = GetPortSettings(0);
    const structPortSettings* second = GetPortSettings(1);
    // From here on a second port is needed. Port 0 means none and is refused with a message, while
    // -1 passes and is treated in startRemoteSearch as a separate link.
    if (!first || !second || second->Port == 0) {
        if (message) *message = CLoadStr(kTextNoSecondPort);
        return SearchBuild::Failed;
    }
    // The lock is taken with a limit of 4 seconds, and the hold then takes it over, so each return
    // below releases it. The search itself is sent later by sendSearch, outside this hold.
    if (m_sendMutex && !takeSendLock(kRemoteMutexMs)) return SearchBuild::Failed;
    T2MutexHold hold(m_sendMutex, T2MutexHold::Adopt{});
    startRemoteSearch(*first, *second);
    if (searchMode == kRemoteWindow) {
        SendWithRetryPort2("\x02I1072\x03", 7, m_model.commandSeparator, 0);
        m_model.cmdStop.Set("T30087\x03");
        return setSearch("", "C56064\x03");
    }
    m_model.cmdStop.Set("T30087\x03");
    // Undoes the value set at the top: this search is not repeated by the exchange, so it keeps
    // the record's normal number of tries.
    m_model.repeatSearch = 0;
    return setSearch("", "ZRC000000075\x03");
}

// The remote unit's search request goes out on the second link, or on the first at the radio's
// baud rate when both links share one port.
void T2::startRemoteSearch(const structPortSettings& first, const structPortSettings& second) {
    // The notices stay off through the request and the settling pause, and have to be switched on
    // again at the end.
    if (m_port1) m_port1->SetInactivityNotices(0);
    const T2Command& request = m_model.cmdSearchPort2;
    if (first.Port == second.Port && first.Port != -1) {
        // The changed baud rate is meant for this one request. The port returns to its configured
        // rate directly afterwards, before anything else is sent over it.
        if (m_port1) m_port1->Reconfigure(kRemoteBaud, first.DataBits, first.StopBits, first.Parity);
        SendWithRetry(request.Bytes(), request.length, '\x03', 0);
        if (m_port1) m_port1->Reconfigure(first.Baud, first.DataBits, first.StopBits, first.Parity);
    } else {
        SendWithRetryPort2(request.Bytes(), request.length, m_model.commandSeparator, 0);
    }
    Clock().Pause(kRemoteSettleMs);
    if (m_port1) m_port1->SetInactivityNotices(1);
}

T2::SearchBuild T2::buildMarvetSearch(int searchMode, int direction) {
    const T2SearchSettings& s = m_tsProfile->settings.search;
    const std::string wide = "*ST0\r\n*/PA 2,1,6.0000,6.0000\r\n";
    switch (searchMode) {
    case kWindow: {
        // The window is written as degrees, a point, then two digits each for minutes and seconds.
        // A range split into 5, 30 and 0 becomes 5.3000.
        const T2Dms h = T2Dms::Of(s.rangeHorz), v = T2Dms::Of(s.rangeVert);
        return setSearch(
            FormatTextA(std::string_view("*ST0\r\n*/PA 1,0,%.0f.%02.0f%02.0f,%.0f.%02.0f%02.0f\r\n"), h.d,
                        h.m, h.s, v.d, v.m, v.s),
            "*SJ000000\r\n");
    }
    case kMarvetRemote:
        return setSearch(wide, "*SJ101000\r\n");
    case kMarvetPower:
        return setSearch(wide, direction == 1 ? "*SJ001000\r\n" : "*SJ100000\r\n");
    default:
        return SearchBuild::NeedsSettings;
    }
}

// Ready means that both parts are in the record. If either text cannot be stored the build is
// Failed, and searchSteps sends nothing.
T2::SearchBuild T2::setSearch(std::string_view built, std::string_view search) {
    if (built.empty())
        m_model.cmdSearchBuilt.Clear();
    else if (!m_model.cmdSearchBuilt.Set(built))
        return SearchBuild::Failed;
    return m_model.cmdSearch.Set(search) ? SearchBuild::Ready : SearchBuild::Failed;
}

int T2::sendSearch(CProgressWnd* progress, int* cancelled) {
    m_searching = 1;
    const char separator = m_model.commandSeparator;
    const T2Command& built = m_model.cmdSearchBuilt;
    if (built.length != 0)
        SendWithRetry(built.Bytes(), built.length, separator, 0, progress,
                      CString(CLoadStr(kTextSearchSetUp)));
    // Cleared after the setup, so that an error the instrument gave to a setup command does not
    // count as a missed prism.
    m_values.m_replyStatus = 0;
    int sent = 0;
    {
        // The inner block limits the single try to the search command. The destructor restores
        // sendTries at the closing brace.
        T2SingleTry once(m_model, m_model.sendTries > 1 && m_model.repeatSearch == 1);
        const T2Command& search = m_model.cmdSearch;
        sent = SendWithRetry(search.Bytes(), search.length, separator, m_model.searchTimeout, progress,
                             CString(CLoadStr(kTextSearching)), cancelled);
    }
    m_searching = 0;
    // An exchange that went through but was answered with an error status is reported as not
    // found.
    return m_values.m_replyStatus == 0 ? sent : 0;
}

// Lets the user fill in the search page but does not start the search again; searchSteps still
// returns 0 afterwards. The progress window is hidden while the dialogs are open and shown again
// on either answer.
void T2::askForSearchSettings(CProgressWnd* progress) {
    if (progress) progress->Hide();
    CPrompt box(CLoadStr(kTextErrorTitle), nullptr, 4, 0);
    if (box.AskYesNo(CString(CLoadStr(kTextSettingsNeeded))) == IDYES) {
        CT2Services& services = CT2Services::Current();
        if (services.RunSearchPage(nullptr) == 1) services.SaveSettings();
    }
    if (progress) progress->Show();
}

// The second link is stopped first if it is open, and its result is dropped. The return value
// belongs to the main link alone, and is also 0 when the record has no stop command.
int T2::StopSearch() {
    const char separator = m_model.commandSeparator;
    const T2Command& port2 = m_model.cmdStopPort2;
    if (port2.length != 0 && m_port2 && m_port2->IsOpen())
        SendWithRetryPort2(port2.Bytes(), port2.length, separator, 0);
    const T2Command& stop = m_model.cmdStop;
    if (stop.length == 0) return 0;
    return SendWithRetry(stop.Bytes(), stop.length, separator, 0);
}

// A model without a window command needs no fine pointing and counts as pointed. Otherwise success
// takes both a completed exchange and a reply without an error status.
int T2::FineAdjust(CProgressWnd* progress) {
    const T2Command& window = m_model.cmdSearchWindow;
    if (!window.IsPresent()) return 1;
    const char separator = m_model.commandSeparator;
    const CString text = CString(CLoadStr(kTextFineAdjusting));
    // An instrument that answers without finding the prism has not pointed at it.
    m_values.m_replyStatus = 0;
    if (GetModelCode() != 0x20001) {
        const int sent =
            SendWithRetry(window.Bytes(), window.length, separator, kFineAdjustTimeout, progress, text);
        return sent == 1 && m_values.m_replyStatus == 0 ? 1 : 0;
    }
    m_model.repeatSearch = 1;
    m_searchStartTick = std::uint32_t(Clock().Now());
    // Model 0x20001 needs two exchanges: one that sets the window and one that searches in it. The
    // status is not cleared between them here, and the result of the first send is not used.
    m_model.cmdSearch.Set("C50070\x03");
    SendWithRetry(window.Bytes(), window.length, separator, kRobotWindowTimeout, progress, text);
    const int sent = SendWithRetry(m_model.cmdSearch.Bytes(), m_model.cmdSearch.length, separator,
                                   kRobotSearchTimeout, progress, text);
    return m_values.m_replyStatus == 0 ? sent : 0;
}
