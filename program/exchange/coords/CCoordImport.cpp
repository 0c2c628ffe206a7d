#include "program/exchange/coords/CCoordImport.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/DecimalText.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/SystemTime.h"
#include "program/exchange/common/AnsiLineReader.h"
#include "program/exchange/common/DelimitedText.h"
#include "program/exchange/common/ImportInUse.h"
#include "program/exchange/common/ImportedId.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/computation/WideText.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/fcode_brkDesc.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr UINT kTextNotStored = 25110;
constexpr UINT kTextQuestionTitle = 25111;
constexpr UINT kTextBadLine = 25112;
constexpr UINT kTextIdsReplaced = 16302;
constexpr UINT kTextIdsReplacedTitle = 16303;
// A read takes at most this many characters with the terminating zero; a longer line comes in
// pieces, which the records join again.
constexpr int kReadChars = 999;
constexpr int kDescriptionChars = 65;
constexpr int kMetres = 1;
constexpr const wchar_t* kNotePrefix = L"Import Coordinate File: ";

bool extended(int layout) {
    return layout == CCoordImport::kExtendedWithHeader || layout == CCoordImport::kExtended;
}

bool hasHeader(int layout) {
    return layout == CCoordImport::kExtendedWithHeader || layout == CCoordImport::kSimpleWithHeader;
}

// What a field holds, found in one walk over its characters: a search of a set of them for each
// character of every field costs more than the import's own work.
struct FieldClass {
    bool numeric = true; // digits, signs, points and blanks only
    bool blank = true;   // blanks only (or nothing)
    bool plain = true;   // digits, minus signs and points only
};

FieldClass classify(std::wstring_view field) {
    FieldClass found;
    for (const wchar_t c : field) {
        if (c != L' ') found.blank = false;
        if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'.') continue;
        found.plain = false;
        if (c == L'+' || c == L' ') continue;
        found.numeric = false;
        break;
    }
    return found;
}

std::wstring_view trimBlanks(std::wstring_view field) {
    const size_t first = field.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) return {};
    return field.substr(first, field.find_last_not_of(L' ') - first + 1);
}

// The number of a whole-number field (blanks around it left out).
double numberAt(std::wstring_view field, bool plain) {
    // A plain decimal is read exactly without the C library.
    double value = 0.0;
    if (plain && DecimalText::ParsePlainDecimal(field, value)) return value;
    return tatof(std::wstring(field).c_str());
}

// What a field of a number's place holds.
struct NumberField {
    bool blank = false;
    bool numberChars = false; // digits, signs, points and blanks only
    bool number = false;      // one number, blanks only, or the elevation's lone point
    double value = UNDEFINED_VALUE;
};

// A plain decimal, as nearly every such field is, is read at once: it is one number of a number's
// characters, without blanks, and needs no other look.
NumberField readNumberField(std::wstring_view field, bool elevation) {
    NumberField read;
    if (DecimalText::ParsePlainDecimal(field, read.value)) {
        read.numberChars = read.number = true;
        return read;
    }
    const FieldClass kind = classify(field);
    const std::wstring_view trimmed = trimBlanks(field);
    const bool lonePoint = elevation && trimmed == std::wstring_view(L".");
    read.blank = kind.blank;
    read.numberChars = kind.numeric;
    read.number = kind.numeric && (kind.blank || lonePoint || IsWholeNumber(trimmed));
    if (read.number && !kind.blank && !lonePoint) read.value = numberAt(trimmed, kind.plain);
    return read;
}

long long fileBytes(const CString& path) {
    const auto host = DeviceRoot::ToHost(path.view());
    std::error_code ec;
    const auto size = host ? std::filesystem::file_size(*host, ec) : 0;
    return ec ? 0 : static_cast<long long>(size);
}

double hhmmssNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return double((now.wHour * 100 + now.wMinute) * 100 + now.wSecond);
}

int ask(const CString& title, const CString& text) {
    return CProjectPromptServices::Current().AskYesNo(title, text);
}

