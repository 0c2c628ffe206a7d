// The GNSS task menu behind the measuring bar's GNSS button, and the measurement commands 16 to
// 47 that start the point measurement screens, offsets, automatic recording and the reference
// set-ups.
#include "program/gnss/G2.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGnssScreenServices.h"
#include "program/ui/CMenu1Dlg.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Builds the GNSS task menu from what the driver, the profile and the model row offer, runs the
// picked entry, and carries out the numbered measurement commands. The entry values tie
// TaskMenuEntries to RunTaskAction: ShowTaskMenu lists the first's entries and hands the picked
// value to the second. Screens are opened through CGnssScreenServices, while receiver settings go
// straight to the driver. measurementBusy_ marks an open measuring or offset screen, autoRecord_
// turns the next command into a stop, and baseInfoPolls_ paces the queries for base information.
constexpr UINT kTextFiveHertzShowsOneInFive = 16553;
constexpr UINT kTextResetReceiverFactorySettings = 16701;
constexpr UINT kTextTolerance = 26432;
constexpr UINT kTextReceiverUtility = 26455;
constexpr UINT kTextReceiverNowReportsRTK = 26511;
constexpr UINT kTextRTKQuality = 26531;
constexpr UINT kTextPositionRate = 26559;

using Task = CGnssScreenServices::Task;

constexpr int kIconCurrent = 594;
constexpr int kIconOther = 561;
constexpr int kTitle = 26430;
constexpr int kTextVrsMove = 41600, kTextVrsPosition = 41601;
constexpr int kBaseInfoPolls = 15;
constexpr unsigned kResetPauseMs = 7000;
// Rates are bits of the model's positionRates and not hertz, so 5 Hz is 4. A row with 0x7 offers
// all three rates and one with 0x3 only 1 and 2 Hz.
constexpr int kFiveHertz = 4;
const wchar_t kOutsideTool[] = L"\\Program Files\\GNSS Varozev\\Varozev.exe";
constexpr std::uint32_t kKeepPortModel = 0x200002;
constexpr int kHandheldWithReceiver = 11;

// Link kinds and service bits of the menu's conditions.
constexpr int kLinkModem = 8, kLinkInternet = 1024, kLinkWiFi = 0x4000, kInternetCaster = 8;
constexpr int kServiceLBand = 0x20, kServiceTilt = 0x40, kServiceAccess = 0x200, kServiceQuickStart = 0x800;
constexpr int kServiceSecond = 0x1000, kServiceHigh = 0x8000, kServiceHighPlus = 0x10000;

// The model codes whose raw logging uses the CHC-family screen.
constexpr std::uint32_t kChcLogModels[] = {0x10000020, 0x80080004, 0x80080040, 0x80080080,
                                           0x80080100, 0x80100008, 0x80440001, 0x80440004,
                                           0x80810001, 0x81080001, 0x81100001};

bool among(std::uint32_t code, std::initializer_list<std::uint32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

CString text(unsigned id) {
    return G2Base::Text(id);
}

// Compares the whole value and not single bits: a row with 0, 8 or 16 gets no logging entry, while
// 1 does. The chc rows of the model table carry 8.
bool offersRawLogging(int kind) {
    return kind != 0 && kind != 8 && kind != 16;
}

} // namespace

