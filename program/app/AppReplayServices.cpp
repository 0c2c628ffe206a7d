#include "program/app/AppReplayServices.h"

#include "platform/kits/CProgressWnd.h"
#include "program/app/CMapServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/model/CgPoint.h"

namespace {

CSvPnts* openStore() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->GetPoints() : nullptr;
}

} // namespace

AppReplayServices::AppReplayServices(CQuovaleApp& app) : app_(app) {}

AppReplayServices::~AppReplayServices() = default;

CgPoint* AppReplayServices::GetPoint(const CString& id) {
    CSvPnts* store = openStore();
    return store ? store->GetPoint(id) : nullptr;
}

int AppReplayServices::StorePoint(Pnt& point, int role) {
    CSvPnts* store = openStore();
    return store ? store->StorePoint(&point, 1, 1, role, 0, 0, 1, 0, 0, 1, 0) : 0;
}

void AppReplayServices::DeletePoint(CgPoint& point) {
    if (CSvPnts* store = openStore()) store->DeletePoint(&point, 0);
}

void AppReplayServices::ForEachPoint(const std::function<void(CgPoint&)>& visit) {
    CSvPnts* store = openStore();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (group) group->GetPointMap().ForEach([&](const CString&, CgPoint* point) { visit(*point); });
}

CString AppReplayServices::GetPointIDRangeMin() {
    return app_.Settings().pointIdMin;
}

void AppReplayServices::SetNextPointId(const CString& id) {
    CPointIdServices::Current().SetNextPointId(id);
}

void AppReplayServices::BeginRedrawHold() {
    CMapServices::Current().BeginRedrawHold();
}

void AppReplayServices::EndRedrawHold() {
    CMapServices::Current().EndRedrawHold();
}

void AppReplayServices::BeginProgress(const CString& title, const CString& text) {
    progress_ = std::make_unique<CProgressWnd>(nullptr, title.GetString());
    app_.FollowProgressText(*progress_);
    progress_->SetRange(0, 100, 5);
    progress_->SetText(text.GetString());
    progress_->ShowCancelButton(TRUE);
    progress_->PeekAndPump(FALSE);
}

void AppReplayServices::StepProgress() {
    if (progress_) progress_->StepIt();
}

int AppReplayServices::PumpProgress() {
    return progress_ && !progress_->PeekAndPump(FALSE) ? 0 : 1;
}

void AppReplayServices::EndProgress() {
    if (progress_) progress_->Hide();
    progress_.reset();
}

int AppReplayServices::CheckFreeMemory(double requiredKB) {
    return app_.CheckFreeMemory(requiredKB, 1);
}

int AppRawReplayServices::AttachAndReplay(const CString& path, int mode) {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->OpenAndReplay(path, mode) : 0;
}

void AppRawReplayServices::WriteDeletePoint(const CString& id) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteDeletePoint(id);
}
