#pragma once
// The job's total-station survey as the LandXML export writes it: a name and the set-ups.
#include "program/projectmodel/CInstrumentSetupCollection.h"
#include "shared-library/model/Object.h"

class CSurvey : public Object {
public:
    explicit CSurvey(Object* parent = nullptr) : Object(parent) {}
    CSurvey(const CSurvey&) = delete;
    CSurvey& operator=(const CSurvey&) = delete;
    ~CSurvey() override = default;

    // The LandXML Survey element with its header and every set-up.
    void toXml(FStream& stream) const override;

    void SetName(const CString& name) { name_ = name; }
    const CString& GetName() const { return name_; }
    CInstrumentSetupCollection& GetSetups() { return setups_; }
    const CInstrumentSetupCollection& GetSetups() const { return setups_; }

private:
    CString name_;
    CInstrumentSetupCollection setups_;
};