// The import file's lines, carriage returns kept for the records to read: 8-bit text a block at a
// time (a file of a million lines would else be decoded whole before its first line), a file with
// a byte-order mark through the text file.
class ImportLines {
public:
    bool Open(const CString& path) {
        if (CProjectFiles::CheckBOM(path) == 1 && !HasUtf16BeMark(path)) {
            const auto host = DeviceRoot::ToHost(path.view());
            if (!host) return false;
            // A block of 64 KB at most, none larger than the file: its decoded text stays in the
            // processor's cache while its lines are split and read, and a short file's import
            // neither fills nor faults in room it does not use.
            constexpr long long kMostBlock = 1 << 16;
            blocks_.emplace(size_t(std::clamp(fileBytes(path) + 1, 1LL << 12, kMostBlock)));
            return blocks_->Open(*host);
        }
        whole_ = OpenTextByMark(path, true);
        return whole_ != nullptr;
    }
    // Valid until the next read.
    bool Read(std::wstring_view& line) {
        return whole_ ? whole_->ReadLineView(line, kReadChars) : blocks_->ReadLine(line, kReadChars);
    }

private:
    std::unique_ptr<CTextFile> whole_;
    std::optional<AnsiLineReader> blocks_;
};

} // namespace

struct CCoordImport::Line {
    Pnt pnt;
    double latitude = UNDEFINED_VALUE;
    double longitude = UNDEFINED_VALUE;
    double height = UNDEFINED_VALUE; // project length unit
    double deviations[3] = {0.0, 0.0, 0.0};
    int fields = 0;
    bool error = false;

    bool HasGeodetic() const { return defined(latitude) && defined(longitude) && defined(height); }
};

CCoordImport::CCoordImport(CImportPoints& points, CTDSRaw* raw, CGPSPosition* engine)
    : points_(points), raw_(raw), engine_(engine) {}

CCoordImport::~CCoordImport() = default;

int CCoordImport::MakeAutoName(CString& id) {
    ++autoCount_;
    id = points_.GetNextFreeId(FormatText(L"QV_Auto_%d", autoCount_));
    return 1;
}

double CCoordImport::toMetres(double value) const {
    if (!defined(value)) return value;
    return utility_->ConvertLength(value, utility_->GetUnitLen(0), kMetres);
}

double CCoordImport::fromMetres(double value) const {
    return utility_->ConvertLength(value, kMetres, utility_->GetUnitLen(0));
}

bool CCoordImport::readLine(std::wstring_view text, const std::vector<std::wstring_view>& fields,
                            const Options& options, Line& line) {
    line = Line();
    // A zero byte would cut the id or the description where the point table stores them.
    if (text.find(L'\0') != std::wstring_view::npos) return false;
    const int limit = extended(options.layout) ? 12 : 5;
    const bool northFirst = utility_->GetCoordOrder() == 1 || utility_->GetCoordOrder() == 4;
    Pnt& pnt = line.pnt;
    for (size_t index = 0; index < fields.size() && line.fields < limit; ++index) {
        const std::wstring_view field = fields[index];
        const int position = line.fields++;
        // A blank field is absent, not 0.0. The id, description and note are text even when
        // they read as numbers; a field of a number's characters that is not one number is no
        // value at all, and the line is not taken for something it does not say.
        const bool textField = position == 0 || position == 4 || position == 5;
        const NumberField read =
            textField ? NumberField{.blank = classify(field).blank} : readNumberField(field, position == 3);
        if (read.numberChars && !read.number) line.error = true;
        const double value = read.value;
        // Hundreds of digits read as no finite number.
        if (!std::isfinite(value)) line.error = true;
        switch (position) {
        case 0: {
            id_.str().assign(field);
            if (read.blank) {
                MakeAutoName(id_);
            } else if (std::any_of(field.begin(), field.end(), [](wchar_t c) { return c > 127; })) {
                MakeAutoName(id_);
                replacedIds_ = true;
            }
            id_.Trim();
            pnt.SetIdTxt(id_, nullptr);
            break;
        }
        case 1:
        case 2:
            if (!read.number) {
                if (!extended(options.layout)) line.error = true;
                break;
            }
            ((position == 1) == northFirst ? pnt.north : pnt.east) = value;
            break;
        case 3:
            if (read.numberChars) {
                pnt.elev = value;
                break;
            }
            [[fallthrough]];
        case 4:
            if (extended(options.layout)) {
                CString description(field);
                pnt.SetDesc(description.Trim(), nullptr);
            } else {
                CString rest = restOf(text, fields, index, options.delimiter);
                str_whitespaceChop(rest);
                rest = rest.Left(kDescriptionChars);
                CString code, note;
                fcode_brkDesc(rest, 0, 0, &code, nullptr, &note);
                pnt.SetDesc(code.IsEmpty() ? rest : code, nullptr);
                if (!code.IsEmpty()) pnt.SetNote(note, nullptr);
            }
            break;
        case 5: {
            CString note(field);
            pnt.SetNote(note.Trim(), nullptr);
            break;
        }
        case 6:
            line.latitude = value;
            break;
        case 7:
            line.longitude = value;
            break;
        case 8:
            line.height = value;
            break;
        default:
            if (defined(value)) line.deviations[position - 9] = value;
            break;
        }
    }
    if (extended(options.layout)) convertGeodetic(options, line);
    // Empty fields between delimiters are fields too: a line of them alone holds no point.
    const bool placed = defined(pnt.east) || defined(pnt.north) || line.HasGeodetic();
    return line.fields >= 3 && placed && !line.error;
}

