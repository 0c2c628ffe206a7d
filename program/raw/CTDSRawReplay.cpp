// Reading the raw file back: the replay passes, the dispatch of one record and the replay of the
// job, settings, calibration, set-up, observation and point records.
#include "platform/framework/CString.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/raw/CRawCalibrationServices.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CRawToolbar.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr UINT kProgressTitle = 25721;
constexpr UINT kTextRecompute = 25722;
constexpr UINT kTextEditor = 25723;
constexpr UINT kTextFirstPass = 25724;
constexpr UINT kTextSecondPass = 25725;
constexpr UINT kWarnTitle = 25726;
constexpr UINT kWarnText = 25727;
// Percent of the file, not records. A step is taken once the position has moved at least this far
// since the last step: from 20 to 24 nothing happens, at 25 the bar moves.
constexpr int kProgressStep = 5;
constexpr double kFreeMemoryKB = 1024.0;
// Cancel is looked for between records, the messages pumped every so many records.
constexpr int kPumpEvery = 64;

// Point roles handed to the point store.
constexpr int kRoleMeasured = 1;
// AP records are stored with this role, SP and OC records with the next one; GS records and
// reduced SS and TR shots count as measured, and OB records as observed.
constexpr int kRoleCalculated = 4;
constexpr int kRoleEntered = 6;
constexpr int kRoleObserved = 0;

CReplayServices& services() {
    return CReplayServices::Current();
}

// Map redraws are held back for the life of a pass.
class RedrawHold {
public:
    // The hold is tied to scope so that each return after this point releases it. Copying is
    // deleted because a copy would end the same hold a second time.
    RedrawHold() { services().BeginRedrawHold(); }
    ~RedrawHold() { services().EndRedrawHold(); }
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;
};

} // namespace

// Turns the mode into the flags that the record handlers test. Clearing comes first, so nothing
// stays set from an earlier replay, and a mode not named below leaves every flag at 0.
// ReplayRebuild sets both intoProject_ and overwrite_, while ReplayAddMissing sets intoProject_
// alone. No mode sets hexmlFeed_; ReplayHeXML does that itself.
void CTDSRaw::setModeFlags(int mode) {
    clearModeFlags();
    intoProject_ = mode == ReplayAddMissing || mode == ReplayRebuild ? 1 : 0;
    overwrite_ = mode == ReplayRebuild ? 1 : 0;
    recomputeGnss_ = mode == ReplayRecomputeGnss ? 1 : 0;
    reportMode_ = mode == ReplayReport ? 1 : 0;
    statisticsLookup_ = mode == ReplayStatistics || mode == ReplayReferencedPoints ? 1 : 0;
    collectReferenced_ = statisticsLookup_;
    editorLoad_ = mode == ReplayEditor ? 1 : 0;
    stakeReport_ = mode == ReplayStakeReport ? 1 : 0;
    sdr33Export_ = mode == ReplaySdr33 ? 1 : 0;
}

// Also drops the second-pass request and warnAtEnd_, so a caller that needs either must read it
// before calling this.
void CTDSRaw::clearModeFlags() {
    intoProject_ = overwrite_ = recomputeGnss_ = reportMode_ = statisticsLookup_ = collectReferenced_ = 0;
    editorLoad_ = stakeReport_ = sdr33Export_ = hexmlFeed_ = 0;
    secondPassWanted_ = secondPassRunning_ = warnAtEnd_ = 0;
}

// An empty path gives no file and so returns false, which makes ReplayFile refuse a stake report
// or SDR33 export without a path before it touches the raw file.
bool CTDSRaw::openOutput(const CString& path) {
    const UINT encoding = CQVBaseApp::Current() ? CQVBaseApp::Current()->GetEncoding() : 0;
    const CString mode = file_openMode(FILE_WRITE | FILE_TRUNCATE, encoding);
    output_ = path.IsEmpty() ? nullptr : CTextFile::Open(path.GetString(), mode.GetString());
    return output_ != nullptr;
}

