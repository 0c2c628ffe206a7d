#pragma once
// The road editors' view of the application: the stake manager's "DynamicHorizontal", and the
// road tool's roads: the project's and the background layers' alignments and the document's
// current and picked one; the project's file, the stake manager and the program settings. The pick tools keep
// the defaults.
#include "program/roads/CRoadEditorServices.h"

class CQuovaleApp;

class AppRoadEditorServices : public CRoadEditorServices {
public:
    explicit AppRoadEditorServices(CQuovaleApp& app) : app_(app) {}
    int DynamicHorizontal() override;
    std::vector<AlignmentQV*> CollectRoads() override;
    AlignmentQV* GetCurrentRoad() override;
    void SetCurrentRoad(AlignmentQV* road) override;
    AlignmentQV* GetPickedRoad() override;
    void ForgetRoad(AlignmentQV* road) override;
    CString GetProjectFileName() override;
    StkManager* GetStakeManager() override;
    void ShowProgramSettings(int page, std::function<void()> closed) override;

private:
    CQuovaleApp& app_;
};
