#pragma once
// The traverse closure report on the leg list of the traverse definition: the computed end of
// the traverse against a known point, the linear, angular and vertical misclosures and the
// precision, and three adjustments (compass rule, angular balancing, elevation adjustment). An
// adjustment never edits a point: it writes the report and the adjusted stations as added-point
// (AP) records into the raw file and replays the file, so that the project points take the
// adjusted coordinates. Closing the report writes it as notes too.
//
// The report appends a closing node to the list and removes the one of an earlier report.
//
// Units: misclosures in the project's length unit, the angular misclosure in decimal degrees.
#include "program/totalstation/tools/TraverseNode.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <vector>

class TscStat;

class CTravCloseDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 712;
    enum Control : UINT {
        kLength = 1715,
        kLegs = 872,
        kMisclosure = 2022,
        kNorthEast = 864,
        kAngular = 854,
        kPrecision = 909,
        kVertical = 1825,
        kVerticalPrecision = 911,
        kCompass = 1996,
        kAngularAdjust = 1997,
        kVerticalAdjust = 1998,
    };
    // Below this the angular misclosure counts as none: 0.75 seconds of arc, in degrees.
    static constexpr double kAngularZero = 0.000208333;

    explicit CTravCloseDlg(std::vector<TraverseNode>& legs);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;

    // Which closures the closing points allow.
    void CheckAvailability();
    void UpdateReport();
    void WriteReportNotes();
    void OnCompassAdjust();
    void OnAngularAdjust();
    void OnVerticalAdjust();

    int HasLinearClosure() const { return m_bLinearClosure; }
    int HasAngularClosure() const { return m_bAngularClosure; }
    double GetAngularMisclosure() const { return m_angularMisclosure; }
    // The report text of a report control.
    CString GetReportText(UINT control) const;

private:
    enum class Method { Compass, Angular, Vertical };
    // A leg end of the list with the node it is measured from.
    struct Leg {
        size_t end;
        size_t from;
    };

    TscStat& state();
    void keepClosingNode();
    std::vector<Leg> legs() const;
    // The pair is known (linear closure on and both positions defined).
    bool comparable() const;
    bool adjust(Method method);
    void compassWalk();
    void angularWalk();
    void verticalWalk();
    void writeNode(const Pnt& point);
    void enableButtons();

    std::vector<TraverseNode>& m_legs;
    int m_bLinearClosure = 1;
    int m_bAngularClosure = 1;
    Pnt* m_pKnown = nullptr;
    Pnt* m_pComputed = nullptr;
    double m_angularMisclosure = 0.0;
    // Legs of the last report, and the points the running adjustment wrote.
    int m_legCount = 0;
    int m_written = 0;
    std::array<CString, 8> m_texts;
    std::array<CBtn, 3> m_buttons;
};
