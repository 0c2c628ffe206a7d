#pragma once
// The satellites the receiver sees, in three views of one screen: the sky plot (a polar plot of
// azimuth and elevation with the elevation mask and a legend), the satellite list with one signal
// column per band, and the constellation choice that is sent to the receiver when confirmed.
// Every 5 s the screen copies the manager's published snapshot, sorts its satellites and redraws.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/gnssdata/G2Data.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <array>
#include <memory>

class COptionTree;
class COptionTreeItemCheckBox;
class G2;

class CGPSDlgSkyPlot : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2792;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kTimerMs = 5000;
    enum View { kPlot = 0, kList = 1, kChoice = 2 };
    // The constellations of the choice, in tree order.
    static constexpr std::array<std::uint32_t, 5> kChoiceBits = {4, 8, 0x10, 0x20, 0x40};

    // The plot's geometry in pixels of the plot rectangle (width W, height H) for a text height h.
    struct Geometry {
        CPoint centre;
        int radius = 0;
        int marker = 0;
        int legendStep = 0;
        int textHeight = 0;
    };
    static Geometry Place(int width, int height, int textHeight);
    // Radius of an elevation in degrees: the centre at 90, the rim at 0.
    static int ElevationRadius(const Geometry& g, int elevation);
    // The marker centre of a satellite at azimuth and elevation in degrees (north up, east right).
    static CPoint MarkerCentre(const Geometry& g, int azimuth, int elevation);
    // Where the letters N, E, S and W of a letter's size stand around the rim.
    static std::array<CRect, 4> LetterPlaces(const Geometry& g, CSize letter);
    // Where a satellite's number of the text's size stands: above and right of its marker, or
    // on another corner of it where that would cover a letter of the rim.
    static CRect LabelPlace(const Geometry& g, CPoint marker, CSize text, CSize letter);
    static COLORREF ConstellationColour(int constellation);
    // The bands that carry signal-to-noise values (bit 0x1 to 0x20).
    static int BandMask(const G2DataSatelliteList& list);

    explicit CGPSDlgSkyPlot(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgSkyPlot() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFilter();
    void Refresh();
    void SetView(int view);

    int GetView() const { return view_; }
    CGridCtrl& Grid() { return grid_; }
    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItemCheckBox* ChoiceItem(std::uint32_t bit) const;
    const G2Data& Snapshot() const { return snapshot_; }
    int ListBandMask() const { return listReady_ ? listBands_ : -1; }
    const CRect& PlotRect() const { return plot_; }
    // The last frame drawn, for the screen's own checks.
    const CSTScreenBuffer* Frame() const { return frame_.get(); }
    // Draws the plot into dc at the rectangle (double-buffered: the background is drawn once).
    void DrawPlot(CDC& dc, const CRect& rect);

private:
    void OnLayout(const CRect& body) override;
    void OnPaintDialog(CDC* dc) override;
    void InitListGrid(int bands);
    void FillList();
    void SetCell(int row, int col, const CString& text, int image);
    void BuildFilterTree();
    void drawBackground(CDC& dc, const Geometry& g, int width, int height);
    void drawSatellites(CDC& dc, const Geometry& g);
    int offersChoice() const;

    G2& manager_;
    G2Data snapshot_;
    std::unique_ptr<COptionTree> tree_;
    std::array<COptionTreeItemCheckBox*, kChoiceBits.size()> choice_{};
    CGridCtrl grid_;
    CImageList images_;
    int imagesMade_ = 0;
    int view_ = kPlot;
    int previousView_ = kPlot;
    std::uint32_t selection_ = 0;
    int listReady_ = 0;
    int listBands_ = 0;
    CRect plot_;
    std::unique_ptr<CSTScreenBuffer> background_;
    std::unique_ptr<CSTScreenBuffer> frame_;
    int backgroundReady_ = 0;
    CFont plotFont_;
};
