#pragma once
// What the design model needs of the running application: the open project's length unit, its
// point tables' session, point group and attribute manager, the feature library, the map drawing
// the points and figures draw into, the stake-out's showing of stored staked points, point look-ups,
// the naming of points in the XML exchange, user-interface texts by number and the progress trace.
// The application base installs its own host; until then the default answers as if no
// application were running.
#include "platform/framework/CString.h"

class CEPDManager;
class CEdFcfDocBase;
class CgPoint;
class CgPoints;
class CHoopsAccessBase;
class Code4;

class ModelHost {
public:
    enum class LengthUnit { Unknown, Metric, NotMetric };

    virtual ~ModelHost() = default;
    // The open project's length unit; Unknown without an application or survey utility.
    virtual LengthUnit ProjectLengthUnit() const { return LengthUnit::Unknown; }
    // The user-interface text of that number; empty when there is none.
    virtual CString LoadText(unsigned id) const { return CString(); }
    // The session the point and figure tables open in; null outside an application.
    virtual Code4* Session() const { return nullptr; }
    // The map drawing; null without a map.
    virtual CHoopsAccessBase* Drawing() const { return nullptr; }
    // The feature code library; null when none is loaded.
    virtual const CEdFcfDocBase* FeatureLibrary() const { return nullptr; }
    // The open project's point group and its attribute manager; null without a project.
    virtual CgPoints* ProjectPointGroup() const { return nullptr; }
    virtual CEPDManager* AttributeManager() const { return nullptr; }
    // Whether stored staked points show on the map (they do when no stake-out says otherwise).
    virtual bool ShowsStoredStakedPoints() const { return true; }
    // The stored point of that id, or of that name; null when there is none.
    virtual CgPoint* PointById(long id) const { return nullptr; }
    virtual CgPoint* PointByName(const wchar_t* name) const { return nullptr; }
    // Whether the XML exchange puts a point's code before its name.
    virtual bool PrefixesNamesWithCodes() const { return false; }
    // Whether progress texts go to the trace, and the trace itself.
    virtual bool TracesProgress() const { return false; }
    virtual void Trace(const CString& text) const {}

    // The installed host, or the do-nothing default. Install(nullptr) restores the default.
    static const ModelHost& Current();
    static void Install(const ModelHost* host);
};
