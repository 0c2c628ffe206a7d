// The job header, mode, set-up, observation, point and stakeout records.
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

#include "Version.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr wchar_t kProductName[] = L"Quovale";
constexpr wchar_t kBuildDate[] = L"2020-03-27";
// Heights closer than this count as unchanged. It is finer than the three decimals of the LS
// record, so going from 1.5000 to 1.5002 writes a new record that reads 1.500 again.
constexpr double kHeightChange = 0.0001;

// Prism-constant note texts.
constexpr UINT kPrismConstantText = 25750;
constexpr UINT kPrismNotAppliedText = 25751;
constexpr UINT kTargetText = 15869;
constexpr UINT kPrismText = 28847;
constexpr UINT kReflectorText = 28867;

// The -1 defaults mark a time that could not be read; they are printed as they are, so such a
// header shows -1 in its date and time fields.
struct DateTime {
    int month = -1, day = -1, year = -1, hour = -1, minute = -1, second = -1;
};

DateTime now() {
    SYSTEMTIME t;
    if (!CRawWriterServices::Current().GetLocalTime(&t)) return DateTime();
    return {t.wMonth, t.wDay, t.wYear, t.wHour, t.wMinute, t.wSecond};
}

CString versionText() {
    // The literals are joined at compile time, so PL_VERSION_PRODUCT has to be a string literal,
    // not a number.
    return CString(L" " PL_VERSION_PRODUCT);
}

// A distance that may be missing: "%.4f", or empty when undefined.
CString optionalDistance(double value) {
    return defined(value) ? CString(FormatText(L"%.4f", value)) : CString();
}

double orZero(double value) {
    return defined(value) ? value : 0.0;
}

// Design minus measured, so a design of 105.2 against a measured 104.7 gives 0.5, and a negative
// result means the measured value is the larger. If either is undefined, so is the result.
double difference(double design, double measured) {
    return defined(design) && defined(measured) ? design - measured : UNDEFINED_VALUE;
}

} // namespace

// The write methods return 1 on success and join their results with &, so one failed record makes
// the whole call fail while the later ones are still attempted.
int CTDSRaw::WriteJobHeader(int withVersionNote) {
    // The mutex is recursive because this is also reached through writeTimeStamp from methods that
    // already hold it. Holding it across several records keeps them together in the file.
    Lock hold(GetLock());
    int written = 1;
    if (withVersionNote) written &= WriteRecord(L"--%s v%s (%s)", kProductName, versionText(), kBuildDate);
    const DateTime t = now();
    return written & WriteRecord(L"JB,NM%s,DT%02d-%02d-%d,TM%02d:%02d:%02d",
                                 field(CRawWriterServices::Current().GetProjectFileName()), t.month, t.day,
                                 t.year, t.hour, t.minute, t.second);
}

int CTDSRaw::WriteMode(int direction, int lengthUnit, int angleUnit, double scale, int refraction) {
    const int base = CSurveyUtilityBase::GetUnitLenBase(lengthUnit);
    // Unit bases 2 and 4 are written as 0 and 2, and any other base as 1.
    const int units = base == 2 ? 0 : base == 4 ? 2 : 1;
    // Angle unit 12 is written as 1, 11 as 2, and the rest as 0.
    const int angle = angleUnit == 12 ? 1 : angleUnit == 11 ? 2 : 0;
    // A direction other than 1 or 2 is written as 0.
    return WriteRecord(L"MO,AD%d,UN%d,SF%.10lf,EC%d,EO0.0,AU%d",
                       direction == 1 || direction == 2 ? direction : 0, units, scale, refraction, angle);
}

// With time stamps on, a JB record without the version note goes in front of the point or shot it
// dates, so callers must call this before writing their own record.
int CTDSRaw::writeTimeStamp() {
    return timeStamp_ ? WriteJobHeader(0) : 1;
}

// Returns 1 when notes are off or the point has none, so that leaving the note out does not count
// as a failure.
int CTDSRaw::writePointNote(const Pnt& point) {
    if (!includeNotes_ || point.note.IsEmpty()) return 1;
    return WriteNoteText(field(point.note));
}

