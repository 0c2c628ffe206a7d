#pragma once
// A road of a road group. It is kept so that a project file that holds it can be read and
// written back with its name, stations, description and state.
#include "shared-library/model/MarkedAttribute.h"

class Roadway : public Object {
public:
    explicit Roadway(Object* parent = nullptr);
    Roadway(const Roadway& other) : Object(nullptr) { *this = other; }
    Roadway& operator=(const Roadway& other) = default;
    ~Roadway() override = default;

    void toXml(FStream& stream) const override;
    // Makes the display segment under the name the reader gave the road; no attribute is read.
    void OnStartElement(const wchar_t* const* attrs);
    void OnEndElement() {}

    PL_MARKED_TEXT(Name, name_)
    PL_MARKED_NUMBER(StaStart, staStart_)
    PL_MARKED_NUMBER(StaEnd, staEnd_)
    PL_MARKED_TEXT(Desc, desc_)
    // A terrain class code; it has no text form.
    PL_MARKED_ENUM(RoadTerrain, roadTerrain_)
    PL_MARKED_ENUM(State, state_)

private:
    CString name_, desc_;
    double staStart_ = UnsetValue::kDouble, staEnd_ = UnsetValue::kDouble;
    int roadTerrain_ = UnsetValue::kEnum;
    int state_ = UnsetValue::kEnum;
};
