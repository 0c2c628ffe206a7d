// A stand-in for the handheld's device library: the module's power as a flag, and counters the
// tests read back. Built twice, once without "Initialize".
extern "C" {

static int powered = 0;
static int initializeCalls = 0;
static int powerSwitches = 0;

#ifndef PL_FAKE_VARSEL_WITHOUT_INITIALIZE
int Initialize() {
    ++initializeCalls;
    return 0;
}
#endif

int SetR7BluetoothPower(int on) {
    powered = on;
    ++powerSwitches;
    return 1;
}

int GetR7BluetoothPower() {
    return powered;
}

int FakeVarselInitializeCalls() {
    return initializeCalls;
}

int FakeVarselPowerSwitches() {
    return powerSwitches;
}

void FakeVarselReset() {
    powered = initializeCalls = powerSwitches = 0;
}
}
