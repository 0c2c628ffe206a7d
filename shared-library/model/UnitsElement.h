/*
 * Stores unit codes in two parallel arrays indexed by Unit, one for the code and one for whether
 * it is present. Loading and saving both walk the kAttributes table, which ties a unit to its XML
 * name and to the parse and write functions that Kinds supplies. The named accessors work on the
 * same arrays, so a code set by the program is saved just like one read from a file, provided its
 * unit has a row in the table.
 */
#pragma once
// What the Imperial and Metric units elements share: twelve unit codes, each with a has-value
// flag, and their reading and writing. Kinds names the element and each unit's enumeration.
// Every attribute written is also read, so a document keeps its units across a load and save.
#include "shared-library/model/FStream.h"
#include "shared-library/model/Object.h"

// Kinds must supply kType, kElement and the nested types Area, Linear, Volume, Temperature,
// Pressure, Diameter, Width, Height and Angular, each with a static parseString and streamOut.
template <class Kinds> class UnitsElement : public Object {
public:
    // The values index codes_ and present_, so kUnitCount must stay last: it is the array size, 12
    // here. A new unit goes before it.
    enum Unit {
        kArea,
        kLinear,
        kVolume,
        kTemperature,
        kPressure,
        kDiameter,
        kWidth,
        kHeight,
        kVelocity,
        kFlow,
        kAngular,
        kDirection,
        kUnitCount
    };

    // Neither shown nor loaded into the graphics system.
    explicit UnitsElement(Object* parent = nullptr) : Object(parent) {
        setType(Kinds::kType);
        setLoadFlag(kCached);
    }
    // The base starts without a parent, then the default assignment copies the codes, the flags
    // and whatever Object's own assignment carries over.
    UnitsElement(const UnitsElement& other) : Object(nullptr) { *this = other; }
    UnitsElement& operator=(const UnitsElement& other) = default;
    bool operator==(const UnitsElement& other) const {
        // Codes are compared even where the flag is off, so a unit set to 3 and then reset differs
        // from one that was never set.
        for (int u = 0; u < kUnitCount; ++u)
            if (codes_[u] != other.codes_[u] || present_[u] != other.present_[u]) return false;
        return Object::operator==(other);
    }

    // Attributes that are missing leave their unit as it was; nothing is reset first, so reading
    // into a used element overlays its old values.
    void OnStartElement(const wchar_t* const* attrs) {
        for (const Attribute& a : kAttributes) {
            CString text;
            if (!xmlGetAttr(text, a.name, attrs)) continue;
            int code = a.parse(text);
            // A negative result from the parser is not stored, and the unit keeps its earlier
            // state. Zero is accepted as a code.
            if (code >= 0) set(a.unit, code);
        }
    }

    void toXml(FStream& stream) const override {
        stream.write(L"<");
        stream.write(Kinds::kElement);
        for (const Attribute& a : kAttributes) {
            // The flag decides, so a present unit with code 0 is still written.
            if (!present_[a.unit]) continue;
            stream.write(L" ");
            stream.write(a.name);
            stream.write(L"=\"");
            a.write(codes_[a.unit], stream);
            stream.write(L"\"");
        }
        // The closing tag is written in full even when no attribute came before it.
        stream.write(L"></");
        stream.write(Kinds::kElement);
        stream.write(L">");
    }

    // Each unit has the same four accessors. The getter does not check the flag: it gives 0 for a
    // unit never set, so ask hasValue first where that matters.
    virtual int getAreaUnit() const { return codes_[kArea]; }
    virtual void setAreaUnit(int code) { set(kArea, code); }
    virtual bool hasValue_AreaUnit() const { return present_[kArea]; }
    // Clears the flag alone; the getter still returns the last code.
    virtual void resetValue_AreaUnit() { present_[kArea] = false; }
    virtual int getLinearUnit() const { return codes_[kLinear]; }
    virtual void setLinearUnit(int code) { set(kLinear, code); }
    virtual bool hasValue_LinearUnit() const { return present_[kLinear]; }
    virtual void resetValue_LinearUnit() { present_[kLinear] = false; }
    virtual int getVolumeUnit() const { return codes_[kVolume]; }
    virtual void setVolumeUnit(int code) { set(kVolume, code); }
    virtual bool hasValue_VolumeUnit() const { return present_[kVolume]; }
    virtual void resetValue_VolumeUnit() { present_[kVolume] = false; }
    virtual int getTemperatureUnit() const { return codes_[kTemperature]; }
    virtual void setTemperatureUnit(int code) { set(kTemperature, code); }
    virtual bool hasValue_TemperatureUnit() const { return present_[kTemperature]; }
    virtual void resetValue_TemperatureUnit() { present_[kTemperature] = false; }
    virtual int getPressureUnit() const { return codes_[kPressure]; }
    virtual void setPressureUnit(int code) { set(kPressure, code); }
    virtual bool hasValue_PressureUnit() const { return present_[kPressure]; }
    virtual void resetValue_PressureUnit() { present_[kPressure] = false; }
    virtual int getDiameterUnit() const { return codes_[kDiameter]; }
    virtual void setDiameterUnit(int code) { set(kDiameter, code); }
    virtual bool hasValue_DiameterUnit() const { return present_[kDiameter]; }
    virtual void resetValue_DiameterUnit() { present_[kDiameter] = false; }
    virtual int getWidthUnit() const { return codes_[kWidth]; }
    virtual void setWidthUnit(int code) { set(kWidth, code); }
    virtual bool hasValue_WidthUnit() const { return present_[kWidth]; }
    virtual void resetValue_WidthUnit() { present_[kWidth] = false; }
    virtual int getHeightUnit() const { return codes_[kHeight]; }
    virtual void setHeightUnit(int code) { set(kHeight, code); }
    virtual bool hasValue_HeightUnit() const { return present_[kHeight]; }
    virtual void resetValue_HeightUnit() { present_[kHeight] = false; }
    // Velocity and flow live in memory only: they are copied and compared, but toXml and
    // OnStartElement pass them by.
    virtual int getVelocityUnit() const { return codes_[kVelocity]; }
    virtual void setVelocityUnit(int code) { set(kVelocity, code); }
    virtual bool hasValue_VelocityUnit() const { return present_[kVelocity]; }
    virtual void resetValue_VelocityUnit() { present_[kVelocity] = false; }
    virtual int getFlowUnit() const { return codes_[kFlow]; }
    virtual void setFlowUnit(int code) { set(kFlow, code); }
    virtual bool hasValue_FlowUnit() const { return present_[kFlow]; }
    virtual void resetValue_FlowUnit() { present_[kFlow] = false; }
    virtual int getAngularUnit() const { return codes_[kAngular]; }
    virtual void setAngularUnit(int code) { set(kAngular, code); }
    virtual bool hasValue_AngularUnit() const { return present_[kAngular]; }
    virtual void resetValue_AngularUnit() { present_[kAngular] = false; }
    virtual int getDirectionUnit() const { return codes_[kDirection]; }
    virtual void setDirectionUnit(int code) { set(kDirection, code); }
    virtual bool hasValue_DirectionUnit() const { return present_[kDirection]; }
    virtual void resetValue_DirectionUnit() { present_[kDirection] = false; }

private:
    // The units that are LandXML attributes, in the order they are written. Velocity and flow
    // have none.
    struct Attribute {
        // The row names its unit because its position cannot: angular is row 8 of the table but 10
        // in Unit, as velocity and flow have no rows.
        Unit unit;
        const wchar_t* name;
        int (*parse)(CString);
        void (*write)(int, FStream&);
    };
    // One row serves both directions, so a unit added here is read and written alike. Direction
    // goes through the Angular functions and therefore shares the angular codes.
    static constexpr Attribute kAttributes[] = {
        {kArea, L"areaUnit", &Kinds::Area::parseString, &Kinds::Area::streamOut},
        {kLinear, L"linearUnit", &Kinds::Linear::parseString, &Kinds::Linear::streamOut},
        {kVolume, L"volumeUnit", &Kinds::Volume::parseString, &Kinds::Volume::streamOut},
        {kTemperature, L"temperatureUnit", &Kinds::Temperature::parseString, &Kinds::Temperature::streamOut},
        {kPressure, L"pressureUnit", &Kinds::Pressure::parseString, &Kinds::Pressure::streamOut},
        {kDiameter, L"diameterUnit", &Kinds::Diameter::parseString, &Kinds::Diameter::streamOut},
        {kWidth, L"widthUnit", &Kinds::Width::parseString, &Kinds::Width::streamOut},
        {kHeight, L"heightUnit", &Kinds::Height::parseString, &Kinds::Height::streamOut},
        {kAngular, L"angularUnit", &Kinds::Angular::parseString, &Kinds::Angular::streamOut},
        {kDirection, L"directionUnit", &Kinds::Angular::parseString, &Kinds::Angular::streamOut},
    };

    // Takes any code without a range check, so users of a code check it themselves, as the linear
    // lookup in Units.cpp does with 1 to 4.
    void set(Unit unit, int code) {
        codes_[unit] = code;
        present_[unit] = true;
    }

    // Zeroed at construction, so a new element has no unit present and writes no attributes.
    int codes_[kUnitCount] = {};
    bool present_[kUnitCount] = {};
};
