#include "program/ui/CSound.h"

#include "platform/system/DeviceRoot.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr UINT kInputData = 0x3C0;  // a recorded buffer came back
constexpr UINT kOutputDone = 0x3BD; // a played buffer came back

enum Text : UINT {
    kPlayNoBuffers = 24429,
    kPlayNoBuffersText = 24430,
    kPlayOpenFailed = 24431,
    kPlayOpenFailedText = 24432,
    kOutputFailed = 24433,
    kRecordNoBuffers = 24434,
    kRecordNoBuffersText = 24435,
    kRecordCreateFailed = 24436,
    kRecordCreateFailedText = 24437,
    kInputFailed = 24438,
};

void put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = std::uint8_t(v), at[1] = std::uint8_t(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        at[k] = std::uint8_t(v >> (8 * k));
}
std::uint16_t get16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | (at[1] << 8));
}
std::uint32_t get32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}

bool isPlayable(const WaveFormat& f) {
    const bool shape = f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
                       (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 8000 &&
                       f.samplesPerSec <= 48000;
    return shape && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.bytesPerSec == f.samplesPerSec * f.blockAlign;
}

std::optional<std::filesystem::path> host(const CString& devicePath) {
    return DeviceRoot::ToHost(devicePath.str());
}

std::wstring errorText(const std::wstring& error) {
    return error.substr(0, 128);
}

} // namespace

CSound::CSound() {
    for (std::size_t k = 0; k < 2; ++k)
        waveHeaders_[k].data = buffers_[k].data();
}

CSound::~CSound() {
    Stop();
    joinWorker();
}

void CSound::showBox(UINT title, const CString& text) {
    CPrompt box{CLoadStr(title)};
    box.ShowMessage(text);
}

CString CSound::SafeNoteName(const CString& id) {
    CString safe;
    const std::wstring& s = id.str();
    for (std::size_t k = 0; k < s.size(); ++k) {
        const wchar_t c = s[k];
        const bool dots =
            c == L'.' && ((k > 0 && s[k - 1] == L'.') || (k + 1 < s.size() && s[k + 1] == L'.'));
        if (c < 0x20 || c == 0x7F || c == L'\\' || c == L'/' || c == L':' || c == L'%' || dots)
            safe.AppendFormat(L"%%%02X", unsigned(c) & 0xFF);
        else
            safe += c;
    }
    return safe;
}

void CSound::SetFolder(const CString& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
    path_.Empty();
}

void CSound::SetName(const CString& name) {
    CString path = folder_;
    if (!path.IsEmpty() && path.Right(1) != L"\\") path += L"\\";
    path += SafeNoteName(name) + L".wav";
    {
        std::lock_guard lock(mutex_);
        if (path == path_) return;
        path_ = path;
    }
    const bool exists = FileExists();
    {
        std::lock_guard lock(mutex_);
        noteExists_ = exists;
    }
    Stop();
}

bool CSound::SetPointNote(const CString& pointId) {
    if (folder_.IsEmpty() || pointId.IsEmpty()) return false;
    // The id alone, never a translated text, so that a note is found after a language change.
    SetName(pointId);
    return NoteExists();
}

bool CSound::pathInFolder() const {
    const auto file = host(path_), folder = host(folder_);
    return file && folder && !path_.IsEmpty() &&
           file->parent_path().lexically_normal() == folder->lexically_normal();
}

bool CSound::FileExists() const {
    std::error_code ec;
    const auto file = host(path_);
    return pathInFolder() && file && std::filesystem::is_regular_file(*file, ec);
}

bool CSound::DeleteSoundFile() {
    std::lock_guard lock(mutex_);
    noteExists_ = false;
    const auto file = host(path_);
    std::error_code ec;
    return pathInFolder() && file && std::filesystem::remove(*file, ec);
}

bool CSound::IsRecording() const {
    std::lock_guard lock(mutex_);
    return recording_;
}

bool CSound::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

bool CSound::NoteExists() const {
    std::lock_guard lock(mutex_);
    return noteExists_;
}