// Replays the whole raw file in the given mode, in one pass or two, under the lock. The order is:
// open the output and raw file, set the flags, prepare what the mode collects, run the passes,
// show the messages, then undo flags, flush setting and open files. Returns 1 only when the passes
// ran to the end of the file and the output, if there is one, closed without error.
int CTDSRaw::ReplayFile(int mode, CString outputPath, int reportKind) {
    Lock hold(GetLock());
    const bool writesOutput = mode == ReplayStakeReport || mode == ReplaySdr33;
    if (writesOutput && !openOutput(outputPath)) return 0;
    CReplayServices& s = services();
    TscStat& state = s.GetState();
    RedrawHold redraw;
    // Remembers whether this call opened the file, so that a file the caller already had open
    // stays open afterwards.
    const bool opened = !file_;
    if (opened && !Open(1)) {
        output_.reset();
        return 0;
    }
    // runPass reads through a reader of its own, opened on the path, so records still buffered
    // here have to reach the file first or the pass would miss them.
    if (file_) file_->Flush();
    setModeFlags(mode);
    // Counters, dates and the current day start empty, so that a second report in the same session
    // does not go on from the totals of the first.
    if (mode == ReplayStakeReport) {
        reportKind_ = reportKind;
        state.stake.InitStakeStat();
        state.dayStakeCount = state.stakeCount = 0;
        state.stakeDate.Empty();
        state.lastStakeDate.Empty();
        stakeDay_ = StakeDay();
        WriteStakeReport(nullptr, 0);
    }
    if (mode == ReplaySdr33) {
        // Every export starts afresh: no heights or GNSS quality of an earlier file.
        sdr33_ = Sdr33State();
        writeSdr33Header();
    }
    // Emptied so that the job record of this file can fill them: replayRecord takes date and time
    // from a JB record only while jobDate_ is empty.
    jobDate_.Empty();
    jobTime_.Empty();
    // The AP records of mode 4 reach storage together at the end of the pass, not one by one.
    const int flushAlways = flushAlways_;
    if (mode == ReplayRecomputeGnss) {
        flushAlways_ = 0;
        CGPSPosition* engine = s.GetEngine();
        if (engine && engine->CheckDictionary(L"Raw File")) engine->InitCoordSys(1, 0);
    }
    if (statisticsLookup_) referencedPoints_.Empty();
    // Done once ahead of both passes. Moving it into the loop would wipe at the start of the
    // second pass whatever the first had set.
    if (intoProject_) s.ForEachPoint([](CgPoint& point) { point.setPntSurv(0); });
    PassEnd end = PassFinished;
    // The second pass runs only if the first met an AP record, which sets secondPassWanted_, and
    // the mode writes into the project. With ReplayAddMissing, a file without AP records is read
    // once and a file with one is read twice. A cancelled or damaged first pass ends the loop.
    for (int pass = 0; pass < 2 && end == PassFinished; ++pass) {
        if (pass == 1 && !(secondPassWanted_ && intoProject_)) break;
        end = runPass(pass, state, mode);
    }
    if (mode == ReplaySdr33) endSdr33();
    const CString title = CLoadStr(kProgressTitle);
    // Must stand before clearModeFlags below, which resets warnAtEnd_.
    if (warnAtEnd_) s.ShowMessage(CLoadStr(kWarnTitle), CLoadStr(kWarnText));
    // runPass sets the count back to 0 at its start, so a file with three such records reports 3
    // after two passes, not 6.
    if (longRecords_ > 0)
        s.ShowMessage(title, FormatText(L"%d records longer than %d characters were not replayed.",
                                        longRecords_, kMaxRecord));
    if (end == PassDamaged)
        s.ShowMessage(title, L"The raw file is damaged: the records after the damaged place were not read.");
    if (end == PassCancelled)
        s.ShowMessage(title, L"The replay was cancelled; the points replayed up to then are kept.");
    clearModeFlags();
    // Puts back the value saved before the recompute pass switched it off.
    SetFlushAlways(flushAlways);
    if (opened) Close();
    // Has to come before output_ is closed and released below, while there is still a file to take
    // the rows.
    flushStakeRows();
    // The result of Close counts too: an export whose output fails to close returns 0 even if each
    // record was read. Without an output this part is true.
    const bool outputClosed = !output_ || output_->Close();
    output_.reset();
    return end == PassFinished && outputClosed ? 1 : 0;
}

// Feeds the raw file to the HeXML consumer in a single pass with hexmlFeed_ as the only mode flag.
// The return value tells whether the file could be opened, not how the pass ended.
int CTDSRaw::ReplayHeXML() {
    Lock hold(GetLock());
    CReplayServices& s = services();
    TscStat& state = s.GetState();
    RedrawHold redraw;
    CRawConsumerServices::Current().NewHexSurvey();
    const bool opened = !file_;
    if (opened && !Open(1)) return 0;
    if (file_) file_->Flush();
    // Clears first and sets hexmlFeed_ afterwards; the other way round the flag would be lost.
    clearModeFlags();
    hexmlFeed_ = 1;
    jobDate_.Empty();
    jobTime_.Empty();
    runPass(0, state, ReplayPlain);
    clearModeFlags();
    if (opened) Close();
    return 1;
}

