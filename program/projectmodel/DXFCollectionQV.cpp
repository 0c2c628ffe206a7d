/*
 * Keeps the layer objects of the background drawings and their graphics segments in step. The map
 * layers_ owns each layer and finds it by file and name, while order_ borrows the same pointers to
 * keep the order of adding, so both must change together. CreateSegment has to run before
 * AddLayer, which refuses to work without the collection's key. Unloading goes through the layers
 * first, while they still exist, and then deletes them.
 */
#include "program/projectmodel/DXFCollectionQV.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/dxf/NDCDxf.h"
#include "program/projectmodel/DXFObjectQV.h"

namespace {

constexpr const char* kBlockLibrary = "?include library/block";

CDxfDocumentServices*& installed() {
    static CDxfDocumentServices* services = nullptr;
    return services;
}

void updateMap() {
    if (NDCView* view = CMapServices::Current().GetMapView()) view->UpdateDisplay(0);
}

} // namespace

CDxfDocumentServices& CDxfDocumentServices::Current() {
    static CDxfDocumentServices defaults;
    return installed() ? *installed() : defaults;
}

void CDxfDocumentServices::Install(CDxfDocumentServices* services) {
    installed() = services;
}

DXFCollectionQV* CDxfDocumentServices::GetDXFCollection() {
    // Made on the first call and not deleted here, so the pointer stays valid until the program
    // ends.
    static auto* collection = new DXFCollectionQV();
    return collection;
}

int DXFCollectionQV::ConvertFigure(FigInfo* figure) {
    // The first layer that recognises the figure stores it, and its result is returned even when
    // it is 0.
    for (DXFObjectQV* layer : order_)
        if (layer->MadeFigure(figure)) return layer->StoreFigure(figure);
    return 0;
}

DXFCollectionQV& DXFCollectionQV::ForProject() {
    return *CDxfDocumentServices::Current().GetDXFCollection();
}

DXFCollectionQV::DXFCollectionQV() : Object(nullptr), dxf_(std::make_unique<NDCDxf>(this)) {}

DXFCollectionQV::~DXFCollectionQV() {
    // The layers go before the DXF reader and writer.
    DeleteAll();
    dxf_.reset();
}

plg::Key DXFCollectionQV::CreateSegment(plg::Key parent) {
    // A key whose segment is no longer valid is not reused; a new segment is made in its place.
    if (getNDCkey() && plg::ShowKeyStatus(getNDCkey()) == "valid") return getNDCkey();
    if (!parent) return 0;
    plg::OpenSegmentByKey(parent);
    const plg::Key key = plg::OpenSegment("dxf layers");
    // The class has two bases, so the pointer is stored as Object* and must be read back as that
    // type.
    plg::SetUserIndex(0, static_cast<Object*>(this));
    plg::CloseSegment();
    plg::CloseSegment();
    setNDCkey(key);
    setNDC();
    // Applies a setting made before the segment existed; it needs the key set above.
    SetTextVisible(textVisible_);
    return key;
}

DXFObjectQV* DXFCollectionQV::AddLayer(const CString& name, const CString& file) {
    if (!getNDCkey()) return nullptr;
    const LayerKey key{file, name};
    // Clears an earlier layer with this key first, as emplace would keep the old entry and drop
    // the new layer.
    remove(key);
    auto layer = std::make_unique<DXFObjectQV>(this);
    layer->setName(name);
    layer->setFile(file);
    layer->CreateNDCSegment(name);
    DXFObjectQV* made = layer.get();
    layers_.emplace(key, std::move(layer));
    order_.push_back(made);
    return made;
}

DXFObjectQV* DXFCollectionQV::Lookup(const CString& name, const CString& file) const {
    const auto found = layers_.find({file, name});
    return found == layers_.end() ? nullptr : found->second.get();
}

plg::Key DXFCollectionQV::AddLayerSegment(const CString& name, const CString& file) {
    DXFObjectQV* layer = AddLayer(name, file);
    return layer ? layer->getNDCkey() : 0;
}

plg::Key DXFCollectionQV::LayerSegment(const CString& name, const CString& file) const {
    DXFObjectQV* layer = Lookup(name, file);
    return layer ? layer->getNDCkey() : 0;
}

void DXFCollectionQV::SetLayerState(const CString& name, const CString& file, bool off, bool frozen) {
    DXFObjectQV* layer = Lookup(name, file);
    if (!layer) return;
    // Acts only when off is set; a layer switched off before is not switched on here.
    if (off) layer->SetDxfLayerVisible(0);
    if (frozen)
        layer->resetVisible();
    else
        layer->setVisible();
}

std::vector<DXFObjectQV*> DXFCollectionQV::Layers() const {
    return order_;
}

void DXFCollectionQV::remove(const LayerKey& key) {
    const auto found = layers_.find(key);
    if (found == layers_.end()) return;
    found->second->CacheUnload();
    // The borrowed pointer leaves order_ before the map entry, which owns the layer, is erased.
    std::erase(order_, found->second.get());
    layers_.erase(found);
}

void DXFCollectionQV::DeleteAll() {
    order_.clear();
    layers_.clear();
}

void DXFCollectionQV::CacheUnload() {
    for (DXFObjectQV* layer : order_)
        layer->CacheUnload();
    DeleteAll();
    if (!getNDCkey()) return;
    if (plg::ShowKeyStatus(getNDCkey()) == "valid") {
        plg::OpenSegmentByKey(getNDCkey());
        hoops_flush_contents(".", "everything");
        plg::CloseSegment();
    }
    // The block library is emptied only here; UnloadFile leaves it alone for the drawings that
    // remain.
    if (plg::SegmentExists(kBlockLibrary)) hoops_flush_contents(kBlockLibrary, "everything");
    updateMap();
    resetNDC();
}

void DXFCollectionQV::UnloadFile(const CString& file) {
    // The keys are copied first, because remove erases from the map and would break a loop running
    // over it.
    std::vector<LayerKey> keys;
    for (const auto& [key, layer] : layers_)
        if (key.first == file) keys.push_back(key);
    for (const LayerKey& key : keys)
        remove(key);
    updateMap();
}

void DXFCollectionQV::SetTextVisible(int value) {
    // Remembered even without a segment, so that CreateSegment can apply it later.
    textVisible_ = value;
    if (!getNDCkey()) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetVisibility(value == 1 ? "text=on" : "text=off");
    plg::CloseSegment();
    updateMap();
}
