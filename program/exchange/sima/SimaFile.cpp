#include "program/exchange/sima/SimaFile.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/common/DelimitedText.h"
#include "program/exchange/common/ImportInUse.h"
#include "program/exchange/common/ImportedId.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/DelimitedField.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr UINT kTextNotStored = 25110;
constexpr UINT kTextBadLine = 25112;
constexpr UINT kTextImportTitle = 16323;
constexpr UINT kTextWriteFailed = 25118;
// A read of a marked file takes at most this many characters with the terminating zero; a longer
// line comes in pieces, which the records join again.
constexpr int kReadChars = 4096;

bool northFirst(int coordOrder) {
    return coordOrder == 1 || coordOrder == 4;
}

// Converts between wide text and code page 932 with glibc's iconv; unconvertible input becomes
// '?' (or U+FFFD) and conversion goes on after it, which clears clean when given.
std::string convert(const char* to, const char* from, const char* input, size_t length, const char* bad,
                    bool* clean = nullptr) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return out;
    char* in = const_cast<char*>(input);
    std::vector<char> buffer(length * 4 + 16);
    while (length > 0) {
        char* next = buffer.data();
        size_t room = buffer.size();
        const size_t done = iconv(cd, &in, &length, &next, &room);
        out.append(buffer.data(), size_t(next - buffer.data()));
        if (done != size_t(-1)) break;
        if (errno == E2BIG) continue;
        // An invalid or cut sequence: one unit is replaced.
        const size_t unit = std::string_view(from) == "WCHAR_T" ? sizeof(wchar_t) : 1;
        if (clean) *clean = false;
        out += bad;
        in += std::min(unit, length);
        length -= std::min(unit, length);
    }
    iconv_close(cd);
    return out;
}

// The file's lines in pieces, carriage returns kept: after a byte-order mark in the marked
// encoding; without one as code page 932, or as UTF-8 or Windows-1252 where its bytes are valid in
// those and not in code page 932, as files written by hand on a western desktop are.
class LineReader {
public:
    bool Open(const CString& path) {
        if (CProjectFiles::CheckBOM(path) >= 2 || HasUtf16BeMark(path)) {
            marked_ = OpenTextByMark(path, true);
            return marked_ != nullptr;
        }
        const auto host = DeviceRoot::ToHost(path.view());
        std::ifstream in;
        if (host) in.open(*host, std::ios::binary);
        if (!in) return false;
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) return false;
        text_ = decode(bytes);
        return true;
    }
    bool Next(std::wstring_view& piece) {
        if (marked_) return marked_->ReadLineView(piece, kReadChars);
        if (position_ >= text_.size()) return false;
        const size_t end = std::min(text_.find(L'\n', position_), text_.size() - 1) + 1;
        piece = std::wstring_view(text_).substr(position_, end - position_);
        position_ = end;
        return true;
    }

private:
    static std::wstring decode(const std::string& bytes) {
        if (pl::sys::IsUtf8(bytes)) return pl::sys::FromUtf8(bytes);
        bool clean = true;
        const std::string wide =
            convert("WCHAR_T", "CP932", bytes.data(), bytes.size(), "\xFD\xFF\0\0", &clean);
        if (!clean) return pl::sys::FromCp1252(bytes);
        return std::wstring(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / sizeof(wchar_t));
    }

    std::unique_ptr<CTextFile> marked_;
    std::wstring text_;
    size_t position_ = 0;
};

enum class Record { kOther, kPoint, kBad };

// A coordinate or elevation field, blanks around it left out; false when it is not one number.
bool readNumber(std::wstring_view field, double& value) {
    CString text(field);
    text.Trim();
    if (!IsWholeNumber(text.view())) return false;
    value = std::wcstod(text.GetString(), nullptr);
    return std::isfinite(value);
}

