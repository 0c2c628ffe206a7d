#pragma once
// The basic-measure screen's controller, one per driver: the driver hands it its newest live
// angles and measurement from its polling threads, and it formats what the screen shows.
#include "platform/framework/CString.h"

#include <memory>
#include <mutex>

class Shot;
class T2;

class CBasicMeasure {
public:
    explicit CBasicMeasure(T2& driver);
    virtual ~CBasicMeasure();
    CBasicMeasure(const CBasicMeasure&) = delete;
    CBasicMeasure& operator=(const CBasicMeasure&) = delete;

    // From any thread: the live angles (degrees), the measurement (degrees, its slope distance in
    // the project unit, unset before a distance) and the stale marker; then "T2_Measure" goes to
    // the main frame.
    void SetMeasurement(const Shot& angles, const Shot& measurement, const CString& prefix);
    // Each output may be null; the distance texts stay untouched until a distance was measured.
    // 1 when both records are there.
    int GetTexts(CString* hzAngle, CString* vAngle, CString* hDistance, CString* vDistance,
                 CString* slopeDistance);
    // Runs the screen while a total station is connected, with the live read-out on.
    void Show();
    // 0 while not connected, else the driver's answer.
    int HasLaserPointer();
    int GetLaserPointerState();
    int CanSetHorizontalAngle();
    void ToggleLaserPointer();
    // degrees: the plate reading to set. 1 on success, else 0 with the error text.
    int SetHorizontalAngle(double degrees, CString& error);
    T2& GetDriver() { return driver_; }

private:
    bool connected();

    T2& driver_;
    std::unique_ptr<Shot> angles_;
    std::unique_ptr<Shot> measurement_;
    CString prefix_;
    std::mutex lock_;
};
