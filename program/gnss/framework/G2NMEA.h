#pragma once
// A receiver that streams plain NMEA 0183 (revision 4.11) and takes no commands: the demo replay
// and any receiver set to output GGA, GSA, GSV, GST, RMC, VTG and ZDA. The driver reads:
//   GGA  position, quality, satellites used, HDOP, altitude + geoid separation (the ellipsoidal
//        height), correction age and reference station id;
//   GSA, GSV  used satellites and DOPs, satellites in view (the shared GSA/GSV parser);
//   GST  the one-sigma latitude, longitude and altitude errors (metres);
//   RMC, ZDA  the UTC date; RMC and VTG speed over ground and course.
// GGA quality to solution type: 0 -> 2, 1 -> 8, 2 -> 32, 4 -> 32768, 5 -> 2048, 7 -> 4 (manual);
// any other quality (PPS, dead reckoning, simulator) gives 2, no position to measure with.
//
// Every sentence's checksum is checked before a field is read; a sentence without one, or with a
// wrong one, is dropped and counted. Sentences of one epoch share their UTC time: the epoch is
// published once, when its last sentence arrives. The last sentence is learnt from the first
// complete cycle (until then an epoch is published when the next one begins).
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2GsaGsvParser.h"

#include <atomic>
#include <string>
#include <string_view>

class G2Fields;

class G2NMEA : public G2Base {
public:
    // The sentence kinds the driver reads.
    enum class Kind { None, GGA, GSA, GSV, GST, RMC, VTG, ZDA };
    // How long Open waits for the first valid sentence.
    static constexpr DWORD kFirstSentenceMs = 3000;

    G2NMEA(structProfileG2& profile, std::uint32_t modelCode);
    ~G2NMEA() override;
    void ResetParsing() override;

    // 1 when a sentence with a valid checksum arrived within 3 s of the link's opening.
    int Open() override;
    int Initialize() override { return 1; }
    int Close() override { return 1; }
    // The receiver takes no commands, but its corrections are set up on the handheld: 1 when the
    // model row offers a correction link.
    int IsConfigurable() override;
    // The handheld's internet link (the NTRIP client or network client) or its second port (a COM
    // port or the Bluetooth module): their corrections written to the receiver as they come. Other
    // link kinds need nothing of the driver.
    int StartDataLink(int kind, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override;
    int StopDataLink() override;
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override;
    // GGA gives the age of corrections and the reference station id; the handheld's internet
    // link adds its stream's state, written with each epoch.
    std::uint32_t GetLinkInfoFields() override;
    // 1 when the message was an NMEA sentence the driver reads; verdict is left alone (no
    // command is ever pending).
    int ParseData(const char* message, int length, int& verdict) override;

    // One sentence, with or without its CR LF; 1 when read. The monitor thread's entry, also used
    // by tests and the fuzz target without a link.
    int ParseSentence(std::string_view sentence);
    // Sentences dropped for a missing or wrong checksum.
    int DroppedCount() const { return dropped_; }
    // Epochs published since construction.
    int PublishedCount() const { return publishedEpochs_; }

private:
    void beginEpoch(std::wstring_view time);
    void publishEpoch();
    void gga(const G2Fields& f);
    void gst(const G2Fields& f);
    void rmc(const G2Fields& f);
    void vtg(const G2Fields& f);
    void zda(const G2Fields& f);
    void setFixTime();

    // Set while the handheld's internet carries the corrections.
    std::atomic<bool> internetLink_{false};
    G2GsaGsvParser satellites_;
    HANDLE firstSentence_ = nullptr;
    std::atomic<bool> firstSentenceSeen_{false};
    // The sentence being parsed, widened.
    std::wstring text_;
    std::atomic<int> dropped_{0};
    std::atomic<int> publishedEpochs_{0};
    // The epoch being gathered: its UTC time text, whether it holds a GGA and was published.
    std::wstring epochTime_;
    bool epochHasFix_ = false;
    bool epochPublished_ = true;
    Kind lastKind_ = Kind::None;
    // The epoch's last sentence, learnt from the first complete cycle.
    Kind endKind_ = Kind::None;
    // "ddmmyy" of the last RMC or ZDA.
    std::wstring date_;
};
