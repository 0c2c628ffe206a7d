#include "program/roads/RoadEditGraphics.h"

#include "outside/plgraphics/Graphics.h"
#include "program/map/CMapServices.h"
#include "program/map/NDCModel.h"
#include "program/map/NDCModelWorkArea.h"

namespace roadedit {

AlignmentLayer::AlignmentLayer(bool selected) : selected_(selected) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    layer_ = std::make_unique<NDCModelWorkArea>(*model, "alignment");
    if (selected_) plg::OpenSegment("selected");
}

AlignmentLayer::~AlignmentLayer() {
    if (layer_ && selected_) plg::CloseSegment();
}

} // namespace roadedit
