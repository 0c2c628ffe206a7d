#pragma once
// What the map's tool bars (view control, point selection, line selection, 3D) reach outside the
// map: the main view's camera tools and zoom history, the program menu and settings, help pages,
// the point list, point storing, the figures, alignments, the station set-up and the instrument.
// The defaults call the subsystems below the map; the zoom history, the road stakeout, the station
// set-up and the instrument lie above it, and the application's handler answers them. Tests
// install recording fakes.
#include "platform/framework/CString.h"

#include <vector>

class CFigures;
class CgPoint;
class CSurveyUtility;
class Object;
class Pnt;

class CMapBarServices {
public:
    // Camera tools of the main view: 0 the default (pick) operator, 1 zoom, 2 zoom box, 6 pan,
    // 12 orbit.
    static constexpr int kToolDefault = 0;
    static constexpr int kToolZoom = 1;
    static constexpr int kToolZoomBox = 2;
    static constexpr int kToolPan = 6;
    static constexpr int kToolOrbit = 12;

    virtual ~CMapBarServices() = default;
    static CMapBarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMapBarServices* services);

    // The project's unit utility (a default one while the application has none).
    virtual CSurveyUtility& Utility();

    // The main view: installs the camera tool's operator on the map view.
    virtual void SetCameraTool(int tool);
    // 1 while the map view's operator is the orbit operator.
    virtual int IsOrbiting();
    // The standard plan view, and the last camera of the zoom history.
    virtual void ResetView();
    virtual void RestoreZoomHistory() {}

    // The program menu, the program settings on a page, the measuring bar's visibility and the
    // main frame's help pages (topic 0 display bar, 1 total-station bar, 2 GNSS bar, else a UI mode).
    virtual void OpenProgramMenu();
    virtual void ShowSettings(int page);
    virtual int IsMeasuringBarVisible();
    virtual int IsObservationBarShown();
    virtual void ShowObservationBar(int show);
    virtual int HasHelp(int topic);
    virtual void ShowHelp(int topic);

    // The point list with its filter; null when closed without a choice.
    virtual CgPoint* BrowsePoint(int filter);
    // The store and edit point dialog for an entered point (seeded with the record's
    // coordinates); on success the stored point's store record is written to the raw file and the
    // stored project point returned, else null.
    virtual CgPoint* StoreEnteredPoint(const Pnt& seed, const CString& title);
    // 1 when the point belongs to the open project's own point group.
    virtual int IsProjectPoint(const CgPoint* point);

    // The figures of the open project; null without one.
    virtual CFigures* GetFigures();
    // The document's current alignment (null for none), and whether the road stakeout settings
    // started the line selection (their line pick keeps the current alignment).
    virtual void SetCurrentAlignment(Object* alignment);
    virtual Object* GetCurrentAlignment();
    virtual int IsRoadLinePick() { return 0; }
    // Every alignment of the project's and the background layers' LandXML documents, in order.
    virtual std::vector<Object*> CollectAlignments();

    // The measurement controller's station and backsight points; 0 without a controller.
    virtual int GetSetupPoints(Pnt& station, Pnt& backsight) { return 0; }
    // The occupied station of the current set-up; 0 without one.
    virtual int GetStationPnt(Pnt& station) { return 0; }
    // 1 when the total-station driver reports a complete station set-up.
    virtual int IsOriented() { return 0; }
};
