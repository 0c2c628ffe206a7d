#pragma once
// Waveform audio in and out: a stream takes buffers, fills (input) or plays (output) them in
// turn and hands each back through its done notice, called on the device's own thread. Reset
// hands back every queued buffer at once, an input buffer with what it recorded so far. A stream
// calls no notice once it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct WaveFormat {
    std::uint16_t formatTag = 1; // PCM
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSec = 11025;
    std::uint32_t bytesPerSec = 11025;
    std::uint16_t blockAlign = 1;
    std::uint16_t bitsPerSample = 8;
};

struct WaveBuffer {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;  // bytes to play, or room to record
    std::uint32_t bytesRecorded = 0; // input: bytes filled
    std::uintptr_t user = 0;
};

using WaveDone = std::function<void(WaveBuffer*)>;

class WaveStream {
public:
    virtual ~WaveStream() = default;
    virtual bool Queue(WaveBuffer* buffer) = 0;
    // Input only: recording begins (output plays as soon as a buffer is queued).
    virtual void Start() = 0;
    virtual void Reset() = 0;
};

class WaveDevice {
public:
    virtual ~WaveDevice() = default;
    // Null with error set to a short reason when the device cannot take the format.
    virtual std::unique_ptr<WaveStream> OpenInput(const WaveFormat& format, WaveDone done,
                                                  std::wstring& error) = 0;
    virtual std::unique_ptr<WaveStream> OpenOutput(const WaveFormat& format, WaveDone done,
                                                   std::wstring& error) = 0;

    // The device in use: the one installed, else the system's default audio device.
    static WaveDevice& Current();
    static void Install(WaveDevice* device);
};
