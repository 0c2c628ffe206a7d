#pragma once
// Where the DXF reader puts a drawing's layers: one segment per layer, keyed by the drawing's file
// and the layer's name. The project's drawing collection is the one the program reads into.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

class DxfLayerTarget {
public:
    virtual ~DxfLayerTarget() = default;
    // The target's segment under the parent segment, made once; 0 when it cannot be made.
    virtual plg::Key CreateSegment(plg::Key parent) = 0;
    // A new layer's segment; one of the same drawing and name before is removed. 0 when the target
    // has no segment.
    virtual plg::Key AddLayerSegment(const CString& name, const CString& file) = 0;
    // The segment of a layer added before; 0 when there is none.
    virtual plg::Key LayerSegment(const CString& name, const CString& file) const = 0;
    // A layer's state from the drawing's layer table: off (its colour negative) or frozen.
    virtual void SetLayerState(const CString& name, const CString& file, bool off, bool frozen) = 0;
    // Removes the layers of one drawing only.
    virtual void UnloadFile(const CString& file) = 0;
};