// Writes OC, the set-up time, BK and BR in that order; with backsightOnly just the BK record.
// Without an occupied point it writes nothing and returns 1.
int CTDSRaw::WriteSetup(const Pnt* occupied, const Pnt* backsight, double azimuth, const Shot& shot,
                        int backsightOnly) {
    if (!occupied) return 1;
    Lock hold(GetLock());
    const CString op = field(occupied->idTxt);
    int written = 1;
    if (!backsightOnly) {
        written &= WriteRecord(L"OC,OP%s,N %.4f,E %.4f,EL%.4f,--%s", op, occupied->north, occupied->east,
                               occupied->elev, field(occupied->desc));
        const DateTime t = now();
        // This note has to follow the OC record, since replayHexNote gives its time to the last
        // set-up made.
        written &= WriteRecord(L"--setup_time,DT%02d-%02d-%d,TM%02d:%02d:%02d", t.month, t.day, t.year,
                               t.hour, t.minute, t.second);
    }
    const bool hasBacksight = backsight && !backsight->idTxt.IsEmpty();
    // The id 0 stands for no backsight, and GetRecordPoints accepts it as such.
    const CString bp = hasBacksight ? field(backsight->idTxt) : CString(L"0");
    written &=
        WriteRecord(L"BK,OP%s,BP%s,BS%s,BC%s", op, bp, FormatAngle(azimuth), FormatAngle(shot.hzCircle));
    if (!backsightOnly)
        written &= WriteRecord(L"BR,OP%s,BP%s,AR%s,ZE%s,SD%.4f", op, bp, FormatAngle(shot.hzCircle),
                               FormatAngle(shot.zenith), shot.slopeDist);
    // Remembered after a backsight-only call too. These are copies, and a missing backsight clears
    // the previous one.
    lastOccupied_ = *occupied;
    lastBacksight_ = backsight ? *backsight : Pnt();
    return written;
}

int CTDSRaw::WriteLineOfSight(double instrumentHeight, double targetHeight, int forced) {
    Lock hold(GetLock());
    // Both heights must be unchanged for the record to be left out; a change in one writes both
    // again.
    if (!forced && std::fabs(instrumentHeight - lastInstrumentHeight_) <= kHeightChange &&
        std::fabs(targetHeight - lastTargetHeight_) <= kHeightChange)
        return 1;
    // CheckRecord saves and restores these two members, so trying out a record does not affect
    // which heights count as already written.
    lastInstrumentHeight_ = instrumentHeight;
    lastTargetHeight_ = targetHeight;
    return WriteRecord(L"LS,HI%.3f,HR%.3f", instrumentHeight, targetHeight);
}

int CTDSRaw::writeLineOfSightFor(const Shot& shot) {
    // The instrument height goes through projectLength, whereas the shot's target height is used
    // as it comes.
    return WriteLineOfSight(projectLength(CRawWriterServices::Current().GetInstrumentHeight()),
                            shot.targetHgt, 0);
}

int CTDSRaw::WriteCurrentSetup() {
    RawSetup setup;
    if (!CRawWriterServices::Current().GetCurrentSetup(&setup)) return 1;
    Lock hold(GetLock());
    // The heights are forced out even if unchanged, and come before the OC record because
    // addHexSetup takes the instrument height standing at that point.
    const int written = WriteLineOfSight(projectLength(CRawWriterServices::Current().GetInstrumentHeight()),
                                         setup.backsightShot.targetHgt, 1);
    return written & WriteSetup(&setup.occupied, setup.hasBacksight ? &setup.backsight : nullptr,
                                setup.backsightAzimuth, setup.backsightShot, 0);
}

// Writes the description as given. WriteStoreProjectPoint clears a default one before it calls
// this, so other callers have to do so themselves if they want that.
int CTDSRaw::WriteStorePoint(Pnt point) {
    Lock hold(GetLock());
    int written = writeTimeStamp();
    written &= WriteRecord(L"SP,PN%s,N %.4f,E %.4f,EL%.4f,--%s", field(point.idTxt), point.north, point.east,
                           point.elev, field(point.desc));
    return written & writePointNote(point);
}

int CTDSRaw::WriteStoreProjectPoint(const CgPoint& point) {
    Pnt record;
    point.getPnt(record);
    ClearDefaultDescription(record);
    return WriteStorePoint(record);
}

int CTDSRaw::WriteAddPoint(Pnt point) {
    // The point is a by-value copy, so clearing its description leaves the caller's point alone.
    ClearDefaultDescription(point);
    return WriteRecord(L"AP,PN%s,N %.4f,E %.4f,EL%.4f,--%s", field(point.idTxt), point.north, point.east,
                       point.elev, field(point.desc));
}

int CTDSRaw::WriteDeletePoint(const CString& id) {
    return WriteRecord(L"DP,PN%s", field(id));
}

