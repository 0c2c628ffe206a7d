#include "platform/display/WaveDevice.h"

#include "platform/display/DesktopModule.h"

#include <atomic>

namespace {

// Where the desktop's module cannot be loaded: a device that opens nothing and says why.
class NoWaveDevice : public WaveDevice {
public:
    std::unique_ptr<WaveStream> OpenInput(const WaveFormat&, WaveDone, std::wstring& error) override {
        error = kReason;
        return nullptr;
    }
    std::unique_ptr<WaveStream> OpenOutput(const WaveFormat&, WaveDone, std::wstring& error) override {
        error = kReason;
        return nullptr;
    }

private:
    static constexpr const wchar_t* kReason = L"no sound device";
};

std::atomic<WaveDevice*> installed{nullptr};

} // namespace

WaveDevice& WaveDevice::Current() {
    if (WaveDevice* device = installed) return *device;
    if (WaveDevice* desktop = DesktopModule::DefaultWaveDevice()) return *desktop;
    static NoWaveDevice none;
    return none;
}

void WaveDevice::Install(WaveDevice* device) {
    installed = device;
}
