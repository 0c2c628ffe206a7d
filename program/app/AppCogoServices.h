#pragma once
// The application's side of the line measurement dialogs and the inverse, baseline and invert
// tools: the driver, the set-up in force, the store point dialog, the raw file, the COGO history,
// the measuring bar, the main frame and the map.
#include "outside/plgraphics/Graphics.h"
#include "program/cogo/CCogoServices.h"

class CQuovaleApp;
class NDCModel;

class AppCogoServices : public CCogoServices {
public:
    explicit AppCogoServices(CQuovaleApp& app) : app_(app) {}
    int ReduceObservation(const Shot& shot, Pnt* out) override;
    double GetInstrumentHeight() override;
    int GetStation(Pnt* station, double* orientation) override;
    void SetLineOffsetKind(int kind) override;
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

    void EndInverseTool() override;
    void EndBaselineTool() override;
    void EndInvertTool() override;
    void SelectPoint(int start, const CString& prompt, const CString& current,
                     void (*callback)(int, CgPoint*)) override;

private:
    NDCModel* model();
    plg::Key sketch();

    CQuovaleApp& app_;
    plg::Key sketch_ = 0;
};
