#include "program/app/AppCogoBars.h"

#include "program/cogo/CPatternToolbar.h"
#include "program/cogo/CTemplateToolbars.h"
#include "program/ui/CMainFrame.h"

namespace cogobars {

namespace {

template <class Bar> Bar* frameBar(MainFrameBar slot) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<Bar*>(frame->GetBar(slot)) : nullptr;
}

} // namespace

std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    switch (slot) {
    case MainFrameBar::TemplateSave:
        return std::make_unique<CTemplateSaveToolbar>();
    case MainFrameBar::TemplateOpen:
        return std::make_unique<CTemplateOpenToolbar>();
    case MainFrameBar::Pattern:
        return std::make_unique<CPatternToolbar>();
    default:
        return nullptr;
    }
}

bool Start(MainFrameBar slot, const ToolStart& start, int* result) {
    switch (slot) {
    case MainFrameBar::TemplateSave:
        if (auto* bar = frameBar<CTemplateSaveToolbar>(slot)) bar->Activate();
        *result = 1;
        return true;
    case MainFrameBar::TemplateOpen: {
        auto* bar = frameBar<CTemplateOpenToolbar>(slot);
        *result = bar ? bar->Activate() : 0;
        return true;
    }
    case MainFrameBar::Pattern: {
        auto* bar = frameBar<CPatternToolbar>(slot);
        *result = bar ? bar->Activate(start.text) : 1;
        return true;
    }
    default:
        return false;
    }
}

bool End(MainFrameBar slot) {
    if (slot == MainFrameBar::TemplateSave) {
        if (auto* bar = frameBar<CTemplateSaveToolbar>(slot)) bar->Redraw(1);
        return true;
    }
    if (slot == MainFrameBar::TemplateOpen) {
        if (auto* bar = frameBar<CTemplateOpenToolbar>(slot)) bar->Redraw(1);
        return true;
    }
    return false;
}

} // namespace cogobars
