#include "program/points/CAutomapCollection.h"

#include "program/points/AutomapLine.h"
#include "program/points/CAutomapEntry.h"
#include "program/points/CFigureServices.h"
#include "program/points/FeatureSettings.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/CEdFcfDocBase.h"

#include <algorithm>

namespace {
constexpr UINT kTextSaveTitle = 27445;
constexpr UINT kTextSaveError = 27446;
constexpr double kLargestSymbolSize = 9.99;
constexpr int kLargestColour = 255;
constexpr int kSymbolOutOfTable = 10;

bool isColour(int colour) {
    return colour >= 0 && colour <= kLargestColour;
}
} // namespace

CAutomapCollection::CAutomapCollection() = default;
CAutomapCollection::~CAutomapCollection() = default;

CAutomapEntry* CAutomapCollection::Add(FeatureControl* feature, const CString& line) {
    auto entry = std::make_unique<CAutomapEntry>(nextStyle_++);
    entry->setFeature(feature);
    entry->setName(feature->code);
    entry->SetLine(line);
    CAutomapEntry* added = entry.get();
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

CAutomapEntry* CAutomapCollection::Find(const CString& code) const {
    const auto found = byCode_.find(code);
    return found == byCode_.end() ? nullptr : found->second.get();
}

CAutomapEntry* CAutomapCollection::GetOrAdd(const CString& code, CEdFcfDocBase& library, int* created) {
    if (code.IsEmpty() || code.FindOneOf(L",\"") >= 0) return nullptr;
    if (CAutomapEntry* entry = Find(code)) return entry;
    if (created) *created = 1;
    FeatureControl* f = library.AddFeature(code);
    feature::lineLayer(*f) = code;
    feature::symbolIndex(*f) = 0;
    CAutomapEntry* entry = Add(f, code);
    entry->CreateStyle();
    return entry;
}

std::unique_ptr<CAutomapEntry> CAutomapCollection::Take(const CAutomapEntry* entry) {
    for (auto it = byCode_.begin(); it != byCode_.end(); ++it) {
        if (it->second.get() != entry) continue;
        std::unique_ptr<CAutomapEntry> taken = std::move(it->second);
        byCode_.erase(it);
        order_.erase(std::remove(order_.begin(), order_.end(), entry), order_.end());
        return taken;
    }
    return nullptr;
}

int CAutomapCollection::Save() const {
    if (fileName_.IsEmpty()) return 0;
    const int encoding = CFigureServices::Current().GetTextFileEncoding();
    const wchar_t* mode = encoding == 2 ? L"w,ccs=UTF-8" : encoding == 3 ? L"w,ccs=UTF-16LE" : L"w";
    std::unique_ptr<CTextFile> file = CTextFile::Open(fileName_, mode);
    bool written = file && file->Write(header_.IsEmpty() ? CString(automap::kDefaultHeader) : header_);
    for (const CAutomapEntry* entry : order_)
        written = file && file->Write(entry->GetLine() + L"\n") && written;
    if (file && file->Close() && written) return 1;
    CWriteNotice::Tell(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return 0;
}

bool CAutomapCollection::WriteDefaultFile(const std::filesystem::path& host) {
    std::unique_ptr<CTextFile> file = CTextFile::OpenHost(host, L"w");
    if (file && file->Write(automap::kDefaultHeader) && file->Close()) return true;
    CWriteNotice::Tell(CLoadStr(kTextSaveTitle), CLoadStr(kTextSaveError));
    return false;
}

int CAutomapCollection::SetDescription(CAutomapEntry& entry, const CString& text) {
    entry.getFeature()->description = text;
    entry.SetField(automap::kDescription, text);
    return Save();
}

int CAutomapCollection::SetLineLayer(CAutomapEntry& entry, const CString& layer) {
    feature::lineLayer(*entry.getFeature()) = layer.IsEmpty() ? CString(L"0") : layer;
    entry.SetField(automap::kLineLayer, layer);
    return Save();
}

int CAutomapCollection::SetConnect(CAutomapEntry& entry, bool connect) {
    feature::connect(*entry.getFeature()) = connect ? L'Y' : L'N';
    entry.SetField(automap::kConnect, connect ? L"1" : L"0");
    return Save();
}

int CAutomapCollection::SetExcludeFromSurface(CAutomapEntry& entry, int exclude) {
    feature::excludeFromSurface(*entry.getFeature()) = exclude ? 1 : 0;
    entry.SetField(automap::kExcludeFromSurface, exclude ? L"1" : L"0");
    return Save();
}

int CAutomapCollection::SetSymbol(CAutomapEntry& entry, int symbol) {
    if (symbol < 0 || symbol >= feature::kSymbolCount) symbol = kSymbolOutOfTable;
    feature::symbolIndex(*entry.getFeature()) = short(symbol);
    entry.SetIntField(automap::kSymbol, symbol);
    entry.CreateStyle();
    return Save();
}

int CAutomapCollection::SetSymbolSize(CAutomapEntry& entry, double size) {
    if (!(size >= 0 && size <= kLargestSymbolSize)) return 0;
    feature::symbolSize(*entry.getFeature()) = float(size);
    CString text;
    text.Format(L"%f", size);
    entry.SetField(automap::kSymbolSize, text);
    entry.CreateStyle();
    return Save();
}

int CAutomapCollection::SetSymbolColor(CAutomapEntry& entry, int color) {
    if (!isColour(color)) return 0;
    feature::symbolColor(*entry.getFeature()) = short(color);
    entry.SetIntField(automap::kSymbolColor, color);
    entry.CreateStyle();
    return Save();
}

int CAutomapCollection::SetLineColor(CAutomapEntry& entry, int color) {
    if (!isColour(color)) return 0;
    feature::lineColor(*entry.getFeature()) = short(color);
    entry.SetIntField(automap::kLineColor, color);
    entry.CreateStyle();
    return Save();
}
