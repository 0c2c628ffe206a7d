// The end of an occupation: the averaged statistics into final project coordinates, the
// receiver's state restored and the measurement finished by its mode.
#include "program/gnss/screens/CGPSMeasureDlg.h"
#include "program/gnss/screens/CGnssStakeStepServices.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kIdRangeTitle = 26898,
    kIdRangeMessage = 26897,
    kCalibrationStoreQuestion = 26904,
    kNoPosition = 26906,
    kNotComplete = 26909,
};

constexpr int kKindMeasured = 1;
constexpr int kKindLinework = 2;
constexpr int kStakeFlags = 0x11;
constexpr int kDialogTypeFlag = 1;
constexpr int kAveraged = 123456;

int lineCommandOf(const GnssGroupItem& item) {
    if (item.lineFlags[0]) return CGPSMeasureDlg::kLineStart;
    if (item.lineFlags[1]) return CGPSMeasureDlg::kLineContinue;
    if (item.lineFlags[2]) return CGPSMeasureDlg::kLineArc;
    return 0;
}

} // namespace

GnssObservation CGPSMeasureDlg::observation(const Pnt& point, const G2Data& snapshot) const {
    GnssObservation o;
    o.point = point;
    o.statistics = statistics_;
    o.stake = mode_ == kStake ? 1 : 0;
    o.snapshot = snapshot;
    o.start = start_;
    o.end = end_;
    o.postProcessing = postStarted_;
    o.offset = offset_;
    o.overridden = overridden_;
    return o;
}

void CGPSMeasureDlg::writeRaw(Pnt& point, const G2Data& snapshot) {
    G2::Offset offset;
    offset.azimuth = offset_.azimuth;
    offset.zenith = offset_.zenith;
    offset.slope = offset_.slope;
    offset.horizontal = offset_.horizontal;
    offset.vertical = offset_.vertical;
    manager_.WriteRawObservation(point, statistics_, mode_ == kStake ? 1 : 0, snapshot, start_, end_,
                                 postStarted_, offset, overridden_, CString());
}

void CGPSMeasureDlg::applyFinalCoordinates() {
    double north = services_.MetresToProject(statistics_.meanGrid.northing);
    double east = services_.MetresToProject(statistics_.meanGrid.easting);
    double elevation = services_.MetresToProject(statistics_.meanGrid.elevation);
    if (mode_ != kCalibrationPoint) services_.TransformPoint(east, north, elevation);
    point_.east = east;
    point_.north = north;
    point_.elev = elevation;
}

void CGPSMeasureDlg::noPositionToStore() {
    CPrompt box(GetTitle(), this);
    box.ShowMessage(CLoadStr(kNoPosition));
    G2Base* d = driver();
    if (eventStarted_ && d) d->LogPointEventText(kEventCancelled, point_.idTxt, point_.desc);
    if (mode_ == kShake && d) d->SetFixModeNormal();
    if (d) d->SetDynamics(1, 1);
    services_.SetReady(1);
    CXGDialog::OnCancel();
}

void CGPSMeasureDlg::OnOK() {
    if (closing_) return;
    if (!complete_ && tolerance().override != 1) {
        // Only positions that met the tolerance set are stored, whatever pressed OK.
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CLoadStr(kNotComplete));
        return;
    }
    closing_ = 1;
    finishFeed();
    G2Data published;
    const int havePosition = manager_.GetPosition(published);
    if (havePosition == 1) {
        end_ = published.position.fixTime;
        if (statistics_.epochCount == 0) {
            statistics_ = published.MakeStatistics();
            const G2DataPosGeod& g = published.position.geodetic;
            if (CGPSPosition* engine = manager_.Engine())
                engine->GeodeticToGrid(g.latitude, g.longitude, g.height, &statistics_.meanGrid.northing,
                                       &statistics_.meanGrid.easting, &statistics_.meanGrid.elevation);
        }
    } else if (statistics_.epochCount == 0) {
        noPositionToStore();
        return;
    }
    G2Base* d = driver();
    if (mode_ == kShake && d) d->SetFixModeNormal();
    if (!postStarted_ && d) d->SetDynamics(1, 1);
    const structToleranceG2& t = tolerance();
    if (t.override == 1 && !completionHandled_) {
        overridden_ = 1;
        if (t.realTime == 1) statistics_.realTimeComplete = 1;
        if (t.postProcess == 1 && postStarted_) statistics_.postProcessingComplete = 1;
    }
    applyFinalCoordinates();
    if (services_.GroupCodesOn() == 1 && services_.GroupMultiCode() != 1)
        services_.ApplyRunningOffsets(point_, offset_);
    int stored = 0;
    int antennaFlag = 0;
    const bool autoMode = mode_ == kPlain || mode_ == kShake || mode_ == kGroupOne;
    if ((t.autoStore == 1 && autoMode) ||
        (mode_ == kGroupAll && services_.GroupCodesOn() == 1 && services_.GroupAutoStore() == 1))
        stored = StoreAutomatically();
    else
        stored = StoreByMode(antennaFlag);
    manager_.AfterPointStored(stored, eventStarted_, point_, postStarted_, antennaFlag);
    if (!storedPointId_.IsEmpty()) manager_.SetLastStoredPointId(storedPointId_);
    services_.SetReady(1);
    CXGDialog::OnOK();
}

