#pragma once
// The job's raw data file: every set-up, observation, stored or changed point, GNSS measurement,
// calibration and coordinate-system choice is appended as one RW5 record, in the order it
// happened. One object, owned by the application, owns the file.
//
// Text form: one record a line ending in CR LF, in UTF-8 or UTF-16LE with byte-order mark (old
// 8-bit files are converted to UTF-8 before the first append). Enciphered form (".rae"): per
// record a 2-byte little-endian length N and N bytes of Blowfish ECB blocks of the record's low
// bytes padded with '~'. The enciphered form is compatibility obfuscation, not protection: its
// key ships with the program.
//
// A record holds at most 1023 characters: a longer note is split over several note records, a
// longer record is cut. Texts put into a field lose their commas and line breaks (each becomes a
// blank) so that no reader shifts fields. Writers return 1 when every record reached the file,
// 0 when there is no raw file or a write or flush failed.
//
// Threads: records come from the user-interface thread and the GNSS monitor thread. One
// process-wide lock (GetLock) is held from composing a record, or a writer's group of records,
// to the end of its write; a replay pass holds it too.
#include "platform/framework/CString.h"
#include "platform/framework/FormatUnsignedZero.h"
#include "program/raw/CRawFileStream.h"
#include "program/raw/RawGnssRecord.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAlignStakeRefLogic;
class CBlowFish;
class CRawFileReader;
class CRawLineConsumer;
class RawFields;
class CCoordAverager;
class CgPoint;
class CSurveyUtility;
class CGridCtrl;
class StakeStat;
class TscStat;

class CTDSRaw {
public:
    static constexpr int kMaxRecord = 1023;
    // Encodings of the text form.
    enum Encoding {
        EncodingUnknown = -1,
        EncodingUnreadable = 0,
        Encoding8Bit = 1,
        EncodingUtf8 = 2,
        EncodingUtf16 = 3
    };

    CTDSRaw();
    virtual ~CTDSRaw();
    CTDSRaw(const CTDSRaw&) = delete;
    CTDSRaw& operator=(const CTDSRaw&) = delete;

    static std::recursive_mutex& GetLock();

    // Closes and forgets the file, forgets the path, the encoding and the enciphered form, and
    // resets the remembered heights, antenna, tolerance notes and prism constant. The settings stay
    // as they are.
    void Init();
    // The settings' defaults: Init, plain text, no time stamps, point notes on, the EP form with
    // north, east and vertical precision, no cipher.
    void Reset();
    // Reads "TimeStamp", "IncludeNotes", "EP+Record", "DODUzODEZarevod" and "RawCipherKey" of the
    // program INI group "SETTINGS" through the INI store; a missing key keeps the current value.
    // Call on the user-interface thread after the program settings are loaded.
    void LoadSettings();
    // Writes "TimeStamp", "IncludeNotes", "EP+Record" and a set "RawCipherKey" into the INI store's
    // "SETTINGS" group ("DODUzODEZarevod" belongs to the GNSS manager, which writes it).
    void SaveSettings() const;

    // Takes the raw file's path and opens it for appending; 1 when it opened (the file is closed
    // again), else 0: the path is kept, so that each record written later is told as not written.
    int OpenAndReplay(const CString& path, int replayMode);
    // 1 when open: mode 1 appends, mode 0 rewrites the file (the old content stays until Close).
    // A path ending in ".rae" (any case) is opened in the enciphered form, any other as text.
    int Open(int mode);
    static int IsEncipheredPath(const CString& path);
    // Opens the reader on the raw file at the path from its start, a ".rae" path deciphered with
    // this object's key; false when the file cannot be opened. The object must outlive the read.
    bool OpenReader(const CString& path, CRawFileReader& reader);
    // The close result; 0 when the file was not open.
    int Close();
    // Flush-always off keeps records back until the next flush or close (bulk writers).
    void SetFlushAlways(int on);

    // Composes one record with printf semantics (type-checked) and appends it; a number that
    // rounds to zero is written as 0, never with a minus sign.
    template <class... A> int WriteRecord(const wchar_t* format, const A&... args) {
        std::lock_guard<std::recursive_mutex> hold(GetLock());
        return appendRecord(FormatTextUnsignedZero(format, args...));
    }
    // A note record: "--" and the text (line breaks become blanks).
    int WriteNoteText(const CString& text);
    int WriteNote(CString text);
    // The GNSS tolerance notes are written again with the next GNSS point (a new connection).
    void ForgetToleranceNotes();

