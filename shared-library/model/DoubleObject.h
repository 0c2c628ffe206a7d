#pragma once
// A length, station or other real attribute value, written "%.8lf".
#include "shared-library/model/ValueObject.h"

#include "platform/framework/CString.h"

class FStream;

class DoubleObject : public ValueObject {
public:
    DoubleObject() = default;
    DoubleObject(double value) : value_(value) { setSomething(); }

    double value() const { return value_; }
    void setValue(double value) {
        value_ = value;
        setSomething();
    }
    CString toString() const { return fixedText(value_, 8); }
    virtual void toStream(FStream& stream) const;

    static void streamOut(double value, FStream& stream);
    // Fixed notation with that many decimals and a point, whatever the locale.
    static CString fixedText(double value, int decimals);

private:
    double value_ = 0.0;
};
