/*
 * Pairs an int with the base class's mark for nothing, which decides whether toStream writes it.
 */
#pragma once
// An integer attribute value, written "%d".
#include "shared-library/model/ValueObject.h"

#include "platform/framework/CString.h"

class FStream;

class IntegerObject : public ValueObject {
public:
    // Does not call setSomething; a value given explicitly does, even 0.
    IntegerObject() = default;
    IntegerObject(int value) : value_(value) { setSomething(); }

    int value() const { return value_; }
    void setValue(int value) {
        value_ = value;
        setSomething();
    }
    CString toString() const;
    virtual void toStream(FStream& stream) const;

    static void streamOut(int value, FStream& stream);

private:
    int value_ = 0;
};