int CGPSMeasureDlg::forEachGroupItem(const std::function<int(int index, Pnt& point)>& store) {
    const std::vector<GnssGroupItem> items = services_.GroupItems();
    int result = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GnssGroupItem& item = items[i];
        if (item.code.IsEmpty() || item.skip) continue;
        services_.SelectGroupItem(int(i));
        services_.SetCurrentFigure(item.figure);
        services_.SetLineCommand(lineCommandOf(item));
        Pnt copy = point_;
        copy.cgPoint = nullptr;
        offset_ = GnssOffsetObservation();
        services_.ApplyItemOffsets(int(i), copy, offset_);
        result = store(int(i), copy);
    }
    return result;
}

int CGPSMeasureDlg::StoreAutomatically() {
    G2Data snapshot;
    if (!takeSnapshot(snapshot)) snapshot = G2Data();
    if (services_.GroupCodesOn() == 1 && services_.GroupMultiCode() == 1)
        return forEachGroupItem([&](int, Pnt& copy) { return StoreMeasuredPoint(copy, snapshot); });
    Pnt copy = point_;
    copy.cgPoint = nullptr;
    return StoreMeasuredPoint(copy, snapshot);
}

int CGPSMeasureDlg::StoreMeasuredPoint(Pnt point, const G2Data& snapshot) {
    const int groupCodes = services_.GroupCodesOn() == 1 ? 1 : 0;
    const CString code = groupCodes ? services_.GroupCurrentCode() : services_.GetBarCode();
    if (const int figure = services_.GetCurrentFigure(); figure != 0) services_.SetJobFigure(figure);
    point.desc = code;
    point.idTxt = services_.GetNextPointId();
    CString lowest, highest;
    if (services_.IsIdInRange(point.idTxt, lowest, highest) != 1) {
        CPrompt box(CLoadStr(kIdRangeTitle), this);
        box.ShowMessage(FormatText(CLoadStr(kIdRangeMessage).GetString(), point.idTxt.GetString(),
                                   lowest.GetString(), highest.GetString()));
        return 0;
    }
    const int lineCommand = services_.GetLineCommand();
    const int kind = services_.FeatureBuildsLines() == 1 ? kKindLinework : kKindMeasured;
    if (services_.StorePoint(point, kind, lineCommand) != 1) return 0;
    if (lineCommand != 0) {
        if (const int figure = services_.AddToFigure(point, lineCommand, code, groupCodes); figure != 0) {
            services_.SetJobFigure(figure);
            if (groupCodes) services_.SetGroupFigure(figure);
        }
        if (lineCommand == kLineArc) services_.SetLineCommand(kLineStart);
    }
    writeRaw(point, snapshot);
    services_.SetNextPointId(point.idTxt);
    storedPointId_ = point.idTxt;
    if (groupCodes) services_.OnGroupPointStored();
    services_.PlaySound(CGnssMeasureServices::kSoundDone);
    return 1;
}

int CGPSMeasureDlg::storeThroughDialog(Pnt& point, const G2Data& snapshot, int flags, int& antennaFlag) {
    point.cgPoint = nullptr;
    CString id;
    int antenna = 0;
    const int result = services_.StoreWithDialog(point, flags | kDialogTypeFlag, observation(point, snapshot),
                                                 1, id, antenna);
    if (result != CGnssMeasureServices::kStored && result != kAveraged) return 0;
    if (result == CGnssMeasureServices::kStored) {
        if (!id.IsEmpty()) point.idTxt = id;
        writeRaw(point, snapshot);
    }
    antennaFlag = antenna;
    storedPointId_ = id.IsEmpty() ? point.idTxt : id;
    if (services_.GroupCodesOn() == 1) services_.OnGroupPointStored();
    return 1;
}

