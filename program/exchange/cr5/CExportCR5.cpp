#include "program/exchange/cr5/CExportCR5.h"

#include "platform/system/DeviceRoot.h"
#include "program/exchange/CExportServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr size_t kJobNameBytes = 30;
constexpr size_t kJobNameKept = 10;
constexpr size_t kDescriptionBytes = 17;
constexpr size_t kDescriptionKept = 16;
constexpr std::int32_t kFullMark = 1;
constexpr std::int32_t kCompactMark = -1;

// These texts have no number of their own in the language library.
constexpr const wchar_t* kNoPath = L"No file name was given.";
constexpr const wchar_t* kNoPoints = L"The project has no points.";
constexpr const wchar_t* kNotCreated = L"The file could not be created.";
constexpr const wchar_t* kTooHigh = L"The highest point number is above %ld: the file would be too large.";

struct Record {
    std::int32_t number;
    double north;
    double east;
    double elevation;
    std::string description;
};

void putInt(std::string& out, std::int32_t value) {
    const auto bits = std::uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((bits >> shift) & 0xFF));
}

void putReal(std::string& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(char((bits >> shift) & 0xFF));
}

// The 8-bit text cut to kept bytes and zero-filled to size.
void putText(std::string& out, const CString& text, size_t kept, size_t size) {
    std::string bytes = text.narrow();
    if (bytes.size() > kept) bytes.resize(kept);
    bytes.resize(size, '\0');
    out += bytes;
}

void putRecord(std::string& out, const Record& record) {
    putInt(out, record.number);
    putReal(out, record.north);
    putReal(out, record.east);
    putReal(out, record.elevation);
    out += record.description;
}

const Record& filler() {
    static const Record record{-1, 5000.0, 5000.0, 100.0, std::string(kDescriptionBytes, '\0')};
    return record;
}

int fail(CString* error, const CString& text) {
    if (error) *error = text;
    return 0;
}

bool writeAll(const CString& path, const std::string& bytes) {
    const auto host = DeviceRoot::ToHost(path.view());
    if (!host) return false;
    std::FILE* file = std::fopen(host->c_str(), "wb");
    if (!file) return false;
    const bool done = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && done;
}

} // namespace

long CExportCR5::GetPointNumber(const CString& id) {
    if (id.IsEmpty()) return -1;
    wchar_t* end = nullptr;
    const long long read = std::wcstoll(id.GetString(), &end, 10);
    const auto number = std::int32_t(std::uint32_t(std::uint64_t(read)));
    wchar_t printed[16];
    std::swprintf(printed, 16, L"%ld", long(number));
    return id == printed ? long(number) : -1;
}

int CExportCR5::ExportFull(const CExportPoints* points, const CString& path, const CString& jobName,
                           CString* error) const {
    return exportForm(points, path, jobName, true, error);
}

int CExportCR5::ExportCompact(const CExportPoints* points, const CString& path, const CString& jobName,
                              CString* error) const {
    return exportForm(points, path, jobName, false, error);
}

int CExportCR5::exportForm(const CExportPoints* points, const CString& path, const CString& jobName,
                           bool full, CString* error) const {
    if (!points) return 0;
    if (path.IsEmpty()) return fail(error, kNoPath);
    std::vector<Record> records;
    long lastNumber = -1;
    bool any = false;
    long highest = 0;
    points->ForEachPoint([&](CgPoint& point) {
        any = true;
        lastNumber = GetPointNumber(point.getName());
        if (lastNumber == -1) return;
        Pnt pnt;
        point.getPnt(&pnt);
        std::string description;
        putText(description, pnt.GetDesc(), kDescriptionKept, kDescriptionBytes);
        records.push_back({std::int32_t(lastNumber), pnt.north, pnt.east, pnt.elev, std::move(description)});
        if (lastNumber > highest) highest = lastNumber;
    });
    if (!any) return fail(error, kNoPoints);
    if (full && highest > kMaxFullRecords) {
        CString text;
        text.Format(kTooHigh, kMaxFullRecords);
        return fail(error, text);
    }

    std::string bytes;
    putText(bytes, jobName, kJobNameKept, kJobNameBytes);
    putInt(bytes, std::int32_t(lastNumber));
    putInt(bytes, full ? kFullMark : kCompactMark);
    long last = 0;
    for (const Record& record : records) {
        if (!full) {
            putRecord(bytes, record);
            continue;
        }
        if (record.number <= last) continue;
        for (long number = last + 1; number < record.number; ++number)
            putRecord(bytes, filler());
        putRecord(bytes, record);
        last = record.number;
    }
    if (!writeAll(path, bytes)) return fail(error, kNotCreated);
    return 1;
}
