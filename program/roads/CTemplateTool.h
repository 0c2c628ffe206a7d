#pragma once
// The road template editor: the zones of one side of a template in a grid (name, width, vertical
// kind, slope, vertical distance), zones added, deleted, reordered, renamed and edited in the
// template's own objects at once, one side copied onto the other, the zone editor opened for a
// zone's transitions, the values at a chosen station listed, and a small cross-section preview.
// Cancel puts back the copy taken when the editor opened. The editor owns the zones it takes out.
#include "platform/framework/CImageList.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CSliderCtrl.h"
#include "platform/kits/CGridCtrl.h"
#include "program/map/CNDCControl.h"
#include "program/roads/CZoneEditorDlg.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class AlignmentQV;
class CRoadEditorOwner;
class GradeSurfaceQV;
class Zone;
class Zones;

class CTemplateTool : public CXGDialog, public CZoneEditorOwner {
public:
    static constexpr UINT kTemplate = 2111;
    enum Control : UINT {
        kGrid = 1150,
        kMenuButton = 1726,
        kPreviewToggle = 1722,
        kLeftSide = 1195,
        kRightSide = 1196,
        kStationMode = 1402,
        kStationField = 2616,
        kSlider = 2617,
        kPreview = 2611,
    };
    enum Command : UINT {
        kAddZone = 2587,
        kEditZone = 1015,
        kDeleteZone = 1721,
        kDeleteAllZones = 1602,
        kCopyToRight = 1017,
        kCopyToLeft = 1018,
        kMoveZoneUp = 31507,
        kMoveZoneDown = 31506,
    };
    enum Column : int { kNameColumn, kWidthColumn, kKindColumn, kSlopeColumn, kDistanceColumn };

    CTemplateTool();
    ~CTemplateTool() override;

    // Starts editing the road's template; the owner is shown again and told the result on close.
    void Init(GradeSurfaceQV* roadTemplate, CRoadEditorOwner* owner);
    Alignment* ZoneAlignment() const override;
    void OnZoneEditorClosed() override;
    void FillZoneGrid(Zone* select, int inPlace);
    void DrawPreview();

    void OnPreviewToggle();
    void OnLeftSide();
    void OnRightSide();
    void OnStationMode();
    void OnStationKillFocus();
    void OnHScroll(int code);
    void OnClickZoneGrid(int row, int col);
    void OnEndEditZone(int row, int col, const CString& text);
    void OnAddZone();
    void OnEditZone();
    void OnDeleteZone();
    void OnDeleteAllZones();
    void OnCopyToRight();
    void OnCopyToLeft();
    void OnMoveZoneUp();
    void OnMoveZoneDown();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // For the zone editor, the tests and the script.
    AlignmentQV* GetAlignment() const { return alignment_; }
    CGridCtrl& Grid() { return grid_; }
    Zones* GetCurrentZones() const { return currentZones_; }
    Zone* GetCurrentZone() const { return currentZone_; }
    int GetCurrentRow() const { return currentRow_; }
    double GetStation() const { return station_; }
    int GetResult() const { return result_; }
    CZoneEditorDlg* GetZoneEditor() const { return zoneEditor_.get(); }
    CNDCControl& Preview() { return preview_; }
    int IsPreviewShown() const;
    void SetStationMode(int on) { stationMode_ = on; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void writeRow(int row, Zone& zone);
    void updateMenu();
    void copySide(Zones* from, Zones* to, UINT question, const wchar_t* fallback);
    void moveZone(int step);
    void closeEditor();
    // Frees the zones taken out of a set, after nothing refers to them.
    void freeZones(Zones& set);
    CString sideName() const;
    void enableStationControls();

    GradeSurfaceQV* template_ = nullptr;
    std::unique_ptr<GradeSurfaceQV> backup_;
    AlignmentQV* alignment_ = nullptr;
    Zones* leftZones_ = nullptr;
    Zones* rightZones_ = nullptr;
    int leftShown_ = 1;
    Zones* currentZones_ = nullptr;
    Zone* currentZone_ = nullptr;
    int currentRow_ = 0;
    double station_ = -99999999.0;
    CString stationText_;
    int stationMode_ = 0;
    int result_ = 0;
    CRoadEditorOwner* owner_ = nullptr;
    std::unique_ptr<CZoneEditorDlg> zoneEditor_;
    CGridCtrl grid_;
    CEditEx stationField_;
    CSliderCtrl slider_;
    CNDCControl preview_;
    CImageList images_;
    CMenu zoneMenu_;
    CBtn menuButton_;
    CBtn previewButton_;
};
