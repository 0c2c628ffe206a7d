#pragma once
// What the GIS attribute tables need of the open project, installed by the application. The
// defaults serve no project: no tables loaded, no points, no figures.
#include "platform/framework/CString.h"

#include <functional>

class CCgPointDB;
class CFiguresBase;
class Pnt;

class CFeatureServices {
public:
    virtual ~CFeatureServices() = default;
    static CFeatureServices& Current();
    // Null puts the defaults back; the caller keeps ownership.
    static void Install(CFeatureServices* services);

    // 1 while the open project's attribute definitions are loaded.
    virtual int TablesLoaded() { return 0; }
    // The project folder as a device path ending in a backslash.
    virtual CString GetProjectFolder() { return CString(); }
    // The project's point table file (device path, ".dbf").
    virtual CString GetPointTablePath() { return CString(); }
    // Each of the project's points: its name as the point store holds it, with its easting,
    // northing and elevation.
    virtual void ForEachPoint(const std::function<void(const CString& name, const Pnt& point)>& visit) {}
    // The project's point table, or null.
    virtual CCgPointDB* GetPointTable() { return nullptr; }
    // The project's figures, reloaded from the figure table first when reload is 1; null without a
    // project.
    virtual CFiguresBase* GetFigures(int reload) { return nullptr; }
    // An information box for the user.
    virtual void Tell(const CString& title, const CString& text, const CString& helpPage = CString()) {}
};
