#pragma once
// A road group of the document with its roads by name. It carries no geometry and is written
// back with its attributes and roads.
#include "shared-library/model/MarkedAttribute.h"
#include "shared-library/model/RoadwayCollection.h"

class Roadways : public Object {
public:
    explicit Roadways(Object* parent = nullptr);
    Roadways(const Roadways&) = delete;
    Roadways& operator=(const Roadways&) = delete;
    ~Roadways() override;

    void toXml(FStream& stream) const override;
    // Makes the display segment; no attribute is read.
    void OnStartElement(const wchar_t* const* attrs);
    void OnEndElement() {}

    // The roads of the group.
    virtual RoadwayCollection& Roadway() { return roads_; }
    virtual const RoadwayCollection& Roadway() const { return roads_; }
    PL_MARKED_TEXT(Name, name_)
    PL_MARKED_TEXT(Desc, desc_)
    PL_MARKED_ENUM(State, state_)

private:
    RoadwayCollection roads_;
    CString name_, desc_;
    int state_ = UnsetValue::kEnum;
};