int CTDSRaw::WriteResection(const CString& id, const Shot& shot) {
    // A shot without a distance is recorded by its circle reading alone, dropping the zenith angle
    // as well.
    if (!defined(shot.slopeDist)) return WriteRecord(L"RS,PN%s,CR%s", field(id), FormatAngle(shot.hzCircle));
    return WriteRecord(L"RS,PN%s,CR%s,ZE%s,SD%.4f", field(id), FormatAngle(shot.hzCircle),
                       FormatAngle(shot.zenith), shot.slopeDist);
}

// The shot's circle value is written under AZ here, where the sideshot and traverse records use
// AR. No heights, time stamp or point note go with it.
int CTDSRaw::WriteObservation(const Pnt& occupied, Pnt foresight, const Shot& shot) {
    ClearDefaultDescription(foresight);
    return writeShotRecord(L"OB,OP%s,FP%s,AZ%s,ZE%s,SD%.4f,--%s", occupied, foresight, shot);
}

// Shared by the OB, SS, TR and SK records. The format must take exactly these six values in this
// order: two ids, two angles, the distance as a floating-point number, and the description.
int CTDSRaw::writeShotRecord(const wchar_t* format, const Pnt& occupied, const Pnt& foresight,
                             const Shot& shot) {
    return WriteRecord(format, field(occupied.idTxt), field(foresight.idTxt), FormatAngle(shot.hzCircle),
                       FormatAngle(shot.zenith), shot.slopeDist, field(foresight.desc));
}

// Carries the target height in its own HR field, so it needs no LS record before it. A null
// backsight becomes id 0 with an empty description, and an undefined distance leaves SD empty.
int CTDSRaw::WriteResectionBacksight(const Pnt& occupied, const Pnt* backsight, const Shot& shot) {
    return WriteRecord(L"RB,OP%s,BP%s,AR%s,ZE%s,SD%s,HR%.3f,--%s", field(occupied.idTxt),
                       backsight ? field(backsight->idTxt) : CString(L"0"), FormatAngle(shot.hzCircle),
                       FormatAngle(shot.zenith), optionalDistance(shot.slopeDist), shot.targetHgt,
                       backsight ? field(backsight->desc) : CString());
}

int CTDSRaw::WriteRemoteElevation(const Pnt& occupied, const Shot& shot, double elevation) {
    return WriteRecord(L"RE,OP%s,FE%.3f,ZE%s,SD%.4f,--Remote elev", field(occupied.idTxt), elevation,
                       FormatAngle(shot.zenith), shot.slopeDist);
}

// Built like the RB record, but the foresight is required.
int CTDSRaw::WriteReferenceShot(const Pnt& occupied, const Pnt& foresight, const Shot& shot) {
    return WriteRecord(L"RF,OP%s,FP%s,AR%s,ZE%s,SD%s,HR%.3f,--%s", field(occupied.idTxt),
                       field(foresight.idTxt), FormatAngle(shot.hzCircle), FormatAngle(shot.zenith),
                       optionalDistance(shot.slopeDist), shot.targetHgt, field(foresight.desc));
}

int CTDSRaw::WriteSideshot(const Pnt& occupied, Pnt foresight, const Shot& shot, int asNote) {
    Lock hold(GetLock());
    // The heights go first because the shot record has no field for them and a reader has to know
    // them by then.
    int written = writeLineOfSightFor(shot);
    ClearDefaultDescription(foresight);
    written &= writeTimeStamp();
    // The leading dashes turn the shot into a note line; the heights, time stamp and point note
    // around it are written just the same.
    written &= writeShotRecord(asNote ? L"--SS,OP%s,FP%s,AR%s,ZE%s,SD%.4f,--%s"
                                      : L"SS,OP%s,FP%s,AR%s,ZE%s,SD%.4f,--%s",
                               occupied, foresight, shot);
    return written & writePointNote(foresight);
}

int CTDSRaw::WriteTraverse(const Pnt& occupied, Pnt foresight, const Shot& shot, int withLineOfSight) {
    Lock hold(GetLock());
    // Passing 0 leaves out the height check, so the caller then has to make sure the heights in
    // force are right for this shot.
    int written = withLineOfSight ? writeLineOfSightFor(shot) : 1;
    ClearDefaultDescription(foresight);
    written &= writeTimeStamp();
    written &= writeShotRecord(L"TR,OP%s,FP%s,AR%s,ZE%s,SD%.4f,--%s", occupied, foresight, shot);
    return written & writePointNote(foresight);
}

