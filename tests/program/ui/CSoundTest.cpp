// Voice notes on a fake wave device: record and play round trips, the header rules, the last
// partial buffer, safe names and the refusals.
#include "program/ui/CSound.h"

#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CPrompt.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <thread>

namespace {

// Input: the test hands samples in; output: a thread plays queued buffers in order.
class FakeWaveDevice : public WaveDevice {
public:
    // Serves both directions. A capture stream has no thread: its buffers wait until the test
    // calls Capture. A playback stream empties its queue on its own thread. A buffer goes back to
    // its owner through done_, from Capture, play or Reset; destroying the stream drops whatever
    // is still queued without calling done_.
    class Stream : public WaveStream {
    public:
        Stream(FakeWaveDevice& device, bool capture, WaveDone done)
            : device_(device), capture_(capture), done_(std::move(done)) {
            // Started in the constructor body, when the mutex, the queue and closing_ that play
            // uses already exist. Playback therefore begins with the first queued buffer and does
            // not wait for Start.
            if (!capture_) player_ = std::thread([this] { play(); });
        }
        ~Stream() override {
            {
                std::lock_guard lock(mutex_);
                // Set under the mutex, so the player cannot check the flag, miss the wake-up and
                // then sleep for good.
                closing_ = true;
            }
            wake_.notify_all();
            if (player_.joinable()) player_.join();
            std::lock_guard lock(device_.mutex);
            // A later OpenInput may have put another stream here, so the pointer is cleared only
            // if it is still this one.
            if (device_.input == this) device_.input = nullptr;
        }
        bool Queue(WaveBuffer* b) override {
            {
                std::lock_guard lock(mutex_);
                // Buffers are reused; without the reset Capture would go on writing behind the old
                // contents.
                b->bytesRecorded = 0;
                queued_.push_back(b);
            }
            wake_.notify_all();
            return true;
        }
        void Start() override {}
        void Reset() override {
            std::deque<WaveBuffer*> all;
            {
                std::lock_guard lock(mutex_);
                // The queue is emptied under the lock but done_ is called without it: a callback
                // that queues a buffer again would otherwise lock the same mutex twice. Such a
                // buffer lands in the new queue, not in this loop. Partly filled buffers go back
                // too, with bytesRecorded telling how much they hold.
                all.swap(queued_);
            }
            for (auto* b : all)
                done_(b);
        }
        void Capture(const std::vector<std::uint8_t>& samples) {
            std::size_t at = 0;
            while (at < samples.size()) {
                WaveBuffer* b;
                {
                    std::unique_lock lock(mutex_);
                    // Waits for the recorder to supply a buffer, but gives up after five seconds
                    // so that a recorder that never queues one fails the test instead of hanging
                    // it.
                    wake_.wait_for(lock, std::chrono::seconds(5), [&] { return !queued_.empty(); });
                    if (queued_.empty()) return;
                    b = queued_.front();
                    // Takes the smaller of what is left to deliver and the room in the buffer.
                    // With buffers of 100 bytes, 250 samples go in as 100, 100 and 50.
                    const std::size_t n =
                        std::min<std::size_t>(samples.size() - at, b->bufferLength - b->bytesRecorded);
                    std::copy_n(samples.begin() + std::ptrdiff_t(at), n, b->data + b->bytesRecorded);
                    b->bytesRecorded += std::uint32_t(n);
                    at += n;
                    // A buffer that is not full stays at the front, where the next Capture
                    // continues it or Reset hands it back.
                    if (b->bytesRecorded < b->bufferLength) return;
                    queued_.pop_front();
                }
                done_(b);
            }
        }

    private:
        void play() {
            for (;;) {
                WaveBuffer* b;
                {
                    std::unique_lock lock(mutex_);
                    wake_.wait(lock, [&] { return closing_ || !queued_.empty(); });
                    // Closing goes before queued buffers, so the rest is neither played nor
                    // returned.
                    if (closing_) return;
                    b = queued_.front();
                    queued_.pop_front();
                    std::lock_guard played(device_.mutex);
                    // Uses bufferLength, since Queue has zeroed bytesRecorded. The sender must
                    // shorten the length of a last partial buffer, or extra bytes would show up in
                    // played.
                    device_.played.insert(device_.played.end(), b->data, b->data + b->bufferLength);
                }
                done_(b);
            }
        }
        FakeWaveDevice& device_;
        bool capture_;
        WaveDone done_;
        std::mutex mutex_;
        std::condition_variable wake_;
        // Pointers only: the buffers belong to whoever queued them and must live until done_
        // returns them.
        std::deque<WaveBuffer*> queued_;
        bool closing_ = false;
        std::thread player_;
    };

