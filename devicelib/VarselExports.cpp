// The device power library's exports: plain C functions found by name, each taking and answering
// 32-bit integers, over this machine's switches. The main program binds Initialize,
// SetR7BluetoothPower and GetR7BluetoothPower; the others are for any program on the device.
#include "devicelib/DevicePower.h"
#include "devicelib/LinuxDevice.h"

namespace {

DevicePower& Library() {
    static LinuxDevice device(LinuxDevicePaths::FromEnvironment());
    static DevicePower power(device);
    return power;
}

} // namespace

#define VARSEL_EXPORT extern "C" __attribute__((visibility("default")))

VARSEL_EXPORT int Initialize() {
    return Library().Initialize();
}

VARSEL_EXPORT int CheckOnLine() {
    return Library().CheckOnLine();
}

VARSEL_EXPORT int OpenBT() {
    return Library().OpenBT();
}

VARSEL_EXPORT int CloseBT() {
    return Library().CloseBT();
}

VARSEL_EXPORT int ResetBT() {
    return Library().ResetBT();
}

VARSEL_EXPORT int GetR7BluetoothPower() {
    return Library().GetR7BluetoothPower();
}

VARSEL_EXPORT int SetR7BluetoothPower(int on) {
    return Library().SetR7BluetoothPower(on);
}

VARSEL_EXPORT int GetR7WifiPower() {
    return Library().GetR7WifiPower();
}

VARSEL_EXPORT int SetR7WifiPower(int on) {
    return Library().SetR7WifiPower(on);
}

VARSEL_EXPORT int OpenGprs() {
    return Library().OpenGprs();
}

VARSEL_EXPORT int CloseGprs() {
    return Library().CloseGprs();
}