int CTDSRaw::WriteStakeShot(const Pnt& occupied, const Pnt* staked, const Shot& shot) {
    Lock hold(GetLock());
    int written = writeLineOfSightFor(shot);
    written &= writeTimeStamp();
    // With no staked point the FP field and the description stay empty, and there is no point note
    // to follow.
    if (!staked)
        return written & WriteRecord(L"SK,OP%s,FP,AR%s,ZE%s,SD%.4f,--", field(occupied.idTxt),
                                     FormatAngle(shot.hzCircle), FormatAngle(shot.zenith), shot.slopeDist);
    // Works on a copy, since the status that owns the staked point must keep its description.
    Pnt point = *staked;
    ClearDefaultDescription(point);
    written &= writeShotRecord(L"SK,OP%s,FP%s,AR%s,ZE%s,SD%.4f,--%s", occupied, point, shot);
    return written & writePointNote(point);
}

int CTDSRaw::WriteAngleOffset(const TscStat& status) {
    const Shot& offset = status.offsetShot;
    return WriteRecord(L"OF,AR%s,ZE%s,SD%.4f", FormatAngle(offset.hzCircle), FormatAngle(offset.zenith),
                       offset.slopeDist);
}

int CTDSRaw::WriteVerticalAngleOffset(const TscStat& status) {
    return WriteRecord(L"OF,ZE%s,--Vert Angle Offset", FormatAngle(status.vertAngleOffset));
}

int CTDSRaw::WriteRightAngleOffset(const TscStat& status) {
    return WriteRecord(L"OF,OL%s,--Right Angle Offset", FormatAngle(status.rightAngleOffset));
}

// Without a measured elevation there is no cut or fill, so nothing is written and 1 is returned. A
// missing design elevation is written as 0, and alongAlignment adds the station, offset direction
// and offset in front.
int CTDSRaw::WriteCutFill(const TscStat& status, int alongAlignment) {
    const StakeStat& stake = status.stake;
    const double measured = stake.stakedPnt.elev;
    if (!defined(measured)) return 1;
    const double design = orZero(stake.designPnt.elev);
    if (alongAlignment)
        return WriteRecord(L"CF,ST%.3f,OD%d,OL%.3f,EL%.4f,GD%.4f", stake.station, stake.offsetDir,
                           stake.offset, measured, design);
    return WriteRecord(L"CF,EL%.4f,GD%.4f", measured, design);
}

int CTDSRaw::WriteOffsetToElement(const TscStat& status) {
    return WriteRecord(L"OE,ST%.3f,OE%.3f", status.stake.station, status.stake.offsetError);
}

int CTDSRaw::WriteDesignPoint(const TscStat& status) {
    Pnt design = status.stake.designPnt;
    ClearDefaultDescription(design);
    // Coordinates have three decimals here against four in the point records, and an undefined
    // design elevation becomes 0.
    return WriteRecord(L"DE,PN%s,N %.3f,E %.3f,EL%.3f,--%s", field(design.idTxt), design.north, design.east,
                       orZero(design.elev), field(design.desc));
}

int CTDSRaw::WriteStakeDeltas(const TscStat& status) {
    const Pnt& design = status.stake.designPnt;
    const Pnt& measured = status.stake.stakedPnt;
    // A design point without an elevation gives a height difference of 0 instead of an undefined
    // value.
    const double lift = defined(design.elev) ? difference(design.elev, measured.elev) : 0.0;
    return WriteRecord(L"SD,ND%.3f,ED%.3f,LD%.3f", difference(design.north, measured.north),
                       difference(design.east, measured.east), lift);
}

int CTDSRaw::WriteSlopeStake(const TscStat& status) {
    const StakeStat& s = status.stake;
    return WriteRecord(L"SL,ST%.3f,OD%d,EL%.3f,GD%.3f,AS%.3f,HH%.3f,VH%.3f,HC%.3f,VC%.3f,CF%d,DS%.6f,OB%.6f",
                       s.station, s.offsetDir, s.elev, s.designElev, s.stationDiff, s.hingeHz, s.hingeVt,
                       s.clHz, s.clVt, s.cutFill, s.designSlope, s.obsSlope);
}

// The SL record with the offset added at the end as OL. The other fields and their order are the
// same, so a change to one belongs in both.
int CTDSRaw::WriteSlopeStakeWithOffset(const TscStat& status) {
    const StakeStat& s = status.stake;
    return WriteRecord(
        L"SR,ST%.3f,OD%d,EL%.3f,GD%.3f,AS%.3f,HH%.3f,VH%.3f,HC%.3f,VC%.3f,CF%d,DS%.6f,OB%.6f,OL%.3f",
        s.station, s.offsetDir, s.elev, s.designElev, s.stationDiff, s.hingeHz, s.hingeVt, s.clHz, s.clVt,
        s.cutFill, s.designSlope, s.obsSlope, s.offset);
}

