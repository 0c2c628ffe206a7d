#pragma once
// The GNSS profile set: the stored profiles with the one chosen for rover, reference station and
// demo work, the current profile (a working copy that the profile pages edit), the copy of the
// current receiver model's row, and the antenna catalogue. Everything here runs on the
// user-interface thread except where a comment says otherwise; the receiver drivers read the
// immutable copy that DriverProfile gives, never the profile being edited.
//
// Profile types: 4 rover, 16 reference station, 32 demo; a profile's selection is the list index
// of the stored profile chosen for its type, -1 none. Selections follow the profiles they name
// when one before them is deleted.
#include "program/gnss/AntennaCatalogue.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/structProfileG2.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CBTDeviceCollection;
struct RawAntenna;
class CComboBox;
class CComboEx;
class CWnd;
namespace tinyxml2 {
class XMLElement;
}

class CGPSConfig {
public:
    // A drop-down entry: its text and item data.
    struct ListEntry {
        CString text;
        int value;
    };

    // No stored profile, the three selections 0 and the current profile reset (SetDefaultProfile).
    CGPSConfig();
    ~CGPSConfig();
    CGPSConfig(const CGPSConfig&) = delete;
    CGPSConfig& operator=(const CGPSConfig&) = delete;

    // The stored profiles.
    static constexpr int kNoSelection = -1;
    int GetProfileCount() const { return int(m_profiles.size()); }
    // The stored profile at the index, or none.
    const structProfileG2* GetProfile(int index) const;
    // The selection of a profile type; kNoSelection for other types.
    int GetSelection(int profileType) const;
    // Types other than 4, 16 and 32 have no selection to set.
    void SetSelection(int profileType, int index);

    // Removes every stored profile, sets the three selections to 0 and resets the current profile.
    void Reset();
    void RemoveAllProfiles();
    // Copies the stored profile at the index (when there is one) into the current profile and
    // points its type's selection at it; then looks the current profile's model up (FindModel
    // with any type) and answers that look-up.
    std::uint32_t SelectProfile(int index);
    // SelectProfile with the type's selection; nothing for a type without one or with none.
    void SelectStoredProfile(int profileType);
    // Copies the current profile back into the stored profile of its type's selection, only
    // while both carry the same description.
    void StoreCurrentProfile();
    // Appends a copy of the current profile with this description and type and selects it. A
    // profile "Demo" of the NMEA receiver model is stored under the program's own demo name.
    void AddProfile(const CString& description, int profileType);
    // Nothing for an index without a profile. A selection of a later profile moves down with it;
    // the selection of the deleted profile itself becomes kNoSelection.
    void DeleteProfile(int index);
    // The stored profiles of the type in list order, with their list index as value.
    std::vector<ListEntry> ProfileList(int profileType) const;
    // Lists the profiles of the type; for 4, 16 and 32 selects the entry of the type's selection
    // (or the nearest index), writes the entry's index back as the selection (kNoSelection for an
    // empty box) and makes that profile current.
    void FillProfileCombo(CComboEx* box, int profileType);
    // Lists the models of the make that serve the type, looks the current profile's model up for
    // the type (kNoModel when none serves it) and selects its entry when listed.
    void FillModelCombo(CComboBox* box, int profileType, std::uint32_t makeCode);
    // Copies the stored profile of the application's instrument type into the current profile
    // (without a model look-up), gives the demo its program name, and answers the description.
    CString& GetCurrentProfileName(CString& text);

    // Brings the current profile into line with the current model: the fixed receiver link, the
    // reference station id, post-processing, the tolerance sets' solutions, the antenna, the
    // correction link and the modem mode.
    void NormalizeProfile();
    // 1 when the RTCM transformation is on with at least one of its parts.
    int IsRTCMTransformationUsed() const;
    // The tolerance choice: a button menu of the three sets; a pick makes the set active, saves
    // the settings file and has a connected receiver take its elevation mask.
    void SelectTolerance(CWnd* parent);
    // The raw data file's notes of the active tolerance set: real time and post-processing,
    // "Not Active" for a part that is off or without an active set. Any thread that writes GNSS
    // points, on a profile copy it holds (DriverProfile).
    static void ToleranceNotes(const structProfileG2& profile, CString* realTime, CString* postProcessing);

