// Publication: the working record copied into the published one under the data mutex, a new fix
// given its grid position, calibration, speed and course, and the manager's fan-out told.
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkClock.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

namespace {

constexpr double kNotGiven = -99.0;

} // namespace

bool G2Base::takeDataMutex() {
    // Mostly free: the timed wait reads the clock even then.
    return dataLock_.try_lock() || dataLock_.try_lock_for(std::chrono::milliseconds(kDataMutexMs));
}

void G2Base::PublishPosition(int newPosition, int notify) {
    if (!takeDataMutex()) return;
    // Only a publication without a new fix puts the fix back.
    if (newPosition != 1) keptPosition_.CopyFrom(published_.position, 0);
    published_.CopyFrom(working_);
    if (newPosition != 1)
        published_.position.CopyFrom(keptPosition_, 1);
    else
        toGrid(published_.position);
    dataLock_.unlock();
    if (newPosition == 1 || notify == 1)
        G2DriverServices::Current().OnPositionUpdate(published_, newPosition, notify);
}

void G2Base::toGrid(G2DataPosition& position) {
    G2DriverServices& services = G2DriverServices::Current();
    G2DataPosCart& grid = position.grid;
    double north = 0, east = 0, elevation = 0;
    CGPSPosition* engine = G2FixServices::Current().GetEngine();
    grid.status = engine ? engine->GeodeticToGrid(position.geodetic.latitude, position.geodetic.longitude,
                                                  position.geodetic.height, &north, &east, &elevation)
                         : CGPSPosition::kFailed;
    east = services.MetresToProject(east);
    north = services.MetresToProject(north);
    elevation = services.MetresToProject(elevation);
    if (CTransform* calibration = CTransform::GetActive())
        calibration->TransformPoint(east, north, elevation);
    grid.easting = east;
    grid.northing = north;
    grid.elevation = elevation;
    grid.sdEasting = position.geodetic.sdEast;
    grid.sdNorthing = position.geodetic.sdNorth;
    grid.sdElevation = position.geodetic.sdVertical;
    speedAndCourse(position);
}

void G2Base::speedAndCourse(G2DataPosition& position) {
    if (position.solutionType == G2Solution::kNone) return;
    if (position.speed != kNotGiven || position.course != kNotGiven) return;
    G2DriverServices& services = G2DriverServices::Current();
    const auto tick = std::uint32_t(clock().Now());
    const double east = services.ProjectToMetres(position.grid.easting);
    const double north = services.ProjectToMetres(position.grid.northing);
    const double elevation = services.ProjectToMetres(position.grid.elevation);
    if (previousFixTick_ == 0) {
        previousSpeed_ = 0;
        previousCourse_ = 0;
    } else if (tick != previousFixTick_) {
        const Pnt here(east, north, elevation);
        // Unsigned difference: right across a wrap of the tick count.
        const double seconds = double(tick - previousFixTick_) * 0.001;
        previousCourse_ = azm(&previousGrid_, &here);
        previousSpeed_ = dist(&previousGrid_, &here, cogo_scaleFactor()) / seconds;
    }
    // Two fixes within one tick keep the speed and course of the fix before.
    previousFixTick_ = tick;
    // The coordinates alone: the point's texts stay empty, and a whole copy would copy them too.
    previousGrid_.SetCoords(east, north, elevation);
    position.speed = previousSpeed_;
    position.course = previousCourse_;
}

int G2Base::GetData(G2Data& record) {
    if (!takeDataMutex()) return 0;
    record.CopyFrom(published_);
    dataLock_.unlock();
    return 1;
}
