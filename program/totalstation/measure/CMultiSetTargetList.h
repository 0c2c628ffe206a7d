#pragma once
// The targets of manual multiple sets: the backsight record first, then the foresight records in
// the order they were added, each with its readings reduced to face 1, its mean and spreads; the
// tolerance question before a target is stored and the raw records of a stored target. The
// manual target list screen owns one.
//
// Units: angles in decimal degrees; slope distances and target heights in the project's length
// unit.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <list>
#include <vector>

class COrientate;
class CTDSRaw;
class T2;

struct structMultiSetObsRec {
    int face = 0; // 0 face 1, 1 face 2 as measured
    int use = 1;
    Shot obs; // reduced to face 1
};

struct structMultiSetListRec {
    structMultiSetListRec();
    CString name;
    CString kind; // "BS" or "FS"
    int face1Count = 0;
    int face2Count = 0;
    int canObserve = 1;
    int complete = 0;
    Shot mean;
    Shot spread;
    int applied = 0;
    std::vector<structMultiSetObsRec> readings;
};

class CMultiSetTargetList {
public:
    // The name that stands for a backsight without a point.
    static CString BacksightName();

    // Every record dropped; a new backsight record of the name (BacksightName when empty).
    void ResetList(const CString& backsightName);
    // A new foresight record; null when the name is listed (names compare exactly).
    structMultiSetListRec* AddPoint(const CString& name);
    // One reading for the record of the name; false, with nothing changed, when none has it.
    bool AddObservation(const CString& name, const Shot& shot);
    structMultiSetListRec* Find(const CString& name);
    structMultiSetListRec* GetBacksight() { return m_records.empty() ? nullptr : &m_records.front(); }
    std::list<structMultiSetListRec>& GetRecords() { return m_records; }

    // The use flag of a reading changed with its face count kept in step.
    static void SetUse(structMultiSetListRec& record, size_t reading, int use);
    static void ComputeMean(structMultiSetListRec& record);
    // The profile's tolerance question on the record's spreads; a spread that is undefined (no
    // used reading with that value) is not compared. 1 when the target may be stored.
    static int ConfirmTolerance(T2& driver, const CString& title, const structMultiSetListRec& record);
    // The records of a stored foresight target before the point's own: the spreads note, the line
    // of sight, the set-up, an RB record for each used backsight reading and an RF record for each
    // used foresight reading, each on its measured face. setup is the set-up in force with the
    // backsight mean as its observation; instrumentHeight is the working set-up's.
    static void WriteRawRecords(CTDSRaw& raw, T2& driver, const structMultiSetListRec& foresight,
                                const structMultiSetListRec& backsight, COrientate& setup,
                                double instrumentHeight, const Pnt& stored);

private:
    std::list<structMultiSetListRec> m_records;
};