// Reads the file once from start to end with a new reader, letting ReadRecord handle each record,
// and keeps progress and cancel going in between. The mode only chooses the progress text and
// whether traverse points are kept; what happens to a record depends on the flags set before the
// call.
CTDSRaw::PassEnd CTDSRaw::runPass(int pass, TscStat& state, int mode) {
    CReplayServices& s = services();
    secondPassRunning_ = pass == 1 ? 1 : 0;
    resetGnssState();
    longRecords_ = 0;
    // ReadRecord returns 0 both at the end of the file and at a damaged place. It leaves the
    // difference in readTrouble_, which is looked at after the loop.
    readTrouble_ = PassFinished;
    reader_ = std::make_unique<CRawFileReader>();
    if (!reader_->Open(path_, enciphered_ ? &cipher() : nullptr)) return PassDamaged;
    const double size = double(reader_->Size());
    const UINT text = mode == ReplayRecomputeGnss ? kTextRecompute
                      : mode == ReplayEditor      ? kTextEditor
                      : pass == 0                 ? kTextFirstPass
                                                  : kTextSecondPass;
    s.BeginProgress(CLoadStr(kProgressTitle), CLoadStr(text));
    // Recompute and editor passes do not replay TR records, so traverse points cleared here would
    // not be built up again by the pass.
    const bool keepsTraverse =
        hexmlFeed_ || mode == ReplayRecomputeGnss || mode == ReplayEditor || mode == ReplayStakeReport;
    if (!keepsTraverse) s.ResetTraversePoints(state);
    PassEnd end = PassFinished;
    int lastPercent = 0;
    long long position = 0;
    for (int count = 1; ReadRecord(&state, &position); ++count) {
        // The position is where the record starts, taken before it is read. At 300 of 1200 bytes
        // this gives 25; an empty file gives 0 instead of dividing by zero.
        const int percent = size > 0 ? int(double(position) / size * 100.0) : 0;
        // One step at most per record, however far it moved. In a file of ten equal records the
        // percentages run 0, 10, 20 up to 90, which makes nine steps.
        if (percent - lastPercent >= kProgressStep) {
            s.CheckFreeMemory(kFreeMemoryKB);
            s.StepProgress();
            lastPercent = percent;
        }
        // Cancel is noticed after records 64, 128 and so on, always between two records, so a
        // record is never left half replayed.
        if (count % kPumpEvery == 0 && !s.PumpProgress()) {
            end = PassCancelled;
            break;
        }
    }
    // A cancel takes precedence; damage is reported only if the loop ended by itself.
    if (end == PassFinished) end = readTrouble_;
    reader_.reset();
    // Runs after a cancelled pass as well, because the points stored up to then stay in the
    // project.
    SetNextIdFromReplay(highestId_);
    s.EndProgress();
    if (!hexmlFeed_) s.DrawSetup();
    return end;
}

// Takes one record from the reader and hands it to the one destination the flags choose: report
// consumer, stake report, editor, SDR33 export or replayRecord. Returns 1 when a record was
// consumed and 0 when the pass must stop, so a handler's own failure does not end the pass.
int CTDSRaw::ReadRecord(TscStat* state, long long* position) {
    if (!reader_) return 0;
    if (position) *position = reader_->Tell();
    if (reportMode_ && reportConsumer_ && reportConsumer_->ReadsUtf8()) return readUtf8Record();
    if (stakeReport_ && state && !recomputeGnss_ && !hexmlFeed_ && !editorLoad_ && !sdr33Export_ &&
        !reportMode_)
        return readStakeRecord(*state);
    // One buffer for every record of the pass.
    CString& record = record_;
    // Over-long records are counted and passed over here, so the caller gets the next usable
    // record and the loop in runPass does not take one for the end of the file.
    CRawFileReader::Result read = reader_->Read(record);
    for (; read == CRawFileReader::kTooLong; read = reader_->Read(record))
        ++longRecords_;
    if (read == CRawFileReader::kDamaged) readTrouble_ = PassDamaged;
    if (read != CRawFileReader::kRecord) {
        if (stakeReport_ && reportKind_ == 20 && state) WriteStakeReport(state, 1);
        return 0;
    }
    if (editorLoad_) {
        // Without an open editor the record is dropped, yet 1 is returned so that the pass goes
        // on.
        if (CRawToolbar* editor = CRawToolbar::GetCurrent()) editor->AddRow(record);
        return 1;
    }
    if (sdr33Export_) {
        ExportSDR33(record);
        return 1;
    }
    if (reportMode_) {
        if (reportConsumer_) reportConsumer_->ReadRawLine(record);
        return 1;
    }
    // A pass runs under the lock already.
    replayRecord(record, state);
    return 1;
}