    std::unique_ptr<WaveStream> OpenInput(const WaveFormat& f, WaveDone done, std::wstring& error) override {
        // The comma expression sets the error text and then returns a null stream.
        if (refuse) return error = L"no device", nullptr;
        auto s = std::make_unique<Stream>(*this, true, std::move(done));
        std::lock_guard lock(mutex);
        // Lets the test reach the open stream for Capture; the stream's destructor clears it
        // again.
        input = s.get();
        inputFormat = f;
        return s;
    }
    std::unique_ptr<WaveStream> OpenOutput(const WaveFormat& f, WaveDone done, std::wstring& error) override {
        if (refuse) return error = L"no device", nullptr;
        outputFormat = f;
        return std::make_unique<Stream>(*this, false, std::move(done));
    }

    // Guards played, which the player thread extends while a test may want to read it.
    std::mutex mutex;
    Stream* input = nullptr;
    std::vector<std::uint8_t> played;
    WaveFormat inputFormat, outputFormat;
    bool refuse = false;
};

// Answers the next information box and keeps its title.
void answerBox(CString& title) {
    // The title is captured by reference, so the caller's variable must still exist when the box
    // opens.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&title](CDialog& d) {
        title = static_cast<CPrompt&>(d).GetTitle();
        d.EndDialog(1);
    });
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Job");
        DeviceRoot::SetRoot(root_);
        OpenResources();
        // The fixture keeps the device and lends out its address. CSound objects local to a test
        // are gone before TearDown, so their streams never outlive the device they refer to.
        WaveDevice::Install(&device);
    }
    void TearDown() override {
        WaveDevice::Install(nullptr);
        std::filesystem::remove_all(root_);
    }
    std::vector<std::uint8_t> fileBytes(const char* name) {
        // A file that cannot be opened yields an empty vector, which the size checks then report.
        std::ifstream in(root_ / "Job" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool waitUntilStopped(CSound& sound) {
        // At most 500 waits of 10 ms, about five seconds; a note still playing after that gives
        // false.
        for (int k = 0; k < 500 && sound.IsPlaying(); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !sound.IsPlaying();
    }

    TestHarness harness{240, 320};
    DialogTestApp app;
    RecordingServices services;
    FakeWaveDevice device;
    std::filesystem::path root_;
};

TEST_F(SoundTest, RecordThenPlayRoundTripsTheSamples) {
    std::vector<std::uint8_t> samples(40000);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = std::uint8_t(k * 7);
    CSound sound;
    sound.SetFolder(L"\\Job");
    // False because P1 has no note yet; the name is taken all the same, as the file written below
    // is P1.wav.
    EXPECT_FALSE(sound.SetPointNote(L"P1"));
    ASSERT_TRUE(sound.Record());
    EXPECT_TRUE(sound.Record()); // a second Record changes nothing
    device.input->Capture(samples);
    // The last samples sit in a buffer that is not full. Stop has to collect it, or the file would
    // be shorter than 44 + 40000 bytes.
    sound.Stop();
    EXPECT_TRUE(sound.NoteExists());

    const auto file = fileBytes("P1.wav");
    ASSERT_EQ(44 + samples.size(), file.size());
    EXPECT_EQ(0, std::memcmp(file.data(), "RIFF", 4));
    // The RIFF size leaves out its own first 8 bytes: 40044 - 8 = 40036, or 0x9C64, stored low
    // byte first as 64 9C 00.
    EXPECT_EQ(36 + samples.size(), std::size_t(file[4] | file[5] << 8 | file[6] << 16));
    EXPECT_EQ(11025u, device.inputFormat.samplesPerSec);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), file.begin() + 44));

    // 40000 bytes are two whole buffers and a partial one, played to its end.
    ASSERT_TRUE(sound.Play());
    EXPECT_TRUE(sound.Play());
    EXPECT_TRUE(waitUntilStopped(sound));
    // Locked only after playback has ended, since the player needs this mutex to append.
    std::lock_guard lock(device.mutex);
    EXPECT_EQ(samples, device.played);
}

