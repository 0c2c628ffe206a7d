#pragma once
// The quality limits under which a reference station works: elevation mask, largest PDOP and
// least satellites, kept in the profile's first tolerance set. Fields are written as they lose
// the focus; OK closes only with valid values. The opener brings the profile into line and saves.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class G2;
struct structToleranceG2;

class CPageGPSCfgRef : public CXGDialog {
public:
    static constexpr UINT kTemplate = 349;
    static constexpr UINT kElevation = 1284;
    static constexpr UINT kPdop = 755;
    static constexpr UINT kSatellites = 775;

    explicit CPageGPSCfgRef(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // 1 when the limits may be used; else the first failing one is shown and its field selected.
    int Validate();
    CEditEx& Field(UINT id);

private:
    void UpdateControls();
    void onKillFocus(UINT id);
    structToleranceG2& limits();

    G2& manager_;
    CEditEx elevation_, pdop_, satellites_;
    CString elevationText_, pdopText_, satellitesText_;
};
