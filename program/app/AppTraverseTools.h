#pragma once
// The application's side of the traverse tools: the measurement controller's status record and
// set-up, the open project's points and raw file, the map and the main frame; and the main
// frame's two slots they fill, the traverse and intersection bar and the offset intersection bar.
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CFrameNeighbourServices.h"

class CQuovaleApp;
class NDCModel;
class NDCView;

class AppTraverseToolServices : public CTraverseToolServices {
public:
    explicit AppTraverseToolServices(CQuovaleApp& app) : app_(app) {}

    TscStat& GetState() override;
    int GetSetup(COrientate& setup) override;
    CgPoint* GetPoint(const CString& id) override;
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override;
    CTDSRaw* GetRawFile() override;
    int EditPoint(Pnt& point, int flags) override;
    void AppendCogoHistory(const CString& text) override;

    void DrawConstructionLine(const Pnt& from, const Pnt& to, int type, int sublayer) override;
    void ClearConstructionLines(int sublayer) override;
    void ClearAllConstructionLines() override;
    void ClearSketch(const char* name) override;
    void OpenSketch(const char* name) override;
    void SketchMarker(const Pnt& at, int colourIndex, int size) override;
    void SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) override;
    void SketchCircle(const Pnt& centre, double radius) override;
    void InsertMarker(const Pnt& at, int image, int kind, const CString& label) override;
    void ClearMarkers(int kind) override;
    void UpdateDisplay() override;

    void SetPromptText(const CString& text) override;
    void SetToolState(int state, Object* receiver) override;
    void ClearToolState() override;
    void SelectPointInMap(const CString& prompt, const CString& id, PickCallback callback) override;
    void EndPointSelection() override;
    int GetUIMode() override;
    int IsLandscapeScreen() override;
    void ShowViewControl() override;
    void EndTraverseTool() override;
    void EndOffsetIntersection() override;
    void PostProgramMenu() override;

    // The resection, reference line and trilateration tools (AppResectionTools.cpp).
    void SketchPatternLine(const Pnt& from, const Pnt& to, int colourIndex, const char* pattern,
                           int arrow) override;
    CString GetNextPointId() override;
    int StoreCalculatedPoint(Pnt& point) override;
    int ShowBacksightResult(const structOrientate& record, const Shot& shot) override;
    void ApplySetup(const COrientate& setup) override;
    void MarkAssistantDone() override;
    double SendInstrumentHeight(double height) override;
    void ResetMeasuringMode() override;
    void ShowMeasuringBar(int show) override;
    void EndResectionTool() override;
    void SetViewControl(int show) override;
    void RunWorkerTool(CWnd* dialog) override;

private:
    NDCModel* model() const;
    NDCView* view() const;

    CQuovaleApp& app_;
    long sketch_ = 0;
};

namespace traversebars {

// The bar of the slot, null for a slot that is not one of these.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot);
// False for a slot that is not one of these; *result receives the start's answer.
bool Start(MainFrameBar slot, int* result);

} // namespace traversebars