// The simple layouts' description: the line from the field on, delimiters and all, so that an
// unquoted description may hold the delimiter. Quoted fields no longer stand in the line as they
// read: they are joined again by the delimiter.
CString CCoordImport::restOf(std::wstring_view text, const std::vector<std::wstring_view>& fields,
                             size_t index, wchar_t delimiter) {
    const std::wstring_view field = fields[index];
    const std::less_equal<const wchar_t*> atOrBefore;
    if (atOrBefore(text.data(), field.data()) && atOrBefore(field.data(), text.data() + text.size()))
        return CString(text.substr(size_t(field.data() - text.data())));
    std::wstring rest(field);
    for (size_t i = index + 1; i < fields.size(); ++i) {
        rest += delimiter;
        rest += fields[i];
    }
    return CString(std::move(rest));
}

void CCoordImport::convertGeodetic(const Options& options, Line& line) {
    Pnt& pnt = line.pnt;
    if ((defined(pnt.east) && defined(pnt.north)) || !line.HasGeodetic()) return;
    // The dictionaries and the system once per import: the dictionary check opens the library
    // again (its prepared conversions with it), and the system selection is offered at most once.
    if (dictionaryReady_ < 0)
        dictionaryReady_ = engine_ && engine_->CheckDictionary(options.title) == 1 ? 1 : 0;
    if (dictionaryReady_ != 1) {
        line.error = true;
        return;
    }
    if (coordSysReady_ < 0) coordSysReady_ = engine_->InitCoordSys(1, 0) == 1 ? 1 : 0;
    if (coordSysReady_ != 1) return;
    double north = 0.0, east = 0.0, elevation = 0.0;
    if (engine_->GeodeticToGrid(line.latitude, line.longitude, toMetres(line.height), &north, &east,
                                &elevation) == CGPSPosition::kFailed) {
        line.error = true;
        return;
    }
    pnt.north = fromMetres(north);
    pnt.east = fromMetres(east);
    pnt.elev = fromMetres(elevation);
}

