#pragma once
// A system definition as PROJ text. A distributed system carries its own ("EPSG:26911" or a
// "+proj=" definition); a user definition is built from its projection code and parameters (the
// table of what each code's fields become is beside cs_Prjtab in CsTables.cpp), its
// datum's shift to WGS84 and its ellipsoid's axes:
//
//   method 0          no shift (the datum is taken as WGS84)
//   methods 1, 11     three translations (geocentric translation)
//   methods 3, 9      seven parameters, position-vector convention (PROJ's towgs84)
//   method 12         translations and rotations;  method 13  translations and scale
//   method 29         Molodensky-Badekas: seven parameters about a rotation point, written as the
//                     equal seven-parameter shift T' = T + P - (1 + s) R P
#include "outside/plmap/CsMap.h"

#include <string>

namespace plmap {

// False with a reason when the projection, unit or datum method has no PROJ form.
bool ProjTextOf(const cs_Csdef_& system, const cs_Dtdef_& datum, const cs_Eldef_& ellipsoid,
                std::string& text, std::string& error);

// The projection code of a projection key name, 0 when the table does not hold it.
short ProjectionCodeOf(const char* keyName);

// False with a reason when PROJ's set-up would refuse the text ProjTextOf made of a user
// definition (one without PROJ text of its own): what PROJ checks of the parameters alone, so the
// definition is known usable without making the PROJ objects.
bool ParametersUsable(const cs_Csdef_& system, const cs_Eldef_& ellipsoid, std::string& error);

// Metres per unit of the system's x and y as PROJ gives its axes, for a user definition or a
// distributed one (whose text names PROJ's database): 1 for a geographic system and for a unit
// the table does not hold.
double MetresPerUnitOf(const cs_Csdef_& system);

} // namespace plmap
