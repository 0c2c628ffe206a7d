#pragma once
// The read-only status of the receiver's correction link, radio, L-band service or frequency
// link, refreshed every second (every 20 s for the slow service query of kind 4096): the driver
// is asked to refresh, its published snapshot copied, and the values written into a two-column
// grid of captions and values. Rows are built once, on the first refresh with data; later
// refreshes rewrite only the cells whose text changed. Every value is worked out together with
// its caption, so that a value the driver does not define leaves its own row empty and never
// moves under another row's caption.
//
// Where the drivers keep the L-band values (G2DataLBandInfo): lock text trackingState, service
// name serviceText, serial serviceId, subscription kind subscriptionText, third text
// statusText3, subscription state serviceStatus, high-precision subscription statusText2 and its
// end accessEnd, high-precision status statusText4, convergence remainingTime1, virtual-base
// status remainingTime2, high-precision counter serviceValue, station counts beamValue,
// counters serviceNumber, the two demodulator quantities lockTime and seedAge, seeding seedKind,
// the Solvane identifier statusByte; the frequency links' text satelliteName, their integers
// dataRate, serviceSatelliteCount, serviceNumberB[0] and serviceNumberB[1].
#include "platform/kits/CGridCtrl.h"
#include "program/gnssdata/G2Data.h"
#include "program/ui/CXGDialog.h"

#include <cstdint>
#include <vector>

class G2;

class CGPSDlgLinkInfo : public CXGDialog {
public:
    static constexpr UINT kTemplate = 480;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kFirstRefreshMs = 250;
    static constexpr UINT kRefreshMs = 1000;
    static constexpr UINT kSlowRefreshMs = 20000;
    // Status kinds that are not correction link kinds.
    static constexpr int kOmniStar = 32;
    static constexpr int kFrequencyLink = 64;
    static constexpr int kLBandShort = 512;
    static constexpr int kSolvane = 2048;
    static constexpr int kService = 4096;
    static constexpr int kFrequencyLink2 = 0x8000;
    static constexpr int kFrequencyLink3 = 0x10000;
    // The link kind without a reference position.
    static constexpr int kNoReferencePosition = 16;

    // One grid row: a section row carries its caption only.
    struct Row {
        CString caption;
        CString value;
        int placeholder = 0;
        int section = 0;
    };

    explicit CGPSDlgLinkInfo(G2& manager, CWnd* parent = nullptr);

    // Runs the screen for the status kind; transformation 1 reports on the RTCM transformation.
    // Always 1.
    INT_PTR DoModalForKind(int kind, int transformation);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}
    // One refresh: the driver asked, the snapshot copied, the grid written.
    void RefreshStatus();
    // The cell written and redrawn only when its text changes; an empty text with placeholder 1
    // becomes the missing-value text.
    void SetValue(int row, int column, const CString& text, int placeholder);

    // The rows of the kind for a snapshot (what the grid shows).
    std::vector<Row> BuildRows(const G2Data& snapshot);
    CGridCtrl& GetGrid() { return grid_; }
    int GetKind() const { return kind_; }
    // How many cells were written since the screen opened.
    int GetCellWrites() const { return cellWrites_; }

private:
    void OnLayout(const CRect& body) override;
    void onTimer(WPARAM id);
    void queryDriver();
    void fillFirst(const std::vector<Row>& rows);
    void linkRows(const G2Data& s, std::vector<Row>& rows);
    void transformationRows(std::vector<Row>& rows);
    void lbandRows(const G2Data& s, std::vector<Row>& rows);
    void solvaneRows(const G2Data& s, std::vector<Row>& rows);
    void serviceRows(const G2Data& s, std::vector<Row>& rows);
    void frequencyRows(const G2Data& s, std::vector<Row>& rows);
    std::uint32_t makeCode() const;

    G2& manager_;
    G2Data snapshot_;
    CGridCtrl grid_;
    int firstFill_ = 1;
    int kind_ = 0;
    int transformation_ = 0;
    int cellWrites_ = 0;
};
