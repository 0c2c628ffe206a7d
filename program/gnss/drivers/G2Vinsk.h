#pragma once
// The driver of receivers whose GNSS engine sits behind a controller board. The handheld talks
// only to the board, in caret frames ('^', id, 255 - id, payload length, payload, XOR of all bytes
// before); the board answers its own commands (identity, battery, radio and modem power, modem and
// NTRIP set-up, raw logging, the tilt sensor) and passes the payload of every id-11 frame to the
// engine. The engine speaks one of two protocols, which board command 6 names: 1 the
// data-collector protocol (DCOL packets of application files in, ACK/NAK bytes and GSOF records
// out, G2Gsof), 2 a NovAtel-style one (text commands in, binary logs out, G2NovatelLog).
//
// Results: operations 1 done, 0 failed. Threads: operations on the task or a screen's thread,
// ParseData on the monitor thread; the records and the reply copy the parser fills are read by
// the sender after the verdict.
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnss/framework/G2Base.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

class G2Vinsk : public G2Base {
public:
    // A whole read block of the link (up to 2000 bytes) beside the unfinished frame carried over.
    static constexpr std::size_t kReceiveSize = 4000;
    static constexpr std::size_t kGsofSize = 2000;
    static constexpr std::size_t kTiltFrame = 41;
    static constexpr std::uint8_t kAck = 0x06, kNak = 0x15;
    static constexpr int kEngineText = 255; // characters an id-11 frame carries
    // Correction link kinds (the profile's Correction/Mode).
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;

    G2Vinsk(structProfileG2& profile, std::uint32_t modelCode);
    ~G2Vinsk() override;
    void ResetParsing() override;

    // Senders. A board frame: 1 when confirmed; the reply copy (the whole reply frame) into the
    // given buffer (kCommandSize bytes) and length. Time-out in seconds, for id 11 only.
    int SendBoardFrame(int id, const std::uint8_t* payload, int length, int timeoutSeconds = -1,
                       std::uint8_t* reply = nullptr, int* replyLength = nullptr);
    // A text for the engine in an id-11 frame: 0 confirmed, 1 otherwise (texts over 255
    // characters are not sent).
    int SendEngineText(std::string_view text, int timeoutSeconds = 0);
    // A DCOL packet: STX, 0, type, length, [7-byte application-file header], data, checksum, ETX.
    // With no data and a GSOF record type other than 255 the data are that type's output record.
    // The bytes written, 0 for data over 255 bytes.
    static int BuildDCOLFrame(std::uint8_t* out, int packetType, const std::uint8_t* data, int dataLength,
                              int withHeader, int outputRecordGsofType);
    // 0 when the engine acknowledged, 1 otherwise.
    int SendDCOLFrame(int packetType, const std::uint8_t* data, int dataLength, int withHeader,
                      int outputRecordGsofType, int timeoutSeconds);

    int Open() override;
    int Initialize() override;
    int Close() override { return StopOutput(); }
    int SetAntenna() override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int SetDynamics(int, int) override { return 1; }
    int GetLogFile(CString& name, int& flag) override;
    int StartLogging(const char* fileName, int rateCode, int formatKind) override;
    int StopLogging() override;
    int LogPointEvent(int kind, const char* pointName, const char* description) override;
    int RecordsPointEvents() override { return 1; }
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override;
    int IsConfigurable() override { return 1; }
    // Mode 1 rover, 2 reference station, 3 read and 4 write the internal radio's settings.
    int StartDataLink(int mode, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override;
    int StopDataLink() override;
    int SetRoverCorrections(int format) override;
    int StartBase() override;
    // Degrees, metres above the ground mark.
    int StartBase(double latitude, double longitude, double height, int station);
    // Degrees and metres, each output optional.
    int GetBaseConfig(double* latitude, double* longitude, double* height);
    int GetBaseConfig() override { return GetBaseConfig(nullptr, nullptr, nullptr); }
    std::uint32_t GetStatusInfoMask() override;
    int IsTiltAvailable() override;
    int CanCalibrateLevel() override { return 1; }
    int CalibrateLevel() override;
    int HasTiltHardware() override;
    int CanCalibrateCompass() override { return 1; }
    int CalibrateCompass() override;
    int CanCancelCompassCalibration() override { return 1; }
    int CancelCompassCalibration() override;
    int CompassCalibrationNeedsFinish() override { return 1; }
    int FinishCompassCalibration() override;

    // Blocks of any cut; 1 when a frame of the block was the reply to the pending command.
    int ParseData(const char* message, int length, int& verdict) override;
    int ParseBoardReply(const std::uint8_t* frame, int length, int& verdict);
    int ParseDCOLFrame(const std::uint8_t* bytes, int length, int& verdict);
    int ParseEngineLog(const std::uint8_t* frame, int length);
    // A sensor frame (id 117) into the working fix; 1.
    int ParseTiltSensor(const std::uint8_t* frame, int length);

    // Read-back state, for the operations and tests.
    int EngineProtocol() const { return engineProtocol_; }
    int RadioKind() const { return radioKind_; }
    int OutputStopCount() const { return outputStopCount_; }
    std::size_t BufferedBytes() const { return receiveLength_; }
    // Input dropped: caret frames with a bad XOR, tilt frames under 41 bytes, GSOF records past
    // their data, frames with a bad checksum, unreadable sensor values.
    unsigned DroppedFrames() const { return droppedFrames_; }
    unsigned DroppedRecords() const { return droppedRecords_; }
    unsigned PublishedPositions() const { return publishedPositions_; }

private:
    G2InternetServices& internet() { return G2InternetServices::Current(internetCalls_); }
    int board(int id, std::initializer_list<std::uint8_t> payload, std::uint8_t* reply = nullptr,
              int* replyLength = nullptr);
    int applicationFile(const std::uint8_t* records, int length, int timeoutSeconds = -1);
    bool isLateModel() const;
    bool isSensorModel() const;
    bool rawLogging();
    int roverModeByte() const;
    int referenceModeByte();

    // StartDataLink's steps: 1 when nothing failed; flows says whether corrections flow.
    int linkRadio(int mode, bool& flows);
    int linkRadioQuery();
    int linkModem(bool& flows);
    int linkInternet();

    // Parser.
    void store(const std::uint8_t* bytes, std::size_t length);
    int boardText(const std::uint8_t* frame, int identityText, int& verdict);
    int battery(const std::uint8_t* frame, int k, int& verdict);
    void gsofPage(const std::uint8_t* packet, int length);
    void applyTilt();

    std::array<std::uint8_t, kReceiveSize> receiveBuffer_{};
    std::size_t receiveLength_ = 0;
    std::array<std::uint8_t, kGsofSize> gsofBuffer_{};
    std::size_t gsofLength_ = 0;
    int gsofTransmission_ = 0;
    int gsofLastPage_ = 0;
    int outputStopCount_ = 0;
    std::uint8_t frameSync_ = '^';
    std::atomic<int> engineProtocol_{0};
    std::atomic<int> radioKind_{0};
    std::uint32_t modelCode_ = 0;

    std::atomic<unsigned> droppedFrames_{0};
    std::atomic<unsigned> droppedRecords_{0};
    std::atomic<unsigned> publishedPositions_{0};
    G2InternetServices internetCalls_{&Internet()};
};
