#pragma once
// Results of the calibration's operations; the numbers are those its callers test.
namespace calibration {

enum Result {
    kDone = 0,         // applied, fitted, or nothing to do
    kBusy = 1,         // the conversion engine was busy (or is missing)
    kNotFitted = 2,    // the control pairs cannot give a fit; the previous parameters stay
    kNoPointModel = 3, // the calibration type has no point model
    kNothingToFit = 4, // the Helmert type is entered, not fitted
    kOutOfRange = 5,   // the fit lies outside what the calibration file takes; the previous parameters stay
};

// A conversion of the Helmert to or from geocentric coordinates failed.
constexpr int kConversionFailed = 2;

} // namespace calibration
