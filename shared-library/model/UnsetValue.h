#pragma once
// The reserved values that stand for "no value" in attributes kept without a has-value flag.
#include "platform/framework/CString.h"

class UnsetValue {
public:
    static constexpr double kDouble = -99999999.0;
    static constexpr int kEnum = 0;

    // A real is set when greater than the reserved value, however close.
    static bool isSet(double value) { return value > kDouble; }
    static bool isSetEnum(int code) { return code != kEnum; }
    static bool isSet(const CString& text) { return !text.IsEmpty(); }
};
