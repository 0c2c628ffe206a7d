#include "program/projectmodel/AutomapCollectionQV.h"

#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/CEdFcfDocBase.h"

#include <algorithm>

namespace {
constexpr UINT kTextSaveTitle = 27445;
constexpr UINT kTextSaveError = 27446;
constexpr double kLargestSymbolSize = 9.99;
constexpr int kLargestColour = 255;
constexpr int kSymbolOutOfTable = 10;
constexpr UINT kEncodingUtf8 = 2;
constexpr UINT kEncodingUtf16 = 3;

bool isColour(int colour) {
    return colour >= 0 && colour <= kLargestColour;
}

CString sizeText(double size) {
    CString text;
    text.Format(L"%f", size);
    return text;
}

CString intText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}
} // namespace

void AutomapObjectQV::SetRecord(const CString& line) {
    record_ = automap::Padded(line);
    setText(record_);
}

int AutomapObjectQV::FieldCount() const {
    return automap::CommaCount(record_) + 1;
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

void AutomapObjectQV::SetField(int field, const CString& text) {
    setColumn(field - 1, text);
}

void AutomapObjectQV::SetFieldInt(int field, int value) {
    SetField(field, intText(value));
}

void AutomapObjectQV::SetFieldFloat(int field, float value) {
    SetField(field, sizeText(double(value)));
}

void AutomapObjectQV::setColumn(int column, const CString& text) {
    record_ = automap::WithField(record_, column, text);
    setText(record_);
}

void AutomapObjectQV::LoadFromFeature() {
    FeatureControl* f = getFeature();
    if (!f) return;
    setColumn(automap::kConnect, feature::connects(*f) ? L"1" : L"0");
    setColumn(automap::kLineLayer, feature::lineLayer(*f));
    setColumn(automap::kLineColor, intText(feature::lineColor(*f)));
    setColumn(automap::kSymbol, intText(feature::symbolIndex(*f)));
    setColumn(automap::kSymbolSize, sizeText(double(feature::symbolSize(*f))));
    setColumn(automap::kSymbolColor, intText(feature::symbolColor(*f)));
    setColumn(automap::kExcludeFromSurface, feature::excludeFromSurface(*f) ? L"1" : L"0");
}

void AutomapObjectQV::CreateStyleSegment() {
    FeatureControl* f = getFeature();
    if (!f) return;
    if (styleNumber_ == 0 && library_) styleNumber_ = library_->takeStyleNumber();
    short& symbol = feature::symbolIndex(*f);
    if (symbol < 0 || symbol >= feature::kSymbolCount) symbol = kSymbolOutOfTable;
    if (CFigureDrawingServices* drawing = CFigureDrawingServices::Current())
        feature::styleKey(*f) = int(drawing->CreateCodeStyle(styleNumber_, *f, 0));
}

int AutomapObjectQV::ApplySymbol(int symbol) {
    if (symbol < 0 || symbol >= feature::kSymbolCount) symbol = kSymbolOutOfTable;
    feature::symbolIndex(*getFeature()) = short(symbol);
    CreateStyleSegment();
    return 1;
}

int AutomapObjectQV::ApplySymbolSize(double size) {
    if (!(size >= 0 && size <= kLargestSymbolSize)) return 0;
    feature::symbolSize(*getFeature()) = float(size);
    CreateStyleSegment();
    return 1;
}

int AutomapObjectQV::applyColour(short& slot, int colour) {
    if (!isColour(colour)) return 0;
    slot = short(colour);
    CreateStyleSegment();
    return 1;
}

int AutomapObjectQV::ApplyMarkerColour(int colour) {
    return applyColour(feature::symbolColor(*getFeature()), colour);
}

int AutomapObjectQV::ApplyLineColour(int colour) {
    return applyColour(feature::lineColor(*getFeature()), colour);
}

int AutomapObjectQV::writeColumn(int column, const CString& text) {
    setColumn(column, text);
    return library_ ? library_->Save() : 0;
}

int AutomapObjectQV::SetDescription(const CString& text) {
    getFeature()->description = text;
    return writeColumn(automap::kDescription, text);
}

int AutomapObjectQV::SetConnect(bool connect) {
    feature::connect(*getFeature()) = connect ? L'Y' : L'N';
    return writeColumn(automap::kConnect, connect ? L"1" : L"0");
}

int AutomapObjectQV::SetLineLayer(const CString& layer) {
    feature::lineLayer(*getFeature()) = layer.IsEmpty() ? CString(L"0") : layer;
    return writeColumn(automap::kLineLayer, layer);
}

int AutomapObjectQV::SetLineColour(int colour) {
    return ApplyLineColour(colour) ? writeColumn(automap::kLineColor, intText(colour)) : 0;
}

int AutomapObjectQV::SetSymbol(int symbol) {
    ApplySymbol(symbol);
    return writeColumn(automap::kSymbol, intText(feature::symbolIndex(*getFeature())));
}

int AutomapObjectQV::SetSymbolSize(double size) {
    return ApplySymbolSize(size) ? writeColumn(automap::kSymbolSize, sizeText(size)) : 0;
}

int AutomapObjectQV::SetMarkerColour(int colour) {
    return ApplyMarkerColour(colour) ? writeColumn(automap::kSymbolColor, intText(colour)) : 0;
}

int AutomapObjectQV::SetField24Flag(int on) {
    feature::excludeFromSurface(*getFeature()) = on ? 1 : 0;
    return writeColumn(automap::kExcludeFromSurface, on ? L"1" : L"0");
}

AutomapCollectionQV::AutomapCollectionQV() : Object(nullptr) {}

AutomapCollectionQV::~AutomapCollectionQV() = default;

void AutomapCollectionQV::CacheUnload() {
    order_.clear();
    byCode_.clear();
    replaced_.clear();
    nextStyle_ = 1;
    resetCache();
}

AutomapObjectQV* AutomapCollectionQV::Add(FeatureControl* feature, const CString& line) {
    auto entry = std::make_unique<AutomapObjectQV>();
    entry->library_ = this;
    entry->setFeature(feature);
    entry->setName(feature->code);
    entry->SetRecord(line);
    AutomapObjectQV* added = entry.get();
    auto& slot = byCode_[feature->code];
    if (slot) {
        std::replace(order_.begin(), order_.end(), slot.get(), added);
        replaced_.push_back(std::move(slot));
    } else {
        order_.push_back(added);
    }
    slot = std::move(entry);
    return added;
}

AutomapObjectQV* AutomapCollectionQV::Find(const CString& code) const {
    const auto found = byCode_.find(code);
    return found == byCode_.end() ? nullptr : found->second.get();
}

AutomapObjectQV* AutomapCollectionQV::GetOrAdd(const CString& code, CEdFcfDocBase& library, int* created) {
    if (code.IsEmpty() || code.FindOneOf(L",\"") >= 0) return nullptr;
    if (AutomapObjectQV* entry = Find(code)) return entry;
    if (created) *created = 1;
    FeatureControl* f = library.AddFeature(code);
    feature::lineLayer(*f) = code;
    feature::symbolIndex(*f) = 0;
    AutomapObjectQV* entry = Add(f, code);
    entry->CreateStyleSegment();
    return entry;
}

std::unique_ptr<AutomapObjectQV> AutomapCollectionQV::Take(const AutomapObjectQV* entry) {
    for (auto it = byCode_.begin(); it != byCode_.end(); ++it) {
        if (it->second.get() != entry) continue;
        std::unique_ptr<AutomapObjectQV> taken = std::move(it->second);
        byCode_.erase(it);
        order_.erase(std::remove(order_.begin(), order_.end(), entry), order_.end());
        taken->library_ = nullptr;
        return taken;
    }
    return nullptr;
}

int AutomapCollectionQV::Save(const wchar_t* path) const {
    const CString name = path ? CString(path) : fileName_;
    if (name.IsEmpty()) return 0;
    const CQVBaseApp* app = CQVBaseApp::Current();
    const UINT encoding = app ? app->GetEncoding() : 0;
    const wchar_t* mode = encoding == kEncodingUtf8    ? L"w,ccs=UTF-8"
                          : encoding == kEncodingUtf16 ? L"w,ccs=UTF-16LE"
                                                       : L"w";
    std::unique_ptr<CTextFile> file = CTextFile::Open(name, mode);
    bool written = file && file->Write(header_.IsEmpty() ? CString(automap::kDefaultHeader) : header_);
    for (const AutomapObjectQV* entry : order_)
        written = file && file->Write(entry->GetRecord() + L"\n") && written;
    if (file && file->Close() && written) return 1;
    CWriteNotice::Tell(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return 0;
}

bool AutomapCollectionQV::WriteDefaultFile(const std::filesystem::path& host) {
    std::unique_ptr<CTextFile> file = CTextFile::OpenHost(host, L"w");
    if (file && file->Write(automap::kDefaultHeader) && file->Close()) return true;
    CWriteNotice::Tell(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return false;
}
