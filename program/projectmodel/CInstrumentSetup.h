/*
 * Collects the data of one set-up through plain setters until toXml() writes it. The setters do no
 * checking and can be called in any order, but all must come before the writing.
 * CHexInstrumentSetup builds on it and adds its own output beside toXml().
 */
#pragma once
// One instrument set-up of the job's total-station survey: the occupied point, its coordinates,
// the instrument height and the orientation, written as a LandXML InstrumentSetup.
#include "platform/framework/CString.h"
#include "shared-library/model/DoubleCollection.h"

class FStream;

class CInstrumentSetup {
public:
    CInstrumentSetup() = default;
    // Derived set-ups are reached through base pointers, and CHexSurvey tells them apart with
    // dynamic_cast, which needs a virtual member.
    virtual ~CInstrumentSetup() = default;

    virtual void toXml(FStream& stream) const;

    void SetNumber(int number) { number_ = number; }
    int GetNumber() const { return number_; }
    // "TPSSetupID_" and the number.
    CString GetSetupId() const;
    void SetStationName(const CString& name) { stationName_ = name; }
    const CString& GetStationName() const { return stationName_; }
    void SetTimeStamp(const CString& time) { timeStamp_ = time; }
    const CString& GetTimeStamp() const { return timeStamp_; }
    void SetInstrumentHeight(double height) { instrumentHeight_ = height; }
    double GetInstrumentHeight() const { return instrumentHeight_; }
    // The flag makes an azimuth of 0 count as a real orientation. No method clears it again.
    void SetOrientation(double azimuth) {
        azimuth_ = azimuth;
        orientationSet_ = 1;
    }
    int IsOrientationSet() const { return orientationSet_; }
    double GetOrientationAzimuth() const { return azimuth_; }
    void SetNorthing(double northing) { point_.setNorthing(northing); }
    void SetEasting(double easting) { point_.setEasting(easting); }
    void SetElevation(double elevation) { point_.setElevation(elevation); }
    const DoubleCollection& GetInstrumentPoint() const { return point_; }

private:
    int number_ = 0;
    // Written twice, as the station's name and as the reference to its point.
    CString stationName_;
    CString timeStamp_;
    double instrumentHeight_ = 0.0;
    int orientationSet_ = 0;
    double azimuth_ = 0.0;
    // Knows for each coordinate whether it was set, so 0 differs from missing.
    DoubleCollection point_;
};
