/*
 * Holds a bool together with the inherited mark that a value was given, which the converting
 * constructor and setValue raise.
 */
#pragma once
// A boolean attribute value, written "true" or "false".
#include "shared-library/model/ValueObject.h"

#include "platform/framework/CString.h"

class FStream;

class BooleanObject : public ValueObject {
public:
    static const wchar_t* const kstrTrue;
    static const wchar_t* const kstrFalse;

    BooleanObject() = default;
    BooleanObject(bool value) : value_(value) { setSomething(); }

    bool value() const { return value_; }
    void setValue(bool value) {
        value_ = value;
        setSomething();
    }
    // An object never given a value also yields "false", so the text alone does not tell unset
    // from false.
    CString toString() const { return value_ ? kstrTrue : kstrFalse; }

    static void streamOut(bool value, FStream& stream);

private:
    bool value_ = false;
};