// The entries appear in the order they are added, and each value is the number that RunTaskAction
// switches on, so a new entry needs a case there. A disabled entry stays visible but cannot be
// used. Without a driver the list is empty.
std::vector<G2::TaskEntry> G2::TaskMenuEntries() {
    std::vector<TaskEntry> entries;
    if (!driver_) return entries;
    G2Base& d = *driver_;
    G2Services& services = G2Services::Current();
    const structProfileG2& p = profiles_.CurrentProfile();
    const structModelG2& m = profiles_.CurrentModel();
    const std::uint32_t code = m.modelCode;
    const int mode = p.profileType, bits = m.serviceBits;
    const bool link = d.IsDataLinkStarted() == 1, lband = d.lbandConfig.serviceEnabled != 0;
    const bool notReference = mode != kReference;
    auto add = [&entries](int value, const CString& caption, int icon, bool enabled = true) {
        entries.push_back({value, caption, icon, enabled ? 1 : 0});
    };
    auto addText = [&add](int value, unsigned id, int icon, bool enabled = true) {
        add(value, text(id), icon, enabled);
    };

    addText(9, 26437, 3020);
    addText(0, 26467, 3021);
    // The demo stands for a rover, so its correction link can be tried against a caster.
    // A reference station's link is edited while it runs.
    if (d.IsConfigurable() == 1) addText(8, 26431, 3023, mode != kReference || link);
    if (d.GetStatusInfoMask() != 0) addText(1, 26469, 3022);
    addText(2, 26470, 3024);
    if (mode == kRover || mode == kDemo) {
        const structToleranceG2* tolerance = p.SelectedTolerance();
        CString caption;
        // The text is used as a format, so every translation of it must keep exactly one string
        // placeholder. With no tolerance selected an empty text is filled in.
        caption.Format(text(kTextTolerance).GetString(),
                       tolerance ? tolerance->description.GetString() : L"");
        add(3, caption, 3000);
    }
    if (offersRawLogging(m.rawLogFormats)) addText(4, 26433, 3019);
    if (mode == kRover && m.positionRates != 0) addText(25, 26559, 589);
    if (d.CanResetRTK() == 1 && notReference) addText(12, 15142, 3036);
    if (d.CanResetReceiver() == 1) addText(30, 16700, 3747);
    if (d.HasGlonassBias() == 1) addText(23, 26508, 3020);
    // The profile uses a caster over the receiver's modem, the handheld's internet or WiFi. Modem
    // and WiFi also need the model row's option, while the handheld's internet does not depend on
    // the model.
    const bool casterLink =
        (p.correctionMode == kLinkModem && p.internetMode == kInternetCaster && m.modemLinkOption == 1) ||
        (p.correctionMode == kLinkInternet && p.internetMode == kInternetCaster) ||
        (p.correctionMode == kLinkWiFi && p.internetMode == kInternetCaster && m.wifiLinkOption == 1);
    if (casterLink) addText(13, 26492, 3044, link);
    // The caster's virtual reference station: only the NTRIP client sends the requests.
    const bool streaming =
        d.Internet().IsConnected() == 1 && d.Internet().GetConnectionKind() == G2Internet::kNTRIPClient;
    // Shown when the profile is set up for a caster, or when an NTRIP client is connected whatever
    // the profile says. Only a live connection enables the two entries, so before connecting they
    // are visible but disabled.
    if (casterLink || streaming) {
        addText(40, kTextVrsMove, 3044, streaming);
        addText(41, kTextVrsPosition, 3044, streaming);
    }
    // The service blocks below share one pattern: the settings entry needs only the service bit,
    // while the entries that show or seed the service also need lbandConfig.serviceEnabled.
    if ((bits & kServiceAccess) && notReference) {
        addText(21, 26493, 3020);
        if (lband) {
            addText(14, 26494, 3021);
            addText(5, 26495, 3025);
        }
    }
    if ((bits & kServiceLBand) && notReference && code == 0x800008) {
        addText(35, 27271, 3020);
        if (lband) {
            addText(22, 15618, 3021);
            if (p.omniSTARMode & 4) {
                addText(5, 26434, 3025);
                // The two captions show the present state of staticInit_; picking either one flips
                // it.
                if (staticInit_ == 1)
                    addText(6, 26435, 3025);
                else
                    addText(7, 26436, 3025);
            }
        }
    }
    if (bits & kServiceQuickStart) {
        addText(36, 35566, 3020);
        if (lband) {
            addText(15, 35567, 3021);
            if (!link) {
                // Must come before GetPosition, since the quick start number is read from the data
                // fetched there. Opening the menu therefore calls on the driver and does more than
                // read settings.
                d.QueryServiceStatus(4);
                G2Data data;
                // A failed read leaves the number empty, which leads to the seed entry below
                // instead of the two quick start entries.
                const CString number = GetPosition(data) == 1 ? data.lband.quickStartNumber : CString();
                if (number == L"1" || number == L"2") {
                    addText(16, 35568, 593);
                    addText(17, 35569, 593);
                } else {
                    addText(5, 35564, 3025);
                }
            }
        }
    }
    if ((bits & kServiceTilt) && notReference) addText(37, 35560, 3020);
    if ((bits & (kServiceHigh | kServiceHighPlus)) && notReference) addText(38, 35560, 3020);
    // One entry serves all three bits, so a model with several of them does not list it twice.
    if ((bits & (kServiceTilt | kServiceHigh | kServiceHighPlus)) && notReference) addText(29, 35562, 3021);
    if ((bits & kServiceSecond) && notReference) {
        addText(39, 26493, 3020);
        addText(32, 26494, 3021);
    }
    if (m.nmeaSentences != 0) addText(26, 15886, 2994);
    if (m.taskMenuOption == 1) addText(18, 26453, 3126);
    if (services.GetDeviceType() == kHandheldWithReceiver && code == kKeepPortModel) addText(19, 26455, 2994);
    // Codes are compared whole. They must not be tested as bits, because the upper part is the
    // make: 0x80010002 and 0x80010008 share 0x80010000.
    if (among(code, {0x20020, 0x2000080, 0x80010010, 0x81020004, 0x81040001})) addText(33, 26531, 2994);
    if (among(code, {0x100040, 0x100080, 0x100100, 0x100800, 0x101000, 0x104000})) addText(27, 21033, 2994);
    if (among(code, {0x80010002, 0x80010008, 0x80010020, 0x80010040})) addText(27, 21034, 2994);
    if (among(code, {0x80010002, 0x80010008})) addText(24, 26526, 2994);
    if (bits & kServiceHighPlus) addText(31, 16802, 2994);
    // Mode 0 offers a plain disconnect. Mode 1 offers the change to the total station, and only
    // while that is available. Any other mode adds neither entry.
    const int switchMode = services.GetInstrumentSwitchMode();
    if (switchMode == 0) addText(11, 25694, 2997);
    if (switchMode == 1 && services.IsInstrumentSwitchAvailable() == 1) addText(20, 15619, 2997);
    return entries;
}

