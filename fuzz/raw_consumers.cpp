// A whole raw file read by the raw file's consumers: the cut sheets of every kind, the SDR33
// export, the HeXML survey feed, the typed records of the export (every field of every line) and
// the editor's parse-only check of each line; all end cleanly whatever the bytes.
#include "FuzzFolder.h"
#include "platform/system/WideText.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CRawRecord.h"
#include "program/raw/CRawRecordCollection.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"

#include <string>

namespace {

// Every field number in one format.
class AllFields : public CRawConsumerServices {
public:
    bool FindExportFormat(const CString& name, RawExportFormat* format) override {
        format->name = name;
        format->fields.clear();
        for (int field = 0; field <= 61; ++field)
            format->fields.push_back(field);
        format->gnssTimeDefine =
            name == L"calendar" ? RawExportFormat::kCalendar : RawExportFormat::kGpsWeekSeconds;
        return true;
    }
    bool HasAveraging(const CString& name) override { return !name.IsEmpty(); }
};

class Quiet : public CReplayServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
};

void typedRecords(const std::string& text, int calendar) {
    CRawRecordCollection records;
    auto* record = new CRawRecord;
    RawExportSpec spec;
    spec.outputFormat = calendar ? L"calendar" : L"weeks";
    spec.includeAvgMeas = 1;
    spec.angularFormat = calendar;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const CString line(pl::sys::FromUtf8(std::string_view(text).substr(start, end - start)).c_str());
        start = end + 1;
        record->ParseLine(line, records.GetAt(records.GetCount() - 1));
        if (!record->IsComplete()) continue;
        CString out;
        record->FormatLine(&spec, &out);
        records.Add(record);
        record = new CRawRecord;
        record->CarryOverFields(records.GetAt(records.GetCount() - 1));
    }
    delete record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static AllFields fields;
    static Quiet quiet;
    CRawConsumerServices::Install(&fields);
    CReplayServices::Install(&quiet);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The export's typed records read the text alone: no file, no replay.
    if (data[0] % 5 == 3) {
        typedRecords(text, data[0] & 8);
        return 0;
    }
    FuzzFolder::Get().Write("Job/job.raw", text);
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\Job\\job.raw", CTDSRaw::ReplayPlain);
    const int kinds[] = {1, 2, 3, 12, 16, 18, 20, 24};
    switch (data[0] % 5) {
    case 0:
        raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\Job\\cut.csv", kinds[(data[0] / 5) % 8]);
        break;
    case 1:
        raw.ReplayFile(CTDSRaw::ReplaySdr33, L"\\Job\\job.sdr");
        break;
    case 2:
        raw.ReplayHeXML();
        break;
    default:
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            raw.CheckRecord(CString(pl::sys::FromUtf8(text.substr(start, end - start)).c_str()));
            start = end + 1;
        }
        break;
    }
    return 0;
}