// Turns a measuring mode into its group of records. Offset modes return from inside the switch,
// while stake modes break out of it to get the closing DE and SD records. A mode not listed writes
// nothing and returns 1.
int CTDSRaw::WriteOffsets(const TscStat& status, int code) {
    Lock hold(GetLock());
    int written = 1;
    switch (code) {
    case TscStat::ModeRightAngleOffset:
        // The three offset modes begin with the OF record of the offset shot, followed by the
        // offsets themselves.
        written &= WriteAngleOffset(status);
        return written & WriteRightAngleOffset(status);
    case TscStat::ModeVertAngleOffset:
        written &= WriteAngleOffset(status);
        return written & WriteVerticalAngleOffset(status);
    case TscStat::ModeDistOffsets:
        written &= WriteAngleOffset(status);
        written &= WriteRecord(L"OF,HD%.4f,--Horizontal Distance Offset", status.hzDistOffset);
        written &= WriteRecord(L"OF,LR%.4f,--Left / Right Offset", status.leftRightOffset);
        return written & WriteRecord(L"OF,VD%.4f,--Elevation Offset", status.elevOffset);
    case TscStat::ModeTwoPoint:
        // The two points are written as a note line, without an offset shot or any design records.
        return WriteRecord(L"--VS,PA%s,PB%s", field(status.pntA.idTxt), field(status.pntB.idTxt));
    case TscStat::ModePointStake:
        written &= WriteCutFill(status, 0);
        break;
    case TscStat::ModeAlignmentStake:
        // An alignment stake is recorded as a station and offset stake where it went, once there
        // is a design elevation to give its cut/fill.
        if (!defined(status.stake.designPnt.elev)) return 1;
        [[fallthrough]];
    case TscStat::ModeStationOffsetStake:
        // The cut/fill record leaves itself out when the measured elevation is undefined, but the
        // OE record is still written.
        written &= WriteCutFill(status, 1);
        written &= WriteOffsetToElement(status);
        break;
    case TscStat::ModeSlopeStake:
        // A slope stake with an offset of exactly 0 ends with its SL record, so no design point or
        // differences follow it.
        if (status.stake.offset == 0.0) return WriteSlopeStake(status);
        written &= WriteSlopeStakeWithOffset(status);
        break;
    default:
        return 1;
    }
    // The stake results end with the design point and the differences to it.
    written &= WriteDesignPoint(status);
    return written & WriteStakeDeltas(status);
}

// An empty text from the services means there is no note to write, which counts as success.
int CTDSRaw::WriteStakeNote(const Pnt& point, const CAlignStakeRefLogic& logic) {
    const CString text = CRawWriterServices::Current().GetStakeNoteText(logic, point);
    // The note's own commas separate its fields; its texts come cleaned by the logic.
    return text.IsEmpty() ? 1 : WriteNoteText(text);
}

int CTDSRaw::WritePrismConstantNote() {
    Lock hold(GetLock());
    const RawPrismState prism = CRawWriterServices::Current().GetPrismState();
    // Exact comparison works because the stored values are plain copies of the last state seen.
    // The note is written again only when the constant or the apply flag differs; a new target
    // name alone does not trigger it.
    if (prism.constant == lastPrismConstant_ && prism.applyOffset == lastApplyPrismOffset_) return 1;
    lastPrismConstant_ = prism.constant;
    lastApplyPrismOffset_ = prism.applyOffset;
    // The constant is scaled by 1000 for the text, so 0.03 appears as 30. The loaded text is
    // itself the format string, so every translation must keep one floating-point conversion.
    CString text = FormatText(CLoadStr(kPrismConstantText).GetString(), prism.constant * 1000.0);
    const bool targetKind = prism.targetKind >= 1 && prism.targetKind <= 3;
    // This case is tested first, so it wins even when a target is present.
    if (prism.modelPrismFlag == 1 && prism.applyOffset == 1) {
        text += L"0.0mm";
    } else if (prism.hasTarget && (targetKind || prism.targetProtocol == 5)) {
        // Kinds 2 and 3 are named as reflectors. Kind 1 is a prism, and so is a target of another
        // kind that got here through protocol 5.
        const UINT kind = prism.targetKind == 2 || prism.targetKind == 3 ? kReflectorText : kPrismText;
        // Replaces the text built above instead of adding to it, so a target note shows the
        // target's own constant: 0.0344 is written as 34.4mm.
        text = CLoadStr(kTargetText) + field(prism.targetName) + L"  " + CLoadStr(kind) +
               FormatText(L"%.1fmm", prism.targetConstant * 1000.0);
    } else {
        text += CLoadStr(kPrismNotAppliedText);
    }
    return WriteNoteText(text);
}
