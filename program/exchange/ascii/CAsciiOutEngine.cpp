#include "program/exchange/ascii/CAsciiOutEngine.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/WideText.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/xyzcst/CExportXyzCst.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CRawRecordCollection.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/DelimitedField.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const wchar_t* kLineEnd = L"\n";
// Keyed at compile time: a key made at run time measures its text first, for every line.
constexpr unsigned kAveragedPointCode = CTDSRaw::codeKey(L"PA");
constexpr unsigned kStoredPointCode = CTDSRaw::codeKey(L"SP");
constexpr int kBlockChars = 1 << 16;
// Sort keys are 340 bytes with their closing zero.
constexpr int kSortKeyChars = 339;
constexpr const wchar_t* kAveragedNames[] = {L"Northing (Final Averaged)", L"Easting (Final Averaged)",
                                             L"Elevation (Final Averaged)"};

wchar_t delimiterOf(const CAsciiOutSpec& spec) {
    return spec.GetDelimType() == 1 ? L' ' : L',';
}

bool isAll(const CString& range) {
    return range.CompareNoCase(L"All") == 0;
}

// The record's sort id lowered, each character cut to its low byte: compared as unsigned bytes.
std::string sortKey(const CRawRecord& record, const RawExportSpec& raw) {
    const CString id = record.GetPointName(&raw);
    std::string key;
    const int length = std::min(id.GetLength(), kSortKeyChars);
    key.reserve(size_t(length));
    for (int i = 0; i < length; ++i)
        key.push_back(char(std::towlower(wint_t(id[i])) & 0xFF));
    return key;
}

// The export's format as a typed raw record reads it.
RawExportFormat rawFormat(const CAsciiOutFormat& format) {
    RawExportFormat raw;
    raw.name = format.GetName();
    raw.fields = format.GetFields();
    raw.gnssTimeDefine = format.m_gnssTimeDefine;
    return raw;
}

// The records of each averaged point name, built on first use.
class AveragedNameIndex {
public:
    explicit AveragedNameIndex(CRawRecordCollection& records) : records_(records) {}
    const std::vector<int>& Find(const CString& name) {
        if (!built_) build();
        static const std::vector<int> none;
        const auto found = slots_.find(name);
        return found == slots_.end() ? none : found->second;
    }

private:
    void build() {
        built_ = true;
        for (int i = 0; i < records_.GetCount(); ++i)
            if (const CRawRecord* r = records_.GetAt(i); r && !r->IsEmpty(CRawRecord::kAveragedName))
                slots_[r->Get(CRawRecord::kAveragedName)].push_back(i);
    }
    CRawRecordCollection& records_;
    bool built_ = false;
    std::unordered_map<CString, std::vector<int>> slots_;
};

// The point a point record names, roughly as the record reads it (PN of field 1, FP of field 2
// of a set-up); empty for other records. A hint only: the record itself is read in full.
std::string_view namedPoint(std::string_view line) {
    if (line.size() < 2) return {};
    int field = 0;
    switch (CTDSRaw::codeKey(line.substr(0, 2))) {
    case CTDSRaw::codeKey(L"GS"):
    case CTDSRaw::codeKey(L"GK"):
    case CTDSRaw::codeKey(L"SP"):
    case CTDSRaw::codeKey(L"AP"):
        field = 1;
        break;
    case CTDSRaw::codeKey(L"SS"):
    case CTDSRaw::codeKey(L"TR"):
        field = 2;
        break;
    default:
        return {};
    }
    // A run of commas is one separator.
    size_t at = 2;
    for (int passed = 0; passed < field; ++passed) {
        while (at < line.size() && line[at] != ',')
            ++at;
        while (at < line.size() && line[at] == ',')
            ++at;
    }
    size_t end = at;
    while (end < line.size() && line[end] != ',')
        ++end;
    std::string_view value = line.substr(at, end - at);
    if (value.size() < 2) return {};
    value.remove_prefix(2);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return value;
}

