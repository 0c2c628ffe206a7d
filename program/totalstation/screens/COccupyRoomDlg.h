#pragma once
// The set-up inside a room in a local frame: the origin's typed coordinates and the instrument
// height, the direction the baseline shall point, then two observations (the origin, a point on
// the baseline) give the station. The dialog stores station, origin and baseline point, makes the
// station the occupied point with the origin as backsight, offers a taped check of the baseline
// and records the set-up. Cancel takes back only what the dialog stored.
//
// Units: coordinates and lengths in the project's length unit, angles in decimal degrees.
#include "platform/framework/CComboBox.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <vector>

class TraverseCtrl;

class COccupyRoomDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2658;
    static constexpr UINT kDirection = 2656, kInstrumentHeight = 2657, kOriginEast = 2658, kOriginNorth = 745,
                          kOriginElevation = 746;
    static constexpr UINT kStationEast = 3697, kStationNorth = 3698, kStationElevation = 3699;
    static constexpr UINT kTaped = 3686, kCheck = 3687, kLength = 3675, kDifference = 3678;
    static constexpr UINT kStationId = 3688, kStationCode = 3689, kStationList = 3690;
    static constexpr UINT kOriginId = 3691, kOriginCode = 3692, kOriginList = 3693;
    static constexpr UINT kBaselineId = 3694, kBaselineCode = 3695, kBaselineList = 3696;
    static constexpr UINT kStoreBaseline = 3685;
    static constexpr UINT kMeasure = 2624;
    static constexpr int kResultMeasure = 3;
    enum Page { kInputPage, kResultPage, kPointPage };

    explicit COccupyRoomDlg(TraverseCtrl& controller, CWnd* parent = nullptr);

    // Reset 1: the start state (0). Else an observation is counted: 0 after the first, 1 after
    // the second with the set-up computed; no observation answers 1.
    int AddObservation(const Shot* observation, int reset);

    // The station whose first observation to the origin and second along the baseline give the
    // baseline the direction (0, 90, 180, 270 for index 0 to 3); its elevation from the height.
    static Pnt ComputeStation(const Pnt& origin, const Shot& toOrigin, const Shot& toBaseline,
                              int directionIndex, double instrumentHeight);

    Page GetPage() const { return page_; }
    const Pnt& GetStation() const { return station_; }
    const Pnt& GetBaselinePoint() const { return baseline_; }
    double GetCalculatedLength() const { return length_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct Kept {
        CString id;
        int existed = 0;
        Pnt before;
        int role = 0;
    };
    void UpdateDisplay();
    void showPage(Page page);
    void onLength(UINT id);
    void onCheck();
    void onCodeList(int which);
    void onMeasure();
    void computeSetup();
    int storeNew(Pnt& point, int role);
    void finish();
    CString directionText() const;

    TraverseCtrl& controller_;
    CEditEx heightField_, eastField_, northField_, elevationField_, tapedField_;
    CComboBox direction_;
    CString heightText_, eastText_, northText_, elevationText_, lengthText_, differenceText_, tapedText_;
    CString stationTexts_[3];
    CString ids_[3], codes_[3];
    int directionIndex_ = 0;
    int count_ = 0;
    Shot shots_[2];
    double instrumentHeight_ = 0;
    Pnt origin_;
    int questionPending_ = 1;
    Page page_ = kInputPage;
    int storeBaseline_ = 1;
    Pnt station_;
    Pnt baseline_;
    double length_ = 0;
    double difference_ = 0;
    int checkDone_ = 0;
    std::vector<Kept> stored_;
};
