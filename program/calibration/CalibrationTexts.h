#pragma once
// Text numbers and help pages of the site calibration's boxes and menus.
#include "platform/system/Types.h"

namespace calibration {

constexpr UINT kTextReferencePoint = 16571;
constexpr UINT kTextEnterLocalPoint = 16572;
constexpr UINT kTextChooseFromList = 16573;
constexpr UINT kTextCalibrateHere = 16575;
constexpr UINT kTextPickInMap = 16576;
constexpr UINT kTextReferenceDone = 16577;
constexpr UINT kTextClearQuestion = 16579;
constexpr UINT kTextCalibration = 20412;
constexpr UINT kTextAdjustQuestion = 23033;
constexpr UINT kTextAdjustNote = 23034;
constexpr UINT kTextImportTitle = 35609;
constexpr UINT kTextImportQuestion = 35610;
constexpr UINT kTextNotWritten = 29545;

constexpr const wchar_t* kReferencePointHelp = L"measurement-mode-gps-reference-point.htm";
constexpr const wchar_t* kAdjustTitle = L"Adjust GNSS Points";

// Messages of our own.
constexpr const wchar_t* kNotFittedText =
    L"The control points do not determine the calibration (they lie at one position, or the fit does "
    L"not settle). The previous calibration is kept.";
// The fit the control point list puts into use: the number of pairs used, the north and east
// shifts, the rotation, the scale, the elevation shift, the largest horizontal and vertical residual.
constexpr const wchar_t* kFitResultText =
    L"Control points fitted: %d\nNorth shift %s\nEast shift %s\nRotation %s\n"
    L"Scale %s\nElevation shift %s\nLargest residual %s horizontally, "
    L"%s vertically";
// The fit's parameter out of range, as calibration::SimilarityOutOfRange names it.
constexpr const wchar_t* kOutOfRangeText =
    L"The control points give %s, which the localization file does not take: the fit is not put "
    L"in force. The calibration in force is kept.";
constexpr const wchar_t* kOutOfRangeAtOkText =
    L"The fit of these control points is out of range and cannot be put in force. Change or delete "
    L"the control point that does not fit, or cancel to keep the calibration in force.";
// The file and why it was refused; which calibration is in force follows.
constexpr const wchar_t* kFileRefused = L"The localization file %s was not loaded: %s";
constexpr const wchar_t* kNoneInForce = L"No site calibration is in force.";
// The number of control points, the scale and the rotation.
constexpr const wchar_t* kSimilarityInForce =
    L"The site calibration in force is the similarity of %d control points, scale %s, rotation %s.";
constexpr const wchar_t* kHelmertInForce = L"The site calibration in force is the entered Helmert.";

} // namespace calibration
