#pragma once
// A bare grade break of a vertical alignment at its station and elevation.
#include "shared-library/model/VerticalElement.h"

class PVI : public VerticalElement {
public:
    explicit PVI(Object* parent = nullptr);
    PVI(const PVI& other) : VerticalElement(nullptr) { *this = other; }
    PVI& operator=(const PVI& other) = default;
    bool operator==(const PVI& other) const { return sharedEquals(other); }
    ~PVI() override = default;

    void toXml(FStream& stream) const override;
    // The parent's line, then the kind of element and its station.
    void getHUDInfo(CString& text) const override;
    void OnStartElement(const wchar_t* const* attrs);

    // The station as display text.
    CString GetStationLabel() const;
};
