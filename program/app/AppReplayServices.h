#pragma once
// The application's side of the raw file replay: the open project's points, the program
// settings, the map's redraw hold and the progress window for the replay passes; the project
// loader's attach-and-replay. Installed with the application's other handlers.
#include "program/app/ProjectServices.h"
#include "program/raw/CReplayServices.h"

#include <memory>

class CProgressWnd;
class CQuovaleApp;

class AppReplayServices : public CReplayServices {
public:
    explicit AppReplayServices(CQuovaleApp& app);
    ~AppReplayServices() override;

    CgPoint* GetPoint(const CString& id) override;
    int StorePoint(Pnt& point, int role) override;
    void DeletePoint(CgPoint& point) override;
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override;
    CString GetPointIDRangeMin() override;
    void SetNextPointId(const CString& id) override;
    void BeginRedrawHold() override;
    void EndRedrawHold() override;
    void BeginProgress(const CString& title, const CString& text) override;
    void StepProgress() override;
    int PumpProgress() override;
    void EndProgress() override;
    int CheckFreeMemory(double requiredKB) override;

private:
    CQuovaleApp& app_;
    std::unique_ptr<CProgressWnd> progress_;
};

class AppRawReplayServices : public CRawReplayServices {
public:
    explicit AppRawReplayServices(CQuovaleApp& app) : app_(app) {}
    int AttachAndReplay(const CString& path, int mode) override;
    void WriteDeletePoint(const CString& id) override;

private:
    CQuovaleApp& app_;
};