    // The copy of the current profile that receiver threads read: taken on the user-interface
    // thread when a stored profile becomes current, after every editor pass and at connect
    // (PublishDriverProfile), never changed after. Any thread.
    std::shared_ptr<const structProfileG2> DriverProfile() const;
    // Takes the copy and refreshes the catalogue's user-defined antenna from the current profile.
    void PublishDriverProfile();

    // "GNSS_Profiles" in "Settings.xml". Save first stores the current profile back, then writes
    // the selections and every stored profile under the root (nothing more without one). Load
    // replaces the profiles, the selections and the current profile when the root holds the
    // element, and leaves everything as it is when not.
    void Save(tinyxml2::XMLElement* root);
    void Load(tinyxml2::XMLElement* root, double version, const CBTDeviceCollection* devices);

    // The old program INI file's GNSS groups ("INSTRUMENT", "GNSS01" ...): the file at the path,
    // else "Pellaro.ini" in the program folder. The groups replace the stored profiles and the
    // selections; the old rover profiles' casters and servers join the saved correction servers
    // (once each); the settings file is saved. 1 when at least one profile was imported: the
    // caller then rewrites the INI file without the old groups, so that the import runs once.
    int ImportLegacyIni(const CString* path, const CBTDeviceCollection* devices);
    // The import in its two steps, for a caller that has the INI file loaded already: the groups
    // of the loaded file, which stay loaded (true when a profile was imported); then, once the
    // file is freed, the save of the settings file that an import asks for.
    bool ImportLoadedLegacyGroups(const CBTDeviceCollection* devices);
    static void SaveImportedProfiles();
    // One old profile group into the profile; keys that are missing keep the profile's values
    // where the old program kept them too.
    static void ReadProfileIni(structProfileG2& profile, const CString& group,
                               const CBTDeviceCollection* devices);
    // The demo profile, the controller's built-in receiver and the two sample profiles.
    void CreateDefaultProfiles();

    // The profile editor: a button menu of the pages of the current profile, shown again after
    // every page until it is left; each pass brings the profile into line, saves the settings
    // file and publishes the driver copy. The pages are those of CGnssScreenServices.
    void EditProfile(CWnd* parent);
    // The correction-link page; with stopLink 1 a running data link is stopped first. A second
    // request while the page is shown does nothing. Saves nothing.
    void EditCorrectionLink(int stopLink, CWnd* parent);
    // These four bring the profile into line and save the settings file after their page,
    // whatever it answered; EditTolerance then sends a connected receiver the elevation mask.
    void EditAntenna(CWnd* parent);
    void EditReference(CWnd* parent);
    void EditAutoRecord(CWnd* parent);
    void EditTolerance(int set, CWnd* parent);
    void EditModem(CWnd* parent);
    // The radio page in that correction mode, or with mode 4 for the radios and receivers that
    // have one, the receiver-radio screen.
    void EditRadio(int correctionMode, CWnd* parent);
    void RunModelPage(CWnd* parent);
    // Whether EditRadio opens the receiver-radio screen instead of the radio page.
    bool UsesReceiverRadioScreen(int correctionMode) const;

    structProfileG2& CurrentProfile() { return m_currentProfile; }
    const structProfileG2& CurrentProfile() const { return m_currentProfile; }

    // Resets the current profile: the link and correction port at 38400 baud without a Bluetooth
    // device, the three tolerance sets "Autonomous", "RTK Float" and "RTK Fixed". What the user
    // set up once for the equipment stays: the second serial device, dynamic DNS, the NMEA
    // output, bubble and tilt, the RTCM transformation switches, the echo sounder, the L-band
    // source choice, the measured antenna height and the user-defined antenna, the names of the
    // caster, the network server and the internal RTK service, and whether UMTS is allowed.
    void SetDefaultProfile();

    // The receiver model table. A model code's make is its high 16 bits; a code whose low 16
    // bits are 0 stands for any model of its make.
    static constexpr std::uint32_t kNoModel = 0xFFFFFFFF; // -1 as a profile stores it

