#include "program/calibration/CalibrationPointMove.h"

#include "platform/kits/CProgressWnd.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/model/CgPoint.h"

namespace calibration {

MoveResult MovePoints(const CTransSimilarity* similarity, const std::vector<CgPoint*>& points,
                      CProgressWnd* progress) {
    CCalibrationServices& services = CCalibrationServices::Current();
    CTDSRaw* raw = services.GetRawFile();
    MoveResult result;
    CWriteNotice::Batch failures;
    for (CgPoint* point : points) {
        if (progress) {
            if (progress->Cancelled()) break;
            progress->StepIt();
            progress->PeekAndPump(FALSE);
        }
        Pnt moved;
        point->getPnt(moved);
        services.KeepUndoPoint(moved);
        if (similarity) similarity->Apply(moved.east, moved.north, moved.elev, nullptr);
        if (services.StoreMovedPoint(*point, moved) != 1) {
            ++result.failed;
            continue;
        }
        ++result.stored;
        if (raw) raw->WriteAddPoint(moved);
        if (services.IsSetupPoint(moved.idTxt) == 1) result.setupMoved = 1;
    }
    return result;
}

} // namespace calibration
