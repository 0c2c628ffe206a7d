#pragma once
// The driver's services for the total-station benchmarks: the read-out is handed nowhere; the
// copies kept are what a real handler makes.
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/Shot.h"

class T2BenchServices : public CT2Services {
public:
    T2BenchServices() { Install(this); }
    ~T2BenchServices() override { Install(nullptr); }
    int GetInstType() override { return T2::kInstTotalStation; }
    void HandLiveReadout(const Shot& observation, const Shot& prepared, const CString&,
                         const CString&) override {
        last = observation;
        kept = prepared;
    }
    Shot last;
    Shot kept;
};
