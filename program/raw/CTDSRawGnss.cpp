// The GNSS, reference station, calibration, coordinate-system and averaging records.
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"

#include <cmath>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr double kHeightChange = 0.0001;
constexpr double kOffsetNoted = 0.001;
constexpr int kAntennaReference = 1;
constexpr int kAntennaRover = 2;
constexpr int kNgsTypeLength = 20;
constexpr int kSourceGnss = 1;
constexpr int kSourceTotalStation = 2;
// Solution types whose statistics name their reference station.
constexpr unsigned kReferencedSolutions[] = {32, 2048, 0x8000};
constexpr int kLatitudeUnit = 9;
constexpr int kLongitudeUnit = 10;
// The averaging notes carry fixed English labels so that a reader in any language finds the
// point id at the twelfth character.
constexpr wchar_t kAverageLabel[] = L"Residual ";
constexpr wchar_t kNorthLabel[] = L",dN=";
constexpr wchar_t kEastLabel[] = L",dE=";
constexpr wchar_t kElevationLabel[] = L",dZ=";

bool namesReference(unsigned solutionType) {
    for (const unsigned type : kReferencedSolutions)
        if (solutionType == type) return true;
    return false;
}

CString sourceText(int kind) {
    if (kind == kSourceGnss) return L"GNSS";
    if (kind == kSourceTotalStation) return L"TS";
    return L"User";
}

} // namespace

int CTDSRaw::WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double fixTime,
                            const RawGnssRecord& record, double offsetAzimuth, double offsetZenith,
                            double offsetSlope, double offsetHorizontal, double offsetVertical,
                            double instrumentHeight, double targetHeight, int stake, int toleranceOverride) {
    Lock hold(GetLock());
    int written = writeGnssNotes(record);
    if (toleranceOverride == 1)
        written &= WriteNoteText(L"GNSS stored point exceeds tolerance - user overrode tolerance control");
    written &= WriteAntennaHeight(trueHeight, measuredHeight, 1);
    const int mode = CRawWriterServices::Current().GetSolutionModeCode(record.solutionType);
    const double rn = projectLength(record.sdNorth);
    const double re = projectLength(record.sdEast);
    const double rv = projectLength(record.sdVertical);
    written &= WriteEpoch(fixTime, record.latitude, record.longitude, projectLength(record.height), rn, re,
                          rv, record.hdopMax, record.vdopMax, mode);
    written &= WriteBaseline(point, projectLength(record.baseline[0]), projectLength(record.baseline[1]),
                             projectLength(record.baseline[2]), rn, re, rv, mode);
    const auto& c = record.covariance;
    written &= WriteCovariance(c[0][0], c[0][1], c[0][2], c[1][1], c[1][2], c[2][2], record.satellitesMin);
    written &=
        WriteGnssOffset(point, offsetAzimuth, offsetZenith, offsetSlope, instrumentHeight, targetHeight);
    if (std::fabs(offsetHorizontal) >= kOffsetNoted || std::fabs(offsetVertical) >= kOffsetNoted)
        written &= WriteNoteText(FormatText(L"User Entered GNSS Offset: AZ=%s,HD=%.4f,VD=%.4f",
                                            FormatAngle(offsetAzimuth), offsetHorizontal, offsetVertical));
    if (record.depthPresent)
        written &= WriteDepth(point, record.depth, record.waterElevationPresent, record.waterElevation,
                              record.depthStatus);
    return written & (stake ? WriteGnssStakePoint(point) : WriteGnssStore(point));
}

void CTDSRaw::ForgetToleranceNotes() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    lastToleranceRealTime_.Empty();
    lastTolerancePostProcessing_.Empty();
}

int CTDSRaw::writeToleranceNotes() {
    CString realTime;
    CString postProcessing;
    CRawWriterServices::Current().GetToleranceNotes(&realTime, &postProcessing);
    if (realTime == lastToleranceRealTime_ && postProcessing == lastTolerancePostProcessing_) return 1;
    lastToleranceRealTime_ = realTime;
    lastTolerancePostProcessing_ = postProcessing;
    int written = 1;
    if (!realTime.IsEmpty()) written &= WriteNoteText(realTime);
    if (!postProcessing.IsEmpty()) written &= WriteNoteText(postProcessing);
    return written;
}

