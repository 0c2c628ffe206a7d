/*
 * Gives the COGO side one object to call for instrument readings, point storage, map drawing and
 * tool control, while holding little state of its own: a reference to the application and two
 * sketch keys. Callers work through the CCogoServices base, so an override here has to keep the
 * base's signature. The observation, station and backsight calls hand their results back through
 * pointer arguments beside an int result.
 */
#pragma once
// The application's side of the line measurement dialogs and the inverse, baseline and invert
// tools: the driver, the set-up in force, the store point dialog, the raw file, the COGO history,
// the measuring bar, the main frame and the map.
#include "outside/plgraphics/Graphics.h"
#include "program/cogo/CCogoServices.h"

// Named but not included: the header needs these two types by reference and pointer alone, so code
// that calls into them must include their own headers.
class CQuovaleApp;
class NDCModel;

class AppCogoServices : public CCogoServices {
public:
    // Stores the reference and nothing more, so the application object has to outlive this one.
    explicit AppCogoServices(CQuovaleApp& app) : app_(app) {}
    int ReduceObservation(const Shot& shot, Pnt* out) override;
    double GetInstrumentHeight() override;
    int GetStation(Pnt* station, double* orientation) override;
    void SetLineOffsetKind(int kind) override;
    // The point is taken by non-const reference, so the caller's copy may be altered by the call.
    int StorePoint(Pnt& point, int flags, const CString& title) override;
    CTDSRaw* GetRawFile() override;
    void AppendCogoHistory(const CString& text) override;
    void ShowReport(const CString& title, const CString& text) override;
    int GetUseAssistantOnOpen() override;
    void SetSetupDealtWith() override;

    void SetPrompt(const CString& text) override;
    void ClearConstructionLines(int sublayer) override;
    void DrawConstructionLine(const Pnt& a, const Pnt& b, int colourIndex, int type, int sublayer) override;
    void ClearMarkers(int kind) override;
    void InsertMarker(const Pnt& at, int bitmap, int kind) override;
    void SetToolState(int state, Object* listener) override;
    void ClearToolState() override;
    int GetUIMode() override;
    void UpdateDisplay() override;
    void ClearSketch() override;
    void SketchMarker(const Pnt& at, int colourIndex) override;
    void SketchLeg(int kind, CgPoint* from, CgPoint* to, CgPoint* third, int colourIndex, int arrow) override;

    // The map tools' side (AppMapTools.cpp).
    void DrawConstructionArc(const Pnt& start, const Pnt& centre, const Pnt& end, int longArc,
                             int colourIndex, int type, int sublayer) override;
    void DrawConstructionArc3Pt(const Pnt& start, const Pnt& onArc, const Pnt& end, int colourIndex, int type,
                                int sublayer) override;
    void InsertLabelledMarker(const Pnt& at, int bitmap, int kind, const CString& label) override;
    // item carries no type, so the compiler can't check it; the caller and the implementation have
    // to agree for each tool what it points to.
    void ActivateTool(Tool tool, int start, const void* item) override;
    void PostProgramMenu() override;
    CAreaCalcDlg* GetAreaCalcDlg() override;
    int GetInstrumentType() override;
    int CanTurnTo() override;
    double GetTargetHeight() override;
    int GetBacksight(Pnt* station, double* circle, double* azimuth) override;
    int TurnToAngles(double horizontal, double zenith) override;
    int IsDistoInUse() override;
    CFigures* GetFigures() override;
    FeatureControl* GetCurrentFeature() override;
    void SetLineCommand(int command) override;
    void ContinueFigure(FigInfo* figure) override;
    void ConvertDrawingFigure(FigInfo* figure) override;
    void StakeFigure(FigInfo* figure, SegmentPnt* node) override;
    CString GetNextPointId() override;
    void SetNextPointId(const CString& stored) override;
    int StoreNewPoint(Pnt& point) override;
    void ClearPartitionPreview() override;
    void DrawPartitionPreview(SegmentPnt* segment, const std::vector<Pnt>& marks) override;

    void EndInverseTool() override;
    void EndBaselineTool() override;
    void EndInvertTool() override;
    // callback is a plain function pointer without a context argument, so a capturing lambda can't
    // be passed and the receiver has to find its own state.
    void SelectPoint(int start, const CString& prompt, const CString& current,
                     void (*callback)(int, CgPoint*)) override;

private:
    NDCModel* model();
    plg::Key sketch();

    CQuovaleApp& app_;
    plg::Key sketch_ = 0;
    // Kept apart from sketch_, so the partition preview has a key of its own; both start at 0.
    plg::Key partitionSketch_ = 0;
};
