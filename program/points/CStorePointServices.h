#pragma once
// What storing a point needs of the project's point store, the application, the traverse, the
// instruments, the GIS attributes and the raw file until they are connected. The defaults stand
// for a program without traverse, receiver or attribute tables, with a store that holds nothing
// and refuses to store, so that nothing is lost or written on a guess.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

class CCoordAv_CollectionManager;
class FeatureControl;
class CgPoint;
class CSurveyUtility;
class CTDSRaw;
class Shot;

// The LandXML attributes a point is stored with.
struct StoreAttributes {
    int role = 0;
    int dtmAttribute = 1;
    int surveyType = 0;
    int pointGeometry = 1;
    int zoneNumber = 0;
};

class CStorePointServices {
public:
    virtual ~CStorePointServices() = default;

    // The installed services, else the defaults.
    static CStorePointServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CStorePointServices* services);

    // The point store. ValidatePointId gives 1 for a valid id, else 0 with the store's error
    // code (17: not a whole number while alphanumeric ids are off) and its text, if it has one.
    virtual int ValidatePointId(const CString& id, int* errorCode, CString* errorText);
    virtual int PointExists(const CString& id) { return 0; }
    virtual CgPoint* GetStoredPoint(const CString& id) { return nullptr; }
    virtual int GetCount() { return 0; }
    // The first id from this one on that no stored point has.
    virtual CString GetNextFreeId(const CString& id);
    // 1 when stored; the point's reference then names the stored point.
    virtual int StorePoint(Pnt& point, int updateExisting, const StoreAttributes& attributes,
                           int lineCommand) {
        return 0;
    }
    // A stored point within the tolerance of the position; null when none.
    virtual CgPoint* FindPointNear(double north, double east, double elevation, double tolerance) {
        return nullptr;
    }

    // Settings: the id range bounds "PointIDRangeMin"/"PointIDRangeMax", "PromptNewDesc".
    virtual CString GetTextSetting(const CString& key) { return CString(); }
    virtual int GetIntSetting(const CString& key, int fallback) { return fallback; }
    virtual void SetAlphaNumericIds(int on, int caseSensitive) {}

    // The application's line command, measuring bar code and remembered note.
    virtual int GetLineCommand() { return lineCommand_; }
    virtual void SetLineCommand(int command) { lineCommand_ = command; }
    virtual CString GetCurrentCode() { return CString(); }
    virtual void SetCurrentCode(const CString& code) {}
    // The feature of the measuring bar's current code; null when none.
    virtual FeatureControl* GetCurrentFeature() { return nullptr; }
    // 1 when the project's feature list (its feature-code file) names the code, in any case.
    virtual int IsFeatureListCode(const CString& code) { return 0; }
    // The job record's last figure number.
    virtual void SetLastFigureNumber(int number) {}
    // The note dialog's remembered note while its keep switch is on.
    virtual CString GetRememberedNote() { return CString(); }
    // The note dialog for the point; 1 on OK with the note changed in place.
    virtual int EditNote(const CString& id, CString& note);
    // The advanced point dialog; 1 on OK with the attributes changed in place.
    virtual int EditAdvanced(const CString& timeStamp, StoreAttributes& attributes) { return 0; }
    virtual void EditGisAttributes(const CString& id, const CString& code, int existing) {}

    // The traverse's next point id; empty without a traverse.
    virtual CString GetNextPointId() { return CString(); }
    virtual void SetNextPointId(const CString& id) {}

    // The point from the shot with the current station set-up; 0 without a set-up.
    virtual int ReduceObservation(const Shot& shot, Pnt& point) { return 0; }
    // The GNSS profile's measured antenna height in metres and the one of the statistics' kind.
    virtual double GetMeasuredAntennaHeight() { return 0.0; }
    // The true antenna height (of the statistics' kind) that a measured height gives, metres.
    virtual double TrueAntennaHeight(double measuredMetres) { return measuredMetres; }
    // Writes the profile back with a new measured height.
    virtual void StoreMeasuredAntennaHeight(double metres) {}
    virtual int IsReceiverActive() { return 0; }
    virtual int IsDistoMode() { return 0; }

    // GIS attribute tables of the project: none by default.
    virtual int HasAttributeTables() { return 0; }
    virtual void CommitPendingAttributes(const CString& id) {}
    // The dialog opens: no attribute choice is pending for its point yet.
    virtual void ResetPendingAttributes() {}

    // The raw file that records what is stored; null without a project.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The statistics recorded before the point's last GNSS store record in the raw file (the
    // raw file's statistics lookup): 1 when found.
    virtual int FindGnssRecord(const CString& id, double* pdop, int* satellites, CString* solution);

    // The application's coordinate averaging collection.
    virtual CCoordAv_CollectionManager& GetCoordAvManager();
    // Starts the map pick of the point a measurement repeats; the pick answers the collection's
    // OnPointPicked. Without a map the measurement stays pending.
    virtual void PickPointToAverage(CCoordAv_CollectionManager& collection) {}
    // Ends the pick; without a picked point the tool state is cleared too.
    virtual void EndPointPick(int picked) {}
    // The project's unit utility.
    virtual CSurveyUtility& Utility();
    // "yyyy-MM-ddThh:mm:ss" of the local clock.
    virtual CString GetTimeStamp();

private:
    int lineCommand_ = 0;
};
