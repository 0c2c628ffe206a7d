#include "program/raw/CTDSRaw.h"

#include "platform/kits/CGridCtrl.h"
#include "platform/system/Files.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CRawToolbar.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/CBlowFish.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/IniStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kSettingsGroup[] = L"SETTINGS";
constexpr wchar_t kDefaultCipherKey[] = L"Varnolet";
constexpr UINT kDefaultDescriptionText = 22087;
constexpr UINT kTextRawTitle = 25721;
constexpr UINT kTextNotWritten = 29541;
// While flush-always is off, records kept back are written out at this size.
constexpr size_t kHeldBackLimit = 64 * 1024;
constexpr int kMaxBackups = 10000;
constexpr int kAngleFamilyDegrees = 8;
constexpr int kAngleFamilyRadians = 11;
constexpr int kAngleFamilyGons = 12;

CString replaceNoCase(const CString& text, const CString& from, const CString& to) {
    CString lower = text;
    lower.MakeLower();
    CString lowerFrom = from;
    lowerFrom.MakeLower();
    CString out;
    int start = 0;
    for (int at = lower.Find(lowerFrom, 0); at >= 0; at = lower.Find(lowerFrom, start)) {
        out += text.Mid(start, at - start) + to;
        start = at + from.GetLength();
    }
    return out + text.Mid(start);
}

// The path with "_bak<n>" before the file name's last '.', for the first n that is free.
CString freeBackupName(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    const int insertAt = dot > path.ReverseFind(L'\\') ? dot : path.GetLength();
    for (int n = 1; n <= kMaxBackups; ++n) {
        CString name = path;
        name.Insert(insertAt, FormatText(L"_bak%d", n).c_str());
        if (!CProjectFiles::IsFileExist(name)) return name;
    }
    return CString();
}

CString stampOf(const SYSTEMTIME& t) {
    return FormatText(L"%d%d%d%d%d%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

CString packedDegrees(double angle, int decimals) {
    double sign = 1.0;
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    CSurveyUtility::SplitDms(angle, decimals, &sign, &degrees, &minutes, &seconds);
    // Seconds and their decimals follow the minutes without a point of their own.
    const long long scaled = std::llround(seconds * std::pow(10.0, decimals));
    // An angle that rounds to zero has no sign.
    const bool negative = sign < 0.0 && (degrees != 0.0 || minutes != 0.0 || scaled != 0);
    return FormatText(L"%s%.0f.%02.0f%0*lld", negative ? L"-" : L"", degrees, minutes, 2 + decimals, scaled);
}

// A packed "DDD.MMSSs..." text to decimal degrees, when its minutes and seconds are below 60.
bool packedDegrees(const char* text, double* degrees) {
    const bool negative = *text == '-';
    const char* at = negative ? text + 1 : text;
    double whole = 0.0;
    for (; *at >= '0' && *at <= '9'; ++at)
        whole = whole * 10.0 + (*at - '0');
    if (*at != '.') return false;
    const auto digit = [&at](int i) { return at[i] >= '0' && at[i] <= '9' ? at[i] - '0' : -1; };
    const int m1 = digit(1), m2 = digit(2), s1 = digit(3), s2 = digit(4);
    if (m1 < 0 || m2 < 0 || s1 < 0 || s2 < 0) return false;
    const int minutes = m1 * 10 + m2;
    double seconds = s1 * 10 + s2;
    double scale = 0.1;
    for (const char* d = at + 5; *d >= '0' && *d <= '9'; ++d, scale *= 0.1)
        seconds += (*d - '0') * scale;
    if (minutes >= 60 || seconds >= 60.0) return false;
    const double angle = whole + minutes / 60.0 + seconds / 3600.0;
    *degrees = negative ? -angle : angle;
    return true;
}

} // namespace

CTDSRaw::CTDSRaw() : cipherKey_(kDefaultCipherKey) {
    Init();
}

CTDSRaw::~CTDSRaw() = default;

std::recursive_mutex& CTDSRaw::GetLock() {
    static std::recursive_mutex lock;
    return lock;
}

void CTDSRaw::Init() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    file_.reset();
    path_.Empty();
    encoding_ = EncodingUnknown;
    enciphered_ = 0;
    lastInstrumentHeight_ = UNDEFINED_VALUE;
    lastTargetHeight_ = UNDEFINED_VALUE;
    lastRoverHeight_ = UNDEFINED_VALUE;
    lastPrismConstant_ = UNDEFINED_VALUE;
    lastApplyPrismOffset_ = 1;
    lastAntenna_.Empty();
    lastToleranceRealTime_.Empty();
    lastTolerancePostProcessing_.Empty();
    flushAlways_ = 1;
}