// The line's bytes go to the consumer as the reader read them, without a wide text between.
int CTDSRaw::readUtf8Record() {
    // The view owns no text, so it is handed on before anything is read again.
    std::string_view record;
    if (nextUtf8Record(record) != CRawFileReader::kRecord) return 0;
    reportConsumer_->ReadRawUtf8(record);
    return 1;
}

// Follows the same rules as the wide read in ReadRecord: over-long records are counted and
// skipped, and damage is noted in readTrouble_.
int CTDSRaw::nextUtf8Record(std::string_view& record) {
    CRawFileReader::Result read = reader_->ReadUtf8(record);
    for (; read == CRawFileReader::kTooLong; read = reader_->ReadUtf8(record))
        ++longRecords_;
    if (read == CRawFileReader::kDamaged) readTrouble_ = PassDamaged;
    return read;
}

// Entry point for callers that do not hold the lock; ReadRecord calls replayRecord directly.
int CTDSRaw::ReplayRecord(const CString& record, TscStat* state) {
    Lock hold(GetLock());
    return replayRecord(record, state);
}

int CTDSRaw::replayRecord(const CString& record, TscStat* state) {
    // Not an optional: its empty form clears the whole state's room, for every record replayed.
    std::unique_ptr<TscStat> local;
    // With no state the record is still parsed. Handlers given the null pointer skip storing and
    // settings, and those that write job fields fill this temporary object, which is gone on
    // return.
    if (!state) local = std::make_unique<TscStat>();
    TscStat& job = state ? *state : *local;
    const RawFields f(record);
    const CString code = f.Code();
    const unsigned key = codeKey(code.view());
    // False while GNSS points are recomputed or a stake report is written: mode, coordinate
    // system, set-up, shot and plain point records then leave the project alone and count as
    // successful.
    const bool settings = !recomputeGnss_ && !stakeReport_;
    int result = 1;
    switch (key) {
    case codeKey(L"JB"):
        if (hexmlFeed_ || stakeReport_) result = replayStakeJob(f, job);
        // The first JB record with a date wins. While the date read is empty, a later JB record is
        // tried again.
        if (jobDate_.IsEmpty()) replayJob(f);
        break;
    case codeKey(L"MO"):
        if (settings) result = replayMode(f, state);
        break;
    case codeKey(L"CS"):
        if (settings) result = replayCoordSys(f, state);
        break;
    // A position record and its GO offset come ahead of the point they belong to. What they hold
    // waits in the GNSS state until the next GS or GK record, which clears it.
    case codeKey(L"EP"):
    case codeKey(L"BP"):
        if (!stakeReport_) result = replayGnssPosition(f, code);
        break;
    case codeKey(L"GO"):
        if (!stakeReport_) result = replayGnssOffset(f);
        break;
    case codeKey(L"GS"):
        // The order matters: recomputing and the statistics search each replace ordinary storing,
        // so replayStoredPoint sees a GS record only when neither is on.
        if (stakeReport_)
            break;
        else if (recomputeGnss_)
            result = replayRecomputedPoint(f);
        else if (statisticsLookup_)
            result = replaySoughtPoint(f);
        else
            result = replayStoredPoint(f, code, state);
        // A point never takes the position of an earlier one.
        resetGnssState();
        break;
    case codeKey(L"GK"):
        // In the remaining modes a GK record stores nothing, but it still uses up the waiting
        // position through the reset below.
        if (stakeReport_)
            result = replayStakeRecord(f, key, job);
        else if (recomputeGnss_)
            result = replayRecomputedPoint(f);
        resetGnssState();
        break;
    case codeKey(L"SC"):
        if (hexmlFeed_) result = replayHexScan(f);
        break;
    case codeKey(L"SP"):
    case codeKey(L"OC"):
    case codeKey(L"AP"):
        if (settings && !statisticsLookup_) result = replayStoredPoint(f, code, state);
        break;
    case codeKey(L"--"):
        // The literal has 14 characters, the length passed to Left; the two must change together.
        if (stakeReport_ && reportKind_ == 24 && !pendingAverageMethod_ &&
            record.Left(14) == L"--RefLineStake")
            WriteRefLineStakeReport(output_.get(), record);
        result = replayNote(record);
        if (hexmlFeed_) replayHexNote(record);
        break;
    case codeKey(L"PA"):
        result = replayAveragedPoint(f, record);
        break;
    default:
        // Any code without a case above ends up here. Codes that replaySetupOrShot does not know
        // return 1, so an unfamiliar record is no failure.
        if (settings)
            result = replaySetupOrShot(f, key, state, job);
        else if (stakeReport_ && !recomputeGnss_)
            result = replayStakeRecord(f, key, job);
        break;
    }
    return result;
}

