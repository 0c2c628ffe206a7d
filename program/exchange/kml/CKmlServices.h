#pragma once
// What the KML export reads of the open project and the application: the point table, the
// conversion engine, the project's system and the display units. The application installs its
// own when it is made; until then the defaults answer with no points, no engine and no system.
#include "platform/framework/CString.h"

class CGPSPosition;
class CSurveyUtility;
class CgPointsQV;

class CKmlServices {
public:
    virtual ~CKmlServices() = default;
    static CKmlServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CKmlServices* services);

    // The open project's point table; null without one.
    virtual const CgPointsQV* GetPointGroup() { return nullptr; }
    virtual CGPSPosition* GetEngine() { return nullptr; }
    // The key name of the project's horizontal system; empty when the dictionaries do not know it.
    virtual CString GetKnownProjectCoordSys() { return CString(); }
    // The units the project's lengths are shown in; null for metres.
    virtual CSurveyUtility* GetUnits() { return nullptr; }
};
