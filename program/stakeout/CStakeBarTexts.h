#pragma once
// Text numbers of the stake bar's title, value rows, menus and messages.
#include "platform/system/Types.h"

namespace stakebartext {

// Side words and captions.
inline constexpr UINT kOnLine = 24591, kRight = 24592, kLeft = 24593, kSlopePrefix = 24594;
inline constexpr UINT kPointCaption = 24595, kNoName = 24596, kAlignmentCaption = 24597;
inline constexpr UINT kAreaCaption = 15070, kElevationCaption = 15071;
inline constexpr UINT kStoreCaption = 24610, kRemoteStoreCaption = 15670;
inline constexpr UINT kRefLineCaption = 16390;
// Display groups in the combo box.
inline constexpr UINT kGroupAngles = 24598, kGroupMoves = 24599, kGroupAzimuth = 24607, kGroupStation = 24608,
                      kGroupDifferences = 24609, kDisplayLabel = 24612;
// Value row labels.
inline constexpr UINT kStakeCircle = 24611, kLiveCircle = 24659, kOnGrade = 24632, kCut = 24637,
                      kFill = 24652, kSurfaceSuffix = 24629, kDesignSuffix = 15765;
inline constexpr UINT kAzimuth = 24658, kDistance = 24694, kStation = 24698, kOffset = 24700,
                      kDesignElev = 24617, kCurrentElev = 27602, kNoStation = 24619, kNoElevation = 24620;
// Why an alignment's cut/fill cannot be given.
inline constexpr UINT kCutFill = 24626, kNoProfile = 24618, kOffProfile = 24621, kOffTemplate = 24623;
inline constexpr UINT kSideRight = 24718, kSideLeft = 24719, kStationDiff = 24720, kOffsetDiff = 24647;
inline constexpr UINT kPlaceholder1 = 32107, kPlaceholder2 = 32108, kPlaceholder3 = 32109;
// Orientation labels and the reference-point messages.
inline constexpr UINT kNorthLabel = 24725, kToInstrument = 24726, kFromInstrument = 24727,
                      kToRefPoint = 24728;
inline constexpr UINT kRefHeading = 28402, kRefTooClose = 24624, kRefMissing = 24625;
// Staking method and next-point menus, and their messages.
inline constexpr UINT kMethodTitle = 21461, kMethodText = 21456, kMethodOffsets = 21458, kMethodTurn = 21459,
                      kMethodCompass = 21460;
inline constexpr UINT kNextTitle = 24951, kNextFirst = 24952, kNoNextInList = 15072, kNoNearestInList = 15300;
inline constexpr UINT kInfoTitle = 24606;
// The map prompt while the stake point lies outside the map.
inline constexpr UINT kTargetOffMap = 41716;

} // namespace stakebartext