int CTDSRaw::replaySetupOrShot(const RawFields& f, unsigned key, TscStat* state, TscStat& job) {
    switch (key) {
    case codeKey(L"DP"):
        return replayDeletedPoint(f, state);
    case codeKey(L"BK"):
        return replayBacksightPoint(f);
    case codeKey(L"BR"):
        return replayBacksightAngle(f);
    case codeKey(L"LS"):
        return replayHeights(f, state);
    case codeKey(L"HA"):
        return replayHorizontalAdjust(f);
    case codeKey(L"VA"):
        return replayVerticalAdjust(f, state);
    case codeKey(L"CT"):
        return replayControlUse(f, state);
    case codeKey(L"RP"):
        return replayControlPosition(f, state);
    case codeKey(L"SS"):
        return replaySideshot(f, state, job);
    case codeKey(L"TR"):
        return replayTraverse(f, state, job);
    case codeKey(L"OB"):
        return replayObservation(f, state);
    default:
        return 1;
    }
}

// Looks the id up in the project and returns a copy of the point with its link set. An empty or
// unknown id gives a default Pnt and found false, so callers test found or cgPoint before they
// rely on the coordinates.
Pnt CTDSRaw::projectPoint(const CString& id, bool* found) {
    Pnt point;
    CgPoint* project = id.IsEmpty() ? nullptr : services().GetPoint(id);
    if (project) project->getPnt(point);
    // The record names the project point whatever group holds it.
    if (project) point.cgPoint = project;
    if (found) *found = project != nullptr;
    return point;
}

// Before the first LS record no height is known, and shots are then reduced with a target height
// of 0.
double CTDSRaw::lastTargetHeight() const {
    return defined(lastTargetHeight_) ? lastTargetHeight_ : 0.0;
}

int CTDSRaw::replayJob(const RawFields& f) {
    f.Text(2, L"DT", jobDate_);
    f.Text(3, L"TM", jobTime_);
    return 1;
}

int CTDSRaw::replayMode(const RawFields& f, TscStat* state) {
    int direction = 0, lengthCode = 0, refraction = 0, angleCode = 0;
    double scale = 1.0;
    // Results are joined with & and not &&, so each field is read even after one has failed. A
    // failed field lowers the result but does not keep the other settings from being applied.
    int ok = f.Int(1, L"AD", direction);
    ok &= f.Int(2, L"UN", lengthCode);
    ok &= f.Double(3, L"SF", scale);
    ok &= f.Int(4, L"EC", refraction);
    ok &= f.Int(6, L"AU", angleCode);
    if (!state) return ok;
    CSurveyUtility& u = utility();
    // Only 1 and 2 pass through; any other value in the record becomes 0.
    u.SetDirection(direction == 1 || direction == 2 ? direction : 0, 0);
    // Record codes are mapped to the program's unit codes: UN 0 gives 2, UN 2 gives 4 and anything
    // else 1. In the same way AU 1 gives 12, AU 2 gives 11 and anything else 8.
    const int length = lengthCode == 0 ? 2 : lengthCode == 2 ? 4 : 1;
    const int angle = angleCode == 1 ? 12 : angleCode == 2 ? 11 : 8;
    // A display variant of the same base unit is kept.
    if (CSurveyUtilityBase::GetUnitLenBase(u.GetUnitLen(0)) != length) u.SetUnitLen(length, 0);
    if (CSurveyUtilityBase::GetUnitAngBase(u.GetUnitAng(0)) != angle) u.SetUnitAng(angle, 0);
    u.SetScale(scale, 0);
    u.SetRefractionCurvature(refraction, 0);
    return ok;
}

int CTDSRaw::replayCoordSys(const RawFields& f, TscStat* state) {
    CString key;
    const int ok = f.Text(3, L"ZN", key);
    if (!state) return ok;
    CGeodesyServices::Current().SetProjectCoordSys(key);
    CGPSPosition* engine = services().GetEngine();
    // Comes after the project's system is set, and only matters to an engine with an active
    // receiver.
    if (engine && services().IsReceiverActive()) engine->InitCoordSys(1, 0);
    return ok;
}