CString CTDSRaw::realTimeStatistics(const RawGnssRecord& r) {
    if (r.realTimeStatistics != 1) return L"GNSS Statistics RT: Not Active";
    CRawWriterServices& services = CRawWriterServices::Current();
    const CString maker = r.makerSolution != -1 ? FormatText(L",SolutionQuendry=%d", r.makerSolution) : L"";
    CString reference;
    if (namesReference(r.solutionType))
        reference = FormatText(L",RefID=%s,RefLat=%s,RefLon=%s,RefHgt=%s,RefFormat=%s", field(r.referenceId),
                               utility().FormatUnitAng(r.referenceLatitude, 0, 0, kLatitudeUnit, -1),
                               utility().FormatUnitAng(r.referenceLongitude, 0, 0, kLongitudeUnit, -1),
                               lengthText(r.referenceHeight), field(r.referenceFormat));
    CString tilt;
    CString compensated;
    if (r.specialCompensation == 1) {
        compensated = L",TiltCompensated=PradelSMC";
    } else if (r.tiltActive) {
        tilt = FormatText(L",Tilt=%.2f", r.tiltAngle);
        compensated = FormatText(L",TiltCompensated=%s", r.tiltCompensated ? L"Yes" : L"No");
    }
    return FormatText(L"GNSS Statistics RT: "
                      L"Obs=%d,Solution=%s%s,PDOPMax=%.2f,SVMin=%d,StdDevH=%s,StdDevV=%s%s,MountPoint=%s%s%s",
                      r.epochs, field(services.GetSolutionText(r.solutionType, 1)), maker, r.pdopMax,
                      r.satellitesMin, lengthText(std::hypot(r.sdNorth, r.sdEast)), lengthText(r.sdVertical),
                      reference, field(services.GetMountPoint()), tilt, compensated);
}

int CTDSRaw::writeGnssNotes(const RawGnssRecord& r) {
    CRawWriterServices& services = CRawWriterServices::Current();
    int written = writeToleranceNotes();
    written &= WriteNoteText(realTimeStatistics(r));
    if (!r.postProcessing) {
        written &= WriteNoteText(L"GNSS Statistics PP: Not Active");
    } else {
        written &= WriteNoteText(FormatText(L"GNSS Statistics PP: File=%s,Time=%.1fmin,SVMin=%d",
                                            field(r.postProcessingFile), r.occupationMs / 60000.0,
                                            r.postProcessingSatellitesMin));
    }
    if (!r.postProcessing && !ppTimeAlways_) return written;
    return written & WriteNoteText(FormatText(
                         L"PP Time: StartWeek=%d,StartSec=%.1f,StopWeek=%d,StopSec=%.1f",
                         services.GetGpsWeek(r.startTime), services.GetGpsSecondsOfWeek(r.startTime),
                         services.GetGpsWeek(r.stopTime), services.GetGpsSecondsOfWeek(r.stopTime)));
}

int CTDSRaw::WriteEpoch(double fixTime, double latitude, double longitude, double height, double rn,
                        double re, double rv, double hdop, double vdop, int solutionMode) {
    Lock hold(GetLock());
    const double hours = std::floor(fixTime * 0.0001);
    const double rest = fixTime - hours * 10000.0;
    const double minutes = std::floor(rest * 0.01);
    const double seconds = rest - minutes * 100.0;
    int written = writeTimeStamp();
    if (epPrecisionForm_)
        return written &
               WriteRecord(L"EP,TM%02.0f:%02.0f:%07.4f,LA%.11f,LN%.11f,HT%.4f,RN%.4f,RE%.4f,RV%.4f,DH%.1f,"
                           L"DV%.1f,GM%d,CL1",
                           hours, minutes, seconds, latitude, longitude, height, rn, re, rv, hdop, vdop,
                           solutionMode);
    return written &
           WriteRecord(L"EP,TM%02.0f:%02.0f:%07.4f,LA%.11f,LN%.11f,HT%.4f,RH%.4f,RV%.4f,DH%.1f,DV%.1f,GM%d,"
                       L"CL1",
                       hours, minutes, seconds, latitude, longitude, height, std::hypot(rn, re), rv, hdop,
                       vdop, solutionMode);
}