int CCoordImport::storeLine(const Options& options, Line& line, int lineNumber) {
    Pnt& pnt = line.pnt;
    if (const CString question = ImportedId::LineQuestion(lineNumber, pnt.idTxt); !question.IsEmpty())
        return ask(CLoadStr(kTextQuestionTitle), question) == 1 ? 0 : -1;
    // A point whose id is in use: overwritten or skipped as the user chose once for the file.
    const ImportInUse::Outcome stored = inUse_.Store(points_, pnt, options.overwrite, options.role,
                                                     kDtmByFeature, lineNumber, CLoadStr(kTextQuestionTitle));
    if (stored == ImportInUse::Outcome::End) return -1;
    if (stored == ImportInUse::Outcome::Skipped) return 0;
    if (stored == ImportInUse::Outcome::Failed) {
        CString text;
        text.Format(CLoadStr(kTextNotStored).GetString(), lineNumber);
        return ask(CLoadStr(kTextQuestionTitle), text) == 1 ? 0 : -1;
    }
    const bool geodetic = line.HasGeodetic();
    if (geodetic) {
        if (CgPoint* stored = points_.GetPoint(pnt.idTxt))
            stored->SetGeodetic(line.latitude, line.longitude, toMetres(line.height),
                                toMetres(line.deviations[0]), toMetres(line.deviations[1]),
                                toMetres(line.deviations[2]));
    }
    if (raw_ && options.writeRaw) {
        if (geodetic) {
            raw_->WriteEpoch(hhmmssNow(), line.latitude, line.longitude, toMetres(line.height),
                             toMetres(line.deviations[0]), toMetres(line.deviations[1]),
                             toMetres(line.deviations[2]), 0.0, 0.0, 1);
            raw_->WriteGnssStore(pnt);
        } else {
            raw_->WriteStorePoint(pnt);
        }
    }
    return 1;
}

int CCoordImport::ImportFile(const CString& path, const Options& options, CProgressWnd* progress) {
    ImportLines file;
    if (!file.Open(path)) return 0;
    int timeStamp = 0;
    if (raw_) {
        raw_->Open(1);
        raw_->SetFlushAlways(0);
        raw_->WriteNote(kNotePrefix + path);
        timeStamp = raw_->GetTimeStamp();
        if (timeStamp == 1) raw_->WriteJobHeader(0);
        raw_->SetTimeStamp(0);
    }
    const long long length = fileBytes(path);
    const long long step = length / 20;
    if (progress) progress->SetRange(0, int(std::min<long long>(length, INT32_MAX)), 1);
    dictionaryReady_ = coordSysReady_ = -1;
    inUse_ = ImportInUse();
    utility_ = &CTDSRaw::utility();

    DelimitedRecords records(options.delimiter,
                             [&file](std::wstring_view& piece) { return file.Read(piece); });
    int headerLines = 0;
    if (hasHeader(options.layout) && records.Next() != DelimitedRecords::kEnd)
        headerLines = records.LinesRead();
    int stored = 0;
    long long total = 0;
    long long sinceUpdate = 0;
    CString lastStored;
    Line line;
    for (DelimitedRecords::Result result; (result = records.Next()) != DelimitedRecords::kEnd;) {
        const std::wstring_view text = records.Text();
        total += (long long)text.size();
        sinceUpdate += (long long)text.size();
        const int lineNumber = records.LineNumber() - headerLines;
        const bool usable =
            readLine(text, records.Fields(), options, line) && result == DelimitedRecords::kRecord;
        if (!usable) {
            CString question;
            question.Format(CLoadStr(kTextBadLine).GetString(), lineNumber, ShownRecord(text).GetString());
            if (ask(CLoadStr(kTextQuestionTitle), question) != 1) break;
            continue;
        }
        const int stepResult = storeLine(options, line, lineNumber);
        if (stepResult < 0) break;
        if (stepResult == 0) continue;
        ++stored;
        lastStored = line.pnt.idTxt;
        if (progress && sinceUpdate > step) {
            progress->SetPos(int(std::min<long long>(total, INT32_MAX)));
            progress->PeekAndPump(TRUE);
            if (progress->Cancelled()) break;
            sinceUpdate = 0;
        }
    }
    // The next id follows the last point stored: one search for it, not one a point.
    CPointIdServices::Current().SetNextPointId(stored > 0 ? points_.GetNextFreeId(lastStored) : CString());
    if (raw_) {
        raw_->SetFlushAlways(1);
        raw_->SetTimeStamp(timeStamp);
        raw_->Close();
    }
    if (replacedIds_)
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextIdsReplacedTitle),
                                                      CLoadStr(kTextIdsReplaced));
    return stored;
}
