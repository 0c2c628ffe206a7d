#pragma once
// The stake line dialog: a linework figure staked either at a station and a sideways offset, both
// stepped by the stake manager's increments, or as a whole line. Stake turns the figure into a work
// alignment starting at the chosen start station and hands it to the stake bar. Modeless, owned by
// the stake manager; it is the requester of the line-selection tool, which hands its line back
// through the manager. Stations, offsets and increments in the project's length unit; offsets
// positive to the right of increasing stations.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/model/Object.h"

#include <array>
#include <memory>

class AlignmentQV;
class FigInfo;
class StkManager;

class CStkLineDlg : public CXGDialog, public Object {
public:
    static constexpr UINT kTemplate = 2977;
    static constexpr UINT kWideTemplate = 2978;
    enum Control : UINT {
        kStartStation = 2982,
        kStation = 772,
        kStationInterval = 752,
        kOffset = 1235,
        kOffsetInterval = 746,
        kStationForward = 1739,
        kStationBack = 1727,
        kOffsetMinus = 1153,
        kOffsetPlus = 2935,
        kPickLine = 1155,
        kLineCaption = 825,
        kModeStationOffset = 1151,
        kModeWholeLine = 1157,
        // The first labels of the two groups: the whole-line group takes the other's place.
        kFirstStationLabel = 1711,
        kFirstLineLabel = 3304,
    };
    static constexpr int kModeStationOffsetCode = 1;
    static constexpr int kModeWholeLineCode = 2;

    explicit CStkLineDlg(StkManager& manager);
    ~CStkLineDlg() override;

    // Called by the stake manager after showing the dialog. With no line and pickIfNone 1 the
    // dialog hides and the line-selection tool starts for it. 1.
    int Start(FigInfo* line, int pickIfNone);
    void UpdateDisplay();
    // The caption of the line in the whole-line mode; empty without a line.
    static CString GetLineCaption(const FigInfo* line);

    int ShowModeless(int show) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL DestroyWindow() override;
    void OnOK() override;
    void OnCancel() override;
    void toXml(FStream&) const override {}

    // The handlers.
    void OnStartStationKillFocus();
    void OnStationKillFocus();
    void OnStationIntervalKillFocus();
    void OnOffsetIntervalKillFocus();
    void OnOffsetKillFocus();
    void OnStationForward();
    void OnStationBack();
    void OnOffsetPlus();
    void OnOffsetMinus();
    void OnModeStationOffset();
    void OnModeWholeLine();
    void OnPickLine();

    FigInfo* GetLine() const { return Line; }
    AlignmentQV* GetWorkAlignment() const { return WorkAlignment.get(); }

    FigInfo* Line = nullptr;
    std::unique_ptr<AlignmentQV> WorkAlignment;
    int Mode = kModeStationOffsetCode;
    double StationInterval = 0.0;
    double StartStation = 0.0;
    double Station = 0.0;
    double OffsetInterval = 0.0;
    double Offset = 0.0;

private:
    enum Field {
        kStartText,
        kStationText,
        kStationIntervalText,
        kOffsetText,
        kOffsetIntervalText,
        kFieldCount
    };

    void readFields();
    void fillControls();
    void show(UINT id, bool on);
    static void setText(CWnd& control, const CString& text);
    void showGroups();
    void placeLineGroup();
    void updateFooter();
    void setCheck(CBtn& button, int on);
    void pickLine();
    void buildWorkAlignment();

    StkManager& manager_;
    std::array<CString, kFieldCount> texts_;
    std::array<CEditEx, kFieldCount> fields_;
    CBtn m_btnPick, m_btnForward, m_btnBack, m_btnMinus, m_btnPlus, m_btnStationOffset, m_btnWholeLine;
    bool buttonsReady_ = false;
    bool linePlaced_ = false;
};
