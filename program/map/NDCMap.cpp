#include "program/map/NDCMap.h"

#include "platform/framework/CWnd.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CHoopsAccess.h"
#include "program/map/CMapSegmentAccess.h"
#include "shared-library/appbase/CQVBaseApp.h"

NDCMap::NDCMap(CQVBaseApp& app, int colourScheme)
    : app_(app), model_(std::make_unique<NDCModel>()), access_(std::make_unique<CHoopsAccess>(*model_)),
      segments_(std::make_unique<CMapSegmentAccess>()) {
    model_->SetColourScheme(colourScheme);
    model_->Reset();
    app_.SetHoopsAccess(access_.get());
    SegmentAccessServices::Install(segments_.get());
    CMapServices::Install(this);
}

NDCMap::~NDCMap() {
    // Holds still open at exit end without a redraw.
    for (auto& hold : holds_)
        hold->SetNoFinalUpdate(1);
    while (!holds_.empty())
        holds_.pop_back();
    CMapServices::Install(nullptr);
    SegmentAccessServices::Install(nullptr);
    if (app_.GetHoopsAccess() == access_.get()) app_.SetHoopsAccess(nullptr);
    view_.reset();
    model_.reset();
}

NDCView* NDCMap::CreateView(HWND window) {
    if (view_) return view_.get();
    auto view = std::make_unique<NDCView>(model_.get(), "?project", "msw", nullptr, window);
    view->SetMapColourMode(model_->GetColourScheme());
    if (!view->Init()) return nullptr;
    view_ = std::move(view);
    return view_.get();
}

void NDCMap::Redraw() {
    if (view_) view_->UpdateDisplay(0);
}

CWnd* NDCMap::GetMapWindow() {
    return view_ && view_->GetHWND() ? CWnd::FromHandle(view_->GetHWND()) : nullptr;
}

void NDCMap::BeginRedrawHold() {
    holds_.push_back(std::make_unique<CNDCUpdateLock>());
}

void NDCMap::EndRedrawHold() {
    if (!holds_.empty()) holds_.pop_back();
}
