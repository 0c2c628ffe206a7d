#pragma once
// The observation an instrument on a station would make to a target point.

class Pnt;
class Shot;

// Circle reading from the backsight reading and azimuth, zenith angle and slope distance (a
// ground distance) with the instrument and target heights; level (zenith 90) when an elevation is
// missing or the target lies on the station.
void shotcalc_shotToPnt(Shot* out, double backsightCircle, double backsightAzimuth, const Pnt* station,
                        double instHgt, double targetHgt, const Pnt* target);
