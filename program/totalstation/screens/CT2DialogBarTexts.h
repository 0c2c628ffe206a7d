/*
 * Names the string numbers for the mode buttons' captions and for the per-mode menus, so that
 * screens can refer to a text without repeating its number. There is no code to run and no state:
 * each constant is just an id. The ids follow no usable order: kQuick is 28335 and kMeasureOnly
 * 28337, while kCodes is 16824, so one mode's text can't be reached by adding to another's id.
 */
#pragma once
// Text numbers of the measuring bar's mode captions and of its per-mode menus.
#include "platform/system/Types.h"

namespace t2bartext {

// Captions of the mode button, one a mode (a few modes add the shot choice's mark).
inline constexpr UINT kMeasureOnly = 28337, kQuick = 28335, kMeasureAndStore = 28333, kSets = 28328;
inline constexpr UINT kResect = 28326, kOffsetH = 28340, kOffsetV = 28339, kDistanceOffset = 28341;
inline constexpr UINT kManualDistance = 28346, kManual = 28342, kPlane = 28343, kIntersect = 28347;
inline constexpr UINT kLineAngle = 28349, kLineDistance = 28348, kPerpendicular = 28350, kStake = 28345;
// kSetsPrefix is a separate text from kSets (16776 against 28328), so one can't stand in for the
// other.
inline constexpr UINT kSetsPrefix = 16776, kSetup = 28322, kBench = 28330, kCheckBacksight = 28331;
inline constexpr UINT kCheck = 28332, kMove = 28351, kReferenceLine = 28316, kNoStation = 28429;
inline constexpr UINT kMeasureWithCodes = 16411, kScan = 16467, kCodes = 16824, kDistanceMeterSetup = 16583;
inline constexpr UINT kAnglesOnlyMark = 28324, kAnglesAndDistanceMark = 28323;
// Captions of the GNSS mode button.
inline constexpr UINT kGnssPoint = 28301, kGnssAuto = 28307, kGnssOffset = 28437, kGnssTiltOffset = 28435;
inline constexpr UINT kGnssTilt = 16693, kGnssMeasure = 28438, kReferencePoint = 16571, kGnssKnown = 28439;
inline constexpr UINT kGnssReferenceAuto = 28445, kGnssReferenceAutoSecond = 28446;
// The per-mode menus: titles and entries.
inline constexpr UINT kMenuMultipleSets = 28357, kMenuResection = 28353, kMenuHorizontalAngleOffset = 28374;
inline constexpr UINT kMenuVerticalAngleOffset = 28378, kMenuReferenceLine = 28361, kMenuLineOffset = 28367;
inline constexpr UINT kMenuLineDistanceOffset = 28364, kMenuLineIntersection = 28371, kMenuStakeout = 28402;
inline constexpr UINT kMenuStationSetup = 28382, kMenuBenchmark = 28389;
inline constexpr UINT kMenuCheckBacksight = 28392, kMenuCheckShot = 28396, kMenuMoveInstrument = 28399;
inline constexpr UINT kMenuReferenceLineMode = 28428;
// There are two angles-only entries with different numbers, 28355 for a set and 28368 for the
// plain one; a menu has to pick the matching one.
inline constexpr UINT kEntryAnglesAndDistance = 28354, kEntryAnglesOnlySet = 28355, kEntryAnglesOnly = 28368;
inline constexpr UINT kEntryObservationList = 28360, kEntryEndResection = 28356, kEntryShowDialog = 28363;
inline constexpr UINT kEntryEndStakeout = 28403, kEntryEndSets = 16779, kEntryCancelSetup = 28385;
inline constexpr UINT kEntryStoreRoom = 16603, kEntryEndBenchmark = 28391, kEntryEndCheck = 28395;
inline constexpr UINT kEntryEndCheckShot = 28398, kEntryGoOn = 28400, kEntryEndMove = 28401;
inline constexpr UINT kEntryEndReferenceLine = 28329;

} // namespace t2bartext
