#include "program/calibration/CTransform.h"
#include "program/calibration/CTransformControlDlg.h"
#include "program/calibration/CTransformControlRTSDlg.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CalibrationLimits.h"
#include "program/calibration/CalibrationParameterRows.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationTexts.h"
#include "program/geodesy/CDatumCalibrationServices.h"
#include "program/raw/CRawCalibrationServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <mutex>

namespace {
std::atomic<CTransform*> g_active{nullptr};

// The folders below the calibration reach the active one through these.
class DatumCalibration : public CDatumCalibrationServices {
public:
    int ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) override {
        return CTransform::ApplyActiveHelmert(latitude, longitude, height, inverse);
    }
};

class RawCalibrationHandler : public CRawCalibrationServices {
public:
    void TransformPoint(double& east, double& north, double& elevation) override {
        if (CTransform* active = CTransform::GetActive()) active->TransformPoint(east, north, elevation);
    }
    void ReplayControlPoint(const CString& id, int useMode) override {
        if (CTransform* active = CTransform::GetActive()) active->ReplayControlPoint(id, useMode);
    }
    void ReplayReferencePosition(const CString& id, double north, double east, double elevation) override {
        if (CTransform* active = CTransform::GetActive())
            active->ReplayReferencePosition(id, north, east, elevation);
    }
    void ReplayHorizontalAdjust(double north, double east, double transNorth, double transEast,
                                double rotation, double scale) override {
        if (CTransform* active = CTransform::GetActive())
            active->ReplayHorizontalAdjust(north, east, transNorth, transEast, rotation, scale);
    }
    void ReplayVerticalAdjust(double transZ, double slopeNorth, double slopeEast) override {
        if (CTransform* active = CTransform::GetActive())
            active->ReplayVerticalAdjust(transZ, slopeNorth, slopeEast);
    }
    RawCalibration GetRawCalibration() override {
        const CTransform* active = CTransform::GetActive();
        return active ? active->GetRawCalibration() : RawCalibration();
    }
};

// Installed with the first active calibration; they follow whichever is active after that.
void installHandlers() {
    static DatumCalibration datum;
    static RawCalibrationHandler raw;
    CDatumCalibrationServices::Install(&datum);
    CRawCalibrationServices::Install(&raw);
}
} // namespace

// What the position path reads: a copy made on the user-interface thread, never changed after,
// except the scale model's cached grid position, which its lock guards.
struct CTransform::Published {
    int type = kTypeNone;
    CTransSimilarity similarity;
    CTransHelmert helmert;
    std::mutex scaleLock;
    CTransScale scale;
};

CTransform::CTransform() {
    RtsSimilarity.Reset(1);
    Clear(0, 0);
}

CTransform::~CTransform() {
    CTransform* self = this;
    g_active.compare_exchange_strong(self, nullptr);
}

CTransform* CTransform::GetActive() {
    return g_active.load();
}

void CTransform::SetActive(CTransform* calibration) {
    static const bool installed = (installHandlers(), true);
    (void)installed;
    g_active.store(calibration);
}

int CTransform::ApplyActiveHelmert(double& latitude, double& longitude, double& height, int inverse) {
    const CTransform* active = GetActive();
    return active ? active->ApplyHelmert(latitude, longitude, height, inverse) : calibration::kDone;
}

void CTransform::Publish() {
    auto copy = std::make_shared<Published>();
    copy->type = Type;
    copy->similarity = Similarity;
    copy->helmert = Helmert;
    copy->scale = ScaleModel;
    published_.store(std::move(copy));
}

RawCalibration CTransform::GetRawCalibration() const {
    const std::shared_ptr<Published> p = published_.load();
    RawCalibration raw;
    if (p->type != kTypeSimilarity) return raw;
    const CTransSimilarity& s = p->similarity;
    raw.type = kTypeSimilarity;
    raw.originNorth = s.OriginY;
    raw.originEast = s.OriginX;
    raw.transNorth = s.TransY;
    raw.transEast = s.TransX;
    raw.rotation = s.Rotation;
    raw.scale = s.Scale;
    raw.verticalConstant = s.TransZ;
    raw.slopeNorth = s.SlopeY;
    raw.slopeEast = s.SlopeX;
    return raw;
}

