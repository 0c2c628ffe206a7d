#pragma once
// The measurement controller's GNSS observations, written by the GNSS manager into the raw file.
#include "program/totalstation/measure/CGnssObservationServices.h"

class CQuovaleApp;

class AppGnssObservationWriter : public CGnssObservationServices {
public:
    explicit AppGnssObservationWriter(CQuovaleApp& app);
    ~AppGnssObservationWriter() override;

    int WriteRawObservation(const GnssObservationRecord& record) override;

private:
    CQuovaleApp& app_;
};