// The raw file's lines as UTF-8, read a few ahead of the one parsed: the index place of each
// point record's name is fetched from memory while the records before it are parsed, rather than
// waited for at its look-up. A read that ends the records (the end, a damaged place) is the last.
// Nearly every line is ASCII, read where it stands in the reader's buffer and copied once.
class LinesAhead {
public:
    LinesAhead(CRawFileReader& reader, const CRawRecordCollection& records)
        : reader_(reader), records_(records) {
        for (Line& line : ring_)
            read(line);
    }
    // The next line, valid until the next call; null once the records end.
    const std::string* Next() {
        if (started_) read(ring_[(at_ + kAhead - 1) % kAhead]);
        started_ = true;
        const Line& line = ring_[at_];
        at_ = (at_ + 1) % kAhead;
        return line.result == CRawFileReader::kRecord || line.result == CRawFileReader::kTooLong ? &line.text
                                                                                                 : nullptr;
    }

private:
    static constexpr size_t kAhead = 8;
    struct Line {
        std::string text;
        CRawFileReader::Result result = CRawFileReader::kEnd;
    };
    void read(Line& line) {
        if (ended_) {
            line.result = CRawFileReader::kEnd;
            return;
        }
        std::string_view bytes;
        line.result = reader_.ReadUtf8(bytes);
        ended_ = line.result != CRawFileReader::kRecord && line.result != CRawFileReader::kTooLong;
        if (ended_) return;
        line.text.assign(bytes);
        records_.Prefetch(namedPoint(bytes));
    }
    CRawFileReader& reader_;
    const CRawRecordCollection& records_;
    Line ring_[kAhead];
    size_t at_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

void takeAllNamed(CRawRecordCollection& records, const CString& name) {
    int index = -1;
    while (records.FindByName(name, &index))
        records.Take(index);
}

} // namespace

const wchar_t* const CAsciiOutEngine::kCstHeader =
    L"Job Name(ref),Point ID(ref),Sensor Type(ref),Sensor Serial Number(ref),Antenna Name(ref),Antenna "
    L"Serial No.(ref),Antenna Height(Ref),"
    L"WGS84 Pos Cartesian X(ref),WGS84 Pos Cartesian Y(ref),WGS84 Pos Cartesian Z(ref),Job Name(rov),Point "
    L"ID(rov),Sensor Type(rov),"
    L"Sensor Serial Number(rov),Antenna Name(rov),Antenna Serial No.(rov),Antenna Hegiht(rov),WGS84 Pos "
    L"Cartesian X(rov),WGS84 Pos Cartesian Y(rov),"
    L"WGS84 Pos Cartesian Z(rov),WGS84 Baseline dX,WGS84 Baseline dY,WGS84 Baseline dZ,Slope Distance, First "
    L"Common Epoch,"
    L"Last Common Epoch,Duration,Max Number of Common Sat.,Baseline Cofactor Qxx,Baseline Cofactor "
    L"Qxy,Baseline Cofactor Qxz,"
    L"Baseline Cofactor Qyy,Baseline Cofactor Qyz,Baseline Cofactor Qzz,Standard Deviation Slope "
    L"Distance,Baseline Mean Unit Error,Num of GPS Sat. Used,Num of GLONASS Sat.Used";

bool CAsciiOutEngine::pump(CProgressWnd* progress, UINT nextText, CString* error) {
    if (!progress) return true;
    progress->StepIt();
    progress->PeekAndPump();
    if (progress->Cancelled()) {
        if (error) *error = CLoadStr(kTextCancelled);
        return false;
    }
    progress->SetText(CLoadStr(nextText));
    return true;
}