// Without a working link there is nothing to list, so whatever is left of the connection is closed
// first and the instrument profile screen opens in place of the menu.
void G2::ShowTaskMenu() {
    if (connected_ != 1 || !driver_ || driver_->IsLinkActive() != 1) {
        Disconnect(1, 0);
        CGnssScreenServices::Current().RunTask(Task::InstrumentProfile, 0, *this, nullptr);
        return;
    }
    CMenu1Dlg menu;
    menu.SetTitle(text(kTitle));
    const std::uint32_t code = modelCode();
    menu.SetHelpPage(code == 0x20000001 || code == 0x20000002 ? L"Select_GPS_TaskQuendry.htm"
                                                              : L"select_gps_task.htm");
    for (const TaskEntry& entry : TaskMenuEntries())
        menu.AddItem(entry.caption, entry.value, entry.icon, 0, entry.enabled);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    RunTaskAction(menu.GetSelectedId());
}

// Tests the driver again although the menu was built from it, because the connection can end while
// the menu is open.
void G2::RunTaskAction(int value) {
    if (!driver_) return;
    G2Services& services = G2Services::Current();
    CGnssScreenServices& screens = CGnssScreenServices::Current();
    const structProfileG2& profile = profiles_.CurrentProfile();
    const int bits = profiles_.CurrentModel().serviceBits;
    switch (value) {
    case 0:
        screens.RunTask(Task::ReceiverInfo, 0, *this, nullptr);
        break;
    case 1:
        screens.RunTask(Task::LinkInfo, profile.correctionMode, *this, nullptr);
        break;
    case 2:
        screens.RunTask(Task::DatumInfo, 0, *this, nullptr);
        break;
    case 3:
        profiles_.SelectTolerance(nullptr);
        break;
    case 4: {
        const std::uint32_t code = modelCode();
        const bool chc =
            std::find(std::begin(kChcLogModels), std::end(kChcLogModels), code) != std::end(kChcLogModels);
        screens.RunTask(Task::RawLogging, chc ? 1 : 0, *this, nullptr);
        break;
    }
    // Models with the access or quick start service open the seed screen as kind 0, others as kind
    // 1. The driver gets the position only when the screen returns 1, so a cancelled entry sends
    // nothing.
    case 5: {
        G2DataPosition seed;
        if (screens.RunSeed((bits & (kServiceAccess | kServiceQuickStart)) ? 0 : 1, seed, nullptr) == 1)
            driver_->SetSeedPosition(&seed, 1);
        break;
    }
    // Both values do the same flip, and the driver is told the new state, not the old one.
    case 6:
    case 7:
        staticInit_ = staticInit_ == 1 ? 0 : 1;
        driver_->SetStaticInit(staticInit_);
        break;
    case 8:
        profiles_.EditCorrectionLink(0, nullptr);
        // Makes the next pollBaseInfo ask for the base at once instead of waiting out its count,
        // as an edited link may lead to another base.
        baseInfoPolls_ = 0;
        break;
    case 9:
        profiles_.EditProfile(nullptr);
        break;
    case 11:
        Disconnect(1, 0);
        break;
    case 12:
        driver_->ResetRTK();
        break;
    case 13:
        baseInfoPolls_ = 0;
        if (screens.RunTask(Task::Caster, 0, *this, nullptr) == 1 && profile.rtcmTransformationEnable == 1) {
            // Cleared before the link screen opens, so that messages gathered earlier, perhaps
            // from another mount point, are not mixed with the new ones.
            driver_->RTCMMessages().Clear();
            screens.RunLinkInfo(profile.correctionMode, profiles_.IsRTCMTransformationUsed());
        }
        break;
    case 14:
    case 15:
    case 22:
    case 29:
    case 32: {
        // These kinds match those of the settings entries below: 14 and 21 share 512, 15 and 36
        // share 2048, 22 and 35 share 32, 29 and 37 share 64, 32 and 39 share 4096. Change both
        // lists together.
        const int kind = value == 14 ? 512 : value == 15 ? 2048 : value == 22 ? 32 : value == 29 ? 64 : 4096;
        screens.RunTask(Task::LinkInfo, kind, *this, nullptr);
        break;
    }
    // No position is sent here; the second argument alone tells the driver what to do, 2 for entry
    // 16 and 3 for entry 17. Entry 5 passes 1 together with a position.
    case 16:
    case 17:
        driver_->SetSeedPosition(nullptr, value == 16 ? 2 : 3);
        break;
    case 40:
        driver_->Internet().RequestVRSMove();
        break;
    case 41: {
        G2DataPosition vrs;
        if (screens.RunVrsPosition(vrs, nullptr) == 1)
            driver_->Internet().SetVRSPosition(vrs.geodetic.latitude, vrs.geodetic.longitude,
                                               vrs.geodetic.height);
        break;
    }
    case 18:
        if (screens.RunTask(Task::Console, 0, *this, nullptr) == 1) Disconnect(0, 0);
        break;
    case 19:
        // Started without waiting, so that the screen never freezes; a missing tool is said.
        if (services.StartOutsideProgram(kOutsideTool) != 1)
            services.ShowMessage(text(kTitle), text(kTextReceiverUtility));
        break;
    case 20:
        // The GNSS connection is closed before the total station takes over.
        Disconnect(1, 0);
        services.SwitchToTotalStation();
        break;
    case 21:
    case 35:
    case 36:
    case 37:
    case 39: {
        const int kind = value == 21 ? 512 : value == 35 ? 32 : value == 36 ? 2048 : value == 37 ? 64 : 4096;
        screens.RunTask(Task::LBand, kind, *this, nullptr);
        // Saved whatever the screen returned, so settings changed before a cancel are written too.
        services.SaveSettingsFile();
        break;
    }
    case 38:
        // The kind follows the correction mode in use: mode 0x8000 opens the screen as 0x8000, and
        // any other mode, such as 8 for the modem, as 0x10000.
        screens.RunTask(Task::LBand, profile.correctionMode == 0x8000 ? 0x8000 : 0x10000, *this, nullptr);
        services.SaveSettingsFile();
        break;
    case 23:
        screens.RunTask(Task::GlonassBias, 0, *this, nullptr);
        break;
    case 24:
        services.WaitCursor(1);
        driver_->SetFixModeStrict();
        services.WaitCursor(0);
        services.ShowMessage(text(kTitle), text(kTextReceiverNowReportsRTK));
        break;
    case 25:
        rateMenu();
        break;
    case 26:
        screens.RunTask(Task::NmeaOutput, 0, *this, nullptr);
        break;
    case 30:
        // Nothing is sent to the receiver unless the user answers yes.
        if (services.AskYesNo(text(kTitle), text(kTextResetReceiverFactorySettings)) != 1) break;
        services.WaitCursor(1);
        driver_->ResetReceiver();
        // Holds the connection open for seven seconds after the reset command, with the wait
        // cursor on, and only then disconnects. Disconnecting first would leave the receiver no
        // such time on an open link.
        services.Pause(kResetPauseMs);
        services.WaitCursor(0);
        Disconnect(1, 0);
        break;
    case 31:
        choiceMenu(L"RTK Fix Mode", L"SureFix", L"Normal", driver_->GetFixMode(), &G2Base::SetFixModeStrict,
                   &G2Base::SetFixModeNormal);
        break;
    case 33:
        choiceMenu(text(kTextRTKQuality), L"Extra Safe", L"Normal", driver_->GetQualityLevel(),
                   &G2Base::SetQualityExtraSafe, &G2Base::SetQualityNormal);
        break;
    default:
        break;
    }
}

