/*
 * Plays and records sound through SDL for the program's wave buffers. The device object opens one
 * stream for each request, and Queue lines up buffers that the caller still owns. SDL calls
 * transfer on its audio thread, which moves bytes between SDL and the front buffer and hands
 * finished ones back through done_. The queue and the offset are shared between the threads under
 * mutex_, and done_ is called with that mutex released.
 */
#include "platform/display/DesktopModule.h"

#include "platform/system/WideText.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace {

// SDL's messages are UTF-8.
std::wstring widen(const char* text) {
    return pl::sys::FromUtf8(text ? text : "");
}

// One SDL audio device in either direction. Buffers wait in order; the audio callback fills or
// drains the first and hands it back when it is full or played.
class SdlWaveStream : public WaveStream {
public:
    SdlWaveStream(bool capture, WaveDone done) : capture_(capture), done_(std::move(done)) {}
    ~SdlWaveStream() override {
        // Closing waits for a running callback, so none can use the members after this. Buffers
        // still queued are not handed back here; Reset does that.
        if (device_) SDL_CloseAudioDevice(device_);
    }

    bool Open(const WaveFormat& format, std::wstring& error) {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = widen(SDL_GetError());
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = int(format.samplesPerSec);
        // Any width other than 16 bits is opened as unsigned 8-bit.
        wanted.format = format.bitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
        wanted.channels = std::uint8_t(format.channels);
        wanted.samples = 1024;
        wanted.callback = &SdlWaveStream::callback;
        // SDL keeps this bare pointer, so the stream must not move while the device is open.
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // Allowing no changes makes SDL convert to the wanted format, so obtained needs no check.
        device_ = SDL_OpenAudioDevice(nullptr, capture_ ? 1 : 0, &wanted, &obtained, 0);
        if (device_ == 0) error = widen(SDL_GetError());
        // Playback runs from the start and takes buffers as they come; recording waits for Start.
        if (device_ && !capture_) SDL_PauseAudioDevice(device_, 0);
        return device_ != 0;
    }

    // Stores the pointer only, so the buffer and its data must stay valid until done_ gets it.
    bool Queue(WaveBuffer* buffer) override {
        std::lock_guard lock(mutex_);
        buffer->bytesRecorded = 0;
        queued_.push_back(buffer);
        return true;
    }
    void Start() override { SDL_PauseAudioDevice(device_, 0); }
    // Hands back all waiting buffers, oldest first, even if partly used. The device lock keeps the
    // callback out during the swap. It is taken before the mutex, the order the callback has too,
    // as SDL holds it around the callback.
    void Reset() override {
        SDL_LockAudioDevice(device_);
        std::deque<WaveBuffer*> returned;
        {
            std::lock_guard lock(mutex_);
            returned.swap(queued_);
            offset_ = 0;
        }
        SDL_UnlockAudioDevice(device_);
        // Both locks are free by now, so done_ may queue the buffer again.
        for (WaveBuffer* b : returned)
            done_(b);
    }

private:
    static void callback(void* self, Uint8* stream, int length) {
        static_cast<SdlWaveStream*>(self)->transfer(stream, std::uint32_t(length));
    }

    // With 4096 bytes to play and two buffers of 3000, the first is finished and the second gives
    // 1096; offset_ stays at 1096 for the next call.
    void transfer(Uint8* stream, std::uint32_t length) {
        std::deque<WaveBuffer*> finished;
        std::uint32_t done = 0;
        {
            std::lock_guard lock(mutex_);
            while (done < length && !queued_.empty()) {
                WaveBuffer* b = queued_.front();
                if (capture_) {
                    const std::uint32_t n = std::min(length - done, b->bufferLength - b->bytesRecorded);
                    std::copy_n(stream + done, n, b->data + b->bytesRecorded);
                    b->bytesRecorded += n;
                    done += n;
                    // Not full yet, so it stays at the front for the next recorded bytes.
                    if (b->bytesRecorded < b->bufferLength) break;
                } else {
                    const std::uint32_t n = std::min(length - done, b->bufferLength - offset_);
                    std::copy_n(b->data + offset_, n, stream + done);
                    offset_ += n;
                    done += n;
                    if (offset_ < b->bufferLength) break;
                    offset_ = 0;
                }
                finished.push_back(b);
                queued_.pop_front();
            }
        }
        if (!capture_ && done < length) std::fill(stream + done, stream + length, Uint8(0x80));
        // Runs on SDL's audio thread. The mutex is not recursive, so calling done_ inside the
        // block above would deadlock if it called Queue.
        for (WaveBuffer* b : finished)
            done_(b);
    }

    bool capture_;
    WaveDone done_;
    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    std::deque<WaveBuffer*> queued_;
    // Bytes already played of the front buffer; recording counts in bytesRecorded instead.
    std::uint32_t offset_ = 0;
};

class SdlWaveDevice : public WaveDevice {
public:
    std::unique_ptr<WaveStream> OpenInput(const WaveFormat& format, WaveDone done,
                                          std::wstring& error) override {
        return open(true, format, std::move(done), error);
    }
    std::unique_ptr<WaveStream> OpenOutput(const WaveFormat& format, WaveDone done,
                                           std::wstring& error) override {
        return open(false, format, std::move(done), error);
    }

private:
    static std::unique_ptr<WaveStream> open(bool capture, const WaveFormat& format, WaveDone done,
                                            std::wstring& error) {
        auto stream = std::make_unique<SdlWaveStream>(capture, std::move(done));
        // On failure error holds SDL's message and the stream is destroyed.
        if (!stream->Open(format, error)) return nullptr;
        return stream;
    }
};

} // namespace

extern "C" WaveDevice* pl_DesktopWaveDevice() {
    // Made on the first call and kept until the program ends; the caller must not delete it.
    static SdlWaveDevice device;
    return &device;
}