    static std::uint32_t GetMakeCode(std::uint32_t modelCode);
    // 1 while the application's debug view is on.
    static int ViewDebug();
    // Port index 0 to 9 to its port-set bit (2 to 1024); any other index gives 1 (no port).
    static int PortIndexToBit(int index);
    // 1 when a row of the make can serve every type bit of the profile type.
    int IsMakeAvailable(int profileType, std::uint32_t makeCode) const;
    // The row of the code that serves the profile type (0: any), else the first row of its make
    // that does, copied into the current model; its code, or kNoModel with the current model
    // unchanged. With the program's debug view on, a look-up of the NMEA receiver offers it to
    // reference profiles from then on.
    std::uint32_t FindModel(std::uint32_t modelCode, int profileType);
    const structModelG2& CurrentModel() const { return m_currentModel; }
    // Drivers may change the copy (capabilities learnt from the receiver); the next look-up
    // restores the table's row.
    structModelG2& CurrentModel() { return m_currentModel; }

    // The makes that can serve the current profile's type, in the make list's order, with the
    // make code as value; FillMakeList empties the list and fills it with them.
    std::vector<ListEntry> MakeList() const;
    void FillMakeList(CComboBox* list) const;
    // The correction formats of the current model for the current profile's type, with the
    // correction message value; a rover is offered one entry per family of formats. Appended to
    // the list by GetCorrectionFormats, which does nothing without a list.
    std::vector<ListEntry> CorrectionFormats() const;
    void GetCorrectionFormats(CComboBox* list) const;

    AntennaList& Antennas() { return m_antennas; }

    // Antenna height kinds.
    static constexpr int kHeightMeasured = 0;
    static constexpr int kHeightPhaseCentre = 1; // vertical, ground mark to the L1 phase centre
    static constexpr int kHeightReference = 2;   // vertical, ground mark to the ARP
    enum class HeightFailure { None, UnknownKind, UnknownAntenna, UnknownMountPoint, SlantShorterThanRadius };

    // The current profile's antenna height in metres, of a kind above: the measured height as
    // stored, or reduced with the catalogue antenna and mount point the profile names (the
    // user-defined antenna first takes the profile's values). A slant height to a point off the
    // axis is reduced as the hypotenuse; a negative height gives a negative result, offsets
    // included. 0 with metres untouched (and why, when asked) for another kind, an antenna or
    // mount point the catalogue lacks (kind 0 included), or for kinds 1 and 2 a height shorter than
    // the mount point's radius: a caller that measures or stores refuses then rather than use a
    // height 0.
    // The user-interface thread, which also refreshes the catalogue's user-defined antenna.
    int GetAntennaHeight(int kind, double& metres, HeightFailure* why = nullptr);
    // The same for a measured height in metres other than the profile's.
    int ReduceAntennaHeight(int kind, double measured, double& metres, HeightFailure* why = nullptr);
    // The same for the copy receiver threads read (DriverProfile), the user-defined antenna taken
    // from that copy. Any thread.
    int GetDriverAntennaHeight(int kind, double& metres, HeightFailure* why = nullptr);

    // The catalogue's antenna of the driver copy's profile and its mount point (no measure-up
    // without one); false when the catalogue lacks the antenna. Any thread.
    bool GetAntennaInUse(RawAntenna& inUse);

private:
    // The profile types a table row serves, after the debug view's change.
    std::int32_t rowProfileTypes(const structModelG2& row) const;
    int* selectionOf(int profileType);
    int reduceHeight(const structAntennaSettings& antenna, double measured, int kind, double& metres,
                     HeightFailure* why, bool refreshUserAntenna);
    // The pass's end of a page runner: into line, saved, published.
    void afterPage();

    structModelG2 m_currentModel;
    bool m_nmeaServesReference = false;
    structProfileG2 m_currentProfile;
    std::vector<std::unique_ptr<structProfileG2>> m_profiles;
    int m_selectedDemo = 0;
    int m_selectedRover = 0;
    int m_selectedReference = 0;
    std::shared_ptr<const structProfileG2> m_driverProfile;
    mutable std::mutex m_driverMutex;
    AntennaList m_antennas;
    // The user-defined antenna is rewritten on the user-interface thread while receiver threads
    // look antennas up.
    std::mutex m_antennaMutex;
};
