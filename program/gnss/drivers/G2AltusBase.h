#pragma once
// What both Altus generations share: the receiver's ASCII command lines and their "$R:" replies,
// the SBF blocks beside them, logging to the receiver's disk, point events as observer comments,
// the navigation filter reset, the seed position and the L-band service. Each generation keeps
// its ports, correction links and the blocks and lines only it sends.
//
// Results: operations 1 done, 0 failed; line sends 0 passed, 1 refused, 2 no answer.
#include "program/gnss/drivers/AltusSbfBlocks.h"
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2Base.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class G2AltusBase : public G2Base {
public:
    // Correction link kinds (the profile's Correction/Mode).
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;
    static constexpr std::uint32_t kUpTimeSettleSeconds = 20;
    // Constellation bit of the L-band satellites in the satellite list.
    static constexpr int kLBandSatellite = 0x80;

    G2AltusBase(structProfileG2& profile, std::uint32_t modelCode);
    void ResetParsing() override;

    // The text plus CR LF through SendCommand with the reply state reset first (wait in seconds,
    // -1 the reply time-out; delay in milliseconds between attempts).
    virtual int SendCommandLine(std::string_view text, int waitSeconds = -1, int attempts = 1,
                                int delayMs = 1000) = 0;
    // Mode names joined by '+'.
    virtual int EditPVTMode(const std::string& add, const std::string& remove);
    // Degrees: the PVT mask as given, the tracking mask at most 5.
    int SetReceiverElevationMask(int degrees);

    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int SetDynamics(int, int) override { return 1; }
    int CanResetRTK() override { return 1; }
    int IsConfigurable() override { return 1; }
    int ExitBaseRover() override { return StopOutput(); }
    int QueryStorage() override { return ListFiles(); }
    int ListFiles() override;
    int GetLogFile(CString& name, int& flag) override;
    int StopLogging() override;
    int LogPointEvent(int kind, const char* pointName, const char* description) override;
    int DeleteFiles(const CString& name, int all) override;
    int SetSeedPosition(const G2DataPosition* position, int kind) override;
    int ResetRTK() override;
    int SetLBand() override;
    int GetLBand() override;

    // One framed message: an SBF block or a text line or prompt.
    int ParseData(const char* message, int length, int& verdict) override;
    // A text message; 1 when it settles the command in flight.
    virtual int ParseText(std::wstring_view line, int& verdict) = 0;

    // Read-back state, for the operations and tests.
    int ReplyState() const { return replyState_; }
    std::uint32_t ReceiverUpTime() const { return receiverUpTime_; }
    const std::string& PvtModeList() const { return pvtModeList_; }
    const std::string& TrackingList() const { return trackingList_; }
    const std::string& FirmwareAntennaId() const { return firmwareAntennaId_; }
    const G2DataPosGeod& StaticPosition() const { return staticPosition_; }
    // SBF blocks dropped for a bad length, CRC or sub-block list.
    unsigned DroppedBlocks() const { return droppedBlocks_; }
    unsigned PublishedEpochs() const { return publishedEpochs_; }

protected:
    // The PVT in geodetic coordinates, read the generation's way.
    virtual void pvtGeodetic(const SbfBlock& b) = 0;
    // A block only this generation sends: 1 taken, 0 not one of its own.
    virtual int takeOwnBlock(const SbfBlock& b) = 0;
    // How this generation reads the shared blocks.
    virtual const AltusSbfBlocks::Reading& reading() const = 0;
    // The receiver's status asked until it answers (10 tries a second apart), then the wait
    // until it has run 20 s; 0 when it never answered.
    int awaitReceiver(const std::string& statusCommand);
    // The start of the antenna info: no antenna id and no offsets yet.
    void startAntennaInfo();
    // The antenna info's offsets, in the order the receiver lists them; a third starts over.
    void takeAntennaOffset(double metres);
    // At the end of the antenna info: accepted when the firmware named the antenna and gave both
    // offsets.
    void judgeAntennaInfo();
    // Metres, the first or second offset of the antenna info.
    double antennaOffset(int index) const { return antennaOffsets_[index]; }

    // A command for the GNSS board itself (the second generation's controller passes it on).
    virtual int sendToBoard(const std::string& text) = 0;

    G2InternetServices& internet() { return G2InternetServices::Current(internetCalls_); }
    int instrumentType() const;
    double antennaHeight(int kind);
    // Counted sends: 0 passed, else the failure of SendCommandLine.
    int send(const char* format, ...);
    int sendToBoardFormatted(const char* format, ...);
    // 1 when every text may go into a command (no comma, quote or control character), else 0.
    static int checkTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts);
    void waitStatus(const CString& text);
    void waitStatus(unsigned id) { waitStatus(Text(id)); }
    void pause(unsigned ms);

    std::atomic<int> replyState_{2};
    std::string trackingList_;
    std::string pvtModeList_;
    std::string savedNamingType_;
    std::string savedFileName_;
    G2DataPosGeod lastPosition_;
    G2DataPosGeod staticPosition_;
    std::string firmwareAntennaId_;
    double antennaOffsets_[2] = {0, 0};
    int offsetsSeen_ = 0;
    std::atomic<std::uint32_t> receiverUpTime_{0};
    std::uint32_t lastCorrectionCount_ = 0;
    std::atomic<unsigned> droppedBlocks_{0};
    std::atomic<unsigned> publishedEpochs_{0};
    G2InternetServices internetCalls_{&Internet()};

private:
    // 1 when the block settles the command in flight.
    int parseBlock(const SbfBlock& b, int& verdict);
};