int CTransform::TransformPoint(double& x, double& y, double& z, const CTransSimilarity* similarity,
                               CTransScale* scale) {
    if (similarity || scale) {
        CTransScale& model = scale ? *scale : ScaleModel;
        if (Type == kTypeNone || Type == kTypeHelmert) return model.Apply(x, y, z);
        if (Type != kTypeSimilarity) return calibration::kNoPointModel;
        return (similarity ? *similarity : Similarity).Apply(x, y, z, &model);
    }
    const std::shared_ptr<Published> p = published_.load();
    if (p->type == kTypeSimilarity) return p->similarity.Apply(x, y, z, &p->scale);
    if (p->type != kTypeNone && p->type != kTypeHelmert) return calibration::kNoPointModel;
    CTransScale model;
    {
        std::lock_guard hold(p->scaleLock);
        model = p->scale;
    }
    const int wasReady = model.OriginReady;
    const int result = model.Apply(x, y, z);
    if (!wasReady && model.OriginReady) {
        std::lock_guard hold(p->scaleLock);
        p->scale = model;
    }
    return result;
}

int CTransform::Calculate(int type, CTransSimilarity* similarity, void*, const CTransControl* list) {
    if (type == 1) type = Type;
    if (type == kTypeNone) return calibration::kDone;
    if (type == kTypeHelmert) return calibration::kNothingToFit;
    if (type != kTypeSimilarity) return calibration::kNoPointModel;
    CTransSimilarity& fitted = similarity ? *similarity : Similarity;
    const CTransSimilarity before = fitted;
    const int result = fitted.Fit(list ? *list : GnssControl);
    CCalibrationServices& services = CCalibrationServices::Current();
    if (result == calibration::kNotFitted)
        services.ShowMessage(CLoadStr(calibration::kTextCalibration), CString(calibration::kNotFittedText));
    const CString outOfRange = calibration::SimilarityOutOfRange(fitted);
    if (result != calibration::kDone || outOfRange.IsEmpty()) return result;
    // A fit the calibration file would refuse is never put in force.
    fitted = before;
    services.ShowMessage(CLoadStr(calibration::kTextCalibration),
                         FormatText(calibration::kOutOfRangeText, outOfRange.GetString()));
    return calibration::kOutOfRange;
}

CString CTransform::InForceText() const {
    if (Type == kTypeHelmert) return calibration::kHelmertInForce;
    if (Type != kTypeSimilarity) return calibration::kNoneInForce;
    using calibration::Form;
    using calibration::ParameterRows;
    return FormatText(calibration::kSimilarityInForce, GnssControl.GetCount(),
                      ParameterRows::Format(Similarity.Scale, Form::Number, 1, 10),
                      ParameterRows::Format(Similarity.Rotation, Form::Angle, 1, 0));
}

int CTransform::ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) const {
    const std::shared_ptr<Published> p = published_.load();
    if (p->type != kTypeHelmert) return calibration::kDone;
    return p->helmert.Apply(latitude, longitude, height, inverse);
}

void CTransform::Clear(int ask, int save) {
    const bool reset = ask != 1 || CCalibrationServices::Current().Ask(
                                       CLoadStr(calibration::kTextCalibration),
                                       CLoadStr(calibration::kTextClearQuestion), false) == 1;
    if (reset) {
        AllowPointAdjustment = 1;
        LoadedFromFile = 0;
        Type = kTypeNone;
        GnssControl.DeleteAll();
        Similarity.Reset(0);
        RtsSimilarity.Reset(1);
        Helmert.Reset();
        ScaleModel.Reset();
        Publish();
    }
    if (save == 1) {
        Save(CString());
        WriteRawNotes();
    }
}
