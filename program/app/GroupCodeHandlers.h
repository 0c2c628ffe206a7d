#pragma once
// The application's side of the group codes: the main frame's group-code bar and panel, and the
// services the engine, its screens and the figure list use; as the frame's neighbours also the key
// map's workflows the application runs itself. Installed with the application's other handlers.
#include "program/map/CMapFrameNeighbours.h"
#include "program/points/CGroupCodeServices.h"

#include <memory>

class CQuovaleApp;

class GroupCodeHandlers : public CGroupCodeServices, public CMapFrameNeighbours {
public:
    explicit GroupCodeHandlers(CQuovaleApp& app);
    ~GroupCodeHandlers() override;

    // The frame's neighbours for the group-code bar and the surface tool bar; every other bar keeps
    // the defaults.
    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override;
    int StartTool(MainFrameBar bar, const ToolStart& start) override;
    void EndTool(MainFrameBar bar) override;
    void SetGroupCodeActive(int on) override;
    int IsGroupCodePanelWanted() override;
    void ShowGroupCodePanel(int show) override;
    void RunWorkflow(KeyWorkflow workflow) override;
    // The link's peer went away: the total-station driver lets go of it.
    void Disconnect() override;
    // A line picked for a road editor goes back to it.
    void HandPickedLine(Object* requester, void* figure) override;

    CGroupCodeEngine* GetEngine() override;
    CGroupCodeEngine* GetDefaults() override;
    int SaveSettings() override;
    int SaveProjectIni() override;
    CString GetProjectFileName() override;
    void ActivateGroupCodeBar(int start) override;
    CGroupCodePanel* GetGroupCodePanel() override;
    CGroupCodeToolbar* GetVisibleToolbar() override;
    // The measuring bar goes back to its last plain measuring mode.
    void ResetMeasuringMode() override;
    CWnd* GetMapView() override;
    void RedrawMap() override;
    // The frame's line command bar lets go of a figure that is about to be deleted.
    void ReleaseLineBarSegment(const FigInfo* figure) override;
    int SelectAutomapCode(CString& code) override;
    // The global running offsets, and their dialog (the GNSS one while a receiver is active).
    COffsets* GetRunningOffsets() override;
    int EditOffsets(COffsets& offsets, int gnss) override;
    int CodeConnectsPoints(const CString& code) override;
    int HasAttributeTables() override;
    int EditFigureAttributes(const CString& key, const CString& name) override;

private:
    CGroupCodeToolbar* bar() const;

    CQuovaleApp& app_;
    std::unique_ptr<CGroupCodePanel> panel_;
};
