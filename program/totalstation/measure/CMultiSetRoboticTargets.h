#pragma once
// The targets of a robotic multiple-sets run: the backsight record first, then the foresight
// targets in the order added, each with its accepted readings (set, face, use and the reading
// reduced to face 1), its mean, deviations and tolerance flags, and the raw records written when
// a target is stored. The robotic target list screen owns one.
//
// Units: angles in decimal degrees; slope distances and target heights in the project's length
// unit; tolerances as the profile keeps them (seconds of arc, metres).
#include "platform/framework/CString.h"
#include "program/totalstation/CTarget.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <list>
#include <vector>

class COrientate;
class CTDSRaw;
class T2;

struct structMSRoboticObsRec {
    int setIndex = 0;  // from 0
    int faceIndex = 0; // 0 face 1, 1 face 2 as measured
    int use = 1;
    Shot reading; // reduced to face 1
};

struct structMSRoboticListRec {
    CString name;
    CString role; // "BS" or "FS"
    int face1Count = 0;
    int face2Count = 0;
    int pending = 1;
    int stored = 0;
    Shot mean;
    Shot deviations;
    int applied = 0;
    int inTolerance = 0;
    CTarget target;
    int busy = 0;
    int targetCaptured = 0;
    int hzTolMet = 0;
    int vTolMet = 0;
    int distTolMet = 0;
    std::vector<structMSRoboticObsRec> readings;
};

class CMultiSetRoboticTargets {
public:
    static constexpr int kMethods = 4;
    // The face-order label of a method; empty for another value.
    static CString MethodLabel(int method);

    // Every record dropped; a backsight record of the name (the backsight text when empty).
    structMSRoboticListRec* ResetList(const CString& backsightName);
    // A new foresight record; null when the name is listed (names compare exactly).
    structMSRoboticListRec* AddPoint(const CString& name);
    // One reading of the set (counted from 1) for the record of the name; null when none has it.
    structMSRoboticListRec* AddObservation(const CString& name, const Shot& shot, int set);
    // A foresight record taken out; the backsight record is never removed.
    void RemovePoint(const CString& name);
    structMSRoboticListRec* Find(const CString& name);
    structMSRoboticListRec* GetBacksight() { return m_records.empty() ? nullptr : &m_records.front(); }
    std::list<structMSRoboticListRec>& GetRecords() { return m_records; }
    int GetCount() const { return int(m_records.size()); }
    structMSRoboticListRec* GetAt(int index);
    int IndexOf(const structMSRoboticListRec* record) const;

    // Mean and deviations of the used readings, and the tolerance flags against the profile's
    // multiple-set tolerances; an undefined distance deviation (no distances) is not compared.
    static void ReducePoint(structMSRoboticListRec& record, T2& driver);
    // The notes, line of sight, set-up and the RB and RF records of a stored target, each reading
    // on its measured face. setup is the set-up in force with the backsight mean as its observation;
    // instrumentHeight is the working set-up's.
    static void WriteRawRecords(CTDSRaw& raw, T2& driver, const structMSRoboticListRec& target,
                                const structMSRoboticListRec* backsight, COrientate& setup,
                                double instrumentHeight, int method, const Pnt& stored);

private:
    std::list<structMSRoboticListRec> m_records;
};
