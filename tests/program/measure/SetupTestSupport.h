#pragma once
// Project points for set-up tests, found by id as the point store finds them, and a set-up on
// them with its three flags set.
#include "program/measure/COrientate.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/model/CgPoint.h"

#include <map>
#include <memory>

class SetupPoints : public CSurveyUtilityServices {
public:
    SetupPoints() { Install(this); }
    ~SetupPoints() override { Install(nullptr); }
    SetupPoints(const SetupPoints&) = delete;
    SetupPoints& operator=(const SetupPoints&) = delete;

    CgPoint& Add(const wchar_t* id, double east, double north, double elevation) {
        auto point = std::make_unique<CgPoint>();
        point->setName(id);
        point->setEasting(east);
        point->setNorthing(north);
        point->setElevation(elevation);
        return *(points_[id] = std::move(point));
    }
    CgPoint* GetPoint(const CString& id) override {
        const auto found = points_.find(id);
        return found == points_.end() ? nullptr : found->second.get();
    }

    // A complete set-up on the station and backsight ids with the backsight observed at the
    // circle reading (zenith 90).
    static COrientate Setup(const wchar_t* station, const wchar_t* backsight, double circle,
                            double instrumentHeight) {
        COrientate setup;
        setup.SetStationPoint(station);
        setup.SetBacksightPoint(backsight);
        setup.m_backsightShot.InitShot(circle, 90.0, UNDEFINED_VALUE, 0.0);
        setup.m_instrumentHeight = instrumentHeight;
        setup.m_orientationSet = 1;
        setup.m_backsightObserved = 1;
        setup.m_heightSet = 1;
        return setup;
    }

private:
    std::map<CString, std::unique_ptr<CgPoint>> points_;
};
