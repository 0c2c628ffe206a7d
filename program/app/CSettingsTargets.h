#pragma once
// Where the program settings dialog reads and writes what the application settings do not hold:
// settings of owners not built yet (survey utility's coordinate order, the map's scale bar, the
// raw file's options), kept here in memory by default, and the application's services the
// dialog uses. The application installs its own as those owners land.
#include "platform/framework/CString.h"

#include <map>
#include <vector>

class CSettingsTargets {
public:
    virtual ~CSettingsTargets() = default;

    virtual int Get(const CString& key, int fallback) {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    virtual void Set(const CString& key, int value) { values_[key] = value; }
    // Lengths in metres and ratios.
    virtual double GetDouble(const CString& key, double fallback) {
        auto it = doubles_.find(key);
        return it == doubles_.end() ? fallback : it->second;
    }
    virtual void SetDouble(const CString& key, double value) { doubles_[key] = value; }
    // Texts of the stake point naming.
    virtual CString GetText(const CString& key) {
        auto it = texts_.find(key);
        return it == texts_.end() ? CString() : it->second;
    }
    virtual void SetText(const CString& key, const CString& value) { texts_[key] = value; }
    // 1 when the setting is shown but cannot be changed now.
    virtual int IsReadOnly(const CString& key) { return 0; }

    // Writes the program INI file; 0 when it could not be written.
    virtual int SaveSettings() { return 1; }
    // The keypad colour dialog: 1 when a colour was chosen (text 1 or background 0).
    virtual int ChooseKeypadColour(int text) { return 0; }
    virtual void RedrawMap(int full) {}
    // Empties the menu stack, so that no menu comes back after OK.
    virtual void ClearMenuStack() {}

    // What a changed setting does at once.
    virtual void ApplyMapOrientation() {}
    virtual void LayOutBarsAgain() {}
    virtual void SetHudFontChanged() {}
    virtual void ApplyMapSelection() {}
    // The current alignment made current again, so that it draws with the new settings.
    virtual void RefreshCurrentAlignment() {}
    // The stake bar goes on after the dialog opened from it closes (applied 1 after OK).
    virtual void ResumeStakeBar(int applied) {}

    // The reference point and line items exist only while the project's points are loaded.
    virtual int ArePointsLoaded() { return 0; }
    // The stakeout surface: the names of the loaded surfaces, the current one as a 1-based index
    // into them (0 for none), and whether the stake bar stakes against a surface now.
    virtual std::vector<CString> GetLoadedSurfaces() { return {}; }
    virtual int GetCurrentSurface() { return 0; }
    virtual void SetCurrentSurface(int index) {}
    virtual int IsSurfaceStaking() { return 0; }

private:
    std::map<CString, int> values_;
    std::map<CString, double> doubles_;
    std::map<CString, CString> texts_;
};
