#pragma once
// The measuring bar's measurement modes, kept here below the total-station screens so that the bar
// and the key map read one list. The numbers are the codes the menus, the settings and the other
// screens hand to the bar; they do not change.
#include <algorithm>
#include <array>

namespace measuringbar {

enum class MeasureMode : int {
    MeasureOnly = 0,
    QuickSideshot = 1,
    Sideshot = 2,
    BacksightCheck = 3,
    MultipleSets = 4,
    Resection = 5,
    HorizontalAngleOffset = 6,
    VerticalAngleOffset = 7,
    DistanceOffset = 8,
    ManualDistance = 9,
    ManualShot = 10,
    PlanarProjection = 11,
    LineIntersection = 12,
    LineAngleOffset = 13,
    LineDistanceOffset = 14,
    LinePerpendicular = 15,
    Trilateration = 16,
    Stakeout = 18,
    StationSetup = 19,
    MultipleBacksight = 21,
    OccupyRoom = 22,
    DistoStationSetup = 23,
    Benchmark = 25,
    TurnAndCheckBacksight = 26,
    CheckShot = 27,
    MoveInstrument = 28,
    PointScanning = 29,
    Invert = 30,
    Baseline = 31,
    ReferenceLine = 32,
    GnssPoint = 33,
    GnssAutoRecord = 35,
    GnssOffset = 36,
    GnssTilt = 37,
    GnssTiltSecondMode = 39,
    GnssAdvanced = 40,
    GnssReferencePoint = 41,
    GnssReference = 42,
    GnssReferenceMeasured = 43,
    GnssReferenceOnKnownPoint = 44,
    GroupCode = 45,
    GroupCodeQuick = 46,
    GroupCodeGnss = 47,
    // A GNSS code that no menu starts; the bar gives it no target.
    GnssSpare = 48,
    // Not oriented: the measure button stays disabled.
    NoMeasuring = 49,
};

// The code of a mode, as stored and handed on.
constexpr int Code(MeasureMode mode) {
    return static_cast<int>(mode);
}

// The angle offset of an angle offset mode: 0 horizontal, 1 vertical.
constexpr int AngleOffsetVariant(MeasureMode mode) {
    return Code(mode) - Code(MeasureMode::HorizontalAngleOffset);
}

// The place of a line mode among the line modes, the line intersection first.
constexpr int LineModeIndex(MeasureMode mode) {
    return Code(mode) - Code(MeasureMode::LineIntersection);
}

// The modes during which the bar runs a workflow that a key must not interrupt.
inline constexpr std::array<MeasureMode, 17> kWorkflowModes = {
    MeasureMode::BacksightCheck,
    MeasureMode::Resection,
    MeasureMode::HorizontalAngleOffset,
    MeasureMode::VerticalAngleOffset,
    MeasureMode::LineIntersection,
    MeasureMode::LineAngleOffset,
    MeasureMode::LineDistanceOffset,
    MeasureMode::LinePerpendicular,
    MeasureMode::Trilateration,
    MeasureMode::Stakeout,
    MeasureMode::StationSetup,
    MeasureMode::MultipleBacksight,
    MeasureMode::OccupyRoom,
    MeasureMode::Benchmark,
    MeasureMode::TurnAndCheckBacksight,
    MeasureMode::CheckShot,
    MeasureMode::MoveInstrument,
};

constexpr bool IsWorkflowMode(int code) {
    return std::find(kWorkflowModes.begin(), kWorkflowModes.end(), static_cast<MeasureMode>(code)) !=
           kWorkflowModes.end();
}

} // namespace measuringbar
