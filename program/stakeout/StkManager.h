#pragma once
// The one object through which the program reaches stakeout: the stakeout settings (group
// "STAKING" and four keys of "SETTINGS" in the program INI file), the current staking mode, the
// readiness check before staking, the choice of the next, previous or nearest point, and the entry
// point of each kind of stakeout. The application makes it on first use; library code sees it as
// its StkManagerBase. User-interface thread only.
#include "platform/framework/CString.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"

#include <memory>
#include <vector>

class Alignment;
class AlignmentQV;
class CAlignmentDlg;
class CAlignSettings;
class CAlignStakeDlg;
class CAlignStakeRefDlg;
class CAlignStakeRefLogic;
class CgPoint;
class CStkLineDlg;
class CStkPntDlg;

class StkManager : public StkManagerBase {
public:
    // Staking modes; IsStakeMode(kAnyRemote) asks for any of the remote ones (2 to 5).
    enum StakeModeCode : UINT {
        kModeNone = 0,
        kModePoint = 1,
        kModeSearch = 2,
        kModeTrack = 3,
        kModeRobotic = 4,
        kModeGuideLight = 5,
    };
    static constexpr int kAnyRemote = 6;
    // Length-unit codes of the tolerance and compass threshold accessors.
    static constexpr int kProjectUnit = 0;
    static constexpr int kMetres = 1;

    StkManager();
    ~StkManager() override;
    StkManager(const StkManager&) = delete;
    StkManager& operator=(const StkManager&) = delete;

    // Every setting back to its default, except the staked-point naming (method, additive number,
    // prefix, suffix).
    void ResetSettings();

    // Settings. The tolerance and compass threshold are kept in metres and converted through unit.
    double GetHorzTolerance(int unit) const;
    void SetHorzTolerance(double value, int unit);
    double GetCompassThreshold(int unit) const;
    void SetCompassThreshold(double value, int unit);
    // A slope of 0 is stored as 1.0.
    void SetCutSlope(double ratio);
    void SetFillSlope(double ratio);
    // The reference mode of the current instrument's kind: total stations (2, 3, 256) or GNSS
    // (4, 16, 32); 0 and no change for any other type.
    int GetRefMode() const;
    void SetRefMode(int code);
    CString GetRefPnt() const { return m_refPnt; }
    void SetRefPnt(const CString& id) { m_refPnt = id; }
    CString GetRefLine1() const { return m_refLine1; }
    void SetRefLine1(const CString& id) { m_refLine1 = id; }
    CString GetRefLine2() const { return m_refLine2; }
    void SetRefLine2(const CString& id) { m_refLine2 = id; }
    void SetFindNextNearest(int on) { m_findNextNearest = on; }
    // Setting one stake list order clears the other.
    void SetSortStakeListById(int on);
    void SetSortStakeListByPath(int on);
    // 0, 1 or 2; anything else is stored as 2.
    void SetStakeSystem(UINT system) { m_stakeSystem = system < 3 ? system : kDefaultStakeSystem; }
    UINT GetStakeSystem() const { return m_stakeSystem; }
    int GetUseCurrentPoint() const { return m_useCurrentPoint; }
    void SetUseCurrentPoint(int on) { m_useCurrentPoint = on; }
    // Increments of line and alignment staking, in the project's length unit.
    double GetStationInterval() const { return m_stationInterval; }
    void SetStationInterval(double value) { m_stationInterval = value; }
    double GetOffsetInterval() const { return m_offsetInterval; }
    void SetOffsetInterval(double value) { m_offsetInterval = value; }
    int GetDynamicHorizontal() const { return m_dynamicHorizontal; }
    void SetDynamicHorizontal(int on) { m_dynamicHorizontal = on; }
    // 1 while the stake points screen holds an offset: its layout option is then read-only.
    int HasPointOffset() const;

    // The reference-mode lists of the settings screen and the stake view: caption text numbers,
    // codes and picture ids (0 none). The lists are emptied first.
    static void FillRefModeListTS(std::vector<CString>* captions, std::vector<int>* codes,
                                  std::vector<int>* pictures);
    static void FillRefModeListGNSS(std::vector<CString>* captions, std::vector<int>* codes,
                                    std::vector<int>* pictures);

    // The program INI file, while the store holds it: group "STAKING" and the manager's keys of
    // "SETTINGS" read with their rules, and written in their order.
    void LoadStakingGroup();
    void SaveStakingGroup() const;
    void LoadSettingsKeys();
    void SaveSettingsKeys() const;

    // The settings screen's view of the settings by INI key: false for a key not held here.
    // Lengths are in metres.
    bool GetOption(const CString& key, int* value) const;
    bool SetOption(const CString& key, int value);
    bool GetLengthOption(const CString& key, double* value) const;
    bool SetLengthOption(const CString& key, double value);
    bool GetTextOption(const CString& key, CString* value) const;
    bool SetTextOption(const CString& key, const CString& value);

    // Staking mode.
    void SetStakeMode(UINT mode);
    void StartStakeMode();
    void ClearStakeMode() { m_stakeMode = kModeNone; }
    bool IsStakeMode(int code) const;

