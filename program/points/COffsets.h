#pragma once
// The running offsets of the group-code bar: the stored point lies beside the measured one. A
// total-station set (forward/back, right/left, up/down relative to the line of sight, always held
// as seen from the instrument) and a GNSS set (direction, horizontal and vertical distance from
// the antenna position), with a running state: 0 every shot, 1 next shot only, 2 off. The global
// instance is saved in "Settings.xml" as "Offsets"; each group-code item embeds one more.
//
// Units: lengths in the project's length unit, the direction in decimal degrees from north.
#include "platform/framework/CString.h"
#include "program/settings/CSettingsCollection.h"

class CSurveyUtilityBase;
class Pnt;

class COffsets : public CSettingsCollection {
public:
    // The mode argument: the GNSS set, else the total-station set.
    static constexpr int kTotalStation = 0;
    static constexpr int kGnss = 1;
    // Running states.
    static constexpr int kEveryShot = 0;
    static constexpr int kNextShotOnly = 1;
    static constexpr int kOff = 2;
    // The failed field of a text entry.
    static constexpr int kFieldFwdBack = 0;
    static constexpr int kFieldRightLeft = 1;
    static constexpr int kFieldUpDown = 2;

    COffsets() : CSettingsCollection(nullptr) {}
    COffsets(const COffsets& other) : CSettingsCollection(nullptr) { *this = other; }
    // The state, the viewpoint and the six values; not the owner.
    COffsets& operator=(const COffsets& other);

    // "Offsets" under the root; 1 also without a root.
    int Save(tinyxml2::XMLElement* root) override;
    // From the "Offsets" element: a missing child keeps its member. 0 for no element.
    int Load(tinyxml2::XMLElement* element, double version) override;

    int IsRunning() const { return m_runningState == kNextShotOnly ? 1 : 0; }
    // 0 when off; mode 1: a horizontal or vertical distance set, else any of the three offsets.
    int HasOffsets(int mode) const;

    int GetRunningState() const { return m_runningState; }
    void SetRunningState(int state) { m_runningState = state; }
    int GetFromInst() const { return m_fromInst; }
    void SetFromInst(int fromInst) { m_fromInst = fromInst; }
    double GetFwdBack() const { return m_fwdBack; }
    double GetRightLeft() const { return m_rightLeft; }
    double GetUpDown() const { return m_upDown; }
    double GetDirection() const { return m_direction; }
    double GetHzDist() const { return m_hzDist; }
    double GetVtDist() const { return m_vtDist; }
    void SetTsOffsets(double fwdBack, double rightLeft, double upDown);
    void SetGnssOffsets(double direction, double hzDist, double vtDist);

    // The value as the user sees it in the viewpoint, split into magnitude and a flag that is 1
    // for forward, right, up (zero reads so); 1 when the value is not zero.
    int GetFwdBackMagnitude(double& magnitude, int& forward) const;
    int GetRightLeftMagnitude(double& magnitude, int& right) const;
    int GetUpDownMagnitude(double& magnitude, int& up) const;

    // Typed texts (an empty one is 0) with the direction flags of the dialog, in the viewpoint.
    // 0 with the failed field and the parser's text, nothing changed.
    int SetTsOffsetsFromText(CSurveyUtilityBase& units, const CString& fwdBack, int forward,
                             const CString& rightLeft, int right, const CString& upDown, int up,
                             int& failedField, CString& error);
    int SetGnssOffsetsFromText(CSurveyUtilityBase& units, const CString& direction, const CString& hzDist,
                               const CString& vtDist, int& failedField, CString& error);

    // The markers of a button caption; the running state is not consulted.
    void GetSummary(CString& text, int mode) const;
    // Line 0 to 3 of the store dialog's description; empty without offsets or in mode 1.
    void FormatLine(CSurveyUtilityBase& units, CString& text, int mode, int line, int colon, int width) const;

    // The GNSS set as a polar vector: direction, zenith angle (degrees) and slope distance.
    void GetGnssOffsetVector(double& direction, double& zenith, double& slopeDist) const;
    // The point moved by the GNSS set, without a scale factor.
    void ApplyGnssOffsets(Pnt& point) const;

private:
    double seenFwdBack() const { return m_fromInst ? m_fwdBack : -m_fwdBack; }
    double seenRightLeft() const { return m_fromInst ? m_rightLeft : -m_rightLeft; }

    int m_runningState = kEveryShot;
    int m_fromInst = 1;
    double m_fwdBack = 0;
    double m_rightLeft = 0;
    double m_upDown = 0;
    double m_direction = 0;
    double m_hzDist = 0;
    double m_vtDist = 0;
};
