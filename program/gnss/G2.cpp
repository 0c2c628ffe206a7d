// The GNSS manager's life, settings and connection: connect with its offers, disconnect, and the
// driver factory.
#include "program/gnss/G2.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnssdata/G2FixServices.h"

#include <cstdlib>

namespace {

constexpr UINT kTextStartRawDataLogging = 15141;
constexpr UINT kTextApplyAll = 15455;
constexpr UINT kTextGNSSReceiver = 26418;
constexpr UINT kTextSetUpReferenceStation = 26419;
constexpr UINT kTextCoordinateSystem = 26429;

constexpr int kBluetoothPort = -1;
constexpr unsigned kAutoReconnectPauseMs = 10000;
// Raw-logging kinds of the model row that have no logging to offer.
bool offersRawLogging(int kind) {
    return kind != 0 && kind != 8 && kind != 16;
}

CString text(unsigned id) {
    return G2Base::Text(id);
}

} // namespace

const wchar_t* const G2Settings::kKeys[7] = {
    L"DODUzODEZarevod",     L"GPSLeapSecondValue", L"GPSPromptRawLogging",     L"GPSSkipModemSetting",
    L"GPSAdvancedSettings", L"ShowGPSRefSetup",    L"ShowGPSMeasureBtnDataAge"};

int* G2Settings::Find(const CString& key) {
    int* members[7] = {&pozTimeTagging,   &leapSeconds,         &promptRawLogging, &skipModemSetting,
                       &advancedSettings, &offerReferenceSetup, &showCorrectionAge};
    for (int i = 0; i < 7; ++i)
        if (key == kKeys[i]) return members[i];
    return nullptr;
}

void G2Settings::Load(const CString& key, int value) {
    int* member = Find(key);
    if (!member) return;
    if (member == &leapSeconds && value == 0) return;
    *member = value;
}

G2::G2(CGPSPosition* engine) : engine_(engine) {
    Reset();
    std::srand(unsigned(G2Services::Current().TickCount()));
}

G2::~G2() = default;

void G2::Reset() {
    dopItem_ = kDopPdop;
    followPosition_ = 0;
    lastFollowPress_ = 0;
    measureNotices_ = 0;
    referenceNotices_ = 0;
    measurementBusy_ = 0;
    autoRecord_ = 0;
    gridErrorShown_ = 0;
    settings_ = G2Settings();
    staticInit_ = 1;
    lastSolutionType_ = G2Solution::kNone;
    profiles_.Reset();
    profiles_.CreateDefaultProfiles();
    baseInfoPolls_ = 0;
}

int G2::Connect(CWnd* parent) {
    G2Services& services = G2Services::Current();
    int result = 0;
    const bool usable = engine_ && engine_->CheckDictionary(text(kTextCoordinateSystem)) == 1;
    const bool initialised = !usable || engine_->InitCoordSys(1, 0) == 1;
    if (initialised) {
        connected_ = 0;
        dopItem_ = kDopPdop;
        gridErrorShown_ = 0;
        expectedStationAtCheck_ = reportedStationAtCheck_ = -1;
        profiles_.FindModel(profiles_.CurrentProfile().modelCode, 0);
        profiles_.PublishDriverProfile();
        if (services.GetAutoReconnect() == 1) {
            services.WaitCursor(1);
            services.Pause(kAutoReconnectPauseMs);
            services.WaitCursor(0);
        }
        result = connected_ = CreateDriver(parent);
        if (result == 1) {
            services.ResetToleranceNotes();
            if (driver_) offersAfterConnect(parent);
        }
    }
    services.PostBarUpdate();
    if (result == 0) Disconnect(1, 0);
    return result;
}

void G2::offersAfterConnect(CWnd* parent) {
    G2Services& services = G2Services::Current();
    const structModelG2& model = profiles_.CurrentModel();
    const structProfileG2& profile = profiles_.CurrentProfile();
    if (settings_.promptRawLogging == 1 && offersRawLogging(model.rawLogFormats))
        if (services.AskYesNo(text(kTextGNSSReceiver), text(kTextStartRawDataLogging)) == 1) RunTaskAction(4);
    if (profile.profileType == kRover) {
        G2Data data;
        const bool corrected = GetPosition(data) == 1 && (data.position.solutionType == G2Solution::kFloat ||
                                                          data.position.solutionType == G2Solution::kFixed);
        if (corrected && settings_.skipModemSetting == 1 && model.keepLBandOnConnect == 1)
            driver_->SetDataLinkStarted(1);
        else if (model.linkSetupOnConnect == 1 && driver_->IsConfigurable() == 1)
            profiles_.EditCorrectionLink(0, parent);
    } else if (profile.profileType == kReference && settings_.offerReferenceSetup == 1) {
        if (services.ShowMessageWithCheck(text(kTextGNSSReceiver), text(kTextSetUpReferenceStation),
                                          text(kTextApplyAll)) == 1)
            settings_.offerReferenceSetup = 0;
    }
}

int G2::Disconnect(int a, int b) {
    G2Services& services = G2Services::Current();
    services.LeaveObservationToolbarState();
    if (connected_ != 1) return 1;
    services.WaitCursor(1);
    if (driver_ && driver_->IsLinkActive() == 1) driver_->Close();
    measurementBusy_ = 0;
    autoRecord_ = 0;
    connected_ = 0;
    DestroyDriver();
    services.PostBarUpdate();
    services.WaitCursor(0);
    baseInfoPolls_ = 0;
    return 1;
}

int G2::CreateDriver(CWnd* parent) {
    G2Services& services = G2Services::Current();
    services.SetObservationToolbarGnss();
    if (driver_) return 0;
    const std::uint32_t code = profiles_.CurrentModel().modelCode;
    const G2DriverClass driverClass = G2Factory::ClassFor(code);
    if (driverClass == G2DriverClass::None) return 0;
    if (G2Factory::IsAvailable(driverClass) != 1) {
        services.ShowMessage(text(kTextGNSSReceiver), G2Factory::UnavailableText(driverClass));
        return 0;
    }
    structProfileG2& profile = profiles_.CurrentProfile();
    driver_ = G2Factory::Create(driverClass, profile, code);
    driver_->SetProfileSet(&profiles_);
    driver_->SetKeepPortSettings(code == G2Factory::kKeepPortModel ? 1 : 0);
    if (profile.port.Port == kBluetoothPort && profile.port.BluetoothAddress.IsEmpty() &&
        services.ChooseBluetoothDevice(*driver_, profile, parent) != 1) {
        DestroyDriver();
        return 0;
    }
    const int result = driver_->RunTask(1, CString());
    services.AttachBar();
    if (result == 0) DestroyDriver();
    return result;
}

void G2::AdoptDriver(std::unique_ptr<G2Base> driver) {
    driver_ = std::move(driver);
    driver_->SetProfileSet(&profiles_);
    connected_ = 1;
}

void G2::DestroyDriver() {
    driver_.reset();
}

int G2::GetPosition(G2Data& data) {
    return driver_ ? driver_->GetData(data) : 0;
}

int G2::IsReceiverActive() {
    return driver_ ? driver_->IsLinkActive() : 0;
}