std::array<std::uint8_t, CSound::kHeaderSize> CSound::BuildHeader() const {
    std::array<std::uint8_t, kHeaderSize> b{};
    std::memcpy(&b[0], "RIFF", 4);
    put32(&b[4], header_.riffSize);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(&b[16], header_.formatSize);
    put16(&b[20], header_.format.formatTag);
    put16(&b[22], header_.format.channels);
    put32(&b[24], header_.format.samplesPerSec);
    put32(&b[28], header_.format.bytesPerSec);
    put16(&b[32], header_.format.blockAlign);
    put16(&b[34], header_.format.bitsPerSample);
    std::memcpy(&b[36], "data", 4);
    put32(&b[40], header_.dataSize);
    return b;
}

bool CSound::ParseHeader(const std::uint8_t* b) {
    if (std::memcmp(b, "RIFF", 4) || std::memcmp(b + 8, "WAVE", 4) || std::memcmp(b + 12, "fmt ", 4) ||
        std::memcmp(b + 36, "data", 4))
        return false;
    Header h;
    h.riffSize = get32(b + 4);
    h.formatSize = get32(b + 16);
    h.format = {get16(b + 20), get16(b + 22), get32(b + 24), get32(b + 28), get16(b + 32), get16(b + 34)};
    h.dataSize = get32(b + 40);
    if (h.formatSize != 16 || !isPlayable(h.format)) return false;
    header_ = h;
    return true;
}