// The point of an "A01" record. A point record without both plan coordinates, or with a
// coordinate or an elevation that is not one number, is bad: nothing of it is stored.
Record readPoint(const std::vector<std::wstring_view>& fields, int coordOrder, Pnt& pnt) {
    pnt.InitPnt();
    if (fields.empty() || fields[0] != std::wstring_view(L"A01")) return Record::kOther;
    if (fields.size() < 5) return Record::kBad;
    auto trimmed = [&](size_t i) {
        CString text = i < fields.size() ? CString(fields[i]) : CString();
        text.Trim();
        return text;
    };
    pnt.SetIdTxt(trimmed(1), nullptr);
    pnt.SetDesc(trimmed(2), nullptr);
    // The note the export writes after the elevation.
    pnt.SetNote(trimmed(6), nullptr);
    double first = 0.0, second = 0.0;
    if (!readNumber(fields[3], first) || !readNumber(fields[4], second)) return Record::kBad;
    pnt.north = northFirst(coordOrder) ? first : second;
    pnt.east = northFirst(coordOrder) ? second : first;
    const CString elevation = trimmed(5);
    if (!elevation.IsEmpty() && elevation != L"." && !readNumber(elevation.view(), pnt.elev))
        return Record::kBad;
    return Record::kPoint;
}

// Records are gathered and converted in blocks: one conversion per record would cost more than
// the writing. A record is added piece by piece and ended with its line feed.
class RecordWriter {
public:
    explicit RecordWriter(std::FILE* file) : file_(file) {}
    ~RecordWriter() { Flush(); }
    void Add(std::wstring_view text) { pending_ += text; }
    // A text of the user's, quoted where it holds a comma, a quote or a line break.
    void AddField(std::wstring_view text) { AppendDelimitedField(pending_, text, L','); }
    // "%f", with "+" before a value above 0 when plus is set.
    void AddNumber(double value, bool plus = false) {
        if (plus && value > 0.0) pending_ += L'+';
        CSurveyUtility::AppendDouble(pending_, value, 6);
    }
    void AddInteger(int value) {
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", value);
        pending_.append(digits, digits + n);
    }
    void EndRecord() {
        pending_ += L'\n';
        if (pending_.size() >= kBlockChars) Flush();
    }
    void Write(std::wstring_view record) {
        Add(record);
        EndRecord();
    }
    void Flush() {
        if (pending_.empty()) return;
        const std::string bytes = SimaFile::ToCodePage932(CString(std::move(pending_)));
        pending_.clear();
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    }
    bool Failed() const { return failed_ || std::ferror(file_); }

private:
    static constexpr size_t kBlockChars = 1 << 16;
    std::FILE* file_;
    std::wstring pending_;
    bool failed_ = false;
};

} // namespace

void SimaFile::PadEmptyFields(CString& line) {
    if (line.view().find(L",,", 1) == std::wstring_view::npos) return;
    std::wstring padded;
    PadEmptyFields(line.view(), padded);
    line = CString(std::move(padded));
}

// Copied a run at a time: the blank goes before each comma that follows a comma, from the third
// character on.
void SimaFile::PadEmptyFields(std::wstring_view line, std::wstring& padded) {
    padded.clear();
    size_t from = 0;
    for (size_t i = 2; i < line.size(); ++i) {
        if (line[i] != L',' || line[i - 1] != L',') continue;
        padded.append(line.substr(from, i - from));
        padded += L' ';
        from = i;
    }
    padded.append(line.substr(from));
}

std::string SimaFile::ToCodePage932(const CString& text) {
    // ASCII is the same bytes in code page 932: a text of nothing else, as most blocks of
    // records are, is narrowed without the converter.
    const std::wstring_view view = text.view();
    if (std::all_of(view.begin(), view.end(), [](wchar_t c) { return c >= 0 && c < 0x80; })) {
        std::string bytes;
        pl::sys::AppendCp1252(bytes, view);
        return bytes;
    }
    return convert("CP932", "WCHAR_T", reinterpret_cast<const char*>(text.GetString()),
                   size_t(text.GetLength()) * sizeof(wchar_t), "?");
}

CString SimaFile::FromCodePage932(std::string_view bytes) {
    const std::string wide = convert("WCHAR_T", "CP932", bytes.data(), bytes.size(), "\xFD\xFF\0\0");
    return CString(
        std::wstring(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / sizeof(wchar_t)));
}

