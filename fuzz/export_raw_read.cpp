// A raw file read by the ASCII export (its records merged by name with the lines read ahead), read
// record by record as UTF-8 as the GNSS report's replay reads it, and its lines handed to the
// report one by one, the page kept in memory: all end cleanly whatever the bytes.
#include "FuzzFolder.h"
#include "platform/system/WideText.h"
#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/gnssreport/CExportGnssReport.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CRawRecordCollection.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzFolder::Get().Write("export.raw", text);
    static CAsciiOutFormatCollection formats(nullptr);
    static CAsciiOutSpec spec(&formats);
    CRawRecordCollection records;
    CString error;
    CAsciiOutEngine::ReadRawFile(L"\\export.raw", &spec, &records, &error);
    CRawFileReader reader;
    if (reader.Open(L"\\export.raw", nullptr)) {
        std::string_view record;
        for (auto read = reader.ReadUtf8(record);
             read != CRawFileReader::kEnd && read != CRawFileReader::kDamaged; read = reader.ReadUtf8(record))
            if (record.size() > size_t(CRawFileReader::kMaxRecord) * 4)
                std::abort(); // a record is cut at the limit
    }
    CExportGnssReport report;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        report.OnRawRecord(CString(pl::sys::FromUtf8(std::string_view(text).substr(start, end - start))));
        start = end + 1;
    }
    return 0;
}
