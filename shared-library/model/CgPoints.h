#pragma once
// The LandXML group of survey points with its own attributes, and what the main program's
// subclass needs to bind the group to the project's point table: the table path, whether it is
// open, whether point changes are flushed at once, and the project's figures. The subclass writes
// the group.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

#include <memory>
#include <unordered_map>

class CFiguresBase;
class FeatureCollection;

class CgPoints : public Object {
public:
    explicit CgPoints(Object* parent);
    CgPoints(const CgPoints&) = delete;
    CgPoints& operator=(const CgPoints&) = delete;
    // Deletes the features; what the map points to belongs to others.
    ~CgPoints() override;

    virtual const FeatureCollection& Feature() const { return *features_; }
    virtual FeatureCollection& Feature() { return *features_; }

    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(State, int, state_)
    PL_FLAGGED_MEMBER(Code, CString, code_)
    PL_FLAGGED_MEMBER(ZoneNumber, UINT, zoneNumber_)
    PL_FLAGGED_MEMBER(DTMAttribute, int, dtmAttribute_)
    virtual void setCount(int count) { count_ = count; }
    int getCount() const { return count_; }

    // The point table the subclass binds the group to.
    CString getDatabase() const { return database_; }
    bool has_Database() const { return hasDatabase_; }
    void setDatabase(CString path);
    int IsTableOpen() const { return tableOpen_; }
    void SetTableOpen(int open) { tableOpen_ = open; }
    // 1: every point change reaches the table file at once.
    int GetFlushImmediate() const { return flushImmediate_; }
    void SetFlushImmediate(int flush) { flushImmediate_ = flush; }

    CFiguresBase* getFigures() const { return figures_; }
    void setFigures(CFiguresBase* figures) { figures_ = figures; }

    // Elements by name for the subclass; not owned.
    std::unordered_map<CString, Object*>& Members() { return members_; }

private:
    CString name_;
    CString desc_;
    CString code_;
    int state_ = 0;
    UINT zoneNumber_ = 0;
    int dtmAttribute_ = 0;
    bool hasName_ = false;
    bool hasDesc_ = false;
    bool hasCode_ = false;
    bool hasState_ = false;
    bool hasZoneNumber_ = false;
    bool hasDTMAttribute_ = false;
    std::unordered_map<CString, Object*> members_;
    std::unique_ptr<FeatureCollection> features_;
    CString database_;
    bool hasDatabase_ = false;
    int tableOpen_ = 0;
    int flushImmediate_ = 1;
    CFiguresBase* figures_ = nullptr;
    int count_ = 0;
};
