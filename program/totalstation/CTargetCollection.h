#pragma once
// The program's one list of targets, kept in "Settings.xml" as "TargetCollection": the built-in
// prism sets of the target families first, then the user's own, and the current backsight and
// foresight targets by index. A stale index reads as the first target.
//
// Target families (T2::GetTargetProtocol): 0 generic and user targets, 1 GeoCOM, 2 to 4 the three
// Lendric families, 5 the 1100, 6 the TPS series with GSI, 7 the Marvet robots.
#include "program/settings/CSettingsCollection.h"
#include "program/totalstation/CTarget.h"

#include <vector>

class CProfileT2;

class CTargetCollection : public CSettingsCollection {
public:
    static constexpr int kForesight = 1;
    static constexpr int kRowCount = 53;

    // owner is null for a working copy.
    explicit CTargetCollection(CSettingsXML* owner);
    // The targets and both indexes; the owner stays.
    CTargetCollection& operator=(const CTargetCollection& other);

    int GetCount() const { return int(targets_.size()); }
    // Null for an empty list; the first target for an index outside it.
    CTarget* GetAt(int index);
    const CTarget* GetAt(int index) const;
    // 0 for a null target or an index not below the count.
    int SetAt(const CTarget* target, int index);
    int RemoveAt(int index);
    // The first target of the name (without regard to case) and family.
    CTarget* Find(const CString& name, int manufacturer);
    // The first target with the name (with case), type, constant, aperture and EDM mode; -1.
    int IndexOf(const CTarget& target) const;
    // 1 when appended; 0 when merged into the target of its name and family, or null. A built-in
    // row of families 1 to 4 and 7 takes only the height and the EDM mode.
    int AddOrMerge(const CTarget* target);

    // Kind 1 the foresight target, any other the backsight one; check 1 gives it a fitting EDM
    // mode first.
    CTarget* GetCurrentTarget(int kind, int check);
    int GetBacksightIndex() const { return backsightIndex_; }
    int GetForesightIndex() const { return foresightIndex_; }
    // The index before.
    int SetBacksightIndex(int index);
    int SetForesightIndex(int index);
    // The current indexes from or to the driver (1) or the profile (0).
    void LoadCurrentIndexes(const CProfileT2* profile, int fromDriver);
    void SaveCurrentIndexes(CProfileT2* profile, int toDriver) const;

    // The collection index of the n-th target (from 0) the family's shortcuts count; -1.
    int GetNthTargetForFamily(int n, int family) const;
    // The index of the family's first target; 0 when none.
    int GetFirstTargetForFamily(int family) const;
    // Makes the current targets ones of the family, with fitting EDM modes: 0 for an empty list.
    int EnsureTargetsForFamily(int family);
    // The shape kind of the current target of the kind; 1 for an empty list.
    int GetCurrentIcon(int kind) const;
    // The bitmap of a shape kind; variant 1 is the second of its pair.
    static int GetIconBitmap(int icon, int variant);

    void AddBuiltInTargets();
    // Applies the current target to the connected total station, demo instrument or distance
    // meter behind the driver's progress window: 0 without one.
    static int ApplyCurrentTarget();
    // Writes nothing and answers 0 for an empty list.
    int Save(tinyxml2::XMLElement* parent) override;
    // The built-in rows, then the element's targets merged into them (none for a null element).
    // version is the file's; 0 reads the format before versions. Never fails: 1.
    int Load(tinyxml2::XMLElement* element, double version) override;

private:
    bool fitsFamily(const CTarget* target, int family) const;
    void loadTarget(tinyxml2::XMLElement* element, double version, CTarget& working);

    std::vector<CTarget> targets_;
    int backsightIndex_ = 0;
    int foresightIndex_ = 0;
};
