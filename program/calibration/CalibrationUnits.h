#pragma once
// Lengths between the project's length unit and the metres the calibration models hold, through
// the application's survey utility (metres when there is none). The undefined value stays as it is.
namespace calibration {

double ToMetres(double projectLength);
double FromMetres(double metres);

} // namespace calibration
