// A whole raw file replayed: any bytes, as a text file or an enciphered one, in each replay mode
// that reads into the project, recomputes, looks up or lists, end cleanly with the boxes answered.
#include "FuzzFolder.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/model/CgPoint.h"

#include <map>
#include <memory>

namespace {

// Points kept in memory and every box answered at once: the fuzzer has no one to answer them.
class QuietReplay : public CReplayServices {
public:
    CgPoint* GetPoint(const CString& id) override {
        const auto found = points.find(id);
        return found == points.end() ? nullptr : found->second.get();
    }
    int StorePoint(Pnt& point, int) override {
        auto& stored = points[point.idTxt];
        if (!stored) stored = std::make_unique<CgPoint>();
        stored->setName(point.idTxt);
        stored->setNorthing(point.north);
        stored->setEasting(point.east);
        stored->setElevation(point.elev);
        point.cgPoint = stored.get();
        return 1;
    }
    // As the program's: the point's averager goes with it.
    void DeletePoint(CgPoint& point) override {
        averaging.RemoveForPoint(&point);
        points.erase(point.getName());
    }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override {
        for (auto& entry : points)
            visit(*entry.second);
    }
    ReplaySetup* GetSetup() override { return &setup; }
    void ShowMessage(const CString&, const CString&) override {}
    int SetAveragingMethod(const CgPoint* point, int weighted) override {
        return averaging.SetWeightedForPoint(point, weighted);
    }
    void ReplayAveraging(const CString& record, CgPoint* point) override {
        averaging.ReplayRecord(record, point);
    }

    std::map<CString, std::unique_ptr<CgPoint>> points;
    CCoordAv_CollectionManager averaging;
    ReplaySetup setup;
};

class QuietCalibration : public CCalibrationServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
    int Ask(const CString&, const CString&, bool) override { return 0; }
};

class QuietGeodesy : public CGeodesyServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static QuietReplay replay;
    static QuietCalibration calibrationServices;
    static QuietGeodesy geodesy;
    static CTransform calibration;
    CReplayServices::Install(&replay);
    CCalibrationServices::Install(&calibrationServices);
    CGeodesyServices::Install(&geodesy);
    CTransform::SetActive(&calibration);
    replay.averaging.Clear();
    replay.points.clear();
    const int modes[] = {1, 2, 3, 4, 8, 10};
    const int mode = modes[(data[0] >> 1) % 6];
    const bool enciphered = data[0] & 1;
    const std::string name = enciphered ? "Job/job.rae" : "Job/job.raw";
    FuzzFolder::Get().Write(name, data + 1, size - 1);
    CTDSRaw raw;
    raw.SetSoughtGnssPoint(L"1");
    raw.OpenAndReplay(enciphered ? L"\\Job\\job.rae" : L"\\Job\\job.raw", mode);
    raw.GetReferencedPoints();
    // What the replay stored goes within the input: kept to the next one, it would make every
    // input look like a leak to libFuzzer, which then runs it again.
    replay.averaging.Clear();
    replay.points.clear();
    return 0;
}