    // Converts a text raw file without byte-order mark to UTF-8 in place; 1 when done (or for an
    // enciphered file, which is never converted), 0 with the file left as it was (an open file
    // is not converted).
    int ConvertToUtf8();
    // Keeps the raw file under the first free "_bak<n>" name and rewrites it from the editor's
    // lines: the first column of the grid's rows, or without a grid the raw editor's rows.
    // 0 when there are no lines or a step failed; the raw file is then as it was.
    int BackupFile(CGridCtrl* grid);

    // Field access: fields are counted from 0 (the record code), consecutive commas count as one.
    // With the tag check, out is the field without its two-character tag and the result is 1 only
    // when the tag is empty or matches. A note record gives "--" for index 0, its text otherwise.
    static int GetTextField(const CString& record, int index, const CString& tag, CString& out, int tagCheck);
    // 0 when the field holds no number; out keeps its value for an empty field.
    static int GetDoubleField(const CString& record, int index, const CString& tag, double& out,
                              int tagCheck);
    static int GetIntField(const CString& record, int index, const CString& tag, int& out, int tagCheck);

    // An angle in decimal degrees in the form of the project's angle unit: packed DDD.MMSSs in
    // degree units (decimals of seconds, -1 for 1), "%.6f" radians, "%.5f" gons. The undefined
    // value, values that are not finite and other units give an empty text.
    static CString FormatAngle(double angle, int decimals = -1);
    // A value read from a record back to decimal degrees; 0 for other units.
    static double AngleFromRaw(double value);
    // Empties a description that equals the program's default description.
    static void ClearDefaultDescription(Pnt& point);

    CString GetPath() const { return path_; }
    int GetEncoding() const { return encoding_; }
    void SetTimeStamp(int on) { timeStamp_ = on ? 1 : 0; }
    int GetTimeStamp() const { return timeStamp_; }
    void SetIncludeNotes(int on) { includeNotes_ = on ? 1 : 0; }
    int GetIncludeNotes() const { return includeNotes_; }
    void SetEpPrecisionForm(int form) { epPrecisionForm_ = form ? 1 : 0; }
    int GetEpPrecisionForm() const { return epPrecisionForm_; }
    // The GNSS manager's post-processing time notes on every point, not only while logging.
    void SetPpTimeAlways(int on) { ppTimeAlways_ = on ? 1 : 0; }

    // Job, set-up, observation and stakeout records.
    int WriteJobHeader(int withVersionNote);
    int WriteMode(int direction, int lengthUnit, int angleUnit, double scale, int refraction);
    int WriteSetup(const Pnt* occupied, const Pnt* backsight, double azimuth, const Shot& shot,
                   int backsightOnly);
    int WriteLineOfSight(double instrumentHeight, double targetHeight, int forced);
    int WriteCurrentSetup();
    int WriteStorePoint(Pnt point);
    int WriteStoreProjectPoint(const CgPoint& point);
    int WriteAddPoint(Pnt point);
    int WriteDeletePoint(const CString& id);
    int WriteResection(const CString& id, const Shot& shot);
    int WriteObservation(const Pnt& occupied, Pnt foresight, const Shot& shot);
    int WriteResectionBacksight(const Pnt& occupied, const Pnt* backsight, const Shot& shot);
    int WriteRemoteElevation(const Pnt& occupied, const Shot& shot, double elevation);
    int WriteReferenceShot(const Pnt& occupied, const Pnt& foresight, const Shot& shot);
    int WriteSideshot(const Pnt& occupied, Pnt foresight, const Shot& shot, int asNote);
    int WriteTraverse(const Pnt& occupied, Pnt foresight, const Shot& shot, int withLineOfSight);
    int WriteStakeShot(const Pnt& occupied, const Pnt* staked, const Shot& shot);
    // The offset and stake result records of one observation for its measuring mode.
    int WriteOffsets(const TscStat& status, int code);
    int WriteAngleOffset(const TscStat& status);
    int WriteVerticalAngleOffset(const TscStat& status);
    int WriteRightAngleOffset(const TscStat& status);
    int WriteCutFill(const TscStat& status, int alongAlignment);
    int WriteOffsetToElement(const TscStat& status);
    int WriteDesignPoint(const TscStat& status);
    int WriteStakeDeltas(const TscStat& status);
    int WriteSlopeStake(const TscStat& status);
    int WriteSlopeStakeWithOffset(const TscStat& status);
    int WriteStakeNote(const Pnt& point, const CAlignStakeRefLogic& logic);
    // Notes the prism constant in use when it or its apply flag changed.
    int WritePrismConstantNote();

