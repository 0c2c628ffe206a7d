#pragma once
// One feature definition: what a point code means for the drawing (linework, line and symbol
// settings, attributes). Settings not named here are the main program's; this class keeps,
// copies and resets them.
#include "platform/framework/CString.h"

class FeatureControl {
public:
    FeatureControl() { InitFeatureControl(); }
    FeatureControl(const FeatureControl&) = default;
    FeatureControl& operator=(const FeatureControl&) = default;
    ~FeatureControl() = default;

    void InitFeatureControl() { *this = Defaults(); }

    // The flag from which the DTM attribute of the code's points and figures is resolved.
    int GetDTMFlag() const { return values[3]; }
    // 'y' or 'Y': points of this code build linework.
    bool BuildsLinework() const { return lineFlag == L'y' || lineFlag == L'Y'; }

    CString numberText;
    CString code; // compared without regard to case
    CString description;
    CString groupAText;
    float groupAValue = 1.0f;
    short groupAShorts[2] = {0, 0};
    int groupALongs[2] = {0, 0};
    CString lineText;
    float lineWidth = 0.5f;
    short lineShorts[2] = {0, 0};
    CString lineTexts[2];
    short lineFlag = 0;
    CString groupCText;
    short groupCShorts[2] = {0, 0};
    CString groupCText2;
    short smoothStart = 0; // 1: a figure of this code begins as a smooth curve
    CString groupDText;
    float groupDValue = 1.0f;
    short groupDShorts[2] = {0, 0};
    CString groupDTexts[2];
    int groupDLongs[3] = {0, 0, 0};
    CString trailingText;
    int values[5] = {0, 0, 0, 0, 0}; // drawing style, graphics keys; the fourth is the DTM flag
    int setting = 1;
    int pointVisibility = 1; // 1: the code's points are shown
    int zoneNumber = 0;      // when not 0, given to points that take this definition

private:
    struct DefaultsTag {};
    explicit FeatureControl(DefaultsTag) {}
    static FeatureControl Defaults() { return FeatureControl(DefaultsTag{}); }
};