int CTDSRaw::WriteBaseline(const Pnt& point, double dx, double dy, double dz, double rn, double re, double rv,
                           int solutionMode) {
    if (dx == 0.0 && dy == 0.0 && dz == 0.0) return 1;
    return WriteRecord(L"BL,DCROVER,PN%s,DX%.4f,DY%.4f,DZ%.4f,--%s,GM%d,CL1,HP%.3f,VP%.3f",
                       field(point.idTxt), dx, dy, dz, field(point.desc), solutionMode, std::hypot(rn, re),
                       rv);
}

int CTDSRaw::WriteCovariance(double xx, double xy, double xz, double yy, double yz, double zz,
                             int satellites) {
    if (xx == 0.0 && xy == 0.0 && xz == 0.0 && yy == 0.0 && yz == 0.0 && zz == 0.0) return 1;
    return WriteRecord(L"CV,DCROVER,SV%d,SC1,XX%.11f,XY%.11f,XZ%.11f,YY%.11f,YZ%.11f,ZZ%.11f", satellites, xx,
                       xy, xz, yy, yz, zz);
}

int CTDSRaw::WriteGnssOffset(const Pnt& point, double azimuth, double zenith, double slope,
                             double instrumentHeight, double targetHeight) {
    if (slope == 0.0) return 1;
    return WriteRecord(L"GO,PN%s,AZ%s,ZE%s,SD%.4f,HI%.3f,HR%.3f,--", field(point.idTxt), FormatAngle(azimuth),
                       FormatAngle(zenith), slope, instrumentHeight, targetHeight);
}

int CTDSRaw::WriteDepth(const Pnt& point, double depth, int waterElevationPresent, double waterElevation,
                        const CString& status) {
    Lock hold(GetLock());
    int written = waterElevationPresent
                      ? WriteRecord(L"DZ,PN%s,DZ%.3f,WE%.3f", field(point.idTxt), depth, waterElevation)
                      : WriteRecord(L"DZ,PN%s,DZ%.3f", field(point.idTxt), depth);
    if (!status.IsEmpty())
        written &= WriteNoteText(FormatText(L"Depth Measurement Status: %s", field(status)));
    return written;
}

int CTDSRaw::writeGnssPointRecord(const wchar_t* code, Pnt point, int timeStamp) {
    Lock hold(GetLock());
    ClearDefaultDescription(point);
    int written = timeStamp ? writeTimeStamp() : 1;
    written &= WriteRecord(L"%s,PN%s,N %.4f,E %.4f,EL%.4f,--%s", code, field(point.idTxt), point.north,
                           point.east, point.elev, field(point.desc));
    return written & writePointNote(point);
}

int CTDSRaw::WriteGnssStore(Pnt point) {
    return writeGnssPointRecord(L"GS", point, 0);
}

int CTDSRaw::WriteGnssStakePoint(Pnt point) {
    return writeGnssPointRecord(L"GK", point, 1);
}

int CTDSRaw::WriteBasePosition(const Pnt* point, double latitude, double longitude, double height) {
    return WriteRecord(L"BP,PN%s,LA%.11f,LN%.11f,HT%.4f,SG0", point ? field(point->idTxt) : CString(L"0"),
                       latitude, longitude, height);
}

int CTDSRaw::WriteCoordSys(const CString& group, const CString& name) {
    CString zoneGroup = group;
    CString zoneName = name;
    zoneGroup.Remove(L',');
    zoneName.Remove(L',');
    return WriteRecord(L"CS,CO3,ZG%s,ZN%s,DN", field(zoneGroup), field(zoneName));
}

int CTDSRaw::WriteHorizontalAdjust() {
    RawCalibration c = CRawWriterServices::Current().GetCalibration();
    if (c.type != 2) c = RawCalibration();
    return WriteRecord(L"HA,N %.4f,E %.4f,TH%.4f,TE%.4f,RT%.13f,SC%.13f", c.originNorth, c.originEast,
                       c.transNorth, c.transEast, c.rotation, c.scale);
}

int CTDSRaw::WriteVerticalAdjust(const CString& geoidName) {
    RawCalibration c = CRawWriterServices::Current().GetCalibration();
    if (c.type != 2) c = RawCalibration();
    return WriteRecord(L"VA,PV3,N %.4f,E %.4f,LZ%.4f,SO%.13f,SA%.13f,GN%s", c.originNorth, c.originEast,
                       c.verticalConstant, c.slopeNorth, c.slopeEast, field(geoidName));
}