void CTDSRaw::Reset() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    Init();
    timeStamp_ = 0;
    cipher_.reset();
    includeNotes_ = 1;
    // A setting like the two above: opening a project (Init) keeps it.
    epPrecisionForm_ = 1;
}

void CTDSRaw::LoadSettings() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    // Switches written as YES or NO, or as numbers.
    const auto read = [](const wchar_t* key, int& into) {
        const CString text = config_getItemValue(kSettingsGroup, key);
        if (text.IsEmpty()) return;
        const wchar_t first = text.GetString()[0];
        into = (first >= L'0' && first <= L'9') || first == L'-'
                   ? (config_getItemIntValue(kSettingsGroup, key, nullptr) ? 1 : 0)
                   : config_getItemBoolValue(kSettingsGroup, key);
    };
    read(L"TimeStamp", timeStamp_);
    read(L"IncludeNotes", includeNotes_);
    read(L"EP+Record", epPrecisionForm_);
    read(L"DODUzODEZarevod", ppTimeAlways_);
    const CString key = config_getItemValue(kSettingsGroup, L"RawCipherKey");
    if (key.IsEmpty() || key == cipherKey_) return;
    cipherKey_ = key;
    cipher_.reset();
}

void CTDSRaw::SaveSettings() const {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    config_setItemBoolValue(kSettingsGroup, L"EP+Record", epPrecisionForm_);
    config_setItemBoolValue(kSettingsGroup, L"TimeStamp", timeStamp_);
    config_setItemBoolValue(kSettingsGroup, L"IncludeNotes", includeNotes_);
    // The key that deciphers the project's raw files: without it they cannot be read again.
    if (!cipherKey_.IsEmpty()) config_setItemValue(kSettingsGroup, L"RawCipherKey", cipherKey_.GetString());
}

int CTDSRaw::OpenAndReplay(const CString& path, int replayMode) {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    Close();
    Init();
    path_ = path;
    // A file that cannot be opened keeps its path: each record written to it is told as not
    // written, and the file is tried again with each one.
    if (!Open(1)) return 0;
    ReplayFile(replayMode);
    Close();
    return 1;
}

int CTDSRaw::Open(int mode) {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    if (file_) return 1;
    if (path_.IsEmpty()) return 0;
    // The file's own name says its form, so a project reopened after a restart keeps it.
    enciphered_ = IsEncipheredPath(path_);
    if (!enciphered_) return openText(mode);
    file_ = CRawFileStream::Open(path_, CRawFileStream::Binary, mode == 0);
    return file_ ? 1 : 0;
}

int CTDSRaw::openText(int mode) {
    if (encoding_ == EncodingUnknown && CRawFileStream::HasContent(path_)) {
        encoding_ = CProjectFiles::CheckBOM(path_);
        if (encoding_ == Encoding8Bit) ConvertToUtf8();
    }
    file_ = CRawFileStream::Open(path_, CRawFileStream::Text, mode == 0);
    if (!file_) return 0;
    encoding_ = file_->GetEncoding();
    return 1;
}

int CTDSRaw::IsEncipheredPath(const CString& path) {
    return CProjectFiles::GetExtension(path) == L"rae" ? 1 : 0;
}

bool CTDSRaw::OpenReader(const CString& path, CRawFileReader& reader) {
    return reader.Open(path, IsEncipheredPath(path) ? &cipher() : nullptr);
}

int CTDSRaw::Close() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    if (!file_) return 0;
    const bool heldBack = file_->PendingSize() > 0;
    const bool closed = file_->Close();
    file_.reset();
    if (!closed && heldBack) writeFailed();
    return closed ? 1 : 0;
}

void CTDSRaw::SetFlushAlways(int on) {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    flushAlways_ = on ? 1 : 0;
    if (!flushAlways_) return;
    if (file_ && !file_->Flush()) bulkFailed_ = 1;
    // A bulk writer's failures are told once, when it is done.
    if (bulkFailed_ && !path_.IsEmpty()) tellNotWritten();
    bulkFailed_ = 0;
}

