#pragma once
// What the project needs of the subsystems around it, each a small interface whose handler the
// application installs. The defaults serve a project on its own (as in tests): no figures, no
// staking list, no point media, no raw-file replay; background layers and surfaces are only
// remembered so that the project INI file keeps them. The caller keeps ownership of what it
// installs; null puts the defaults back.
#include "platform/framework/CString.h"

#include <vector>

class AlignmentQV;
class CgPoint;
class CProjectPointStore;
class CSvPnts;

template <class Services> class ProjectServiceSlot {
public:
    static Services& Current() { return *current(); }
    static void Install(Services* services) { current() = services ? services : &defaults(); }

private:
    static Services& defaults() {
        static Services instance;
        return instance;
    }
    static Services*& current() {
        static Services* instance = &defaults();
        return instance;
    }
};

class CFeatureCodeServices : public ProjectServiceSlot<CFeatureCodeServices> {
public:
    virtual ~CFeatureCodeServices() = default;
    // The figures reopen their table against the store.
    virtual void OpenFigures(CSvPnts& store) {}
    // Every figure vertex on the old id takes the renamed point's id and values.
    virtual void RenamePointInFigures(const CString& oldId, const CString& newId, CgPoint& point) {}
    // Every figure vertex on the id goes; a figure left with one vertex goes too.
    virtual void DeletePointFromFigures(const CString& id) {}
    // Every figure is drawn afresh.
    virtual void RedrawFigures() {}
};

class CLayerServices : public ProjectServiceSlot<CLayerServices> {
public:
    struct Layer {
        CString path;
        CString configuration;
    };
    virtual ~CLayerServices() = default;
    virtual void Clear() {
        layers_.clear();
        surfaces_.clear();
        states_.clear();
    }
    virtual void AddLayer(const CString& path, const CString& configuration) {
        layers_.push_back({path, configuration});
    }
    virtual void AddSurface(const CString& path, const CString& configuration) {
        surfaces_.push_back({path, configuration});
    }
    virtual std::vector<Layer> GetLayers() const { return layers_; }
    virtual std::vector<Layer> GetSurfaces() const { return surfaces_; }
    // The display flags of the surfaces of the LandXML layers, by surface name (path holds the
    // name); the default keeps what it was given.
    virtual std::vector<Layer> GetSurfaceStates() const { return states_; }
    virtual void ApplySurfaceState(const Layer& state) { states_.push_back(state); }
    // The background layer manager takes the project's just-written "_User.xml" as its LandXML
    // layer and writes the project INI file; the default registers nothing.
    virtual void RegisterProjectLandXML(const CString& path) {}

private:
    std::vector<Layer> layers_;
    std::vector<Layer> surfaces_;
    std::vector<Layer> states_;
};

class CStakeServices : public ProjectServiceSlot<CStakeServices> {
public:
    virtual ~CStakeServices() = default;
    // Appends a point of role 2 to the project's staking list; 0 when it already has a stake order
    // (the default has no staking list).
    virtual int AddToStakingList(CgPoint& point);
    // 1 when the id is the occupied (station) or the backsight point of the station set-up.
    virtual int IsOccupiedPoint(const CString& id) { return 0; }
    virtual int IsBacksightPoint(const CString& id) { return 0; }
    virtual void ClearStationSetup() {}
};

class CPointMediaServices : public ProjectServiceSlot<CPointMediaServices> {
public:
    virtual ~CPointMediaServices() = default;
    // The voice-note file of a point in the project folder (with its trailing backslash).
    virtual CString VoiceNotePath(const CString& folder, const CString& id) { return folder + id + L".wav"; }
};

// The measurement controller's next point id. Until it lands, the next id is the first free one.
class CPointIdServices : public ProjectServiceSlot<CPointIdServices> {
public:
    virtual ~CPointIdServices() = default;
    virtual CString GetNextPointId(const CProjectPointStore& store);
    // Advances the next point id from the id just stored.
    virtual void SetNextPointId(const CString& storedId) {}
    // Works the next point id out afresh from an empty start id.
    virtual void ResetNextPointId() {}
};

// What becoming the current alignment needs of the alignment's drawing and the observation tool bar.
class CAlignmentServices : public ProjectServiceSlot<CAlignmentServices> {
public:
    virtual ~CAlignmentServices() = default;
    // The alignment draws itself as the current one into the map's "alignment" layer.
    virtual void DrawCurrent(AlignmentQV& alignment);
    // The observation tool bar learns whether an alignment is current.
    virtual void SetAlignmentActive(int active) {}
};

// The project's GIS attribute tables. Until they land no attribute definition file can be read,
// so a project has none.
class CAttributeTableServices : public ProjectServiceSlot<CAttributeTableServices> {
public:
    virtual ~CAttributeTableServices() = default;
    // Reads the attribute definition file into the points' tables (forPoints 1) or the figures'
    // tables (0); 1 when read.
    virtual int LoadFeatureFile(const CString& path, int forPoints) { return 0; }
    virtual void DeletePointAttributes(const CString& id) {}
    // The tables are deleted.
    virtual void Clear() {}
};

class CRawReplayServices : public ProjectServiceSlot<CRawReplayServices> {
public:
    virtual ~CRawReplayServices() = default;
    // Attaches the raw file and replays it in the mode (1 to 3); 1 when done.
    virtual int AttachAndReplay(const CString& path, int mode) { return 1; }
    virtual void WriteDeletePoint(const CString& id) {}
    // Reads the raw file through once to fill the design document's survey with the job's
    // set-ups and scans; 0 when the file could not be opened. The default leaves the survey empty.
    virtual int ReplayHeXML() { return 1; }
};
