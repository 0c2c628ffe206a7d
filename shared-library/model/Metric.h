#pragma once
// The LandXML Metric element: the metric units of a document's values, angles and directions.
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/UnitsElement.h"

struct MetricUnitKinds {
    static constexpr const wchar_t* kElement = L"Metric";
    static constexpr LandXMLElemType kType = kMetric;
    using Area = EnumMetArea;
    using Linear = EnumMetLinear;
    using Volume = EnumMetVolume;
    using Temperature = EnumMetTemperature;
    using Pressure = EnumMetPressure;
    using Diameter = EnumMetDiameter;
    using Width = EnumMetWidth;
    using Height = EnumMetHeight;
    using Angular = EnumAngularType;
};

class Metric : public UnitsElement<MetricUnitKinds> {
public:
    using UnitsElement<MetricUnitKinds>::UnitsElement;
};