int CTDSRaw::WriteAntennaHeight(double trueHeight, double measuredHeight, int rover) {
    Lock hold(GetLock());
    RawAntenna antenna;
    const bool found = CRawWriterServices::Current().GetAntenna(&antenna);
    const CString name = found ? antenna.displayName : CString();
    if (rover == 1 && std::fabs(trueHeight - lastRoverHeight_) <= kHeightChange && name == lastAntenna_)
        return 1;
    CString note = L"Antenna: No information";
    if (found && antenna.hasMeasureUp)
        note = FormatText(
            L"Antenna: "
            L"Desc=%s,True=%s,Meas=%s,ARP_V=%.1fmm,ARP_H=%.1fmm,NGS_ID=\"%s\",NGS_L1=%.1fmm,NGS_L2=%.1fmm",
            field(name), utility().FormatUnitLen(trueHeight, 0, 0, 0, -1),
            utility().FormatUnitLen(measuredHeight, 0, 0, 0, -1), antenna.arpVertical, antenna.arpHorizontal,
            field(antenna.ngsType.Left(kNgsTypeLength)), antenna.l1Offset, antenna.l2Offset);
    if (rover == 1) {
        lastRoverHeight_ = trueHeight;
        lastAntenna_ = name;
    }
    int written = WriteNoteText(note);
    return written & WriteRecord(L"AH,DC%d,MA%.3f,ME2,RA%.3f", rover == 1 ? kAntennaRover : kAntennaReference,
                                 measuredHeight, trueHeight);
}

int CTDSRaw::WriteBaseSetup(const Pnt* point, double trueHeight, double measuredHeight, double latitude,
                            double longitude, double height) {
    Lock hold(GetLock());
    int written = WriteAntennaHeight(trueHeight, measuredHeight, 0);
    written &= WriteBasePosition(point, latitude, longitude, height);
    return point ? written & WriteGnssStore(*point) : written;
}

int CTDSRaw::WriteAveragedPoint(const CString& name, const CString& index, int sourceKind,
                                const Pnt& observation, const CString& date, double pdop, int satellites,
                                double sdNorth, double sdEast, double sdVertical, const CString& solution) {
    CString pd, sv, dn, de, dz, st;
    if (sourceKind == kSourceGnss) {
        // Plain numbers in the project's unit, so that the replay reads them back whole.
        const int decimals = utility().GetPrecLen(0);
        const auto deviation = [decimals](double metres) {
            return defined(metres) ? CString(FormatText(L"%.*f", decimals, projectLength(metres)))
                                   : CString();
        };
        pd = FormatText(L"%.2f", pdop);
        sv = FormatText(L"%d", satellites);
        dn = deviation(sdNorth);
        de = deviation(sdEast);
        dz = deviation(sdVertical);
        st = field(solution);
    }
    return WriteRecord(L"PA,PN%s,TI%s,MT%s,N %.4f,E %.4f,EL%.4f,DT%s,PD%s,SV%s,DN%s,DE%s,DZ%s,ST%s",
                       field(name), field(index), sourceText(sourceKind), observation.north, observation.east,
                       observation.elev, field(date), pd, sv, dn, de, dz, st);
}

int CTDSRaw::WriteCoordAverage(const Pnt& averaged, const CCoordAverager* averager) {
    RawAverage average;
    if (!averager || !CRawWriterServices::Current().DescribeAverage(*averager, &average)) return 1;
    Lock hold(GetLock());
    int written = WriteNoteText(CString(L"Coordinate Averaging") +
                                (average.weighted ? L" (Method:Weighted)" : L" (Method:Standard)"));
    const auto difference = [](double mean, double value) {
        return utility().FormatUnitLen(defined(mean) && defined(value) ? mean - value : UNDEFINED_VALUE, 0, 0,
                                       0, -1);
    };
    for (size_t i = 0; i < average.observations.size(); ++i) {
        const RawAverage::Observation& observation = average.observations[i];
        if (!observation.used) continue;
        CString label = observation.point.idTxt;
        if (average.hasPointName)
            label = i == 0 ? average.pointName : average.pointName + FormatText(L".%d", int(i));
        written &= WriteNoteText(CString(kAverageLabel) + field(label) + kNorthLabel +
                                 difference(averaged.north, observation.point.north) + kEastLabel +
                                 difference(averaged.east, observation.point.east) + kElevationLabel +
                                 difference(averaged.elev, observation.point.elev));
    }
    return written & WriteStorePoint(averaged);
}
