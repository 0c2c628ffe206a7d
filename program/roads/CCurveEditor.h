#pragma once
// The curve editor: one circular curve solved from the two or three quantities a calculation mode
// names, in a 25-row grid of its values. As the alignment editor's curve editor it works on a copy
// of the alignment's curve and writes it back on OK; as the stand-alone curve calculator it works
// on a curve of its own and stores its end or centre point as project points.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class Alignment;
class CAlignEditor;
class CgPoint;
class CurveQV;

class CCurveEditor : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2179;
    enum Control : UINT { kModeCombo = 2605, kGrid = 1150 };
    enum Row : int {
        kRotation = 0,
        kArcLength = 1,
        kRadius = 2,
        kChord = 3,
        kChordDirection = 4,
        kDelta = 5,
        kDegreeArc = 6,
        kDegreeChord = 7,
        kTangent = 8,
        kCentreName = 9,
        kCentreNorth = 10,
        kCentreEast = 11,
        kStartName = 12,
        kStartStation = 13,
        kStartNorth = 14,
        kStartEast = 15,
        kStartDirection = 16,
        kEndName = 17,
        kEndStation = 18,
        kEndNorth = 19,
        kEndEast = 20,
        kEndDirection = 21,
        kPIStation = 22,
        kPINorth = 23,
        kPIEast = 24,
        kRowCount = 25,
    };
    // The modes the combo offers, in its order.
    static constexpr unsigned kModes[] = {3097, 2137, 2105, 3337, 2377, 2345, 3593, 2633,
                                          2601, 3145, 3113, 15,   3083, 2123, 2091};

    CCurveEditor();
    ~CCurveEditor() override;

    // Starts editing the curve for the alignment editor, or (both null) a new curve of the
    // calculator's own. The caller has shown the editor. 1 when started.
    int Edit(CurveQV* curve, CAlignEditor* owner);
    int IsEditing() const { return working_ != nullptr; }

    void OnModeChanged();
    void OnGridClick(int row, int col);
    // An in-place edit of the value column ended with the text.
    void OnEndCellEdit(int row, int col, const CString& text);
    static void OnPointPicked(int code, CgPoint* point);
    void OnStoreCentre();
    void OnOK() override;
    void OnCancel() override;
    BOOL OnInitDialog() override;

    // For the editor's tests and the script.
    CGridCtrl& Grid() { return grid_; }
    CComboEx& ModeCombo() { return modes_; }
    CurveQV* GetWorkingCopy() const { return working_.get(); }
    // Whether the row's value cell takes input in the working copy's mode.
    bool IsRowEditable(int row) const;
    void SelectMode(unsigned mode);

protected:
    void OnLayout(const CRect& body) override;

private:
    void applyFooter();
    bool radiusSourceIsZero();
    void fillGrid(int fromScratch);
    void fillValues();
    void drawPreview(int draw);
    void finish(int accepted);
    void takePoint(int row, const CgPoint& point);
    CString pointName(int row) const;

    CComboEx modes_;
    CGridCtrl grid_;
    CImageList images_;
    CAlignEditor* owner_ = nullptr;
    CurveQV* curve_ = nullptr;
    std::unique_ptr<CurveQV> ownCurve_;
    std::unique_ptr<CurveQV> working_;
    double startDirection_ = 0.0;
    CString names_[3]; // centre, start, end
    int pickRow_ = -1;
};
