#pragma once
// The measurement controller's GNSS observations, written by the GNSS manager into the raw file.
#include "program/totalstation/measure/CGnssObservationWriter.h"

class CQuovaleApp;

class AppGnssObservationWriter : public CGnssObservationWriter {
public:
    explicit AppGnssObservationWriter(CQuovaleApp& app);
    ~AppGnssObservationWriter() override;

    int WriteRawObservation(const GnssObservationRecord& record) override;

private:
    CQuovaleApp& app_;
};
