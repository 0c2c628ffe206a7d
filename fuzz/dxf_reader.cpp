// The DXF reader over any file: tables, blocks and entities read into a map model of its own, the
// unsupported report made, and the drawing unloaded again.
#include "fuzz/FuzzFolder.h"
#include "program/map/NDCDxf.h"
#include "program/map/NDCModel.h"
#include "program/map/NDCRegistry.h"
#include "program/projectmodel/DXFCollectionQV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("drawing.dxf", data, size);
    static NDCModel* model = [] {
        auto* m = new NDCModel();
        m->Init();
        return m;
    }();
    model->Reset();
    DXFCollectionQV collection;
    CString error, report;
    collection.GetDxf().Read(model, L"\\drawing.dxf", &error);
    collection.GetDxf().GetUnsupportedReport(report);
    collection.CacheUnload();
    return 0;
}
