#pragma once
// What the point table and the drawing tool bar need of the project's point store, the raw
// file, the linework, the main frame, the map's sketch layer and markers, the total-station
// driver, the stakeout and the calibration tools. The defaults reach the open project's points,
// raw file and figures (nothing without a project) and the main frame; they stand for a program
// without an instrument, stakeout or rotate tool, and record the map calls, one line each, so
// that a screen runs and can be looked at without a map.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <vector>

class CFigures;
class CGridCtrl;
class CgPoint;
class CTDSRaw;
class CWnd;
class FeatureControl;
class Object;
class Shot;

// The driver's last rangefinder reading.
struct MeterReading {
    double distance = 0.0;
    double direction = 0.0;
};

class CPointToolServices {
public:
    virtual ~CPointToolServices() = default;

    // The installed services, else the defaults.
    static CPointToolServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CPointToolServices* services);

    // The project's points. FindPoint resolves a name (null when none); StorePoint stores an
    // entered point (role and DTM attribute as given) and answers 1 when stored; DeletePoint
    // deletes without a question and takes the point out of every figure.
    virtual CgPoint* FindPoint(const CString& name);
    virtual int StorePoint(Pnt& point, int role, int dtmAttribute);
    virtual int DeletePoint(const CString& name);
    // The project point nearest the position by spatial distance within the tolerance.
    virtual CgPoint* FindPointNear(double tolerance, double north, double east, double elevation);
    // The measurement controller's next point id (without one, the first free id) and its
    // advance from a stored name.
    virtual CString GetNextPointId();
    virtual void SetNextPointId(const CString& name);
    // The store and edit point dialog on the point: 1 when it was stored.
    virtual int EditPoint(Pnt& point, int flags, const CString& title);

    // The project's raw file; null without one.
    virtual CTDSRaw* GetRawFile();

    // The project's linework and the measuring bar's feature.
    virtual CFigures* GetFigures();
    virtual FeatureControl* GetCurrentFeature();

    // The main frame: its UI mode, the map pick receiver, the prompt over the map, the end of
    // the drawing tool and the orientation of the screen.
    virtual int GetUIMode();
    virtual void SetPickReceiver(Object* receiver);
    virtual void ClearToolState();
    virtual void SetPromptText(const CString& text);
    virtual void EndDrawTool();
    virtual int IsLandscapeScreen();
    virtual void ShowViewControl(int mode) { record(L"ShowViewControl %d", mode); }
    // Hands the screen to the worker tool bar until the user returns to it.
    virtual void ActivateWorkerTool(CWnd* screen) { record(L"ActivateWorkerTool"); }
    virtual void PostProgramMenu() { record(L"PostProgramMenu"); }

    // The map's sketch layer "drawtoolbar" and its markers.
    virtual void ClearSketch() { record(L"ClearSketch"); }
    virtual void OpenSketch() { record(L"OpenSketch"); }
    virtual void SketchMarker(const Pnt& at);
    virtual void SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow);
    virtual void SketchArc(const Pnt& start, const Pnt& end, const Pnt& centre, int counterClockwise);
    virtual void UpdateDisplay() { record(L"UpdateDisplay"); }
    virtual void ClearMarkers(int kind) { record(L"ClearMarkers %d", kind); }
    virtual void InsertMarker(const Pnt& at, int bitmap);
    virtual void PanToPoint(const Pnt& at);

    // The total-station driver: 1 when a connected laser rangefinder reports readings, which it
    // then posts to the listener as "T2_Message"; the last reading.
    virtual int HasRangefinder() { return 0; }
    virtual void SetReadingListener(CWnd* listener) {}
    virtual MeterReading GetLastReading() { return {}; }

    // The tools the point table hands its selection to.
    virtual void StakePoint(const CgPoint& point) { record(L"StakePoint"); }
    virtual void StartOffsetTool(const CgPoint& point) { record(L"StartOffsetTool"); }
    virtual void StartRotateTranslate(CGridCtrl& grid) { record(L"StartRotateTranslate"); }
    virtual void ShowControlPointMatch(CGridCtrl& grid) { record(L"ShowControlPointMatch"); }

    const std::vector<CString>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

protected:
    template <class... Args> void record(const wchar_t* format, Args... args) {
        CString line;
        line.Format(format, args...);
        log_.push_back(line);
    }

private:
    std::vector<CString> log_;
};