int SimaFile::Import(const CString& path, CImportPoints& points, int coordOrder) {
    LineReader reader;
    if (!reader.Open(path)) return -1;
    DelimitedRecords records(L',', [&reader](std::wstring_view& piece) { return reader.Next(piece); });
    int stored = 0;
    CString nextId;
    Pnt pnt;
    ImportInUse inUse;
    for (DelimitedRecords::Result result; (result = records.Next()) != DelimitedRecords::kEnd;) {
        Record record = readPoint(records.Fields(), coordOrder, pnt);
        if (record == Record::kPoint && result != DelimitedRecords::kRecord) record = Record::kBad;
        // An id the point table cannot hold is asked about before any store.
        CString question = record == Record::kPoint
                               ? ImportedId::LineQuestion(records.LineNumber(), pnt.GetIdTxt())
                               : CString();
        if (question.IsEmpty()) {
            // A point whose id is in use: overwritten or skipped as the user chose once for the file.
            const ImportInUse::Outcome outcome =
                record == Record::kPoint
                    ? inUse.Store(points, pnt, 0, 0, 0, records.LineNumber(), CLoadStr(kTextImportTitle))
                    : ImportInUse::Outcome::Stored;
            if (outcome == ImportInUse::Outcome::End) break;
            if (outcome == ImportInUse::Outcome::Skipped) continue;
            const UINT text = record == Record::kBad                    ? kTextBadLine
                              : outcome == ImportInUse::Outcome::Failed ? kTextNotStored
                                                                        : 0;
            if (text)
                question.Format(CLoadStr(text).GetString(), records.LineNumber(),
                                ShownRecord(records.Text()).GetString());
        }
        if (!question.IsEmpty()) {
            if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextImportTitle), question) != 1) break;
            continue;
        }
        if (record == Record::kPoint) ++stored;
        nextId = points.GetNextFreeId(record == Record::kPoint ? pnt.GetIdTxt() : CString());
    }
    CPointIdServices::Current().SetNextPointId(nextId);
    return stored;
}

int SimaFile::Export(const CString& path, const CString& projectFile, const CExportPoints& points,
                     int coordOrder, const CString& coordSys, bool numbered, CString* failure) {
    const auto host = DeviceRoot::ToHost(path.view());
    std::FILE* file = host ? std::fopen(host->c_str(), "wb") : nullptr;
    if (!file) return 0;
    RecordWriter out(file);
    out.Add((L"G00," + headerCode_ + L",").view());
    out.AddField(projectFile.view());
    out.Write(L",");
    out.Write(L"Z00,");
    out.Write(coordSys.Left(5) == L"JGD2K" ? L"Z01,0," : L"Z01,");
    int result = 1;
    int written = 0;
    bool any = false;
    Pnt pnt;
    const bool north = northFirst(coordOrder);
    points.ForEachPoint([&](CgPoint& point) {
        any = true;
        if (result == 0) return;
        point.getPnt(&pnt);
        if (written++ == 0) out.Write(L"A00,");
        out.Add(L"A01,");
        if (numbered)
            out.AddInteger(written);
        else
            out.AddField(point.getName().view());
        out.Add(L",");
        out.AddField(pnt.desc.view());
        out.Add(L",");
        out.AddNumber(north ? pnt.north : pnt.east);
        out.Add(L",");
        out.AddNumber(north ? pnt.east : pnt.north);
        out.Add(L",");
        out.AddNumber(pnt.elev, true);
        out.Add(L",");
        if (!pnt.note.IsEmpty()) {
            out.AddField(pnt.note.view());
            out.Add(L",");
        }
        out.EndRecord();
        // Blocks are written as they fill: a failure shows after the point that filled one.
        if (out.Failed()) result = 0;
    });
    if (any) {
        out.Write(L"A99,");
        out.Write(L"G99");
    }
    out.Flush();
    if (out.Failed()) result = 0;
    if (std::fclose(file) != 0) result = 0;
    if (result == 0 && failure)
        failure->Format(CLoadStr(kTextWriteFailed).GetString(), projectFile.GetString());
    return result;
}
