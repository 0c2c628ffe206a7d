#include "program/exchange/SimaFile.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/CImportPoints.h"
#include "program/exchange/DelimitedText.h"
#include "program/projectmodel/CProjectPrompts.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/DelimitedField.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <iconv.h>
#include <memory>
#include <vector>

namespace {

constexpr UINT kTextNotStored = 25110;
constexpr UINT kTextImportTitle = 16323;
constexpr UINT kTextWriteFailed = 25118;
// A read takes at most this many bytes with its terminating zero; a longer line comes in pieces.
constexpr int kReadBytes = 198;
constexpr const wchar_t* kNumberChars = L"+-1234567890. ";

bool northFirst(int coordOrder) {
    return coordOrder == 1 || coordOrder == 4;
}

// Converts between wide text and code page 932 with glibc's iconv; unconvertible input becomes
// '?' (or U+FFFD) and conversion goes on after it.
std::string convert(const char* to, const char* from, const char* input, size_t length, const char* bad) {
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
        out += bad;
        in += std::min(unit, length);
        length -= std::min(unit, length);
    }
    iconv_close(cd);
    return out;
}

// One line of the file at a time, as 8-bit code page 932 text or, after a byte-order mark, in
// the marked encoding.
class LineReader {
public:
    bool Open(const CString& path) {
        if (CProjectFiles::CheckBOM(path) >= 2) {
            text_ = CTextFile::Open(path.GetString(), L"rb");
            return text_ != nullptr;
        }
        const auto host = DeviceRoot::ToHost(path.view());
        if (host) bytes_ = std::fopen(host->c_str(), "rb");
        return bytes_ != nullptr;
    }
    ~LineReader() {
        if (bytes_) std::fclose(bytes_);
    }
    bool Next(CString& line) {
        if (text_) return text_->ReadLine(line, kReadBytes);
        char buffer[kReadBytes];
        if (!bytes_ || !std::fgets(buffer, kReadBytes, bytes_)) return false;
        line = SimaFile::FromCodePage932(buffer);
        return true;
    }

private:
    std::unique_ptr<CTextFile> text_;
    std::FILE* bytes_ = nullptr;
};

// A number field of the allowed characters; blank, "." and anything else give undefined.
double readNumber(const CString& field) {
    if (field.view().find_first_not_of(kNumberChars) != std::wstring_view::npos) return UNDEFINED_VALUE;
    CString text = field;
    text.Trim();
    if (text.IsEmpty()) return UNDEFINED_VALUE;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.GetString(), &end);
    return end == text.GetString() ? UNDEFINED_VALUE : value;
}

// The point of an "A01" record, or false for any other record.
bool readPoint(const std::vector<CString>& fields, int coordOrder, Pnt& pnt) {
    pnt.InitPnt();
    if (fields.empty() || fields[0] != L"A01") return false;
    auto trimmed = [&](size_t i) {
        CString text = i < fields.size() ? fields[i] : CString();
        text.Trim();
        return text;
    };
    pnt.SetIdTxt(trimmed(1), nullptr);
    pnt.SetDesc(trimmed(2), nullptr);
    const double first = fields.size() > 3 ? readNumber(fields[3]) : UNDEFINED_VALUE;
    const double second = fields.size() > 4 ? readNumber(fields[4]) : UNDEFINED_VALUE;
    pnt.north = northFirst(coordOrder) ? first : second;
    pnt.east = northFirst(coordOrder) ? second : first;
    pnt.elev = fields.size() > 5 ? readNumber(fields[5]) : UNDEFINED_VALUE;
    return true;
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
    int stored = 0;
    int lines = 0;
    CString nextId;
    Pnt pnt;
    for (CString line; reader.Next(line);) {
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\n') line.Delete(line.GetLength() - 1, 1);
        if (line.IsEmpty()) continue;
        PadEmptyFields(line);
        const bool record = readPoint(SplitTokens(line.view(), L','), coordOrder, pnt);
        ++lines;
        if (record && points.StorePoint(pnt, 0, 0, 0) != 1) {
            CString text;
            text.Format(CLoadStr(kTextNotStored).GetString(), lines);
            if (CProjectPrompts::Current().AskYesNo(CLoadStr(kTextImportTitle), text) != 1) break;
            continue;
        }
        if (record) ++stored;
        nextId = points.GetNextFreeId(record ? pnt.GetIdTxt() : CString());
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
