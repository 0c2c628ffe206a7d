#pragma once
// One layer of a background drawing: its name, the drawing file it comes from, its on/off switch
// and a figure header that the main program fills from the layer's geometry. Not written to
// LandXML here: the main program's layer class writes it.
#include "platform/framework/CString.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/Object.h"

#include <memory>

class DXFObject : public Object {
public:
    explicit DXFObject(Object* parent);
    // The figure header is the layer's own; copies would have to make their own.
    DXFObject(const DXFObject&) = delete;
    DXFObject& operator=(const DXFObject&) = delete;
    ~DXFObject() override = default;

    CString getName() const { return name_; }
    void setName(CString name) { name_ = std::move(name); }
    CString getFile() const { return file_; }
    void setFile(CString file) { file_ = std::move(file); }
    // Non-zero shows the layer; the value is kept as given.
    int GetDxfLayerVisible() const { return layerVisible_; }
    void SetDxfLayerVisible(int visible) { layerVisible_ = visible; }

    const std::unique_ptr<FigInfo> figure = std::make_unique<FigInfo>();

private:
    CString file_;
    CString name_;
    int layerVisible_ = 1;
};