int CGPSMeasureDlg::storeStake(const G2Data& snapshot, int& antennaFlag) {
    CGnssStakeStepServices& stake = CGnssStakeStepServices::Current();
    Pnt copy = point_;
    const int review = stake.ReviewStakedPoint(copy);
    if (review == CGnssStakeStepServices::kStore) {
        stake.PrepareStoredPoint(copy);
        CString id;
        int antenna = 0;
        if (services_.StoreWithDialog(copy, storeFlags() + kStakeFlags, observation(copy, snapshot), 0, id,
                                      antenna) != CGnssMeasureServices::kStored)
            return 0;
        if (!id.IsEmpty()) copy.idTxt = id;
        stake.UpdateStake(copy, 1);
        writeRaw(copy, snapshot);
        stake.AfterStore();
        antennaFlag = antenna;
        storedPointId_ = copy.idTxt;
        return 1;
    }
    if (review != CGnssStakeStepServices::kRecordOnly) return 0;
    stake.UpdateStake(copy, 1);
    writeRaw(copy, snapshot);
    stake.AfterStore();
    return 1;
}

int CGPSMeasureDlg::storeGroupItems(const G2Data& snapshot, int& antennaFlag) {
    if (services_.GroupCodesOn() != 1 || services_.GroupMultiCode() != 1) return 1;
    return forEachGroupItem([&](int, Pnt& copy) {
        copy.desc = services_.GroupCurrentCode();
        return storeThroughDialog(copy, snapshot, storeFlags(), antennaFlag);
    });
}

int CGPSMeasureDlg::StoreByMode(int& antennaFlag) {
    antennaFlag = 0;
    G2Data snapshot;
    if (!takeSnapshot(snapshot)) snapshot = G2Data();
    const G2DataPosGeod& mean = statistics_.meanPosition;
    switch (mode_) {
    case kMenuPoint:
    case kPlain:
    case kShake:
    case kGroupOne:
        return storeThroughDialog(point_, snapshot, storeFlags(), antennaFlag);
    case kStake:
        return storeStake(snapshot, antennaFlag);
    case kCheckShot: {
        int result = 1;
        if (services_.HasPickedPoint() == 1 && services_.RunCheckShot(point_) == 1)
            result = storeThroughDialog(point_, snapshot, storeFlags(), antennaFlag);
        services_.ClearPromptAndResetBar();
        return result;
    }
    case kCalibrationScreen:
        manager_.lastMeasuredPosition = mean;
        return 0;
    case kOffset: {
        G2PendingObservation pending;
        pending.present = 1;
        pending.point = point_;
        pending.statistics = statistics_;
        pending.snapshot = snapshot;
        pending.start = start_;
        pending.end = end_;
        pending.postProcessing = postStarted_;
        pending.overridden = overridden_;
        pending.storeFlags = storeFlags();
        manager_.SetPendingObservation(pending);
        return 0;
    }
    case kTiltOffset: {
        statistics_.startTime = start_;
        statistics_.endTime = end_;
        double height = 0;
        manager_.Profiles().GetAntennaHeight(CGPSConfig::kHeightPhaseCentre, height);
        if (G2TiltOffsetScreen* tilt = manager_.GetTiltOffsetScreen())
            tilt->SetMeasurement(statistics_, height);
        return 1;
    }
    case kCalibrationPoint: {
        CPrompt box(GetTitle(), this);
        if (box.AskYesNo(CLoadStr(kCalibrationStoreQuestion)) == 1) {
            CString id;
            int antenna = 0;
            Pnt copy = point_;
            if (services_.StoreWithDialog(copy, storeFlags() + kDialogTypeFlag, observation(copy, snapshot),
                                          0, id, antenna) == CGnssMeasureServices::kStored) {
                if (!id.IsEmpty()) copy.idTxt = id;
                writeRaw(copy, snapshot);
                storedPointId_ = copy.idTxt;
            }
        }
        manager_.lastMeasuredPosition = mean;
        services_.AddMeasuredControl(mean.latitude, mean.longitude, mean.height);
        return 1;
    }
    case kCalibrationReference:
        manager_.lastMeasuredPosition = mean;
        services_.SetReferencePosition(mean.latitude, mean.longitude, mean.height);
        services_.ResetBarMode();
        return 1;
    case kGroupAll:
        return storeGroupItems(snapshot, antennaFlag);
    default:
        return 1;
    }
}