    // GNSS, calibration and averaging records. Heights passed in are in project units; the
    // record's lengths are in metres.
    int WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double fixTime,
                       const RawGnssRecord& record, double offsetAzimuth, double offsetZenith,
                       double offsetSlope, double offsetHorizontal, double offsetVertical,
                       double instrumentHeight, double targetHeight, int stake, int toleranceOverride);
    int WriteEpoch(double fixTime, double latitude, double longitude, double height, double rn, double re,
                   double rv, double hdop, double vdop, int solutionMode);
    int WriteBaseline(const Pnt& point, double dx, double dy, double dz, double rn, double re, double rv,
                      int solutionMode);
    int WriteCovariance(double xx, double xy, double xz, double yy, double yz, double zz, int satellites);
    int WriteGnssOffset(const Pnt& point, double azimuth, double zenith, double slope,
                        double instrumentHeight, double targetHeight);
    int WriteDepth(const Pnt& point, double depth, int waterElevationPresent, double waterElevation,
                   const CString& status);
    int WriteGnssStore(Pnt point);
    int WriteGnssStakePoint(Pnt point);
    int WriteBasePosition(const Pnt* point, double latitude, double longitude, double height);
    int WriteCoordSys(const CString& group, const CString& name);
    int WriteHorizontalAdjust();
    int WriteVerticalAdjust(const CString& geoidName);
    int WriteAntennaHeight(double trueHeight, double measuredHeight, int rover);
    int WriteBaseSetup(const Pnt* point, double trueHeight, double measuredHeight, double latitude,
                       double longitude, double height);
    // Standard deviations in metres; they are written in the project's length unit.
    int WriteAveragedPoint(const CString& name, const CString& index, int sourceKind, const Pnt& observation,
                           const CString& date, double pdop, int satellites, double sdNorth, double sdEast,
                           double sdVertical, const CString& solution);
    int WriteCoordAverage(const Pnt& averaged, const CCoordAverager* averager);

    // Replay modes.
    enum ReplayMode {
        ReplayPlain = 1,
        ReplayAddMissing = 2,
        ReplayRebuild = 3,
        ReplayRecomputeGnss = 4,
        ReplayEditor = 5,
        ReplayStakeReport = 6,
        ReplaySdr33 = 7,
        ReplayStatistics = 8,
        ReplayReport = 9,
        ReplayReferencedPoints = 10
    };
    // One replay pass over the raw file (two when the file holds AP records and the pass replays
    // into the project), holding the raw file lock throughout. 1 when the file was read to its
    // end; 0 when it could not be opened, when the user cancelled (the points replayed so far
    // stay) or when an enciphered block was damaged (both told in a box). The stake report (6)
    // and the SDR33 export (7) write the output path, which is replaced; 0 when it cannot be
    // created (the raw file is then not read). The report kind belongs to the stake report.
    int ReplayFile(int mode, CString outputPath = CString(), int reportKind = 1);
    // The pass that builds the HeXML survey's set-ups and scans (the survey is emptied first); 0
    // when the raw file could not be opened.
    int ReplayHeXML();
    // Whether the line parses as a record, leaving the set-up, the calibration, the project and
    // every replay state as they were (the raw file editor's check).
    int CheckRecord(const CString& record);
    // One record handed to the pass's consumer; 0 at the end of the file or when the file cannot
    // be read on. The position before the record is given when asked.
    int ReadRecord(TscStat* state, long long* position = nullptr);
    // One record into the project: 1 when every field its branch reads had its tag and value.
    // Without a job state the record is parsed and reduced but nothing is stored.
    int ReplayRecord(const CString& record, TscStat* state);

    // Stores a replayed point under the pass's rules (only while a pass replays into the project);
    // the project point of that id afterwards, or null.
    CgPoint* StoreReplayedPoint(Pnt point, int fromObservation, int forced, int role);
    // The project point of the point's id (its link, when it has one) takes the replayed WGS84
    // position, when one was read.
    void SetPointGeodetic(const Pnt& point);
    // The next point id from the highest replayed id, raised to the lowest allowed id.
    void SetNextIdFromReplay(const CString& highest);
    // A JB date "mm-dd-yyyy" and time as "yyyy-mm-ddThh:mm:ss".
    static CString FormatHeXMLTime(const CString& date, const CString& time);
    // The statistics lookup of mode 8: the sought point id, then the values recorded before its
    // last GS record; GetSoughtGnssStats gives the found flag.
    void SetSoughtGnssPoint(const CString& id);
    int GetSoughtGnssStats(CString* solution, int* satellites, double* pdop) const;
    // The point ids met in set-up and shot records during the last pass of mode 8 or 10, in file
    // order (an id may appear more than once).
    void AddSetupPointId(const CString& id);
    CString GetSetupPointIds() const { return referencedPoints_; }
    std::vector<CString> GetReferencedPoints() const;
    // Converts one raw record into zero or more SDR33 lines of the export's output (mode 7); the
    // pass has written the header before the first record. A set-up's station line waits for the
    // records that show which instrument height is its own, and the pass ends the wait.
    int ExportSDR33(const CString& record);
    // The stake report's header (no job state) or the row of the report kind for the job state's
    // stake values; the kind-20 daily count at the end of the file (final 1). Nothing without an
    // output file.
    void WriteStakeReport(TscStat* state, int final);
    // One reference-line row (kind 24) from a "--RefLineStake" note of exactly 18 commas.
    static void WriteRefLineStakeReport(CTextFile* output, const CString& note);
    // The receiver of every line in the report mode (9); not owned, null for none.
    void SetReportConsumer(CRawLineConsumer* consumer) { reportConsumer_ = consumer; }
    // The project points a record names, for the editor's map: 1 when the record's points exist.
    // setupRecord, when given, is the BK record that governs a shot.
    int GetRecordPoints(const CString& record, const CString* setupRecord, Pnt* backsight, double* azimuth,
                        Pnt* occupied, Pnt* foresight, Pnt* traverseForesight);
    CString GetHighestReplayedId() const { return highestId_; }
    CString GetJobDate() const { return jobDate_; }
    CString GetJobTime() const { return jobTime_; }
    // The project's survey utility, else one with the defaults.
    static CSurveyUtility& utility();
    // A record code of exactly two characters as one number; other codes, and characters beyond
    // 16 bits that would overlap their neighbour, give 0, which no branch has.
    static constexpr unsigned codeKey(std::wstring_view code) {
        if (code.size() != 2 || unsigned(code[0]) > 0xFFFF || unsigned(code[1]) > 0xFFFF) return 0;
        return unsigned(code[0]) << 16 | unsigned(code[1]);
    }
    // The same of a code's UTF-8 bytes: a code of other characters has a key no branch has.
    static constexpr unsigned codeKey(std::string_view code) {
        if (code.size() != 2) return 0;
        return unsigned(static_cast<unsigned char>(code[0])) << 16 |
               unsigned(static_cast<unsigned char>(code[1]));
    }

