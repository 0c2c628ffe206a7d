#include "program/app/AppCogoBars.h"

#include "program/cogo/CAreaToolbar.h"
#include "program/cogo/CBaselineToolbar.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/cogo/CInvertTool.h"
#include "program/cogo/CLineCmdBar.h"
#include "program/cogo/CLinePartitionToolbar.h"
#include "program/cogo/CMapToolbar.h"
#include "program/cogo/CMapViewBar.h"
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

// The map's own tools: the map tool and map view bars, the area bar and the line bars.
static bool startMapTool(MainFrameBar slot, const ToolStart& start, int* result);

std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    switch (slot) {
    case MainFrameBar::TemplateSave:
        return std::make_unique<CTemplateSaveToolbar>();
    case MainFrameBar::TemplateOpen:
        return std::make_unique<CTemplateOpenToolbar>();
    case MainFrameBar::Pattern:
        return std::make_unique<CPatternToolbar>();
    case MainFrameBar::Inverse:
        return std::make_unique<CInverseToolbar>();
    case MainFrameBar::Invert:
        return std::make_unique<CInvertTool>();
    case MainFrameBar::Baseline:
        return std::make_unique<CBaselineToolbar>();
    case MainFrameBar::MapTool:
        return std::make_unique<CMapToolbar>();
    case MainFrameBar::MapView:
        return std::make_unique<CMapViewBar>();
    case MainFrameBar::Area:
        return std::make_unique<CAreaToolbar>();
    case MainFrameBar::LineCommand:
        return std::make_unique<CLineCmdBar>();
    case MainFrameBar::LinePartition:
        return std::make_unique<CLinePartitionToolbar>();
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
    case MainFrameBar::Inverse:
        if (auto* bar = frameBar<CInverseToolbar>(slot))
            bar->Start(const_cast<CgPoint*>(static_cast<const CgPoint*>(start.item)));
        *result = 1;
        return true;
    case MainFrameBar::Invert:
        if (auto* bar = frameBar<CInvertTool>(slot)) bar->Start();
        *result = 1;
        return true;
    case MainFrameBar::Baseline:
        if (auto* bar = frameBar<CBaselineToolbar>(slot)) bar->Activate();
        *result = 1;
        return true;
    default:
        return startMapTool(slot, start, result);
    }
}

static bool startMapTool(MainFrameBar slot, const ToolStart& start, int* result) {
    *result = 1;
    switch (slot) {
    case MainFrameBar::MapTool:
        if (auto* bar = frameBar<CMapToolbar>(slot)) bar->Activate(static_cast<const Pnt*>(start.item));
        return true;
    case MainFrameBar::MapView:
        if (auto* bar = frameBar<CMapViewBar>(slot))
            bar->Activate(static_cast<CWnd*>(const_cast<void*>(start.item)));
        return true;
    case MainFrameBar::Area:
        if (auto* bar = frameBar<CAreaToolbar>(slot)) bar->Activate();
        return true;
    case MainFrameBar::LineCommand:
        if (auto* bar = frameBar<CLineCmdBar>(slot))
            bar->SetFigureNode(static_cast<SegmentPnt*>(const_cast<void*>(start.item)));
        return true;
    case MainFrameBar::LinePartition:
        if (auto* bar = frameBar<CLinePartitionToolbar>(slot))
            bar->Start(static_cast<SegmentPnt*>(const_cast<void*>(start.item)));
        return true;
    default:
        return false;
    }
}

CInverseToolbar* InverseBar() {
    return frameBar<CInverseToolbar>(MainFrameBar::Inverse);
}

bool InverseResult(int distance, CString* text, double* value) {
    const CInverseToolbar* bar = InverseBar();
    if (!bar) return false;
    *text = distance ? bar->GetDistanceText() : bar->GetDirectionText();
    *value = distance ? bar->GetDistance() : bar->GetDirection();
    return !text->IsEmpty();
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
    if (slot == MainFrameBar::LinePartition) {
        if (auto* bar = frameBar<CLinePartitionToolbar>(slot)) bar->DrawPreview(1);
        return true;
    }
    return false;
}

} // namespace cogobars
