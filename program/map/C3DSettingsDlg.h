#pragma once
// The settings of the map's two reference grids: the horizontal grid over the project area (its
// origin, extent and cell size) and the vertical grid standing between the occupied station and
// the backsight (its height), with the faces and edges switches. It also draws and removes both
// grids. The settings last for the run of the program; nothing is stored.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

#include <array>

class C3DSettingsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 715;
    enum Control : UINT {
        kEasting = 2901,
        kNorthing = 2900,
        kElevation = 1284,
        kLengthX = 1837,
        kLengthY = 764,
        kSpacingX = 782,
        kSpacingY = 791,
        kHeight = 2659,
        kHorizontalFaces = 1420,
        kVerticalFaces = 1415,
        kVerticalEdges = 1426,
        kPickOrigin = 1835,
        kExtents = 1151,
        kHorizontalCaption = 2661,
        kVerticalCaption = 2662,
    };
    // The dialog's end when the origin is to be picked in the map.
    static constexpr int kResultPickOrigin = 3;
    static constexpr double kUndefined = -99999999.0;
    static constexpr const char* kHorizontalSegment = "xygrid";
    static constexpr const char* kVerticalSegment = "vertgrid";

    // The values the dialog edits.
    struct Grid {
        Pnt origin;
        double lengthX = kUndefined;
        double lengthY = kUndefined;
        double spacingX = kUndefined;
        double spacingY = kUndefined;
    };

    explicit C3DSettingsDlg(CWnd* parent = nullptr);
    ~C3DSettingsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void ShowHorizontalGrid(int on);
    void ShowVerticalGrid(int on);
    // Origin, lengths and spacings from the drawing's extents: five cells each way.
    void ComputeDefaults();

    const Grid& GetGrid() const { return grid_; }
    void SetOrigin(const Pnt& origin) { grid_.origin = origin; }
    double GetVerticalHeight() const { return height_; }
    int IsHorizontalShown() const { return horizontalShown_; }
    int IsVerticalShown() const { return verticalShown_; }

private:
    void mapMessages();
    void readFields();
    void writeFields();
    void applyCheck(UINT id);
    void pickOrigin();
    double* valueOf(size_t field);

    static const std::array<UINT, 8> kFields;
    std::array<CEditEx, 8> fields_;
    CBtn pickButton_;
    Grid grid_;
    Grid saved_;
    double height_ = 5.0;
    int horizontalFaces_ = 0;
    int verticalFaces_ = 1;
    int verticalEdges_ = 1;
    int horizontalShown_ = 0;
    int verticalShown_ = 0;
};