private:
    enum PassEnd { PassFinished, PassCancelled, PassDamaged };
    // The replayed WGS84 position of the last EP or BP record: degrees, heights and precisions in
    // the project's length unit.
    struct GeodeticPosition {
        double latitude = 0.0, longitude = 0.0, height = 0.0;
        double sdNorth = 0.0, sdEast = 0.0, sdVertical = 0.0;
        bool valid = false;
    };
    struct SoughtPoint {
        CString id;
        int found = 0;
        CString solution;
        int satellites = 0;
        double pdop = 0.0;
        CString pendingSolution;
        int pendingSatellites = 0;
        double pendingPdop = 0.0;
    };
    // The station line of an OC record.
    struct Sdr33Station {
        CString id;
        double north = 0.0;
        double east = 0.0;
        double elevation = 0.0;
        CString description;
    };
    // A set-up whose station line waits for its instrument height: that of the LS record written
    // after its OC, before its first shot, or when none comes, that of the LS before it. The lines
    // of the set-up's own records in between wait with it.
    struct Sdr33Setup {
        Sdr33Setup(Sdr33Station s, double before) : station(std::move(s)), heightBefore(before) {}
        Sdr33Station station;
        double heightBefore;
        bool heightFollowed = false;
        double heightAfter = UNDEFINED_VALUE;
        std::vector<CString> heldLines;
    };
    // The SDR33 export's memory of the last LS heights and the last EP's quality, fresh for
    // every export.
    struct Sdr33State {
        double instrumentHeight = UNDEFINED_VALUE;
        double targetHeight = UNDEFINED_VALUE;
        int quality = 0;
        int solution = 0;
        std::optional<Sdr33Setup> setup;
    };
    // The kind-20 count: the date group being counted and its first and last shot times.
    struct StakeDay {
        CString shotTime;
        CString firstTime;
        CString lastTime;
    };
    // What a parse-only check must leave as it found it.
    struct ReadingState;
    void setModeFlags(int mode);
    void clearModeFlags();
    PassEnd runPass(int pass, TscStat& state, int mode);
    // ReplayRecord with the lock held.
    int replayRecord(const CString& record, TscStat* state);
    // ReadRecord for the report's consumer that reads bytes.
    int readUtf8Record();
    // ReadRecord for a cut sheet: the stake records read from the line's UTF-8 bytes.
    int readStakeRecord(TscStat& state);
    // The pass's next record as UTF-8 that is not too long; kEnd, kDamaged (noted) or kRecord.
    int nextUtf8Record(std::string_view& record);
    int replayStakeUtf8(std::string_view record, TscStat& job);
    void resetGnssState();
    double lastTargetHeight() const;
    CBlowFish& cipher();
    // The project point of the id as a record, or an empty record.
    static Pnt projectPoint(const CString& id, bool* found = nullptr);

    int replayJob(const RawFields& f);
    int replayMode(const RawFields& f, TscStat* state);
    int replayCoordSys(const RawFields& f, TscStat* state);
    int replayStoredPoint(const RawFields& f, const CString& code, TscStat* state);
    int replayDeletedPoint(const RawFields& f, TscStat* state);
    int replayBacksightPoint(const RawFields& f);
    int replayBacksightAngle(const RawFields& f);
    int replayHeights(const RawFields& f, TscStat* state);
    int replayHorizontalAdjust(const RawFields& f);
    int replayVerticalAdjust(const RawFields& f, TscStat* state);
    int replayControlUse(const RawFields& f, TscStat* state);
    int replayControlPosition(const RawFields& f, TscStat* state);
    int replaySideshot(const RawFields& f, TscStat* state, TscStat& job);
    int replayTraverse(const RawFields& f, TscStat* state, TscStat& job);
    int replayObservation(const RawFields& f, TscStat* state);
    int replaySetupOrShot(const RawFields& f, unsigned key, TscStat* state, TscStat& job);
    int readShot(const RawFields& f, const wchar_t* angleTag, Shot& shot, double targetHeight);
    int replayGnssPosition(const RawFields& f, const CString& code);
    int replayGnssOffset(const RawFields& f);
    int replayRecomputedPoint(const RawFields& f);
    int replaySoughtPoint(const RawFields& f);
    int replayNote(const CString& record);
    int replayAveragedPoint(const RawFields& f, const CString& record);
    int replayStakeJob(const RawFields& f, TscStat& job);
    // Fields: RawFields, or the same read from UTF-8 bytes.
    template <class Fields> int replayStakeRecord(const Fields& f, unsigned key, TscStat& job);
    void writeStakeRow(TscStat& job);
    void countStakeDay(TscStat& job, bool atShot);
    void writeStakeDayRow(const CString& date, int count);
    void writeCsvRow(const std::vector<CString>& fields);
    void writeStakeShotRow(const StakeStat& stake);
    // Writes the stake shot rows that wait in stakeRows_.
    void flushStakeRows();
    void writeSdr33(const CString& line);
    void writeSdr33Header();
    void writeSdr33Note(const CString& text);
    // A waiting set-up is written once the record with this code shows which height is its own.
    void settleSdr33Setup(const CString& code);
    void writeSdr33Setup(double instrumentHeight);
    // At the end of the export: a set-up still waiting takes the height it has.
    void endSdr33();
    int readSdr33Epoch(const RawFields& f);
    void addHexSetup(const CString& id, double north, double east, double elevation);
    void orientHexSetup(double azimuth, bool knownBacksight);
    int replayHexScan(const RawFields& f);
    void replayHexNote(const CString& record);
    // Opens the output file of modes 6 and 7 in the program's text encoding.
    bool openOutput(const CString& path);
    void readStatisticsNote(const CString& text);
    void readAveragingNote(const CString& text);

    // Replay state (the reading side).
    int intoProject_ = 0;
    int overwrite_ = 0;
    int recomputeGnss_ = 0;
    int reportMode_ = 0;
    int statisticsLookup_ = 0;
    int collectReferenced_ = 0;
    int editorLoad_ = 0;
    int stakeReport_ = 0;
    int sdr33Export_ = 0;
    int hexmlFeed_ = 0;
    int parseOnly_ = 0;
    int reportKind_ = 1;
    std::unique_ptr<CTextFile> output_;
    Sdr33State sdr33_;
    StakeDay stakeDay_;
    // Stake shot rows not yet written: a sheet is written a block of rows at a time.
    CString stakeRows_;
    int secondPassWanted_ = 0;
    int secondPassRunning_ = 0;
    int warnAtEnd_ = 0;
    std::unique_ptr<CRawFileReader> reader_;
    CString record_;
    PassEnd readTrouble_ = PassFinished;
    int longRecords_ = 0;
    CRawLineConsumer* reportConsumer_ = nullptr;
    CString highestId_;
    CString jobDate_;
    CString jobTime_;
    CString referencedPoints_;
    SoughtPoint sought_;
    int pendingAverageMethod_ = 0;
    GeodeticPosition geodetic_;
    Pnt replayedPoint_;

    int appendRecord(std::wstring_view record);
    // A record of one line: cut to the longest record, or a note split into notes.
    int appendLine(std::wstring_view record);
    int appendOne(std::wstring_view record);
    // Tells the user that records were lost: at once, or for a bulk writer when it is done.
    void writeFailed();
    void tellNotWritten() const;
    int openText(int mode);
    int writeTimeStamp();
    int writePointNote(const Pnt& point);
    int writeShotRecord(const wchar_t* code, const Pnt& occupied, const Pnt& foresight, const Shot& shot);
    int writeLineOfSightFor(const Shot& shot);
    int writeToleranceNotes();
    static CString realTimeStatistics(const RawGnssRecord& record);
    int writeGnssNotes(const RawGnssRecord& record);
    int writeGnssPointRecord(const wchar_t* code, Pnt point, int timeStamp);
    std::string encipher(std::wstring_view record);
    // A text for inside a field: commas and line breaks become blanks.
    static CString field(const CString& text);
    // A length in metres in the project's unit; the undefined value stays as it is.
    static double projectLength(double metres);
    // A length text ("1.234m") of a value in metres, at the project's precision.
    static CString lengthText(double metres);

    std::unique_ptr<CRawFileStream> file_;
    CString path_;
    int encoding_ = EncodingUnknown;
    int enciphered_ = 0;
    std::unique_ptr<CBlowFish> cipher_;
    CString cipherKey_;
    Pnt lastOccupied_;
    Pnt lastBacksight_;
    double lastInstrumentHeight_ = UNDEFINED_VALUE;
    double lastTargetHeight_ = UNDEFINED_VALUE;
    double lastRoverHeight_ = UNDEFINED_VALUE;
    double lastPrismConstant_ = UNDEFINED_VALUE;
    CString lastAntenna_;
    int lastApplyPrismOffset_ = 1;
    CString lastToleranceRealTime_;
    CString lastTolerancePostProcessing_;
    int timeStamp_ = 0;
    int includeNotes_ = 1;
    int epPrecisionForm_ = 1;
    int ppTimeAlways_ = 0;
    int flushAlways_ = 1;
    int bulkFailed_ = 0; // a record was lost while flush-always was off
};
