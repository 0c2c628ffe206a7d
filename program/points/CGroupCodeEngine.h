#pragma once
// The code groups in use while measuring with group codes: which code the next stored point takes,
// how it joins the code's own figure, and what comes next. One engine holds the defaults of
// "Settings.xml" ("GroupCodeDefaults"), another the open project's groups, kept in the project INI
// file ("CODEGROUPS", "CODEGROUP%02d") with their current codes and figure links.
#include "program/points/CGroupCodeCollect.h"
#include "program/settings/CSettingsCollection.h"

class CGroupCodeEngine : public CSettingsCollection {
public:
    CGroupCodeEngine() : CSettingsCollection(nullptr) {}
    CGroupCodeEngine(const CGroupCodeEngine& other);
    // Copies the groups, the active flag and the pending figure; the multi-code mode and the
    // store-all option stay.
    CGroupCodeEngine& operator=(const CGroupCodeEngine& other);
    ~CGroupCodeEngine() override = default;

    void Clear();
    // The built-in groups after those present; a built-in whose name is taken is left out.
    void CreateDefaultGroups();

    void SetActive(int on) { active_ = on; }
    int IsActive() const { return active_; }
    void SetPendingFigure(int number) { pendingFigure_ = number; }
    int GetPendingFigure() const { return pendingFigure_; }
    void SetMultiCodeMode(int on) { multiCode_ = on ? 1 : 0; }
    int GetMultiCodeMode() const { return multiCode_; }
    void SetStoreAll(int on) { storeAll_ = on ? 1 : 0; }
    int GetStoreAll() const { return storeAll_; }

    CGroupCodeCollect& GetGroups() { return groups_; }
    CGroupCodeGroup* GetCurrentGroup() const { return groups_.GetCurrentGroup(); }
    CGroupCodeItem* GetCurrentItem() const;
    CGroupCodeItem* GetItem(int index) const;
    void GetCurrentCode(CString& code) const;
    int GetCurrentFigure() const;
    // A tap on a code button: another code becomes current; the current one offers the figure list
    // and links the chosen figure (0 with the refusal in error).
    int SelectItem(int index, CString& error);
    // After a point was stored with the current code: the pending figure goes to the code, an arc
    // code turns straight, one-point offsets end and, outside the multi-code mode, the pattern steps.
    void OnPointStored();

    // "Settings.xml": appends "GroupCodeDefaults"; reads it back (names as UTF-8).
    int Save(tinyxml2::XMLElement* parent) override;
    int Load(tinyxml2::XMLElement* element, double version) override;
    // The project INI file through the INI store, whose file the caller has open.
    void WriteIni() const;
    void ReadIni();

private:
    CGroupCodeCollect groups_;
    int active_ = 0;
    int pendingFigure_ = 0;
    int multiCode_ = 0;
    int storeAll_ = 1;
};
