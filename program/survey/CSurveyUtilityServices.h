#pragma once
// What the survey utility and the typed-entry parser need of the application around them: the
// open project's points, the message box and the device's own texts. The application puts its
// own in place with Install(); until then (and in tests) the defaults answer: no project open, the
// project point's own name, distance, direction and record, boxes through the application's
// alert box, device texts from the host's firmware tables.
#include "platform/framework/CString.h"

class CgPoint;
class Pnt;

class CSurveyUtilityServices {
public:
    virtual ~CSurveyUtilityServices() = default;

    // The point of the open project with exactly this id; null for an empty id, without a
    // project or when no point has it.
    virtual CgPoint* GetPoint(const CString& id) { return nullptr; }
    virtual CString GetPointName(const CgPoint* point);
    // Azimuth from one point to the other in decimal degrees.
    virtual double Direction(const CgPoint* from, const CgPoint* to);
    // Horizontal grid distance in the project's length unit, divided by the project scale factor.
    virtual double Distance(const CgPoint* from, const CgPoint* to);
    // Fills the computation record from the point.
    virtual void FillPnt(const CgPoint* point, Pnt& record);

    // A one-button box (sound kind 4, icons 594 and 628, no auto-close) that returns when closed.
    virtual void ShowMessage(const CString& title, const CString& message, const CString& helpPage);

    // The system parameter texts: 262 the platform manufacturer, 258 the OEM information.
    virtual CString GetSystemText(int code);

    static CSurveyUtilityServices& Current();
    // Null puts the defaults back.
    static void Install(CSurveyUtilityServices* services);
};
