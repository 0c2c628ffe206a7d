#pragma once
// One word of a typed entry: its text, what it was read as and, once read, its number or the
// recalled project point.
#include "platform/framework/CString.h"
#include "shared-library/computation/Tolerance.h"

class CgPoint;

class CParseWord {
public:
    enum Kind {
        kUnread = 0,
        kUnreadable = 1,
        kRange = 2, // ".." between two points
        kPlus = 4,
        kMinus = 5,
        kTimes = 6,
        kDivide = 7,
        kPoint = 8,
        kAngle = 9,
        kQuadrantAngle = 10,
        kDistance = 11,
        kStation = 12,
    };

    CParseWord() = default;
    CParseWord(const CString& text, int kind) : text(text), kind(kind) {}
    CParseWord(const CParseWord&) = default;
    CParseWord& operator=(const CParseWord&) = default;
    virtual ~CParseWord() = default;

    bool IsNumber() const { return kind >= kAngle && kind <= kStation; }
    bool IsOperator() const { return kind >= kPlus && kind <= kDivide; }

    CString text;
    int kind = kUnread;
    CgPoint* point = nullptr; // the project's, not owned
    double value = UNDEFINED_VALUE;
};
