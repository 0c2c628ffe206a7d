#pragma once
// An unsymmetric parabolic vertical curve: one length before its point of intersection and
// another after it.
#include "shared-library/model/VerticalElement.h"

class UnsymParaCurve : public VerticalElement {
public:
    explicit UnsymParaCurve(Object* parent = nullptr);
    UnsymParaCurve(const UnsymParaCurve& other) : VerticalElement(nullptr) { *this = other; }
    UnsymParaCurve& operator=(const UnsymParaCurve& other) = default;
    bool operator==(const UnsymParaCurve& other) const;
    ~UnsymParaCurve() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_FLAGGED_ATTRIBUTE(LengthIn, double, double, lengthIn_)
    PL_FLAGGED_ATTRIBUTE(LengthOut, double, double, lengthOut_)

private:
    FlaggedAttribute<double> lengthIn_, lengthOut_;
};
