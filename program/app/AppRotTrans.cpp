/*
 * Builds the rotate, translate and scale page together with the services it works through, and
 * keeps both in one AppRotTrans object. GetRotTransPage makes that object on the first request and
 * then hands out the same page. The services fetch the open point store, the raw file, the set-up
 * and the windows at each call, so the page can stay alive while projects are opened and closed.
 */
#include "program/app/AppRotTrans.h"

#include "platform/framework/CWinApp.h"
#include "program/app/AppTraverseCtrl.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CStationSetupServices.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/CPageRotTrans.h"
#include "program/cogo/CRotTransServices.h"
#include "program/drawing/NDCView.h"
#include "program/points/CTopoToolbar1.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/computation/Pnt.h"

namespace {

class AppRotTransServices : public CRotTransServices {
public:
    explicit AppRotTransServices(CQuovaleApp& app) : app_(app) {}

    CgPointsQV* GetPointGroup() override {
        CSvPnts* store = CQuovaleDoc::OpenPoints();
        return store ? store->GetPointGroup() : nullptr;
    }
    int StorePoint(Pnt& point, int role, int dtm, int surveyType, int zone) override {
        CSvPnts* store = CQuovaleDoc::OpenPoints();
        // Only a result of exactly 1 counts as stored; any other code, and a missing store, come
        // back as 0.
        return store && store->StorePoint(
                            &point, {.role = role, .dtm = dtm, .surveyType = surveyType, .zone = zone}) == 1
                   ? 1
                   : 0;
    }
    CTDSRaw* GetRawFile() override { return app_.GetRawFile(); }
    int IsSetupPoint(const CString& id) override {
        AppStakeSetup setup;
        return setup.IsOccupiedPoint(id) || setup.IsBacksightPoint(id) ? 1 : 0;
    }
    // The set-up is cleared first, so the orientation is redrawn from the cleared state; the
    // view's arrow goes last.
    void ResetStationSetup() override {
        AppStakeSetup().ClearStationSetup();
        CStationSetupServices::Current().DrawOrientation();
        if (NDCView* view = app_.GetNDCView()) view->ClearArrow();
    }
    int CheckFreeMemory(int kilobytes) override { return app_.CheckFreeMemory(double(kilobytes), 1); }
    // The bar's current figure and the line command are dropped before the redraw, so no line
    // stays in progress on a figure whose points have moved.
    void RedrawFigures() override {
        CMainFrame* frame = CMainFrame::Instance();
        if (auto* bar = frame ? dynamic_cast<CTopoToolbar1*>(frame->GetBar(MainFrameBar::Topo1)) : nullptr)
            bar->SetCurrentFigure(nullptr);
        app_.SetLineCommand(0);
        CFeatureCodeServices::Current().RedrawFigures();
    }
    void ClearMenuStack() override {
        if (CMenuApp* menus = app_.GetMenuApp()) menus->ClearMenuStack();
    }
    void ShowPointTable() override {
        // SendMessage returns after the command is handled; PostProgramMenu queues its command
        // instead, so the calling page can finish first.
        if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, CPageRotTrans::kCmdPointTable, 0);
    }
    void PostProgramMenu() override {
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, CPageRotTrans::kCmdProgramMenu, 0);
    }
    CWnd* GetMainWindow() override { return AfxGetMainWnd(); }

private:
    CQuovaleApp& app_;
};

} // namespace

// The page is constructed before Install runs, so its constructor cannot count on these services.
AppRotTrans::AppRotTrans(CQuovaleApp& app)
    : services_(std::make_unique<AppRotTransServices>(app)), page_(std::make_unique<CPageRotTrans>()) {
    CRotTransServices::Install(services_.get());
}

// The page goes first, while its services are still installed. They are taken out only if they are
// still the current ones, so a later handler is not removed by mistake.
AppRotTrans::~AppRotTrans() {
    page_.reset();
    if (&CRotTransServices::Current() == services_.get()) CRotTransServices::Install(nullptr);
}

CPageRotTrans* CQuovaleApp::GetRotTransPage() {
    if (!rotTrans_) rotTrans_ = std::make_unique<AppRotTrans>(*this);
    return &rotTrans_->Page();
}