int CAsciiOutEngine::Export(const CString& outputPath, const CString& rawPath, const CAsciiOutSpec* spec,
                            const CExportPoints* points, CString* message, CString* error,
                            CProgressWnd* progress) {
    if (!spec || !points || !spec->GetFormats()) return 0;
    const CAsciiOutFormat* format = spec->FindFormat();
    if (!format) return 0;
    if (error) error->Empty();
    if (progress) progress->SetText(CLoadStr(kTextCollecting));
    CRawRecordCollection records;
    int result = 0;
    int count = 0;
    const CString name = format->GetName();
    const auto finish = [&]() {
        if (message) message->Format(CLoadStr(kTextLinesWritten).GetString(), count);
        return result;
    };
    // Room made at once for the records to come: the lists are not copied as they grow.
    const int projectPoints = points->Count();
    if (name == CAsciiOutFormatCollection::kStandard || name == CAsciiOutFormatCollection::kExtended)
        records.Reserve(projectPoints);
    else if (!ReadRawFile(rawPath, spec, &records, error, projectPoints))
        return finish();
    if (!pump(progress, kTextAddingPoints, error)) return finish();
    if (!AddProjectPoints(&records, points, spec)) return finish();
    if (!pump(progress, kTextWriting, error)) return finish();

    CString mode = L"w";
    if (CExportServices::Current().GetEncodingType() == 1) {
        const int encoding = CExportServices::Current().GetTextEncoding();
        if (encoding == CTextFile::Utf8) mode += L",ccs=UTF-8";
        if (encoding == CTextFile::Utf16le) mode += L",ccs=UTF-16LE";
    }
    std::unique_ptr<CTextFile> file = CTextFile::Open(outputPath.GetString(), mode.GetString());
    if (!file) {
        if (error) *error = CLoadStr(kTextNotOpened);
        return finish();
    }
    if (progress) progress->SetText(CLoadStr(kTextWriting));
    if (spec->GetOutputFormat() == CAsciiOutFormatCollection::kCst) {
        if (spec->GetIncludeHeader()) file->Write(CString(kCstHeader) + kLineEnd);
        CExportXyzCst rows;
        rows.WriteRows(file.get(), &records, spec, points, &count);
        result = 1;
    } else {
        if (spec->GetIncludeHeader()) WriteHeader(spec, file.get());
        result = WriteRecords(file.get(), &records, spec, points, &count);
    }
    if (!file->Close()) {
        result = 0;
        if (error) *error = CLoadStr(kTextNotOpened);
    }
    return finish();
}

int CAsciiOutEngine::WriteHeader(const CAsciiOutSpec* spec, CTextFile* file) {
    const CAsciiOutFormat* format = spec ? spec->FindFormat() : nullptr;
    if (!file || !format) return 0;
    const wchar_t delimiter = delimiterOf(*spec);
    std::wstring line;
    for (int i = 0; i < format->GetFieldCount(); ++i) {
        CString name = CAsciiOutFormat::GetFieldName(format->GetField(i));
        if (spec->GetDelimType() == 1) name.Remove(L' ');
        const size_t from = line.size();
        AppendDelimitedField(line, name.view(), delimiter);
        QuoteEmptyField(line, from, delimiter);
        if (i + 1 < format->GetFieldCount()) line += delimiter;
    }
    if (spec->GetIncludeAvgMeas()) {
        for (const wchar_t* name : kAveragedNames) {
            if (name != kAveragedNames[0] || !line.empty()) line += delimiter;
            AppendDelimitedField(line, name, delimiter);
        }
    }
    return file->Write(CString(std::move(line)) + kLineEnd) ? 1 : 0;
}

int CAsciiOutEngine::ReadRawFile(const CString& rawPath, const CAsciiOutSpec* spec,
                                 CRawRecordCollection* records, CString* error, int pointsToCome) {
    if (!spec || !records) return 0;
    // The open job's raw file object deciphers a ".rae" file with its key; without one, a raw file
    // object of the default key does. It outlives the reader, which reads through its cipher.
    CTDSRaw defaults;
    CTDSRaw* raw = CExportServices::Current().GetRawFile();
    CRawFileReader reader;
    if (!(raw ? raw : &defaults)->OpenReader(rawPath, reader)) {
        if (error)
            error->Format(CLoadStr(kTextNoRawFile).GetString(),
                          CProjectFiles::GetFileNameFromPath(rawPath).GetString());
        return 0;
    }
    // About one point record per 60 bytes of a GNSS survey's raw file. Most of the project's
    // points name one of its records: room for the larger count holds both.
    const std::int64_t inFile = std::min<std::int64_t>(reader.Size() / 60, 1 << 24);
    records->Reserve(records->GetCount() + int(std::max<std::int64_t>(inFile, pointsToCome)));
    CRawRecord* current = records->NewRecord();
    CRawRecord* last = nullptr;
    int lastIndex = -1;
    LinesAhead lines(reader, *records);
    // A line that is not a plain GNSS point record, widened.
    CString wide;
    for (const std::string* next = lines.Next(); next; next = lines.Next()) {
        const std::string_view line = *next;
        const unsigned code = line.size() < 2 ? 0 : CTDSRaw::codeKey(line.substr(0, 2));
        if (!current->ParsePlainGnssPoint(line)) {
            pl::sys::FromUtf8(line, wide.str());
            // An averaged-point line may rename the record added last, which its old name finds.
            if (last && code == kAveragedPointCode) {
                const RawText lastName = last->PointName;
                current->ParseLine(wide, last);
                records->Reindex(lastIndex, lastName.view());
            } else {
                current->ParseLine(wide, last);
            }
        }
        if (!current->IsComplete()) continue;
        int found = -1;
        const bool added = !records->FindOrAdd(current, &found);
        if (added || code != kStoredPointCode) {
            // A measured record of a name held replaces the record held; unnamed ones are all kept.
            if (!added) {
                if (!current->PointName.IsEmpty()) records->Take(found);
                records->Add(current);
            }
            last = current;
            lastIndex = records->GetCount() - 1;
            current = records->NewRecord();
        } else {
            // The point record that replaces nothing leaves its record for the next point.
            *current = CRawRecord();
        }
        current->CarryOverFields(last);
    }
    return 1;
}

