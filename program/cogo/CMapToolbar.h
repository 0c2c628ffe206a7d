#pragma once
// The map tool bar (UI mode 20): a tap on a project point or an empty place of the map shows its
// coordinates; with measuring on, successive taps add up their ground distances and show the
// direction of the last leg. A robotic total station can be turned to the tapped position and an
// empty place stored as a new point.
//
// Units: coordinates and distances in the project's length unit; instrument and target heights
// arrive in metres and are converted.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <array>

class CMapToolbar : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2189;
    static constexpr int kUIMode = 20;
    enum Control : UINT {
        kMeasure = 1611,
        kTurnTo = 2014,
        kStore = 1771,
        kClose = 52,
        kCoords = 1774,
        kLeg = 1776
    };
    enum Text : UINT {
        kTextMeasure = 23103,
        kTextTurnTo = 23104,
        kTextStore = 23105,
        kTextClose = 23106,
        kTextCoords = 23108,
        kTextLeg = 23109,
    };
    // Instrument types.
    static constexpr int kTotalStation = 2, kDistanceMeter = 256;

    CMapToolbar();
    ~CMapToolbar() override;

    void Activate(const Pnt* point);
    void OnMeasure();
    void OnTurnTo();
    void OnStore();
    void OnClose();

    int CanTurnTo();
    int CanStore() const;
    double GetTotalDistance() const { return m_totalDistance; }
    const Pnt& GetCurrent() const { return m_current; }
    const Shot& GetTurnShot() const { return m_shot; }
    const CString& GetCoordsText() const { return m_coordsText; }
    const CString& GetLegText() const { return m_legText; }

protected:
    void Layout(const CRect& client) override;

private:
    void setUp();
    void writeTexts();
    CString coordsText(const Pnt& point) const;

    std::array<CBtn, 4> m_buttons;
    Pnt m_current;
    Pnt m_previous;
    double m_totalDistance = 0.0;
    Shot m_shot;
    CString m_coordsText;
    CString m_legText;
};