int CTDSRaw::replayStoredPoint(const RawFields& f, const CString& code, TscStat* state) {
    // The texts go straight into the point (ids and descriptions are kept whole, as its setters
    // keep them; a field holds no line break).
    Pnt point;
    double north = UNDEFINED_VALUE, east = UNDEFINED_VALUE, elevation = UNDEFINED_VALUE;
    int ok = f.Text(1, L"", point.idTxt);
    ok &= f.Double(2, L"N ", north);
    ok &= f.Double(3, L"E ", east);
    ok &= f.Double(4, L"EL", elevation);
    ok &= f.Text(5, L"--", point.desc);
    // SetCoords takes east before north, while the record holds north first.
    point.SetCoords(east, north, elevation);
    // Overwritten by each point or shot handler, so at the end of the pass it names the last such
    // record, not the greatest id. runPass hands it to SetNextIdFromReplay.
    highestId_ = point.idTxt;
    if (!state) return ok;
    if (hexmlFeed_ && code == L"OC") addHexSetup(point.idTxt, north, east, elevation);
    const bool add = code == L"AP";
    // An AP record is stored as forced in the first pass and asks for a second one; in the second
    // pass it is stored unforced.
    const int forced = add && !secondPassRunning_ ? 1 : 0;
    if (forced) secondPassWanted_ = 1;
    const int role = code == L"GS" ? kRoleMeasured : add ? kRoleCalculated : kRoleEntered;
    if (code != L"GS") {
        // The point may be moved away here because nothing uses it afterwards. A GS point is
        // passed as it is below, since SetPointGeodetic still needs it.
        StoreReplayedPoint(std::move(point), 0, forced, role);
        return ok;
    }
    // Only a project point takes the position: the link names it, else the id looks it up.
    point.cgPoint = StoreReplayedPoint(point, 0, forced, role);
    SetPointGeodetic(point);
    return ok;
}

int CTDSRaw::replayDeletedPoint(const RawFields& f, TscStat* state) {
    CString id;
    const int ok = f.Text(1, L"PN", id);
    // Points are deleted only when the replay writes into the project. Records work in file order,
    // so an id stored again after its DP record exists at the end.
    if (!state || !intoProject_) return ok;
    CgPoint* point = id.IsEmpty() ? nullptr : services().GetPoint(id);
    if (point) services().DeletePoint(*point);
    return ok;
}

int CTDSRaw::replayBacksightPoint(const RawFields& f) {
    CString occupied, backsight;
    double azimuth = 0.0, circle = 0.0;
    const int hasOccupied = f.Text(1, L"OP", occupied);
    const int hasBacksight = f.Text(2, L"BP", backsight);
    const int hasAzimuth = f.Double(3, L"BS", azimuth);
    const int hasCircle = f.Double(4, L"BC", circle);
    if (hexmlFeed_) {
        bool known = false;
        projectPoint(backsight, &known);
        orientHexSetup(hasAzimuth ? AngleFromRaw(azimuth) : UNDEFINED_VALUE, known);
    }
    // When only parsing, or with no set-up at hand, the fields are still checked and the result is
    // the same; just the set-up is left alone.
    ReplaySetup* setup = parseOnly_ ? nullptr : services().GetSetup();
    if (setup) {
        *setup = ReplaySetup();
        bool found = false;
        setup->occupied = projectPoint(occupied, &found);
        setup->hasOccupied = found;
        setup->backsight = projectPoint(backsight, &found);
        setup->hasBacksight = found;
        // An azimuth the record does not hold stays unknown.
        setup->hasAzimuth = hasAzimuth;
        if (hasAzimuth) setup->backsightAzimuth = AngleFromRaw(azimuth);
        // The backsight is entered as a level sight, zenith 90, with no slope distance: it carries
        // a direction but no length.
        setup->backsightShot.InitShot(hasCircle ? AngleFromRaw(circle) : UNDEFINED_VALUE, 90.0,
                                      UNDEFINED_VALUE, lastTargetHeight());
        setup->hasShot = true;
        // Taken from the latest LS record, so that record has to come before the BK record it
        // applies to.
        setup->instrumentHeight = defined(lastInstrumentHeight_) ? lastInstrumentHeight_ : 0.0;
        setup->hasHeight = true;
        services().SetupChanged();
    }
    if (collectReferenced_) {
        if (hasOccupied) AddSetupPointId(occupied);
        if (hasBacksight) AddSetupPointId(backsight);
    }
    return hasOccupied & hasBacksight & hasAzimuth & hasCircle;
}

// Shared by the shot records, whose circle reading, zenith and slope distance sit in fields 3 to
// 5; only the tag of the circle reading differs. A missing angle is passed on as undefined without
// going through AngleFromRaw, which would turn the marker into an ordinary-looking number.
int CTDSRaw::readShot(const RawFields& f, const wchar_t* angleTag, Shot& shot, double targetHeight) {
    double circle = UNDEFINED_VALUE, zenith = UNDEFINED_VALUE, slope = UNDEFINED_VALUE;
    const int hasCircle = f.Double(3, angleTag, circle);
    const int hasZenith = f.Double(4, L"ZE", zenith);
    const int hasSlope = f.Double(5, L"SD", slope);
    shot.InitShot(hasCircle ? AngleFromRaw(circle) : UNDEFINED_VALUE,
                  hasZenith ? AngleFromRaw(zenith) : UNDEFINED_VALUE, slope, targetHeight);
    return hasCircle & hasZenith & hasSlope;
}

