#pragma once
// The application with a project whose points 1 to 10^5 exist and a station set up on two of them,
// the driver that reduces the shots installed over the application's: for the benchmarks of what a
// surveyor waits for at each stored shot.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"

#include <filesystem>
#include <memory>

namespace bench_project {

constexpr int kRun = 100000;

// The driver that reduces the shots; the rest of the program is the application's.
class BenchDriver : public CT2Services {
public:
    explicit BenchDriver(T2& driver) : driver_(driver) { Install(this); }
    ~BenchDriver() override { Install(nullptr); }
    int GetInstType() override { return T2::kInstTotalStation; }
    T2* GetDriver() override { return &driver_; }
    CSurveyUtility& GetSurveyUtility() override { return utility; }
    int StoreSideshot(const Shot& shot) override { return controller ? controller->StoreSideshot(shot) : 0; }
    CSurveyUtility utility;
    TraverseCtrl* controller = nullptr;

private:
    T2& driver_;
};

// The application with a project whose points 1 to 10^5 exist, a station set up on two of them.
class Project {
public:
    // The driver may be one of the benchmark's own; it outlives the project.
    explicit Project(const char* name, T2& driver) : folder_(name) {
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app_.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc_));
        handlers_ = std::make_unique<AppServiceHandlers>(app_);
        driver_ = std::make_unique<BenchDriver>(driver);
        doc_.GetProjectFiles().SetProjectFile(L"\\QV Projects\\Bench");
        std::filesystem::create_directories(folder_.path() / "QV Projects" / "Bench");
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Bench");
        doc_.GetPoints()->SetPointGroup(group);
        group->OpenTable(doc_.GetProjectFiles().MakePathName(L".dbf"));
        // Written as an import writes, flushed once at the end.
        group->SetFlushImmediate(0);
        for (int i = 1; i <= kRun; ++i) {
            Pnt p(1000.0 + i % 1000, 2000.0 + i / 1000, 50.0);
            p.SetIdTxt(CString(FormatText(L"%d", i)), nullptr);
            doc_.GetPoints()->StorePoint(&p, {.updateSurface = 0, .role = 1, .remember = 0});
        }
        group->SetFlushImmediate(1);
        COrientate setup;
        setup.SetStationPoint(L"1");
        setup.SetBacksightPoint(L"2");
        setup.m_backsightShot.InitShot(0, 90, UNDEFINED_VALUE, 0);
        setup.m_instrumentHeight = 1.5;
        setup.m_orientationSet = setup.m_backsightObserved = setup.m_heightSet = 1;
        app_.GetTraverseCtrl()->SetSetup(setup);
        driver_->controller = app_.GetTraverseCtrl();
    }
    ~Project() {
        driver_.reset();
        handlers_.reset();
        app_.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
    }
    CQuovaleApp& App() { return app_; }
    CQuovaleDoc& Doc() { return doc_; }

private:
    measure::BenchFolder folder_;
    TestHarness harness_{240, 320};
    CQuovaleApp app_;
    CQuovaleDoc doc_;
    std::unique_ptr<AppServiceHandlers> handlers_;
    std::unique_ptr<BenchDriver> driver_;
};

} // namespace bench_project