// Lists only the rates that the model row has and marks the one stored in the profile. The pick
// goes to the driver alone; the profile's rate is not changed here.
void G2::rateMenu() {
    CMenu1Dlg menu;
    menu.SetTitle(text(kTextPositionRate));
    const int rates = profiles_.CurrentModel().positionRates;
    const int current = profiles_.CurrentProfile().positionUpdateRate;
    for (const auto& [value, caption] :
         {std::pair{1, L"1 Hz"}, std::pair{2, L"2 Hz"}, std::pair{kFiveHertz, L"5 Hz"}})
        if (rates & value) menu.AddItem(caption, value, value == current ? kIconCurrent : kIconOther, 0, 1);
    // The driver is tested after the menu closes, since it can go away while the menu is open.
    if (menu.Run(0) != CMenu1Dlg::kPicked || !driver_) return;
    const int picked = menu.GetSelectedId();
    if (picked != 1 && picked != 2 && picked != kFiveHertz) return;
    if (picked == kFiveHertz)
        G2Services::Current().ShowMessage(text(kTitle), text(kTextFiveHertzShowsOneInFive));
    driver_->SetPositionRate(picked);
}

// Offers two settings of which one is current. The first has id 1 and the second id 0, so any
// current value other than 1, an unknown one included, marks the second. The two method pointers
// must be given in the same order as the captions; swapping one pair alone would set the opposite
// of what was picked.
void G2::choiceMenu(const CString& title, const wchar_t* first, const wchar_t* second, int current,
                    int (G2Base::*pickFirst)(), int (G2Base::*pickSecond)()) {
    CMenu1Dlg menu;
    menu.SetTitle(title);
    menu.AddItem(first, 1, current == 1 ? kIconCurrent : kIconOther, 0, 1);
    menu.AddItem(second, 0, current == 1 ? kIconOther : kIconCurrent, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked || !driver_) return;
    const int picked = menu.GetSelectedId();
    if (picked != 0 && picked != 1) return;
    G2Services::Current().WaitCursor(1);
    (driver_.get()->*(picked == 1 ? pickFirst : pickSecond))();
    G2Services::Current().WaitCursor(0);
}

