#pragma once
// Length units of the point functions and the plan-coordinate test of a point record.
// Units: 0 international feet, 1 US survey feet, 2 metres; -1 a project unit outside these.

class Pnt;

// The open project's length unit in that numbering; -1 outside a running application.
int crds_distUnits();
// Converts *value in place from the given unit into the project's unit; any pair outside the
// three units leaves it unchanged.
void crds_convDistUnits(int unit, double* value);
// The conversion itself, for a known project unit.
double crds_convertDistance(double value, int fromUnit, int toUnit);
// 1 when both easting and northing hold values; the elevation is not looked at.
int crds_xyDefined(const Pnt* pnt);
