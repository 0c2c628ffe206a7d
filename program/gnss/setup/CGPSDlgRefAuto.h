#pragma once
// A reference station on a position the receiver measures itself. While the screen is open the
// receiver's rover corrections are off and its data link stopped; the GNSS manager's fan-out
// hands every new position over on the monitor thread (CopyEpoch, under "DataMutex", then
// "GNSS_Reference_Message"); the handler judges each epoch on its own against a one-epoch copy
// of the profile's first tolerance set and averages the accepted ones. OK makes the mean the
// profile's reference position, offers to store it as a project point, has the antenna
// confirmed, writes the raw base set-up records, marks the base set up and opens the correction
// link page. Mode 1 also ties the mean to a known project point with a one-point calibration.
//
// Each epoch carries the fan-out's sequence number and is averaged once, even when the fan-out
// missed the mutex and posted again. Longitudes are averaged about the first epoch's, so that a
// base beside the antimeridian gets its true mean.
#include "program/gnss/G2.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

#include <array>
#include <cstdint>

class CGnssReferenceServices;

class CGPSDlgRefAuto : public CXGDialog, public G2EpochSink {
public:
    static constexpr UINT kTemplate = 465;
    static constexpr UINT kTemplateWide = 2684;
    static constexpr UINT kTemplateKnown = 3743;
    static constexpr UINT kTemplateKnownWide = 3744;
    static constexpr UINT kLatitude = 1275;
    static constexpr UINT kLongitude = 1277;
    static constexpr UINT kHeight = 772;
    static constexpr UINT kStatus = 1270;
    static constexpr UINT kPointId = 746;
    static constexpr UINT kNorth = 1235;
    static constexpr UINT kEast = 745;
    static constexpr UINT kElevation = 2744;
    static constexpr std::array<UINT, 5> kKnownCaptions = {2746, 2747, 2748, 2749, 2750};
    static constexpr UINT kRestart = 2624;
    // Modes.
    static constexpr int kUnknownPoint = 0;
    static constexpr int kKnownPoint = 1;

    CGPSDlgRefAuto(G2& manager, int mode, CWnd* parent = nullptr);
    ~CGPSDlgRefAuto() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // After ShowModeless: the known-point controls, the calibration question, the receiver's
    // corrections off and the feed on.
    void StartAveraging();
    // Monitor thread: the epoch copied under "DataMutex" (when had within 100 ms) and the message
    // posted either way.
    void CopyEpoch(G2Data& data, int newPosition, int notify, std::uint64_t sequence) override;
    LRESULT OnReferenceMessage(WPARAM wp, LPARAM lp);
    void OnRestart();
    void OnKnownPointKillFocus();
    void UpdateDisplay(int read);
    void OnOK() override;
    void OnCancel() override;

    // What a test reads.
    int GetMode() const { return mode_; }
    int GetCount() const { return count_; }
    double GetMeanLatitude() const { return meanLatitude_; }
    double GetMeanLongitude() const { return meanLongitude_; }
    double GetMeanHeight() const { return meanHeight_; }
    const CString& GetStatusText() const { return status_; }
    const Pnt& GetKnownPoint() const { return known_; }
    static UINT ReferenceMessage();

private:
    bool takeSnapshot(G2Data& snapshot, std::uint64_t& sequence);
    void average(const G2Data& snapshot);
    int judge(const G2Data& snapshot, CString& reason);
    void showKnownControls();
    // The mean as a grid point in the project's unit: the engine's result, 4 (busy or failed) leaving
    // the point as it was.
    int meanToGrid(Pnt& point);
    // The mean into the profile's reference position, the settings file saved.
    void writeReferencePosition();
    // Asks question, then the store dialog on point: 1 when stored (its id set in point).
    int offerStore(UINT question, Pnt& point);
    void writeBaseRecords(const Pnt* point);
    void finish();
    G2Base* driver() { return manager_.Driver(); }

    G2& manager_;
    CGnssReferenceServices& services_;
    int mode_;
    HANDLE dataMutex_ = nullptr;
    G2Data epoch_;
    std::uint64_t epochSequence_ = 0;
    std::uint64_t consumedSequence_ = 0;
    int count_ = 0;
    double sumLatitude_ = 0, sumLongitude_ = 0, sumHeight_ = 0;
    double meanLatitude_ = 0, meanLongitude_ = 0, meanHeight_ = 0;
    // The first averaged epoch's longitude, about which the others are summed.
    double firstLongitude_ = 0;
    std::uint64_t startTick_ = 0;
    Pnt known_;
    CString status_;
    CString latitudeText_, longitudeText_, heightText_, idText_, northText_, eastText_, elevationText_;
    CEditEx pointId_;
};
