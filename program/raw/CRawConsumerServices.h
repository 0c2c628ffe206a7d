#pragma once
// What the raw file's consumers need of the subsystems around them: the LandXML document's HeXML
// survey (set-ups and scans built by the survey replay), the ASCII export formats and the
// coordinate averaging lookups that typed raw records read, and the main frame, map preview, file
// chooser and CSV viewer that the raw file editor and the cut sheets use. The application installs
// its own; until then (and in tests) the defaults keep the survey in memory, know the three
// built-in export formats, find no averaging and leave the screens alone.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <vector>

class CgPoint;
class CWnd;

// What a typed raw record reads of the ASCII export settings.
struct RawExportSpec {
    int precision = 3;     // "PrecDef"
    int angularFormat = 0; // "AngularFormat": 1 degrees, minutes, seconds; else decimal degrees
    int delimType = 0;     // "DelimType": 0 ",", 1 " "
    int includeAvgMeas = 0;
    CString outputFormat; // "OutputFormat"
};

// One ASCII export format: its field numbers in order and its GNSS time mode.
struct RawExportFormat {
    static constexpr int kGpsWeekSeconds = 2000;
    static constexpr int kCalendar = 2001;
    CString name;
    std::vector<int> fields;
    int gnssTimeDefine = kGpsWeekSeconds;
};

// The HeXML survey as the survey replay builds it: set-ups with their scans.
struct RawHexScan {
    CString name;
    int areaType = 0;
    CString text;
    CString fileName;
    double horizontalSpacing = 0.0, verticalSpacing = 0.0;
    CString startTime, endTime;
    int mode = 0, rate = 0;
    int distanceFilter = 0;
    double filterMin = 0.0, filterMax = 0.0;
    double directionHz = 0.0, directionZe = 0.0;
};

struct RawHexSetup {
    int number = 0;
    CString stationName;
    double north = UNDEFINED_VALUE, east = UNDEFINED_VALUE, elevation = UNDEFINED_VALUE;
    double instrumentHeight = UNDEFINED_VALUE;
    double orientation = UNDEFINED_VALUE;
    CString orientationMethod;
    CString timeStamp;
    std::vector<RawHexScan> scans;
};

struct RawHexSurvey {
    CString name;
    std::vector<RawHexSetup> setups;
};

class CRawConsumerServices {
public:
    virtual ~CRawConsumerServices() = default;

    // The installed services, else the defaults.
    static CRawConsumerServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CRawConsumerServices* services);

    // The LandXML document's HeXML survey. NewHexSurvey replaces it by an empty one; the setters
    // act on the last set-up and its last scan.
    virtual void NewHexSurvey() { survey_ = RawHexSurvey(); }
    virtual void SetSurveyName(const CString& name) { survey_.name = name; }
    virtual int GetSetupCount() { return int(survey_.setups.size()); }
    // False when the last set-up is not an instrument set-up of the HeXML survey.
    virtual bool LastSetupIsHex() { return !survey_.setups.empty(); }
    virtual int GetScanCount() {
        return survey_.setups.empty() ? 0 : int(survey_.setups.back().scans.size());
    }
    virtual void AddInstrumentSetup(int number, const CString& stationName, double north, double east,
                                    double elevation, double instrumentHeight);
    virtual void SetSetupOrientation(double azimuth, const CString& method);
    virtual void SetSetupTime(const CString& timeStamp);
    virtual void AddScan(const CString& name, int areaType, const CString& text, const CString& fileName,
                         double horizontalSpacing, double verticalSpacing);
    virtual void SetScanTimes(const CString& start, const CString& end);
    virtual void SetScanModeRate(int mode, int rate);
    virtual void SetScanDistanceFilter(int on, double minimum, double maximum);
    virtual void SetScanDirection(double hz, double zenith);
    const RawHexSurvey& GetSurvey() const { return survey_; }

    // The ASCII export format of that name; false when there is none.
    virtual bool FindExportFormat(const CString& name, RawExportFormat* format);
    // Whether the coordinate averaging manager holds a set for the point name.
    virtual bool HasAveraging(const CString& name) { return false; }
    // Whether the point's averaging set uses an averaged observation.
    virtual bool UsesAveragedObservation(const CgPoint& point) { return false; }

    // The measurement controller's next point id.
    virtual CString GetNextPointId() { return CString(); }
    virtual void SetNextPointId(const CString& id) {}
    // The main frame shows the program menu again (command 2589); starts its worker tool bar for
    // the dialog, which comes back when the tool ends.
    virtual void ShowProgramMenu();
    virtual void ActivateWorkerTool(CWnd* dialog);

    // The editor's map preview: a second view of the project's map in the placeholder control.
    virtual void OpenPreview(CWnd* placeholder) {}
    // Clears the preview's markers (kind 6) and construction lines (sub-layer 98).
    virtual void ClearPreview() {}
    // Draws the set-up: station and backsight ids with the backsight azimuth (decimal degrees).
    virtual void DrawOrientation(const Pnt& station, const Pnt& backsight, double azimuth) {}
    virtual void InsertMarker(const Pnt& point, int bitmap) {}
    // Style 3 solid, 1 dashed.
    virtual void DrawConstructionLine(const Pnt& from, const Pnt& to, int style) {}
    virtual void PanToPoint(const Pnt& point) {}
    virtual void UpdatePreview() {}

    // The file chooser for a new output file and for an existing one, in the project folder; the
    // filter is "Description (*.ext)|*.ext||". False when the user cancelled.
    virtual bool ChooseOutputFile(const CString& title, const CString& filter, CString* path) {
        return false;
    }
    virtual bool ChooseExistingFile(const CString& title, const CString& filter, CString* path) {
        return false;
    }
    // The CSV viewer shows a written report.
    virtual void ShowCsv(const CString& path) {}

private:
    RawHexSetup* lastSetup() { return survey_.setups.empty() ? nullptr : &survey_.setups.back(); }
    RawHexScan* lastScan();

    RawHexSurvey survey_;
};
