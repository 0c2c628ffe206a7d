#pragma once
// The open project's point store as the project's objects, the point tools and the map use it:
// ids are checked, points stored, looked up and deleted. The application's store implements it.
#include "platform/framework/CString.h"

class CGridCtrl;
class CgPoint;
class CgPointsQV;
class Pnt;

class CProjectPointStore {
public:
    virtual ~CProjectPointStore() = default;

    // 1 for a valid id; else 0 with the error kept for GetLastError.
    virtual int ValidatePointId(const wchar_t* id) = 0;
    // Each output may be null. 1 when an error was pending; clears it.
    virtual int GetLastError(CString* message, CString* detail, CString* third, int* code) = 0;
    // How StorePoint stores a record; the defaults are the program's common store of a point.
    struct StoreOptions {
        // 1: a point of the same id is stored over; otherwise the store is refused.
        int overwrite = 1;
        // 1: the surface follows a new point and a changed DTM attribute or code.
        int updateSurface = 1;
        // The role and DTM attribute; 0 keeps an existing point's.
        int role = 0;
        int dtm = 0;
        int surveyType = 0;
        // The zone number; 0 leaves the point's.
        int zone = 0;
        // The line command; a curve start or end makes the point a curve point (its geometry).
        int lineCommand = 0;
        // 1: the id joins the recently stored ids.
        int remember = 1;
        // The look-up mode of the id map.
        int mode = 0;
    };
    // 1 stored; 0 refused, with the error kept for GetLastError.
    virtual int StorePoint(Pnt* pnt, const StoreOptions& options) = 0;
    // Stores the record under the measurement controller's next id; 1 stored or skipped, 0 failed.
    virtual int StoreAtNextId(Pnt* pnt, const CString* note) = 0;
    // Puts the points of the grid rows selected in column 1 through the site calibration.
    virtual void CalibrateSelectedPoints(CGridCtrl& grid) = 0;
    virtual CgPoint* GetPoint(const CString& id) const = 0;
    virtual CgPoint* FindPoint(const wchar_t* id) const = 0;
    // The first id from start on that no point uses.
    virtual CString GetNextFreeId(const CString& start) const = 0;
    virtual int DeletePoint(CgPoint* point, int confirm) = 0;
    virtual CgPointsQV* GetPointGroup() const = 0;
};
