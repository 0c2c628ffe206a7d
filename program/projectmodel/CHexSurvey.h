#pragma once
// The survey of the LandXML export with its HeXML form: the set-ups that carry scans. The raw
// file replay fills it just before the export; nothing reads it back.
#include "program/projectmodel/CSurvey.h"

#include <functional>

class CHexInstrumentSetup;

class CHexSurvey : public CSurvey {
public:
    explicit CHexSurvey(Object* parent = nullptr) : CSurvey(parent) {}
    ~CHexSurvey() override = default;

    // The HeXML Survey element with every HeXML set-up; plain set-ups are left out.
    virtual void WriteHeXML(FStream& stream) const;
    // 1 when a HeXML set-up has at least one scan: only then is the survey written.
    int HasScans() const;

private:
    void forEachHexSetup(const std::function<void(const CHexInstrumentSetup&)>& visit) const;
};
