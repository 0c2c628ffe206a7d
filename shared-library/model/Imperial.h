/*
 * Binds the shared UnitsElement template to the element name, type and enumerations of the
 * imperial units; the class itself adds just the inherited constructors.
 */
#pragma once
// The LandXML Imperial element: the imperial units of a document's values, angles and directions.
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/UnitsElement.h"

// Angular uses the general EnumAngularType, while the other eight kinds have imperial
// enumerations.
struct ImperialUnitKinds {
    static constexpr const wchar_t* kElement = L"Imperial";
    static constexpr LandXMLElemType kType = kImperial;
    using Area = EnumImpArea;
    using Linear = EnumImpLinear;
    using Volume = EnumImpVolume;
    using Temperature = EnumImpTemperature;
    using Pressure = EnumImpPressure;
    using Diameter = EnumImpDiameter;
    using Width = EnumImpWidth;
    using Height = EnumImpHeight;
    using Angular = EnumAngularType;
};

class Imperial : public UnitsElement<ImperialUnitKinds> {
public:
    using UnitsElement<ImperialUnitKinds>::UnitsElement;
};