int CTDSRaw::replayBacksightAngle(const RawFields& f) {
    CString occupied, backsight;
    int ok = f.Text(1, L"OP", occupied);
    ok &= f.Text(2, L"BP", backsight);
    Shot shot;
    ok &= readShot(f, L"AR", shot, lastTargetHeight());
    // Unlike a BK record, this one updates the set-up in place: azimuth and instrument height stay
    // as they were.
    if (ReplaySetup* setup = parseOnly_ ? nullptr : services().GetSetup()) {
        bool found = false;
        setup->occupied = projectPoint(occupied, &found);
        setup->hasOccupied = found;
        setup->backsight = projectPoint(backsight, &found);
        setup->hasBacksight = found;
        setup->backsightShot = shot;
        setup->hasShot = true;
        services().SetupChanged();
    }
    return ok;
}

// Keeps both heights as the record gives them for the set-ups and shots that follow, until the
// next LS record. Only the instrument height handed to the services is converted.
int CTDSRaw::replayHeights(const RawFields& f, TscStat* state) {
    double instrument = 0.0, target = 0.0;
    int ok = f.Double(1, L"HI", instrument);
    ok &= f.Double(2, L"HR", target);
    lastInstrumentHeight_ = instrument;
    lastTargetHeight_ = target;
    if (state) services().SetInstrumentHeight(utility().ConvertLength(instrument, 0, 1));
    return ok;
}

int CTDSRaw::replayHorizontalAdjust(const RawFields& f) {
    double north = 0.0, east = 0.0, transNorth = 0.0, transEast = 0.0, rotation = 0.0, scale = 1.0;
    int ok = f.Double(1, L"N ", north);
    ok &= f.Double(2, L"E ", east);
    ok &= f.Double(3, L"TH", transNorth);
    ok &= f.Double(4, L"TE", transEast);
    ok &= f.Double(5, L"RT", rotation);
    ok &= f.Double(6, L"SC", scale);
    if (parseOnly_) return ok;
    CRawCalibrationServices::Current().ReplayHorizontalAdjust(north, east, transNorth, transEast, rotation,
                                                              scale);
    return ok;
}

int CTDSRaw::replayVerticalAdjust(const RawFields& f, TscStat* state) {
    double constant = 0.0, slopeNorth = 0.0, slopeEast = 0.0;
    int ok = f.Double(4, L"LZ", constant);
    ok &= f.Double(5, L"SO", slopeNorth);
    ok &= f.Double(6, L"SA", slopeEast);
    CString setting;
    ok &= f.Text(7, L"GN", setting);
    if (parseOnly_) return ok;
    CRawCalibrationServices::Current().ReplayVerticalAdjust(constant, slopeNorth, slopeEast);
    // The adjustment itself depends on parseOnly_ alone, while changing the vertical model also
    // needs a job state.
    if (!state) return ok;
    int kind = 0;
    CString geoid;
    CGPSPosition::ParseVerticalModel(setting, &kind, &geoid);
    // A geoid is named by a plain file name inside the mapping folder, whatever the file says.
    if (kind == CGPSPosition::kGeoidModel && !CGPSPosition::IsPlainFileName(geoid)) return 0;
    CGeodesyServices::Current().SetVerticalModel(kind, geoid);
    CGPSPosition* engine = services().GetEngine();
    if (engine && services().IsReceiverActive()) engine->InitCoordSys(1, 1);
    return ok;
}

int CTDSRaw::replayControlUse(const RawFields& f, TscStat* state) {
    CString id;
    int use = 0;
    int ok = f.Text(1, L"PN", id);
    ok &= f.Int(2, L"DM", use);
    if (state) CRawCalibrationServices::Current().ReplayControlPoint(id, use);
    return ok;
}

int CTDSRaw::replayControlPosition(const RawFields& f, TscStat* state) {
    CString id;
    double north = 0.0, east = 0.0, elevation = 0.0;
    int ok = f.Text(1, L"PN", id);
    ok &= f.Double(2, L"N ", north);
    ok &= f.Double(3, L"E ", east);
    ok &= f.Double(4, L"EL", elevation);
    if (state) CRawCalibrationServices::Current().ReplayReferencePosition(id, north, east, elevation);
    return ok;
}

