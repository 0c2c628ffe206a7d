#pragma once
// The alignment editor: the elements and station equations of one alignment listed in station
// order with their length and end station, lines, curves, spirals, spiral-curve-spiral groups and
// point chains inserted chained to their neighbour, deleted with the rest chained again, edited by
// their own editors, and a map preview with the selected element highlighted. It edits the
// alignment in place and keeps a copy from which Cancel restores the elements and equations.
#include "platform/framework/CImageList.h"
#include "platform/framework/CMenu.h"
#include "platform/kits/CGridCtrl.h"
#include "program/map/CNDCControl.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class AlignmentQV;
class CBtn;
class CChainEditor;
class CCurveEditor;
class CLineEditor;
class CSCSEditor;
class CSpiralEditor;
class CoordGeom;
class CoordGeomType;
class CRoadEditorOwner;
class StaEquation;
class StaEquationCollection;

class CAlignEditor : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2114;
    enum Control : UINT {
        kGrid = 1150,
        kAddButton = 1718,
        kDeleteButton = 1721,
        kEditButton = 1015,
        kMapToggle = 1722,
        kViewInMap = 1723,
        kPreview = 2611,
    };
    enum Command : UINT {
        kAddLine = 31508,
        kAddCurve = 31509,
        kAddSpiral = 31510,
        kAddSpiralCurveSpiral = 31511,
        kAddChain = 31512,
        kAddStationEquation = 31516,
    };

    CAlignEditor();
    ~CAlignEditor() override;

    // Starts an editing pass on the alignment (shown modeless first). An alignment holding an
    // element kind the editor cannot copy back on Cancel is refused with a message: 0.
    int EditAlignment(AlignmentQV* alignment, CRoadEditorOwner* owner);
    // An element editor closed: the elements after it follow it (turned by rotation, degrees, with
    // "DynamicHorizontal"), an element left without length or an invalid equation goes.
    void OnElementEdited(CoordGeomType* element, double rotation);
    // The element editors, each made on first use and kept.
    CCurveEditor* GetCurveEditor();
    CChainEditor* GetChainEditor();
    CSpiralEditor* GetSpiralEditor();
    CSCSEditor* GetSCSEditor();
    CLineEditor* GetLineEditor();

    void OnAddLine();
    void OnAddCurve();
    void OnAddSpiral();
    void OnAddSpiralCurveSpiral();
    void OnAddChain();
    void OnAddStationEquation();
    void OnEdit();
    void OnDelete();
    void OnToggleMap();
    void OnViewInMap();
    void OnOK() override;
    void OnCancel() override;
    void OnGridClick(int row, int col);
    void OnGridDblClick(int row, int col);
    BOOL OnInitDialog() override;

    // Puts the new element (parented to the live geometry) after the selected one, or at the end,
    // chained to the one before it.
    void InsertElement(CoordGeomType* element);
    void DeleteElement(CoordGeomType* element);
    void FillElementList();

    // For the editor's tests and the script.
    CGridCtrl& Grid() { return grid_; }
    CoordGeomType* GetSelected() const { return selected_; }
    void Select(CoordGeomType* element) { selected_ = element; }
    int GetResult() const { return result_; }
    int IsMapShown() const { return mapShown_; }
    AlignmentQV* GetAlignment() const { return alignment_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void updateButtons();
    void drawPreview(int fromScratch);
    void editElement(CoordGeomType* element);
    void editStationEquation(StaEquation* equation, double internalStation);
    void closeEditor();
    void closeElementEditors();
    void afterChange();
    template <class Element> Element* addElement();

    AlignmentQV* alignment_ = nullptr;
    CRoadEditorOwner* owner_ = nullptr;
    CoordGeom* live_ = nullptr;
    std::unique_ptr<CoordGeom> backup_;
    std::unique_ptr<StaEquationCollection> equationBackup_;
    CoordGeomType* selected_ = nullptr;
    int selectedRow_ = -1;
    int result_ = 0;
    int mapShown_ = 0;
    CGridCtrl grid_;
    CImageList images_;
    CMenu addMenu_;
    CNDCControl preview_;
    std::unique_ptr<CBtn> buttons_[5];
    std::unique_ptr<CCurveEditor> curveEditor_;
    std::unique_ptr<CChainEditor> chainEditor_;
    std::unique_ptr<CSpiralEditor> spiralEditor_;
    std::unique_ptr<CSCSEditor> scsEditor_;
    std::unique_ptr<CLineEditor> lineEditor_;
};
