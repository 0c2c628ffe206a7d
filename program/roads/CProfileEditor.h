#pragma once
// The vertical profile editor: the elements of one vertical profile (points of vertical
// intersection, symmetric and unsymmetric parabolas, circular curves) in an editable grid, added,
// inserted and deleted, with the profile's high and low points on request, the elevation at a
// typed station and a small graph. It edits the profile in place and keeps a copy from which
// Cancel restores it; OK first checks the profile's geometry.
#include "platform/framework/CButton.h"
#include "platform/framework/CMenu.h"
#include "platform/kits/CGridCtrl.h"
#include "program/map/CNDCControl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class AlignmentQV;
class CBtn;
class CRoadEditorOwner;
class Object;
class ProfAlignQV;

class CProfileEditor : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2185;
    enum Control : UINT {
        kGrid = 1150,
        kAddButton = 1190,
        kInsertButton = 1191,
        kDeleteButton = 1188,
        kStationToggle = 2916,
        kHighLowToggle = 2917,
        kStationLabel = 2918,
        kElevationLabel = 2919,
        kStationField = 2905,
        kElevationField = 1284,
        kGraph = 2611,
    };
    enum Command : UINT {
        kAddPVI = 31513,
        kAddParabola = 31514,
        kAddUnsymParabola = 31515,
        kAddCircular = 31518
    };
    enum Column : int {
        kKindColumn = 0,
        kInternalColumn = 1,
        kStationColumn = 2,
        kElevationColumn = 3,
        kGradeColumn = 4,
        kLengthColumn = 5,
        kLengthOutColumn = 6,
        kRadiusColumn = 7,
    };

    CProfileEditor();
    ~CProfileEditor() override;

    // Starts editing the profile of the alignment (the editor is shown first).
    void SetProfile(AlignmentQV* alignment, ProfAlignQV* profile, CRoadEditorOwner* opener);

    void RefreshList();
    void FillElementList();
    void FillHighLowList();
    void OnGridClick(int row, int col);
    void OnGridEndEdit(int row, int col, const CString& text);
    // Adds an element of the menu command's kind: appended in add mode 1, else before the selection.
    void AddElement(UINT command);
    void SetAddMode(int append) { addMode_ = append; }
    void OnDelete();
    void OnStationKillFocus();
    void OnHighLowToggled();
    void UpdateControls();
    void DrawProfile();
    void OnOK() override;
    void OnCancel() override;
    BOOL OnInitDialog() override;

    // For the editor's tests, the script and the benchmark.
    CGridCtrl& Grid() { return grid_; }
    Object* GetSelected() const { return selected_; }
    int GetResult() const { return result_; }
    double GetCurrentStation() const { return station_; }
    double GetElevationAtStation() const { return elevation_; }
    // The graph's framing: least and greatest station and elevation.
    const double* GetFrame() const { return frame_; }
    CButton& HighLowToggle() { return highLow_; }
    CButton& StationToggle() { return stationToggle_; }
    CString m_stationText;
    CString m_elevationText;

protected:
    void OnLayout(const CRect& body) override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    int highLowShown() const;
    double displayStation(double internal) const;
    double elevationAt(double station) const;
    void selectRowOf(const Object* element);
    void markCurveEnds();
    void closeEditor();

    AlignmentQV* alignment_ = nullptr;
    ProfAlignQV* profile_ = nullptr;
    CRoadEditorOwner* opener_ = nullptr;
    std::unique_ptr<ProfAlignQV> backup_;
    Object* selected_ = nullptr;
    int addMode_ = 1;
    double station_;
    double elevation_;
    int result_ = 0;
    double frame_[4];
    CGridCtrl grid_;
    CMenu kindMenu_;
    CNDCControl graph_;
    CEditEx stationField_;
    CButton highLow_;
    CButton stationToggle_;
    std::unique_ptr<CBtn> buttons_[3];
};