TEST_F(SoundTest, NoteStoppedBeforeAnySoundIsAnEmptyWave) {
    CSound sound;
    sound.SetFolder(L"\\Job");
    sound.SetName(L"7");
    ASSERT_TRUE(sound.Record());
    sound.Stop();
    const auto file = fileBytes("7.wav");
    ASSERT_EQ(44u, file.size());
    // With no samples the file is just the header: the RIFF size is 44 - 8 = 36 and the data size
    // at byte 40 is 0.
    EXPECT_EQ(36, file[4]);
    EXPECT_EQ(0, file[40]);
    EXPECT_TRUE(sound.DeleteSoundFile());
    EXPECT_FALSE(sound.FileExists());
}

TEST_F(SoundTest, HeadersThatAreNotOursAreRefused) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"data tag after a longer format block", [](auto& b) { std::memcpy(&b[36], "LIST", 4); }},
        {"compressed", [](auto& b) { b[20] = 2; }},
        {"three channels", [](auto& b) { b[22] = 3, b[32] = 3, b[28] = 0x5B, b[29] = 0x81; }},
        {"rate too high", [](auto& b) { b[24] = 0x00, b[25] = 0x77, b[26] = 0x01; }},
        {"inconsistent byte rate", [](auto& b) { b[28] = 1; }},
    };
    CSound writer;
    writer.SetFolder(L"\\Job");
    writer.SetName(L"base");
    ASSERT_TRUE(writer.Record());
    writer.Stop();
    const auto good = fileBytes("base.wav");
    for (const auto& c : cases) {
        auto bytes = good;
        bytes.resize(200, 0x80);
        c.damage(bytes);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Play opens it.
        std::ofstream(root_ / "Job" / "bad.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        CSound sound;
        sound.SetFolder(L"\\Job");
        sound.SetName(L"bad");
        CString title;
        // Registered before Play, which reports the refusal in a modal box and would otherwise
        // wait for an answer.
        answerBox(title);
        EXPECT_FALSE(sound.Play()) << c.name;
        EXPECT_EQ(CString(L"Play note"), title) << c.name;
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
    }
}

TEST_F(SoundTest, NamesStayInTheFolderAndDeviceFailuresAreReported) {
    // Separators, the colon and the percent sign become % and two hex digits. Escaping the percent
    // sign keeps names apart: a\b gives a%5Cb, while a name already spelled a%5Cb gives a%255Cb.
    // Two dots in a row are escaped, but the single one in 1.5 stays.
    EXPECT_EQ(CString(L"a%5Cb%2Fc%3A%2E%2Ed%25"), CSound::SafeNoteName(L"a\\b/c:..d%"));
    EXPECT_EQ(CString(L"1.5"), CSound::SafeNoteName(L"1.5"));
    CSound sound;
    sound.SetFolder(L"\\Job");
    sound.SetName(L"..\\..\\outside");
    // With every backslash escaped the name is one file name inside the folder, not a path that
    // climbs out of it.
    EXPECT_EQ(CString(L"\\Job\\%2E%2E%5C%2E%2E%5Coutside.wav"), sound.GetPath());

    CSound none;
    EXPECT_FALSE(none.SetPointNote(L"P1")); // no folder

    device.refuse = true;
    sound.SetName(L"P2");
    CString title;
    answerBox(title);
    EXPECT_FALSE(sound.Record());
    EXPECT_EQ(CString(L"Record note"), title);
    // Stop must cope with a recording that never started.
    sound.Stop();
    EXPECT_FALSE(sound.IsRecording());
}

} // namespace

namespace {

TEST_F(SoundTest, PythonWaveModuleReadsTheRecordedFile) {
    ASSERT_TRUE(outside::Program("python3"));
    CSound sound;
    sound.SetFolder(L"\\Job");
    sound.SetName(L"P9");
    ASSERT_TRUE(sound.Record());
    device.input->Capture(std::vector<std::uint8_t>(20000, 0x90));
    sound.Stop();
    // The path is put in single quotes so that the shell passes it to the script as one argument.
    const std::string command =
        "python3 -c \"import wave,sys; w=wave.open(sys.argv[1]); "
        "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\" '" +
        (root_ / "Job" / "P9.wav").string() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    // Zeroed, so if Python prints nothing the comparison sees an empty line and not leftover
    // memory.
    char line[128] = {};
    std::fgets(line, sizeof line, pipe);
    ::pclose(pipe);
    // Channels, bytes per sample, rate and frames: 20000 captured bytes at one byte per frame are
    // 20000 frames.
    EXPECT_STREQ("1 1 11025 20000\n", line);
}

} // namespace
