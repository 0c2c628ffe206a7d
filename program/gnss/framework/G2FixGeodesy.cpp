/*
 * Answers fix queries by forwarding them to the geodesy services, the magnetic model and the
 * conversion engine.
 */
#include "program/gnss/framework/G2FixGeodesy.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/geodesy/CMagneticFieldModel.h"

#include <mutex>

int G2FixGeodesy::OffsetGeodetic(double latitude, double longitude, double height, double east, double north,
                                 double* movedLatitude, double* movedLongitude, double* movedHeight) {
    CGPSPosition* engine = GetEngine();
    // A missing engine and a failed conversion both give 0; only kConverted counts as success.
    return engine && engine->OffsetGeodetic(latitude, longitude, height, east, north, movedLatitude,
                                            movedLongitude, movedHeight) == CGPSPosition::kConverted
               ? 1
               : 0;
}

int G2FixGeodesy::GetInstrumentType() {
    return CGeodesyServices::Current().GetInstrumentType();
}

int G2FixGeodesy::GetDeclination(int year, int month, int day, double latitude, double longitude,
                                 double height, double& declination) {
    // The model is read once; its synthesis keeps no state, but one caller at a time keeps it simple.
    static CMagneticFieldModel model;
    // Model and lock are static, so all instances and threads share one model and take turns,
    // including while it computes.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // The model also delivers a yearly change, which is dropped here; its return code is passed on
    // unchanged.
    double annualChange = 0;
    return model.GetDeclination(year, month, day, latitude, longitude, height, declination, annualChange);
}
