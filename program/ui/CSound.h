#pragma once
// A point's voice note: a PCM WAV file in the project folder, named after the point, recorded and
// played through the wave device with two buffers that a worker thread moves between the device
// and the file. Each note object keeps its own state; Stop ends the device and joins the worker
// before anything they use is freed.
#include "platform/display/WaveDevice.h"
#include "platform/framework/CString.h"
#include "platform/system/Win32.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

class CSound {
public:
    static constexpr std::uint32_t kBufferSize = 16384;
    static constexpr std::size_t kHeaderSize = 44;

    struct Header {
        std::uint32_t riffSize = 0;
        std::uint32_t formatSize = 16;
        WaveFormat format;
        std::uint32_t dataSize = 0;
    };

    CSound();
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    void SetFolder(const CString& folder);
    void SetName(const CString& name);
    bool SetPointNote(const CString& pointId);
    bool FileExists() const;
    bool DeleteSoundFile();
    bool Record();
    bool Play();
    void Stop();

    std::array<std::uint8_t, kHeaderSize> BuildHeader() const;
    // Checks the four tags and that the format is one we play; copies the fields when it is.
    bool ParseHeader(const std::uint8_t* bytes);
    bool OpenForWrite();
    bool OpenForRead();

    const CString& GetPath() const { return path_; }
    bool IsRecording() const;
    bool IsPlaying() const;
    bool NoteExists() const;
    // The point id as a file name: separators, "..", ':', '%' and control characters escaped.
    static CString SafeNoteName(const CString& id);

private:
    static DWORD WaveThread(LPVOID self);
    void workerLoop();
    bool handleMessage(const ThreadMessage& message, bool draining);
    void onInputData(WaveBuffer* buffer);
    bool onOutputDone(WaveBuffer* buffer);
    bool startWorker();
    void joinWorker();
    void prepareBuffers();
    std::uint32_t fill(WaveBuffer& buffer);
    void closeFile();
    bool pathInFolder() const;
    static void showBox(UINT title, const CString& text);

    mutable std::mutex mutex_;
    CString path_;
    CString folder_;
    Header header_;
    bool stopping_ = false;
    bool recording_ = false;
    bool playing_ = false;
    bool noteExists_ = false;
    std::FILE* file_ = nullptr;
    std::array<std::array<std::uint8_t, kBufferSize>, 2> buffers_{};
    std::array<WaveBuffer, 2> waveHeaders_{};
    WaveBuffer* lastQueued_ = nullptr;
    std::unique_ptr<WaveStream> input_;
    std::unique_ptr<WaveStream> output_;
    HANDLE stopEvent_ = nullptr;
    HANDLE worker_ = nullptr;
    DWORD workerId_ = 0;
};
