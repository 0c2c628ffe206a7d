#pragma once
// Where an alignment begins: its start station and its start point, given as a project point
// (typed or picked in the map) or as typed coordinates in the project's coordinate order. Every
// change moves and restations the alignment at once; OK only closes. Modeless; the road
// stakeout settings own one and show it over themselves.
//
// Stations, northings and eastings are in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class AlignmentQV;
class CAlignSettings;
class CBtn;
class CgPoint;

class CAlignSettings_StartDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3436;
    static constexpr double kUndefined = -99999999.0;
    enum Control : UINT {
        kStation = 2906,
        kFirstCoord = 2900,
        kSecondCoord = 2901,
        kFirstLabel = 2661,
        kSecondLabel = 2662,
        kPointId = 2813,
        kPick = 1798,
    };
    // The map pick's code of an accepted point.
    static constexpr int kPointAccepted = 2382;

    explicit CAlignSettings_StartDlg(CAlignSettings* parent = nullptr);
    ~CAlignSettings_StartDlg() override;

    // Prepares the dialog for the alignment; *length the alignment's length.
    void SetAlignment(AlignmentQV* alignment, double* length);
    int ShowModeless(int show) override;
    void RefreshTexts();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnStationKillFocus();
    void OnCoordKillFocus(int column);
    void OnPointId();
    void OnPick();
    // The map pick's call-back: the dialog made last takes the point.
    static void OnPointPicked(int code, CgPoint* point);

    double GetStartStation() const { return startStation_; }
    double GetNorthing() const { return northing_; }
    double GetEasting() const { return easting_; }
    const CString& GetPointId() const { return pointId_; }
    const CString& GetCoordText(int column) const { return column == 0 ? firstText_ : secondText_; }
    const CString& GetCoordLabel(int column) const { return column == 0 ? firstLabel_ : secondLabel_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void restation();
    void backToParent();

    AlignmentQV* alignment_ = nullptr;
    CAlignSettings* parent_ = nullptr;
    double startStation_ = 0.0;
    double northing_ = kUndefined, easting_ = kUndefined;
    CString stationText_, firstText_, secondText_, firstLabel_, secondLabel_, pointId_;
    std::unique_ptr<CBtn> pick_;
    std::unique_ptr<CEditEx> fields_[4];
};
