#pragma once
// The spiral-curve-spiral editor: an entry spiral, a circular curve and an exit spiral added
// together, entered by rotation, the two spiral lengths, the shared radius and the curve length,
// chained from the entry spiral's start, with the stations and coordinates of TS, SC, CS and ST
// and the three elements drawn with marks at those points. Everything typed goes to working
// copies; OK writes them into the three elements.
#include "program/roads/CRoadValueEditor.h"

#include <memory>

class AlignmentQV;
class CAlignEditor;
class CurveQV;
class SpiralQV;

class CSCSEditor : public CRoadValueEditor {
public:
    static constexpr UINT kTemplate = 2583;
    enum Row : int {
        kRotation,
        kEntryLength,
        kExitLength,
        kRadius,
        kCurveLength,
        kTSStation,
        kTSNorth,
        kTSEast,
        kTSDirection,
        kSCStation,
        kSCNorth,
        kSCEast,
        kCSStation,
        kCSNorth,
        kCSEast,
        kSTStation,
        kSTNorth,
        kSTEast,
        kSTDirection,
        kRowCount,
    };
    static constexpr unsigned kSpiralMethod = 369;
    static constexpr unsigned kCurveMethod = 2105;

    CSCSEditor();
    ~CSCSEditor() override;

    // Starts editing the three new elements (nothing without the curve); the alignment is not used.
    void SetElements(SpiralQV* entry, CurveQV* curve, SpiralQV* exit, AlignmentQV* alignment,
                     CAlignEditor* owner);
    void FillGrid(int refresh);
    void DrawPreview(int clear);
    void OnGridEndEdit(int row, int col, const CString& text) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CloseEditor();

    SpiralQV* GetEntryCopy() const { return entryCopy_.get(); }
    CurveQV* GetCurveCopy() const { return curveCopy_.get(); }
    SpiralQV* GetExitCopy() const { return exitCopy_.get(); }

private:
    // Solves the three copies in turn from the entry spiral; false at the first failure, with
    // *status 0 when that was a spiral still without length or radius.
    bool chain(int* status);
    void writeValues();

    CAlignEditor* owner_ = nullptr;
    SpiralQV* entry_ = nullptr;
    CurveQV* curve_ = nullptr;
    SpiralQV* exit_ = nullptr;
    std::unique_ptr<CurveQV> curveCopy_;
    std::unique_ptr<SpiralQV> entryCopy_;
    std::unique_ptr<SpiralQV> exitCopy_;
};