void CSound::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool CSound::OpenForWrite() {
    const auto file = host(path_);
    if (!pathInFolder() || !file) return false;
    closeFile();
    file_ = std::fopen(file->c_str(), "wb");
    if (!file_) return false;
    // A recording always takes the program's own format, whatever was played before.
    header_ = Header{};
    const auto bytes = BuildHeader();
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool CSound::OpenForRead() {
    const auto file = host(path_);
    if (!pathInFolder() || !file) return false;
    closeFile();
    file_ = std::fopen(file->c_str(), "rb");
    std::uint8_t bytes[kHeaderSize];
    if (file_ && std::fread(bytes, 1, kHeaderSize, file_) == kHeaderSize && ParseHeader(bytes)) return true;
    closeFile();
    return false;
}

void CSound::prepareBuffers() {
    for (auto& h : waveHeaders_) {
        h.bufferLength = kBufferSize;
        h.bytesRecorded = 0;
        h.user = reinterpret_cast<std::uintptr_t>(&h);
    }
}

bool CSound::startWorker() {
    joinWorker();
    stopEvent_ = CreateEvent(nullptr, FALSE, FALSE, L"ThreadStop");
    worker_ = CreateThread(nullptr, 0, &CSound::WaveThread, this, 0, &workerId_);
    return worker_ != nullptr;
}

void CSound::joinWorker() {
    if (!worker_) return;
    SetEvent(stopEvent_);
    WaitForSingleObject(worker_, INFINITE);
    CloseHandle(worker_);
    CloseHandle(stopEvent_);
    worker_ = stopEvent_ = nullptr;
    workerId_ = 0;
}

bool CSound::Record() {
    std::unique_lock lock(mutex_);
    if (recording_) return true;
    if (!OpenForWrite()) {
        const CString path = path_;
        lock.unlock();
        CString text;
        text.Format(L"%s %s", CLoadStr(kRecordCreateFailedText).GetString(), path.GetString());
        showBox(kRecordCreateFailed, text);
        return false;
    }
    startWorker();
    const DWORD worker = workerId_;
    std::wstring error;
    input_ = WaveDevice::Current().OpenInput(
        header_.format, [worker](WaveBuffer* b) { PostThreadMessage(worker, kInputData, 0, LPARAM(b)); },
        error);
    prepareBuffers();
    // The flags are set even when the device failed, so the caller's Stop closes the file.
    recording_ = true;
    stopping_ = false;
    if (!input_) {
        lock.unlock();
        showBox(kInputFailed, errorText(error).c_str());
        return false;
    }
    for (auto& h : waveHeaders_)
        input_->Queue(&h);
    input_->Start();
    return true;
}

std::uint32_t CSound::fill(WaveBuffer& buffer) {
    const std::size_t n = file_ ? std::fread(buffer.data, 1, kBufferSize, file_) : 0;
    buffer.bufferLength = std::uint32_t(n);
    return buffer.bufferLength;
}

bool CSound::Play() {
    std::unique_lock lock(mutex_);
    if (playing_) return true;
    if (!OpenForRead()) {
        const CString path = path_;
        lock.unlock();
        CString text;
        text.Format(L"%s %s", CLoadStr(kPlayOpenFailedText).GetString(), path.GetString());
        showBox(kPlayOpenFailed, text);
        return false;
    }
    startWorker();
    const DWORD worker = workerId_;
    std::wstring error;
    output_ = WaveDevice::Current().OpenOutput(
        header_.format, [worker](WaveBuffer* b) { PostThreadMessage(worker, kOutputDone, 0, LPARAM(b)); },
        error);
    prepareBuffers();
    fill(waveHeaders_[0]);
    fill(waveHeaders_[1]);
    stopping_ = false;
    playing_ = true;
    if (!output_) {
        lock.unlock();
        showBox(kOutputFailed, errorText(error).c_str());
        return false;
    }
    output_->Queue(&waveHeaders_[0]);
    lastQueued_ = &waveHeaders_[0];
    if (waveHeaders_[1].bufferLength > 0) {
        output_->Queue(&waveHeaders_[1]);
        lastQueued_ = &waveHeaders_[1];
    }
    return true;
}

void CSound::Stop() {
    std::unique_lock lock(mutex_);
    const bool wasPlaying = playing_, wasRecording = recording_ && !playing_;
    if (!wasPlaying && !wasRecording) return;
    stopping_ = true;
    // The device hands its buffers back to the worker, which writes what was recorded.
    if (wasPlaying && output_) output_->Reset();
    if (wasRecording && input_) input_->Reset();
    lock.unlock();
    joinWorker();
    lock.lock();
    input_.reset();
    output_.reset();
    if (wasRecording && file_) {
        header_.riffSize = 36 + header_.dataSize;
        const auto bytes = BuildHeader();
        std::fseek(file_, 0, SEEK_SET);
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        noteExists_ = true;
    }
    closeFile();
    playing_ = recording_ = stopping_ = false;
    lastQueued_ = nullptr;
}

DWORD CSound::WaveThread(LPVOID self) {
    static_cast<CSound*>(self)->workerLoop();
    ReleaseThreadMessages();
    return 0;
}

void CSound::workerLoop() {
    for (;;) {
        const DWORD wake = MsgWaitForMultipleObjects(1, &stopEvent_, FALSE, INFINITE, QS_ALLINPUT);
        ThreadMessage message;
        if (wake == WAIT_OBJECT_0) {
            // What the device handed back before the stop is still written.
            while (PeekThreadMessage(message, 0, 0, TRUE))
                handleMessage(message, true);
            return;
        }
        if (wake != WAIT_OBJECT_0 + 1) return;
        while (PeekThreadMessage(message, 0, 0, TRUE))
            if (!handleMessage(message, false)) return;
    }
}

bool CSound::handleMessage(const ThreadMessage& message, bool draining) {
    auto* buffer = reinterpret_cast<WaveBuffer*>(message.lParam);
    const bool valid = buffer && buffer->user == reinterpret_cast<std::uintptr_t>(buffer);
    std::lock_guard lock(mutex_);
    if (message.message == kInputData && valid) onInputData(buffer);
    if (message.message == kOutputDone && valid && !draining) return onOutputDone(buffer);
    return true;
}

void CSound::onInputData(WaveBuffer* buffer) {
    if (!file_) return;
    if (buffer->bytesRecorded > 0) {
        std::fwrite(buffer->data, 1, buffer->bytesRecorded, file_);
        header_.dataSize += buffer->bytesRecorded;
    }
    if (!stopping_ && buffer->bytesRecorded > 0 && input_) input_->Queue(buffer);
}

// False when the playback has ended and the worker is done.
bool CSound::onOutputDone(WaveBuffer* buffer) {
    if (!playing_ || !file_ || stopping_) return true;
    if (fill(*buffer) > 0) {
        lastQueued_ = buffer;
        output_->Queue(buffer);
        return true;
    }
    if (lastQueued_ && lastQueued_ != buffer) {
        lastQueued_ = nullptr; // the other buffer is still playing: wait for it
        return true;
    }
    // The file has played to its end.
    closeFile();
    output_.reset();
    playing_ = false;
    lastQueued_ = nullptr;
    return false;
}
