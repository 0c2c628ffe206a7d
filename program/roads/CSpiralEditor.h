#pragma once
// The spiral element editor: one transition spiral of an alignment, entered by rotation, start
// and end radius and length, solved from the start point and direction that the element before
// it gives, with every derived value in the table and the spiral drawn with its end marks in the
// map. Everything typed goes to a working copy; OK writes it into the alignment's spiral.
#include "program/roads/CRoadValueEditor.h"

#include <memory>

class AlignmentQV;
class CAlignEditor;
class SpiralQV;

class CSpiralEditor : public CRoadValueEditor {
public:
    static constexpr UINT kTemplate = 2181;
    enum Row : int {
        kRotation,
        kRadiusStart,
        kRadiusEnd,
        kLength,
        kTheta,
        kStartStation,
        kStartNorth,
        kStartEast,
        kStartDirection,
        kEndStation,
        kEndNorth,
        kEndEast,
        kEndDirection,
        kPINorth,
        kPIEast,
        kRowCount,
    };
    // The solver's calculation method of an entered spiral.
    static constexpr unsigned kCalcMethod = 369;

    CSpiralEditor();
    ~CSpiralEditor() override;

    // Starts editing the spiral (nothing for null); the alignment is not used.
    void SetSpiral(SpiralQV* spiral, AlignmentQV* alignment, CAlignEditor* owner);
    // refresh 0 builds the table anew, 1 solves the working copy and rewrites the values.
    void FillGrid(int refresh);
    // clear 1 only empties the preview.
    void DrawPreview(int clear);
    void OnGridEndEdit(int row, int col, const CString& text) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Hides the editor and hands the spiral back to the alignment editor: 1, or 0 without one.
    virtual int CloseEditor();

    SpiralQV* GetWorkingCopy() const { return working_.get(); }

private:
    void writeValues();

    CAlignEditor* owner_ = nullptr;
    SpiralQV* spiral_ = nullptr;
    std::unique_ptr<SpiralQV> working_;
};