void CTDSRaw::writeFailed() {
    if (path_.IsEmpty()) return;
    if (!flushAlways_)
        bulkFailed_ = 1;
    else
        tellNotWritten();
}

void CTDSRaw::tellNotWritten() const {
    CWriteNotice::Tell(CLoadStr(kTextRawTitle), FormatText(CLoadStr(kTextNotWritten).GetString(), path_));
}

int CTDSRaw::WriteNoteText(const CString& text) {
    return WriteRecord(L"--%s", text);
}

int CTDSRaw::WriteNote(CString text) {
    return WriteNoteText(text);
}

int CTDSRaw::appendRecord(std::wstring_view record) {
    // A record is one line whatever its texts hold.
    const auto lineEnd = [](wchar_t c) { return c == L'\r' || c == L'\n'; };
    if (std::none_of(record.begin(), record.end(), lineEnd)) return appendLine(record);
    std::wstring line(record);
    std::replace_if(line.begin(), line.end(), lineEnd, L' ');
    return appendLine(line);
}

int CTDSRaw::appendLine(std::wstring_view record) {
    if (record.size() <= size_t(kMaxRecord)) return appendOne(record);
    if (!record.starts_with(L"--")) return appendOne(record.substr(0, size_t(kMaxRecord)));
    const size_t piece = size_t(kMaxRecord) - 2;
    int written = 1;
    for (size_t at = 2; at < record.size(); at += piece)
        written &= appendOne(L"--" + std::wstring(record.substr(at, piece)));
    return written;
}

int CTDSRaw::appendOne(std::wstring_view record) {
    const bool opened = !file_;
    if (opened && !Open(1)) {
        writeFailed();
        return 0;
    }
    if (file_->GetForm() == CRawFileStream::Binary)
        file_->AppendBytes(encipher(record));
    else
        file_->AppendLine(record);
    bool written = true;
    if (flushAlways_ || file_->PendingSize() >= kHeldBackLimit) written = file_->Flush();
    if (opened) written = Close() && written;
    if (!written) writeFailed();
    return written ? 1 : 0;
}

CBlowFish& CTDSRaw::cipher() {
    if (!cipher_) {
        const std::string key = CBlowFish::Convert2(cipherKey_.view());
        cipher_ = std::make_unique<CBlowFish>(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    }
    return *cipher_;
}

std::string CTDSRaw::encipher(std::wstring_view record) {
    std::string bytes = CBlowFish::Convert2(record);
    CBlowFish::Pad(bytes);
    cipher().Encrypt(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), CBlowFish::ECB);
    const size_t length = bytes.size();
    return std::string{char(length & 0xFF), char((length >> 8) & 0xFF)} + bytes;
}

int CTDSRaw::ConvertToUtf8() {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    if (IsEncipheredPath(path_)) return 1;
    if (file_) return 0;
    SYSTEMTIME now;
    CRawWriterServices::Current().GetLocalTime(&now);
    const CString stamp = stampOf(now);
    CString temp = replaceNoCase(path_, L".raw", stamp + L".raw1");
    if (temp == path_) temp = path_ + stamp + L".raw1";
    if (!MoveFile(path_, temp)) return 0;
    auto in = CTextFile::Open(temp, L"r");
    auto out = in ? CTextFile::Open(path_, L"wc,ccs=UTF-8") : nullptr;
    bool copied = in && out;
    // The lines, each ending in CR LF, go out in one write.
    std::wstring text;
    std::wstring_view line;
    while (copied && in->ReadLineView(line, kMaxRecord + 1)) {
        const bool ended = !line.empty() && line.back() == L'\n';
        text += ended ? line.substr(0, line.size() - 1) : line;
        if (ended) text += L"\r\n";
    }
    if (copied && !text.empty()) copied = out->Write(CString(std::move(text)));
    // The new file takes the raw file's name only when it was written whole.
    copied = out && out->Close() && copied;
    in.reset();
    if (!copied) {
        MoveFile(temp, path_);
        return 0;
    }
    encoding_ = EncodingUtf8;
    DeleteFile(temp);
    return 1;
}

