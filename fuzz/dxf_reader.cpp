// The DXF reader over any file: tables, blocks and entities read into a map model, the unsupported
// report made, and the drawing unloaded again. The model and the layer collection are made once and
// reset between inputs.
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzReuse.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/dxf/NDCDxf.h"
#include "program/projectmodel/DXFCollectionQV.h"

#include <memory>

namespace {

std::unique_ptr<NDCModel> makeModel() {
    auto model = std::make_unique<NDCModel>();
    model->Init();
    model->Reset();
    return model;
}

// What the read gave, made only for a check to compare: its result, its messages and the layers it
// made. The model is reset after the read, so that what the read made goes within the input: kept
// to the next one, it would make every input look like a leak to libFuzzer, which then runs it again.
std::string read(NDCModel& model, DXFCollectionQV& collection) {
    CString error, report;
    const int result = collection.GetDxf().Read(&model, L"\\drawing.dxf", &error);
    collection.GetDxf().GetUnsupportedReport(report);
    const std::string seen = FuzzReuse::Checking()
                                 ? std::to_string(result) + " " + std::to_string(collection.GetCount()) +
                                       " " + error.utf8() + "\n" + report.utf8()
                                 : std::string();
    collection.CacheUnload();
    model.Reset();
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("drawing.dxf", data, size);
    // Kept to the end of the process: the graphics they draw into go before static destructors.
    static NDCModel* model = makeModel().release();
    static auto* collection = new DXFCollectionQV();
    const std::string kept = read(*model, *collection);
    if (FuzzReuse::Checking()) {
        auto freshModel = makeModel();
        DXFCollectionQV freshCollection;
        FuzzReuse::Compare(kept, read(*freshModel, freshCollection), "the DXF reader");
    }
    return 0;
}