int CAsciiOutEngine::AddProjectPoints(CRawRecordCollection* records, const CExportPoints* points,
                                      const CAsciiOutSpec* spec) {
    if (!records || !points || !spec) return 0;
    CRawConsumerServices& averaging = CRawConsumerServices::Current();
    AveragedNameIndex averagedRecords(*records);
    // One name's room for all the points.
    CString name;
    points->ForEachPoint([&](CgPoint& point) {
        point.ReadName(name);
        const bool averaged = !name.IsEmpty() && averaging.HasAveraging(name);
        if (averaged && spec->GetIncludeAvgMeas()) {
            takeAllNamed(*records, name);
            for (int i : averagedRecords.Find(name))
                if (CRawRecord* r = records->GetAt(i))
                    r->SetAveragedCoords(point.getEasting(), point.getNorthing(), point.getElevation());
            return;
        }
        if (averaged) {
            for (int i : averagedRecords.Find(name))
                records->Take(i);
        }
        if (CRawRecord* record = records->FindByName(name, nullptr)) {
            record->SetFromPoint(&point, &name);
            return;
        }
        CRawRecord* record = records->NewRecord();
        record->SetFromPoint(&point, &name);
        record->SetComplete(1);
        records->Add(record);
    });
    return 1;
}

int CAsciiOutEngine::IsInRange(const CString& range, const CString& pointId, const CExportPoints* points) {
    if (pointId.IsEmpty()) return 0;
    if (points) {
        const CgPoint* point = points->FindPoint(pointId);
        if (!point || point->getName().IsEmpty()) return 0;
    }
    return CPntNames().IsInRange(pointId, range);
}

int CAsciiOutEngine::WriteRecords(CTextFile* file, CRawRecordCollection* records, const CAsciiOutSpec* spec,
                                  const CExportPoints* points, int* count) {
    const CAsciiOutFormat* format = spec ? spec->FindFormat() : nullptr;
    if (!file || !records || !format) return 0;
    const RawExportFormat known = rawFormat(*format);
    RawExportSpec raw = spec->ToRawSpec();
    raw.format = &known;
    const bool all = isAll(spec->GetRange());
    const auto exported = [&](const CRawRecord& record) {
        if (!record.IsComplete()) return false;
        if (!all && !IsInRange(spec->GetRange(), record.PointName, points)) return false;
        // A record completed from a project point in this export names a stored point.
        return record.PointName.IsEmpty() || !points || record.HasProjectPoint() ||
               points->FindPoint(record.PointName);
    };
    // The lines are written straight into blocks: one conversion and write for many lines.
    CString block;
    const auto write = [&](CRawRecord& record) {
        if (!record.AppendLine(&raw, &block.str())) return;
        block.str() += L'\n';
        if (count) ++*count;
        if (block.GetLength() < kBlockChars) return;
        file->Write(block);
        block.Empty();
    };
    if (format->m_sortDefine == CAsciiOutFormat::kSortDefault) {
        // In the collection's order each record is written as it is found, in one walk.
        for (int i = 0; i < records->GetCount(); ++i)
            if (CRawRecord* record = records->GetAt(i); record && exported(*record)) write(*record);
    } else {
        std::vector<std::pair<std::string, CRawRecord*>> keyed;
        keyed.reserve(size_t(records->GetCount()));
        for (int i = 0; i < records->GetCount(); ++i)
            if (CRawRecord* record = records->GetAt(i); record && exported(*record))
                keyed.emplace_back(sortKey(*record, raw), record);
        // char_traits<char> compares as unsigned bytes.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, record] : keyed)
            write(*record);
    }
    if (!block.IsEmpty()) file->Write(block);
    return 1;
}