int CTDSRaw::BackupFile(CGridCtrl* grid) {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    std::vector<CString> lines;
    // The editor's rows are written as they stand, without a copy of each.
    const CRawToolbar* editor = grid ? nullptr : CRawToolbar::GetCurrent();
    if (grid) {
        for (int row = 0; row < grid->GetRowCount(); ++row)
            lines.push_back(grid->GetItemText(row, 0));
    } else if (!editor && !CRawWriterServices::Current().GetRawEditorRows(&lines)) {
        return 0;
    }
    Close();
    if (path_.IsEmpty()) return 0;
    const CString backup = freeBackupName(path_);
    if (backup.IsEmpty()) return 0;
    if (CProjectFiles::IsFileExist(path_) && !CopyFile(path_, backup, TRUE)) return 0;
    if (!Open(0)) return 0;
    // The rewrite reaches storage once, at the close that puts it in place.
    const int flushAlways = flushAlways_;
    flushAlways_ = 0;
    int written = 1;
    for (int row = 0; editor && row < editor->GetRowCount(); ++row)
        written &= appendRecord(editor->GetRow(row));
    for (const CString& line : lines)
        written &= appendRecord(line.view());
    written = Close() && written;
    // The editor tells a failed rewrite itself.
    flushAlways_ = flushAlways;
    bulkFailed_ = 0;
    return written ? 1 : 0;
}

int CTDSRaw::GetTextField(const CString& record, int index, const CString& tag, CString& out, int tagCheck) {
    return RawFields(record).Text(index, tag.GetString(), out, tagCheck);
}

int CTDSRaw::GetDoubleField(const CString& record, int index, const CString& tag, double& out, int tagCheck) {
    return RawFields(record).Double(index, tag.GetString(), out, tagCheck);
}

int CTDSRaw::GetIntField(const CString& record, int index, const CString& tag, int& out, int tagCheck) {
    return RawFields(record).Int(index, tag.GetString(), out, tagCheck);
}

CSurveyUtility& CTDSRaw::utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr) return *project;
    static CSurveyUtility defaults;
    return defaults;
}

CString CTDSRaw::FormatAngle(double angle, int decimals) {
    if (!std::isfinite(angle) || !defined(angle)) return CString();
    switch (CSurveyUtilityBase::GetUnitAngBase(utility().GetUnitAng(0))) {
    case kAngleFamilyDegrees:
        return packedDegrees(angle, decimals < 0 ? 1 : decimals);
    case kAngleFamilyRadians:
        return FormatTextUnsignedZero(L"%.6f", angle * angles::kPi / 180.0);
    case kAngleFamilyGons:
        return FormatTextUnsignedZero(L"%.5f", angle / 0.9);
    default:
        return CString();
    }
}

double CTDSRaw::AngleFromRaw(double value) {
    switch (CSurveyUtilityBase::GetUnitAngBase(utility().GetUnitAng(0))) {
    case kAngleFamilyDegrees: {
        // Ten decimals: the packed text's own digits, without the binary tail that "%.20f" shows
        // (45.3 prints as 45.2999...97, which would read as 45 degrees 29 minutes 99.99 seconds).
        char text[400];
        const auto printed = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 10);
        if (printed.ec != std::errc()) return 0.0;
        *printed.ptr = '\0';
        double degrees = 0.0;
        if (packedDegrees(text, &degrees)) return degrees;
        // What the plain reading cannot take is the angle entry's to judge.
        return utility().TryParseUnitAng(CString(text), 8, 0, 0, nullptr, 0, 0, 0, &degrees) ? degrees : 0.0;
    }
    case kAngleFamilyRadians:
        return value * 180.0 / angles::kPi;
    case kAngleFamilyGons:
        return value * 0.9;
    default:
        return 0.0;
    }
}

void CTDSRaw::ClearDefaultDescription(Pnt& point) {
    if (!point.desc.IsEmpty() && point.desc == CLoadStr(kDefaultDescriptionText)) point.desc.Empty();
}

CString CTDSRaw::field(const CString& text) {
    CString clean = text;
    clean.Replace(L',', L' ');
    clean.Replace(L'\r', L' ');
    clean.Replace(L'\n', L' ');
    return clean;
}

double CTDSRaw::projectLength(double metres) {
    return defined(metres) ? utility().ConvertLength(metres, 1, 0) : metres;
}

CString CTDSRaw::lengthText(double metres) {
    return utility().FormatUnitLen(metres, 0, 1, 0, -1);
}
