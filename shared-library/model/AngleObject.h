#pragma once
// An angle attribute value, written "%.12lf".
#include "shared-library/model/ValueObject.h"

#include "platform/framework/CString.h"

class FStream;

class AngleObject : public ValueObject {
public:
    AngleObject() = default;
    // Not explicit, so a plain double converts to an angle that counts as set, 0.0 included; a
    // default-made one also holds 0.0 but is not marked as set.
    AngleObject(double value) : value_(value) { setSomething(); }

    double value() const { return value_; }
    void setValue(double value) {
        value_ = value;
        setSomething();
    }
    CString toString() const;
    virtual void toStream(FStream& stream) const;

    static void streamOut(double value, FStream& stream);

private:
    double value_ = 0.0;
};
