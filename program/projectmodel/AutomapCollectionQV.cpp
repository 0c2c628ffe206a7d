#include "program/projectmodel/AutomapCollectionQV.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FilePrefix.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"

#include <cstdlib>
#include <cwchar>
#include <sstream>

const char* const AutomapCollectionQV::kDefaultHeader =
    "KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,MOVE ELEV,MOVE "
    "NODE,CONNECT,"
    "LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,LEGAL DESC\n";

namespace {
int toInt(const wchar_t* text) {
    return int(std::wcstol(text, nullptr, 10));
}
constexpr int kMaxLine = 1023;
constexpr int kMaxCodeLength = 50;
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr UINT kTextSaveTitle = 27445;
constexpr UINT kTextSaveError = 27446;
constexpr UINT kCodesChanged = 2268;

bool fieldSafe(const CString& text) {
    return text.FindOneOf(L",\"\r\n") < 0;
}

// The numeric fields are read from their first 4 characters only.
CString firstFour(CString text) {
    text.Trim();
    return text.Left(4);
}

CString decode(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return CString::FromUtf8(bytes.substr(3));
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::wstring text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += wchar_t(static_cast<unsigned char>(bytes[i]) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return CString(text.c_str());
    }
    return CString(pl::sys::FromCp1252(bytes));
}

std::string encode(const CString& text, UINT encoding) {
    if (encoding == 2) return "\xEF\xBB\xBF" + text.utf8();
    if (encoding == 3) {
        std::string bytes = "\xFF\xFE";
        for (wchar_t c : text.str()) {
            const unsigned v = unsigned(c) > 0xFFFF ? L'?' : unsigned(c);
            bytes += char(v & 0xFF);
            bytes += char(v >> 8);
        }
        return bytes;
    }
    return text.narrow();
}

CEdFcfDocBase* featureLibrary() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->GetFeatDocBase() : nullptr;
}
} // namespace

void AutomapObjectQV::SetRecord(const CString& line) {
    record_ = line;
    record_.TrimRight(L"\r\n");
    for (int count = FieldCount(); count < kFields; ++count)
        record_ += L",";
}

int AutomapObjectQV::FieldCount() const {
    int commas = 0;
    for (int i = 0; i < record_.GetLength(); ++i)
        commas += record_[i] == L',' ? 1 : 0;
    return commas + 1;
}

int AutomapObjectQV::FieldStart(int field) const {
    int start = 0;
    for (int n = 1; n < field; ++n) {
        const int comma = record_.Find(L',', start);
        if (comma < 0) return record_.GetLength();
        start = comma + 1;
    }
    return start;
}

CString AutomapObjectQV::GetField(int field) const {
    const int start = FieldStart(field);
    const int end = record_.Find(L',', start);
    CString text = end < 0 ? record_.Mid(start) : record_.Mid(start, end - start);
    text.Trim();
    if (text.GetLength() >= 2 && text[0] == L'"' && text[text.GetLength() - 1] == L'"')
        text = text.Mid(1, text.GetLength() - 2);
    return text == L"(null)" ? CString() : text;
}

void AutomapObjectQV::SetField(int field, const CString& text) {
    const int start = FieldStart(field);
    const int next = record_.Find(L',', start);
    record_ = record_.Left(start) + text + (next < 0 ? CString() : record_.Mid(next));
}

void AutomapObjectQV::SetFieldInt(int field, int value) {
    CString text;
    text.Format(L"%d", value);
    SetField(field, text);
}

void AutomapObjectQV::SetFieldFloat(int field, float value) {
    CString text;
    text.Format(L"%f", double(value));
    SetField(field, text);
}

void AutomapObjectQV::ReadValues() {
    const auto number = [this](int field, int fallback) {
        const CString text = firstFour(GetField(field));
        return text.IsEmpty() ? fallback : toInt(text.GetString());
    };
    symbol = number(21, 2);
    if (symbol < 0 || symbol >= kSymbols) symbol = 10;
    const CString size = firstFour(GetField(22));
    symbolSize = size.IsEmpty() ? 0.5f : float(std::wcstod(size.GetString(), nullptr));
    markerColour = number(23, 0);
    lineColour = number(15, 0);
    if (FeatureControl* feature = getFeature()) {
        feature->description = GetField(2);
        feature->lineFlag = number(12, 0) == 1 ? L'y' : L'n';
        const CString layer = GetField(13);
        feature->lineText = layer.IsEmpty() ? CString(L"0") : layer;
    }
}

int AutomapObjectQV::ApplySymbol(int value) {
    symbol = value < 0 || value >= kSymbols ? 10 : value;
    return 1;
}

int AutomapObjectQV::ApplySymbolSize(float size) {
    if (!(size >= 0.0f && size <= 9.99f)) return 0;
    symbolSize = size;
    return 1;
}

int AutomapObjectQV::ApplyMarkerColour(int colour) {
    if (colour < 0 || colour > 255) return 0;
    markerColour = colour;
    return 1;
}

int AutomapObjectQV::ApplyLineColour(int colour) {
    if (colour < 0 || colour > 255) return 0;
    lineColour = colour;
    return 1;
}

