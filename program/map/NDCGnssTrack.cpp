#include "program/map/NDCGnssTrack.h"

#include "platform/framework/WindowSystem.h"
#include "program/drawing/NDCView.h"
#include "program/gnssdata/G2Data.h"

#include <utility>

NDCGnssTrack::NDCGnssTrack(std::function<NDCView*()> view) : shared_(std::make_shared<Shared>()) {
    shared_->view = std::move(view);
}

void NDCGnssTrack::OnPublishedPosition(const G2Data& data) {
    const G2DataPosition& position = data.position;
    if (position.solutionType <= G2Solution::kNone || position.grid.status == G2DataPosCart::kNoGrid) return;
    const G2DataPosCart grid = position.grid;
    const double speed = position.speed, course = position.course;
    // The map belongs to the user-interface thread.
    WindowSystem::PostTask([weak = std::weak_ptr<Shared>(shared_), grid, speed, course] {
        const std::shared_ptr<Shared> shared = weak.lock();
        NDCView* view = shared ? shared->view() : nullptr;
        if (!view) return;
        view->UpdateArrowFromGnss(grid.northing, grid.easting, grid.elevation, speed, course);
        ++shared->shown;
    });
}

int NDCGnssTrack::PositionsShown() const {
    return shared_->shown;
}
