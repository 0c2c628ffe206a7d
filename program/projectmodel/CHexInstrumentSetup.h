#pragma once
// A set-up of the HeXML survey: the LandXML set-up with how it was oriented and the scans
// measured from it.
#include "program/projectmodel/CHexScanCollection.h"
#include "program/projectmodel/CInstrumentSetup.h"

class CHexInstrumentSetup : public CInstrumentSetup {
public:
    CHexInstrumentSetup() = default;
    ~CHexInstrumentSetup() override = default;

    void WriteHeXML(FStream& stream) const;

    // "knownBacksight" or "setOrientation".
    void SetSetupMethod(const CString& method) { setupMethod_ = method; }
    const CString& GetSetupMethod() const { return setupMethod_; }
    CHexScanCollection& GetScans() { return scans_; }
    const CHexScanCollection& GetScans() const { return scans_; }

private:
    CString setupMethod_;
    CHexScanCollection scans_;
};