int AutomapObjectQV::saveLibrary() {
    return parent_ ? parent_->Save() : 0;
}

int AutomapObjectQV::SetDescription(const CString& text) {
    if (!fieldSafe(text)) return 0;
    if (FeatureControl* feature = getFeature()) feature->description = text;
    SetField(2, text);
    return saveLibrary();
}

int AutomapObjectQV::SetLineLayer(const CString& text) {
    if (!fieldSafe(text)) return 0;
    if (FeatureControl* feature = getFeature()) feature->lineText = text;
    SetField(13, text);
    return saveLibrary();
}

int AutomapObjectQV::SetConnect(int on) {
    SetFieldInt(12, on ? 1 : 0);
    return saveLibrary();
}

int AutomapObjectQV::SetField24Flag(int on) {
    SetFieldInt(24, on ? 1 : 0);
    return saveLibrary();
}

int AutomapObjectQV::SetSymbol(int value) {
    if (!ApplySymbol(value)) return 0;
    SetFieldInt(21, symbol);
    return saveLibrary();
}

int AutomapObjectQV::SetSymbolSize(float size) {
    if (!ApplySymbolSize(size)) return 0;
    SetFieldFloat(22, size);
    return saveLibrary();
}

int AutomapObjectQV::SetMarkerColour(int colour) {
    if (!ApplyMarkerColour(colour)) return 0;
    SetFieldInt(23, colour);
    return saveLibrary();
}

int AutomapObjectQV::SetLineColour(int colour) {
    if (!ApplyLineColour(colour)) return 0;
    SetFieldInt(15, colour);
    return saveLibrary();
}

void AutomapCollectionQV::CacheUnload() {
    order_.clear();
    entries_.clear();
    resetCache();
}

AutomapObjectQV* AutomapCollectionQV::Lookup(const CString& code) const {
    auto found = entries_.find(code);
    return found == entries_.end() ? nullptr : found->second.get();
}

AutomapObjectQV* AutomapCollectionQV::add(const CString& code, const CString& record) {
    auto entry = std::make_unique<AutomapObjectQV>();
    CEdFcfDocBase* library = featureLibrary();
    // The library lists what it adds.
    FeatureControl* feature = library ? library->AddFeature(code) : new FeatureControl;
    feature->code = code;
    entry->setFeature(feature);
    entry->setName(code);
    entry->SetRecord(record);
    entry->parent_ = this;
    entry->ReadValues();
    AutomapObjectQV* raw = entry.get();
    entries_[code] = std::move(entry);
    order_.push_back(raw);
    return raw;
}

AutomapObjectQV* AutomapCollectionQV::GetOrAdd(const CString& code, int* created) {
    if (code.IsEmpty() || code.GetLength() > kMaxCodeLength || !fieldSafe(code)) return nullptr;
    AutomapObjectQV* entry = Lookup(code);
    if (!entry) {
        if (created) *created = 1;
        entry = add(code, code);
    }
    // The main window refreshes what shows the codes.
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCodesChanged);
    return entry;
}

int AutomapCollectionQV::Load(const CString& path) {
    const auto file = DeviceRoot::ToHost(path.GetString());
    if (!file) return 0;
    std::string bytes;
    if (!pl::sys::ReadFilePrefix(*file, kMaxFileBytes, bytes)) return 0;
    if (bytes.size() > std::size_t(kMaxFileBytes)) bytes.resize(kMaxFileBytes);
    CacheUnload();
    fileName_ = path;
    std::wistringstream lines(decode(bytes).str());
    std::wstring line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first) {
            header_ = CString(line.c_str()) + L"\n";
            first = false;
            continue;
        }
        // Over-long lines are cut, never split into a second record.
        if (line.size() > std::size_t(kMaxLine)) line.resize(kMaxLine);
        AutomapObjectQV probe;
        probe.SetRecord(line.c_str());
        CString code = probe.GetField(1).Left(kMaxCodeLength);
        if (code.IsEmpty() || code == L"." || !fieldSafe(code) || Lookup(code)) continue;
        add(code, probe.GetRecord());
    }
    if (header_.IsEmpty()) header_ = CString::FromUtf8(kDefaultHeader);
    return 1;
}

int AutomapCollectionQV::Save(const wchar_t* path) {
    const CString name = path ? CString(path) : fileName_;
    CString text = header_;
    // A header read from a one-line file has no line break of its own.
    if (!text.IsEmpty() && text[text.GetLength() - 1] != L'\n') text += L"\n";
    for (const AutomapObjectQV* entry : order_)
        text += entry->GetRecord() + L"\n";
    CQVBaseApp* app = CQVBaseApp::Current();
    const auto file = name.IsEmpty() ? std::nullopt : DeviceRoot::ToHost(name.GetString());
    if (file && pl::sys::ReplaceFile(*file, encode(text, app ? app->GetEncoding() : 0))) return 1;
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return 0;
}

bool AutomapCollectionQV::WriteDefaultFile(const std::filesystem::path& file) {
    if (pl::sys::ReplaceFile(file, kDefaultHeader)) return true;
    CWriteNotice::Tell(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return false;
}
