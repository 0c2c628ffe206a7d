#pragma once
// Where the program settings dialog reads and writes what the application settings do not hold:
// the settings of their owners (the survey utility, the raw file, the GNSS manager, the
// measurement controller, the stake manager, the total-station driver and the application's own
// alignment and map settings) by their INI key, and the application's services the dialog uses.
// A key no owner answers is none, and a value no owner takes is refused.
#include "platform/framework/CString.h"

#include <optional>
#include <vector>

class CSettingsTargets {
public:
    virtual ~CSettingsTargets() = default;

    // The owner's value, none when no owner holds the key; a set answers 1 when the owner took it.
    virtual std::optional<int> Get(const CString& key) = 0;
    virtual int Set(const CString& key, int value) = 0;
    // Lengths in metres and ratios.
    virtual std::optional<double> GetDouble(const CString& key) = 0;
    virtual int SetDouble(const CString& key, double value) = 0;
    // Texts of the stake point naming and the reference points.
    virtual std::optional<CString> GetText(const CString& key) = 0;
    virtual int SetText(const CString& key, const CString& value) = 0;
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
    // 1 while the total-station driver has the 3D distance meter selected: no robotic mode then.
    virtual int IsDistoSelected() { return 0; }
};
