#pragma once
// The reference line set-up: the instrument set up in a local system defined by a straight line.
// The surveyor measures two points A and B on the line and enters the instrument height, the
// azimuth the line is to have and three lengths along it (A to C, C to D, D to B). A lies at
// 5000/5000/100, B, C and D on the line; the station follows from the two observations, on the
// side of the line that the angle turned from A to B shows, and the entered total length is
// compared with the measured distance A-B. OK stores S, A, C, D and B as calculated points under
// successive ids and makes S with backsight A the set-up in force. Modeless: the measuring bar
// shows and resets it at each start of its reference line mode and hands it its observations.
//
// Units: the azimuth in decimal degrees, lengths and coordinates in the project's length unit;
// an entry never made is -99999999.0.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <array>

class CReferenceLineDlg : public CXGDialog {
public:
    static constexpr UINT kTemplateLandscape = 2987;
    static constexpr UINT kTemplatePortrait = 2988;
    enum Control : UINT {
        kHeightField = 2657,
        kAzimuthField = 1887,
        kLengthACField = 772,
        kLengthCDField = 2999,
        kLengthDBField = 746,
        kResultLine = 1553,
        kMeasureA = 1157,
        kMeasureB = 1158,
        kShowMap = CXGDialog::kThirdButton,
    };
    static constexpr int kTargetA = 0;
    static constexpr int kTargetB = 1;

    explicit CReferenceLineDlg(CWnd* parent = nullptr);

    // The entries and the observation flags cleared; the observations themselves stay.
    void Reset();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnMeasureA();
    void OnMeasureB();
    // The measuring bar's observation for the point chosen by the last measure button.
    void AddObservation(const Shot& shot);
    void OnFieldKillFocus(UINT field);
    void UpdateDisplay();
    void Compute();
    void OnShowMap();
    void OnOK() override;
    void OnCancel() override;
    void DrawSketch(int clearOnly);

    int IsComputed() const { return m_computed; }
    int IsStationComputed() const { return m_stationComputed; }
    double GetMisclosure() const { return m_misclosure; }
    const Pnt& GetStation() const { return m_station; }
    const Pnt& GetPoint(char which) const;

    double m_instrumentHeight = UNDEFINED_VALUE;
    double m_azimuth = UNDEFINED_VALUE;
    double m_lengthAC = UNDEFINED_VALUE;
    double m_lengthCD = UNDEFINED_VALUE;
    double m_lengthDB = UNDEFINED_VALUE;

private:
    double* memberOf(UINT field);
    void computeStation();
    void placeLine(double lengthAB);
    int storePoints();

    int m_measureTarget = kTargetA;
    double m_misclosure = 0.0;
    Shot m_shotA, m_shotB;
    int m_shotATaken = 0, m_shotBTaken = 0;
    Pnt m_pointA, m_pointB, m_pointC, m_pointD, m_station;
    int m_computed = 0;
    int m_stationComputed = 0;
    CString m_heightText, m_azimuthText, m_lengthACText, m_lengthCDText, m_lengthDBText, m_resultText;
    std::array<CEditEx, 5> m_fields;
    CBtn m_measureAButton, m_measureBButton;
};
