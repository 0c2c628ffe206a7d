#pragma once
// The stake-out settings that library code reads: how staked points are named and the stake-out
// switches. The main program's stake manager derives from it and adds its own data.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

class Alignment;

class StkManagerBase {
public:
    // Naming schemes of staked points; their meaning is the main program's stake-out.
    enum STK_ID_METHODS : int {};

    StkManagerBase() = default;
    StkManagerBase(const StkManagerBase&) = default;
    StkManagerBase& operator=(const StkManagerBase&) = default;
    virtual ~StkManagerBase() = default;

    int GetStakeAutoDisto() const { return m_autoDisto; }
    void SetStakeAutoDisto(int on) { m_autoDisto = on; }
    CString GetStakeID() const { return m_stakeID; }
    void SetStakeID(const CString& id) { m_stakeID = id; }
    int GetStakeTurn3D() const { return m_turn3D; }
    void SetStakeTurn3D(int on) { m_turn3D = on; }
    int GetStakeRobot() const { return m_robot; }
    void SetStakeRobot(int on) { m_robot = on; }
    UINT GetStakeLineMode() const { return m_lineMode; }
    void SetStakeLineMode(UINT mode) { m_lineMode = mode; }
    int GetStakeSurface() const { return m_surface; }
    void SetStakeSurface(int on) { m_surface = on; }
    int GetStakeFade() const { return m_fade; }
    void SetStakeFade(int on) { m_fade = on; }
    int GetShowStakeResultsDlg() const { return m_showResults; }
    void SetShowStakeResultsDlg(int on) { m_showResults = on; }
    int GetShowPointLayoutDlg() const { return m_showLayout; }
    void SetShowPointLayoutDlg(int on) { m_showLayout = on; }
    int GetStorePoint() const { return m_storePoint; }
    void SetStorePoint(int on) { m_storePoint = on; }
    int GetShowStoredStakedPnts() const { return m_showStoredStaked; }
    void SetShowStoredStakedPnts(int on) { m_showStoredStaked = on; }
    int GetUseStkList() const { return m_useStkList; }
    void SetUseStkList(int on) { m_useStkList = on; }
    STK_ID_METHODS GetStakeIDMethod() const { return m_idMethod; }
    void SetStakeIDMethod(STK_ID_METHODS method) { m_idMethod = method; }
    int GetStakeIDAdditiveNum() const { return m_idAdditive; }
    void SetStakeIDAdditiveNum(int number) { m_idAdditive = number; }
    CString GetStakeIDPrefix() const { return m_idPrefix; }
    void SetStakeIDPrefix(const CString& prefix) { m_idPrefix = prefix; }
    CString GetStakeIDSuffix() const { return m_idSuffix; }
    void SetStakeIDSuffix(const CString& suffix) { m_idSuffix = suffix; }
    // 1: re-stationing an alignment turns its elements to continue tangent.
    int GetForceTangential() const { return m_forceTangential; }
    void SetForceTangential(int on) { m_forceTangential = on; }
    // Lengths in metres; the main program's manager converts them through the project's unit.
    double GetHorzToleranceMetres() const { return m_tolerance; }
    double GetCompassThresholdMetres() const { return m_compassThreshold; }
    double GetCutSlope() const { return m_cutSlope; }
    double GetFillSlope() const { return m_fillSlope; }
    int GetRefModeTS() const { return m_refModeTS; }
    int GetRefModeGS() const { return m_refModeGS; }
    int GetFindNextNearest() const { return m_findNextNearest; }
    int GetSortStakeListById() const { return m_sortById; }
    int GetSortStakeListByPath() const { return m_sortByPath; }
    // 0 none, 1 point staking, 2 to 5 the remote staking modes.
    UINT GetStakeMode() const { return m_stakeMode; }
    // The alignment being staked out; not owned.
    Alignment* GetCurrentAlignment() const { return m_currentAlignment; }
    void SetCurrentAlignment(Alignment* alignment) { m_currentAlignment = alignment; }

protected:
    // The switches' start values are the main program's; they are 0 until it sets them.
    int m_autoDisto = 0;
    CString m_stakeID;
    CString m_stakeTexts[3];
    int m_turn3D = 0;
    int m_robot = 0;
    UINT m_lineMode = 0;
    int m_surface = 0;
    int m_fade = 0;
    int m_showResults = 0;
    int m_showLayout = 0;
    int m_storePoint = 0;
    int m_showStoredStaked = 0;
    int m_useStkList = 0;
    STK_ID_METHODS m_idMethod = STK_ID_METHODS(0);
    int m_idAdditive = 0;
    CString m_idPrefix;
    CString m_idSuffix;
    int m_forceTangential = 0;
    double m_tolerance = 0.0;        // metres
    double m_compassThreshold = 0.0; // metres
    double m_cutSlope = 0.0;
    double m_fillSlope = 0.0;
    int m_refModeTS = 0;
    int m_refModeGS = 0;
    CString m_refPnt;
    CString m_refLine1;
    CString m_refLine2;
    int m_findNextNearest = 0;
    int m_sortById = 0;
    int m_sortByPath = 0;
    UINT m_stakeMode = 0;
    Alignment* m_currentAlignment = nullptr;
};