    // Entry points: 1 done or started, 0 not started.
    // point may be null; quiet 1 goes on without a point when no next one is found.
    int StakePoint(Pnt* point, int quiet);
    int StakeLine(void* line, int mode);
    // The road screens are the roads folder's: its stake manager, which the application makes,
    // opens them; this one has none (0, null) and binds only the reference-line logic.
    // The station and offset stakeout dialog on the alignment (recreate 1 makes it afresh); without
    // an alignment the alignments dialog.
    virtual int StakeAlignment(Alignment* alignment, int recreate) { return 0; }
    // The reference-line stakeout dialog, the logic bound to the alignment and the line (a figure;
    // none re-arms the logic on the line it holds).
    virtual int StakeRefLine(Alignment* alignment, void* line);
    virtual CAlignStakeDlg* GetAlignStakeDlg() const { return nullptr; }
    virtual CAlignStakeRefDlg* GetRefLineStakeDlg() const { return nullptr; }
    // The staking menu of the 3D Disto; 0 when it was left without a pick.
    int StakingMenu();
    // The alignments dialog (made on first use), shown on the document's current alignment.
    virtual int ShowAlignmentsDlg() { return 0; }
    // The road stakeout settings shown and bound to the alignment: 1, or 0 for no alignment.
    virtual int ShowAlignSettings(Alignment* alignment, int fromAlignmentsDlg) { return 0; }
    virtual CAlignmentDlg* GetAlignmentsDlg() { return nullptr; }
    virtual CAlignSettings* GetAlignSettings() { return nullptr; }
    virtual int HasAlignSettings() const { return 0; }
    // The reference-line stakeout logic, made with the manager.
    CAlignStakeRefLogic& GetRefLogic() { return *m_refLogic; }
    // The alignment is about to be freed: the road settings and the logic let go of it.
    virtual void ForgetAlignment(const AlignmentQV* alignment);
    // The project closed: the road settings reset and the logic unbound.
    virtual void OnProjectClosed();
    virtual int ShowCurveEditor() { return 0; }
    // The cut sheet dialog, modal, on the job's raw data file; 0 without one.
    int ShowCutSheetReport();
    // 1 when the alignment has a length; otherwise the user is told. alignment is not null.
    int CheckAlignment(Alignment* alignment);
    // The stake points dialog, made on first use; null before.
    CStkPntDlg* GetStakePointsDlg() const { return m_stakePointsDlg.get(); }
    // The stake line dialog, made by the first StakeLine; null before.
    CStkLineDlg* GetStakeLineDlg() const { return m_stakeLineDlg.get(); }

    // Point picking.
    // 1 when a total station or receiver delivers positions; otherwise offers the profile screen.
    int IsInstrumentReady();
    // The instrument's current position (grid, project unit); 1 when easting and northing are set.
    int GetCurrentPosition(Pnt* out);
    int IsStationPoint(const Pnt* point) const;
    // ask 1 tells the user why a point is refused and asks before staking a staked one again.
    int CanStakePoint(const Pnt* point, int useStakeList, int ask);
    // 1 and out filled with the point to stake after (before) from, wrapping round the table.
    int FindNextPoint(const Pnt* from, Pnt* out, int useStakeList);
    int FindPrevPoint(const Pnt* from, Pnt* out, int useStakeList);
    // 1 and *out set to the chosen project point's record, which the manager keeps until the next
    // search; position is where the instrument stands (or null), current the point staked last
    // (or null). In guide-light mode 1 and *out untouched.
    int FindPointToStake(const Pnt* position, const Pnt* current, int nearest, int useStakeList, Pnt** out);

private:
    static constexpr UINT kDefaultStakeSystem = 2;

    bool instrumentDelivers() const;
    bool isTotalStationType() const;
    bool isGnssType() const;
    // FindNextPoint's steps: the stake list's next (or previous) point, the table walk on from
    // from, and the walk round from the table's end.
    int findAlongTable(const Pnt* from, Pnt* out, int useStakeList, bool forward);
    int wrapAround(const Pnt* from, Pnt* out, int useStakeList, bool forward);
    CgPoint* nearestPoint(const Pnt& position, int useStakeList);
    CgPoint* nextPointFor(const Pnt* current, const Pnt& position, int useStakeList);
    // StakePoint's search when no point was given: 0 when the user gave up.
    int choosePoint(Pnt& work, Pnt** point, int quiet);
    void dispatch(Pnt* point);
    // The text setting of an INI key, null for another key.
    const CString* textOption(const CString& key) const;

    double m_stationInterval = 10.0;
    double m_offsetInterval = 1.0;
    int m_dynamicHorizontal = 1;
    UINT m_stakeSystem = kDefaultStakeSystem;
    int m_useCurrentPoint = 0;
    Pnt m_found; // FindPointToStake's answer
    std::unique_ptr<CAlignStakeRefLogic> m_refLogic;
    std::unique_ptr<CStkPntDlg> m_stakePointsDlg;
    std::unique_ptr<CStkLineDlg> m_stakeLineDlg;
};
