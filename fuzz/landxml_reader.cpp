// The project file reader over any file: read into a design document with a units receiver and
// the boxes silenced, then written again and emptied.
#include "fuzz/FuzzFolder.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/LandXML.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Units.h"

namespace {
class SilentPrompts : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
    int AskYesNo(const CString&, const CString&) override { return 0; }
    int ShowSingleChoice(const CString&, const CString&, const CString&, int checked) override {
        return checked;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("in.xml", data, size);
    static SilentPrompts prompts;
    CProjectPromptServices::Install(&prompts);
    LXDocQV doc;
    Units units;
    CString error;
    {
        LandXML reader;
        reader.LoadDocument(L"\\in.xml", &doc, &units, &error);
    }
    FStream stream(L"\\out.xml");
    doc.toXml(stream);
    stream.Close();
    doc.CacheUnload();
    return 0;
}