int CTDSRaw::replaySideshot(const RawFields& f, TscStat* state, TscStat& job) {
    CString id;
    // When the replay does not write into the project, the shot is not reduced. The id is either
    // collected as a referenced point or kept as the last one seen: with ReplayPlain a shot to
    // point 12 leaves just highestId_ at 12.
    if (!intoProject_ && state) {
        const int ok = f.Text(2, L"FP", id);
        if (collectReferenced_) {
            if (ok) AddSetupPointId(id);
        } else {
            highestId_ = id;
        }
        return ok;
    }
    Shot shot;
    int ok = readShot(f, L"AR", shot, lastTargetHeight());
    Pnt point;
    const int reduced = parseOnly_ ? 0 : services().ReduceObservation(shot, point);
    // Kept even when the shot could not be reduced.
    job.lastShot = shot;
    ok &= f.Text(2, L"FP", point.idTxt);
    ok &= f.Text(6, L"--", point.desc);
    highestId_ = point.idTxt;
    // A shot that cannot be reduced never replaces a point with undefined coordinates.
    if (state && reduced) StoreReplayedPoint(std::move(point), 1, 0, kRoleMeasured);
    return ok;
}

int CTDSRaw::replayTraverse(const RawFields& f, TscStat* state, TscStat& job) {
    CReplayServices& s = services();
    CString occupiedId, id, description;
    int ok = f.Text(1, L"OP", occupiedId);
    const Pnt occupied = projectPoint(occupiedId);
    Shot shot;
    ok &= readShot(f, L"AR", shot, lastTargetHeight());
    Pnt point;
    const int reduced = parseOnly_ ? 0 : s.ReduceObservation(shot, point);
    const int hasId = f.Text(2, L"FP", id);
    ok &= hasId;
    ok &= f.Text(6, L"--", description);
    point.SetIdTxt(id, nullptr);
    point.SetDesc(description, nullptr);
    highestId_ = id;
    if (state && reduced) StoreReplayedPoint(std::move(point), 1, 0, kRoleMeasured);
    // Looked up after storing, so that a foresight first created by this record is found and
    // linked.
    const Pnt foresight = projectPoint(id);
    TravStat& traverse = job.travStat;
    // Legs are recognised by project point. After 1 to 2, a record from 2 to 3 stands on the
    // previous foresight: the length of leg 1 to 2 is added and point 2 becomes a station. Another
    // shot from 2 continues the same station and changes no totals; a record from point 7 starts a
    // new traverse.
    if (state) {
        // Two records without project points are no leg of one traverse.
        if (occupied.cgPoint && occupied.cgPoint == traverse.forePnt.cgPoint) {
            // The leg of a traverse started without a shot has no length.
            if (defined(traverse.foreShot.slopeDist) && defined(traverse.foreShot.zenith))
                traverse.travLength += hdist(&traverse.foreShot);
            ++traverse.legCount;
            s.AddTraverseStation(traverse.forePnt, nullptr, 2);
        } else if (occupied.cgPoint != traverse.stationPnt.cgPoint) {
            s.StartTraverseFromSetup();
        }
    }
    traverse.instHgt = projectLength(s.GetInstrumentHeight());
    if (const ReplaySetup* setup = s.GetSetup()) {
        traverse.backAzimuth = setup->backsightAzimuth;
        traverse.backShot = setup->backsightShot;
        // Without a known backsight an empty point is set, so the one of an earlier set-up does
        // not linger.
        traverse.backPnt = setup->hasBacksight ? setup->backsight : Pnt();
    }
    // These three come last, because the comparison and the leg length above need the station,
    // foresight and shot of the previous record.
    traverse.stationPnt = occupied;
    traverse.forePnt = foresight;
    traverse.foreShot = shot;
    if (collectReferenced_ && hasId) AddSetupPointId(id);
    return ok;
}

int CTDSRaw::replayObservation(const RawFields& f, TscStat* state) {
    CString id;
    if (!intoProject_ && state) {
        const int ok = f.Text(2, L"FP", id);
        highestId_ = id;
        return ok;
    }
    CString occupiedId, description;
    Shot shot;
    // The horizontal reading is an azimuth here, and the target height is 0 whatever the last LS
    // record said.
    int ok = readShot(f, L"AZ", shot, 0.0);
    ok &= f.Text(1, L"OP", occupiedId);
    ok &= f.Text(2, L"FP", id);
    ok &= f.Text(6, L"--", description);
    bool found = false;
    const Pnt station = projectPoint(occupiedId, &found);
    // Without the occupied point there is nothing to compute from, so no point is stored and
    // highestId_ keeps its value. The result still tells only whether the fields were read.
    if (!found) return ok;
    Pnt point;
    // Orientation values 180 and 0 make the shot's direction the azimuth as read.
    calc_pt(&shot, 180.0, 0.0, &station, 0.0, &point);
    point.SetIdTxt(id, nullptr);
    point.SetDesc(description, nullptr);
    highestId_ = id;
    if (state) StoreReplayedPoint(std::move(point), 1, 0, kRoleObserved);
    return ok;
}