// Runs once for each measurement command and asks for the base on the first of every 15 calls: the
// 1st, 16th, 31st and so on. Setting baseInfoPolls_ to 0 brings the next query forward. The count
// moves on even without a driver.
void G2::pollBaseInfo() {
    if (G2Services::Current().GetInstrumentType() != kRover) return;
    if (baseInfoPolls_ == 0 && driver_) driver_->QueryBaseInfo();
    baseInfoPolls_ = (baseInfoPolls_ + 1) % kBaseInfoPolls;
}

// The screen runs to its end inside this call, and measurementBusy_ is 1 for just that time. An
// early return added between the two assignments would leave it set. Any screen result other than
// 1 becomes 0.
int G2::runMeasureScreen(int mode) {
    measurementBusy_ = 1;
    const int result =
        CGnssScreenServices::Current().RunTask(Task::Measure, mode, *this, nullptr) == 1 ? 1 : 0;
    measurementBusy_ = 0;
    return result;
}

// Opens the measuring screen in mode 36. Command 36 of RunMeasureCommand is something else: it
// opens the offset screen.
int G2::MeasureForOffset() {
    return runMeasureScreen(36);
}

// Returns 0 only when a measuring or offset screen ended without success. Commands that open
// nothing, unknown codes and a missing connection all return 1, so 1 does not mean that a point
// was measured.
int G2::RunMeasureCommand(unsigned code) {
    pollBaseInfo();
    if (connected_ != 1) return 1;
    // During automatic recording any command only stops it: the first press of 16 ends the
    // recording, and the second opens the measuring screen.
    if (autoRecord_ == 1) {
        autoRecord_ = 0;
        measurementBusy_ = 0;
        return 1;
    }
    G2Services& services = G2Services::Current();
    CGnssScreenServices& screens = CGnssScreenServices::Current();
    int result = 1;
    switch (code) {
    case 16:
    case 18:
    case 33:
    case 34:
    case 38:
    case 39:
    case 40:
    case 41:
    case 45:
    case 47:
        result = runMeasureScreen(int(code));
        // The calibration moves on only after a successful measurement, so a cancelled point can
        // be measured again for the same step.
        if (code == 41 && result == 1) services.RunCalibrationStep();
        break;
    // Needs a point picked in the map. Without one this command only starts the picking, and the
    // measuring has to be asked for again. The screen's result is not passed on.
    case 27:
        if (services.HasPickedPoint() == 1)
            runMeasureScreen(27);
        else
            services.PickPointInMap();
        break;
    case 35: {
        const structProfileG2& p = profiles_.CurrentProfile();
        // The limits go to the engine before recording is switched on, so the first stored point
        // already meets them. The last argument depends on the mode: a distance in mode 1,
        // otherwise a time.
        if (const structToleranceG2* t = p.SelectedTolerance(); t && engine_)
            engine_->SetAutoStore(unsigned(t->solution), t->svComputed, t->pdop, t->stdDevHorz, t->stdDevVert,
                                  p.autoRecordMode,
                                  p.autoRecordMode == 1 ? p.autoRecordDistance : p.autoRecordTime);
        SetAutoRecord(1);
        break;
    }
    case 36:
        measurementBusy_ = 1;
        result = screens.RunTask(Task::Offset, 0, *this, nullptr) == 1 ? 1 : 0;
        measurementBusy_ = 0;
        break;
    case 37:
        screens.RunTask(Task::TiltOffset, 0, *this, nullptr);
        break;
    // While the data link runs, all three commands give the driver the same task instead of
    // opening a set-up screen. Otherwise 42 opens the known-point set-up, and 43 and 44 the
    // automatic one as kind 0 and 1.
    case 42:
    case 43:
    case 44:
        if (driver_ && driver_->IsDataLinkStarted() == 1)
            driver_->RunTask(3, CString());
        else if (code == 42)
            screens.RunTask(Task::ReferenceKnown, 0, *this, nullptr);
        else
            screens.RunTask(Task::ReferenceAuto, code == 43 ? 0 : 1, *this, nullptr);
        break;
    default:
        break;
    }
    // Reached only after a command was carried out; the early returns above leave the display as
    // it is.
    if (followPosition_ == 0) services.UpdateDisplay();
    return result;
}
