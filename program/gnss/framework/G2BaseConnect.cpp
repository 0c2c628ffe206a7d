// The connect task: the link opened (Bluetooth, a fixed rate, a search over the rates or the demo
// replay), the receiver identified and configured, output started and the echo sounder started.
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"

namespace {

constexpr int kBluetoothPort = -1;
constexpr int kRover = 4;
constexpr unsigned kReuseWaitMs = 3000;

} // namespace

int G2Base::ConnectTask() {
    const int linked = connectLink();
    if (linked != 1) return linked;
    status(26438);
    const int initialized = Initialize();
    if (profile_.rawLoggingActive != 0) {
        status(16686);
        IsRawLogging();
    }
    if (initialized != 1) return initialized;
    const bool rover = G2FixServices::Current().GetInstrumentType() == kRover;
    if (rover) {
        status(16687);
        SetRoverCorrections(-1);
    }
    StartOutput();
    if (rover && IsConfigurable() == 1 && G2DriverServices::Current().GetReuseSwitch() == 1) {
        status(26456);
        clock().Pause(kReuseWaitMs);
    }
    if (profile_.depthSounder.autoConnect == 1) startSounder();
    return 1;
}

int G2Base::connectLink() {
    const structPortSettings& port = profile_.port;
    int portNumber = port.Port;
    int baud = port.Baud;
    const bool bluetooth = port.Port == kBluetoothPort;
    if (bluetooth) {
        status(26440);
        CGnssServices::Current().SaveSettingsFile();
        const int result = link_.ConnectBluetoothDevice(portNumber, baud, port.BluetoothAddress,
                                                        port.BluetoothPIN, port.BluetoothName);
        if (result == 0) fail(34911);
        if (result != 1) return result;
        portInUse_ = portNumber;
    }
    const CString folder = G2DriverServices::Current().GetProgramFolder();
    link_.SetTraceFile(folder + L"\\TraceGNSS.txt");
    if (profile_.profileType == structProfileG2::kTypeDemo) {
        const int replaying = link_.OpenDemo(folder + L"\\DemoNMEA.txt", 0);
        if (replaying != 1) fail(15152);
        return replaying;
    }
    link_.SetInactivityNotices(0);
    int result = 0;
    if (bluetooth || (baud != 0 && baud != 1)) {
        if (link_.Open(portNumber, baud, port.DataBits, port.StopBits, port.Parity, keepPortSettings_, 1,
                       0) != 1) {
            fail(26490);
        } else {
            status(26428);
            result = Open();
            if (result == 0) fail(35503);
        }
    } else {
        searchRate(result);
    }
    link_.SetInactivityNotices(1);
    return result;
}

int G2Base::searchRate(int& result) {
    const structPortSettings& port = profile_.port;
    result = 0;
    for (int rate : kSearchRates) {
        if (link_.Open(port.Port, rate, port.DataBits, port.StopBits, port.Parity, keepPortSettings_, 1, 0) !=
            1) {
            fail(26490);
            return result;
        }
        CString text;
        text.Format(Text(26491).GetString(), rate);
        G2DriverServices::Current().SetWaitStatusText(text);
        if (Open() != 1) {
            link_.Close();
            continue;
        }
        const int kept = profile_.port.Baud == 1 ? switchToPreferredRate(rate) : rate;
        if (kept == 0) return result;
        profile_.port.Baud = kept;
        CGnssServices::Current().SaveSettingsFile();
        result = 1;
        return result;
    }
    fail(35503);
    return result;
}

int G2Base::switchToPreferredRate(int found) {
    CGPSConfig* profiles = profiles_ ? profiles_ : CGnssServices::Current().GetProfileSet();
    const int preferred = profiles ? profiles->CurrentModel().linkBaud : found;
    if (preferred == found) return found;
    CString text;
    text.Format(L"Switching connection to %d baud", preferred);
    G2DriverServices::Current().SetWaitStatusText(text);
    const structPortSettings& port = profile_.port;
    // The rate the link really runs at is kept: the found one when the receiver or the port
    // refuses the switch.
    if (SetBaudRate(preferred) != 1) return found;
    if (link_.Reconfigure(preferred, port.DataBits, port.StopBits, port.Parity) != 1) return found;
    if (Open() != 1) {
        link_.Close();
        fail(35503);
        return 0;
    }
    return preferred;
}

void G2Base::startSounder() {
    status(16816);
    const structDepthSounderSettings& settings = profile_.depthSounder;
    const structPortSettings& port = settings.port;
    sounder_->SetModel(settings.model);
    sounder_->SetUnit(settings.unit);
    if (sounder_->Start(port.Port, port.Baud, 8, 1, 0, port.BluetoothAddress, port.BluetoothPIN,
                        port.BluetoothName) != 1)
        G2DriverServices::Current().SetWaitInfoText(Text(16815));
}
