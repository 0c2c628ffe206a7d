#pragma once
// The main frame's tool bars: one slot per bar, with the bar's dialog template (also its control
// id) and the edge it docks on. Two bars share template 2983, so bars are always found by slot.
#include "platform/system/Types.h"

#include <array>

enum class MainFrameBar {
    Measuring,
    ViewControl,
    Stake,
    Traverse,
    SectionView,
    Draw,
    Pattern,
    Resection,
    LinePartition,
    TemplateSave,
    SelectedArea,
    TemplateOpen,
    LineCommand,
    Parcel,
    SelectPoint,
    SelectLine,
    RunningOffset,
    Offset,
    Control3D,
    Invert,
    Inverse,
    Area,
    Surface,
    Baseline,
    MapTool,
    PointTool,
    MapView,
    Topo1,
    Topo2,
    Topo3,
    Observation,
    Road,
    GroupCode,
};

inline constexpr int kMainFrameBarCount = 33;

// Side docks right or left by the application's measuring-bar side setting.
enum class BarDock { Bottom, Top, Side };

struct MainFrameBarInfo {
    MainFrameBar slot;
    UINT templateId;
    BarDock dock;
};

// In slot order, which is also the order the bar objects are made in.
inline constexpr std::array<MainFrameBarInfo, kMainFrameBarCount> kMainFrameBars{{
    {MainFrameBar::Measuring, 2059, BarDock::Side},       {MainFrameBar::ViewControl, 2065, BarDock::Top},
    {MainFrameBar::Stake, 2076, BarDock::Bottom},         {MainFrameBar::Traverse, 2032, BarDock::Bottom},
    {MainFrameBar::SectionView, 2636, BarDock::Top},      {MainFrameBar::Draw, 2902, BarDock::Bottom},
    {MainFrameBar::Pattern, 2906, BarDock::Bottom},       {MainFrameBar::Resection, 2975, BarDock::Bottom},
    {MainFrameBar::LinePartition, 2979, BarDock::Bottom}, {MainFrameBar::TemplateSave, 2984, BarDock::Bottom},
    {MainFrameBar::SelectedArea, 2983, BarDock::Bottom},  {MainFrameBar::TemplateOpen, 2986, BarDock::Bottom},
    {MainFrameBar::LineCommand, 2027, BarDock::Bottom},   {MainFrameBar::Parcel, 2028, BarDock::Bottom},
    {MainFrameBar::SelectPoint, 2069, BarDock::Bottom},   {MainFrameBar::SelectLine, 2905, BarDock::Bottom},
    {MainFrameBar::RunningOffset, 2057, BarDock::Bottom}, {MainFrameBar::Offset, 2889, BarDock::Bottom},
    {MainFrameBar::Control3D, 2109, BarDock::Bottom},     {MainFrameBar::Invert, 2113, BarDock::Bottom},
    {MainFrameBar::Inverse, 2163, BarDock::Bottom},       {MainFrameBar::Area, 2696, BarDock::Bottom},
    {MainFrameBar::Surface, 2850, BarDock::Bottom},       {MainFrameBar::Baseline, 2813, BarDock::Bottom},
    {MainFrameBar::MapTool, 2189, BarDock::Bottom},       {MainFrameBar::PointTool, 2031, BarDock::Bottom},
    {MainFrameBar::MapView, 2578, BarDock::Bottom},       {MainFrameBar::Topo1, 2029, BarDock::Bottom},
    {MainFrameBar::Topo2, 2147, BarDock::Bottom},         {MainFrameBar::Topo3, 2901, BarDock::Bottom},
    {MainFrameBar::Observation, 2992, BarDock::Top},      {MainFrameBar::Road, 3451, BarDock::Bottom},
    {MainFrameBar::GroupCode, 3586, BarDock::Bottom},
}};

inline constexpr const MainFrameBarInfo& BarInfo(MainFrameBar slot) {
    return kMainFrameBars[size_t(slot)];
}
