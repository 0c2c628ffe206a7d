#pragma once
// The layers of the background drawings: one layer object per DXF layer of each drawing read,
// keyed by the drawing's file and the layer's name, so that two drawings with a layer "0" keep
// both and removing one drawing leaves the other's layers alone. Owns the DXF reader and writer.
#include "outside/plgraphics/Graphics.h"
#include "program/dxf/DxfLayerTarget.h"
#include "shared-library/model/Object.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class DXFObjectQV;
class FigInfo;
class NDCDxf;

class DXFCollectionQV : public Object, public DxfLayerTarget {
public:
    DXFCollectionQV();
    DXFCollectionQV(const DXFCollectionQV&) = delete;
    DXFCollectionQV& operator=(const DXFCollectionQV&) = delete;
    ~DXFCollectionQV() override;

    // DXF layers live in their drawings, never in the project's LandXML file.
    void toXml(FStream&) const override {}

    // A new layer object with its own segment under the collection's; one of the same drawing and
    // name before is unloaded and deleted. Null when the collection has no segment.
    DXFObjectQV* AddLayer(const CString& name, const CString& file);
    DXFObjectQV* Lookup(const CString& name, const CString& file) const;
    // Every layer, in the order they were added.
    std::vector<DXFObjectQV*> Layers() const;
    int GetCount() const { return int(order_.size()); }

    // Deletes the layer objects without touching the graphics.
    void DeleteAll();
    // Unloads and deletes every layer and empties the collection's segment and the block library.
    void CacheUnload() override;
    // Unloads and deletes the layers of one drawing only.
    void UnloadFile(const CString& file) override;
    // 1 shows the texts of every drawing, anything else hides them.
    void SetTextVisible(int value);
    int GetTextVisible() const { return textVisible_; }

    // Stores the drawing line a layer made (its figure record) as project points, and on the user's
    // choice as project linework; 0 when no layer made it or a point could not be stored.
    int ConvertFigure(FigInfo* figure);

    // The collection's segment under the parent segment, made once; the layers' segments go below.
    plg::Key CreateSegment(plg::Key parent) override;
    plg::Key AddLayerSegment(const CString& name, const CString& file) override;
    plg::Key LayerSegment(const CString& name, const CString& file) const override;
    // Off keeps the drawing's own layer flag; frozen hides the layer object, else it is shown.
    void SetLayerState(const CString& name, const CString& file, bool off, bool frozen) override;
    NDCDxf& GetDxf() { return *dxf_; }

    // The project's collection: the project document's once it holds one, else one kept here.
    static DXFCollectionQV& ForProject();

private:
    using LayerKey = std::pair<CString, CString>; // file, layer name
    void remove(const LayerKey& key);

    std::map<LayerKey, std::unique_ptr<DXFObjectQV>> layers_;
    std::vector<DXFObjectQV*> order_;
    int textVisible_ = 0;
    std::unique_ptr<NDCDxf> dxf_;
};

// How the collection of the open project is reached until the project document holds one.
class CDxfDocumentServices {
public:
    virtual ~CDxfDocumentServices() = default;
    static CDxfDocumentServices& Current();
    // Null puts the default back. The caller keeps ownership.
    static void Install(CDxfDocumentServices* services);
    // The default keeps one collection, made on first use.
    virtual DXFCollectionQV* GetDXFCollection();
};
