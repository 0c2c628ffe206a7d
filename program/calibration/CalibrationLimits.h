#pragma once
// The ranges a calibration's parameters must lie in: the calibration file is refused when they
// do not, so a fit or a raw-file record outside them is never put in force either. A scale far
// from 1 or a Helmert beyond small angles is a blunder or a damaged file, never a site.
//
// Units: lengths in metres, angles in decimal degrees, slopes in metres a metre.
#include "platform/framework/CString.h"

class CTransSimilarity;
class CTransHelmert;
class CTransScale;
class CCtrlPnt;

namespace calibration {

constexpr double kMinScale = 0.5, kMaxScale = 2.0;
constexpr double kMaxRotation = 360.0;
constexpr double kMaxSlope = 1.0;
constexpr double kMaxHelmertShift = 10000.0;
constexpr double kMaxHelmertRotation = 1.0;
constexpr double kMaxHelmertScale = 0.01;

// Empty when the similarity lies in range; else which parameter does not, with its range.
CString SimilarityOutOfRange(const CTransSimilarity& similarity);
bool SimilarityInRange(const CTransSimilarity& similarity);
bool HelmertInRange(const CTransHelmert& helmert);
bool ScaleModelInRange(const CTransScale& scale);
// Finite coordinates, and a latitude and longitude on the earth unless the source is a grid.
bool ControlPairInRange(const CCtrlPnt& pair);

} // namespace calibration
