/*
 * Fills the feature-code library from a CSV automap file and keeps library, automap collection and
 * figures in step. Loading opens the file first, then drops the old definitions, puts the no-code
 * definition in front, reads the lines and links the figures again by code. Each line read becomes
 * a definition that the library lists and a collection entry refers to. Since figures and library
 * only point at definitions, they have to let go before an entry is freed, and both loading and
 * deleting follow that order.
 */
#include "program/points/CEdFcfDoc.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/FeatureControl.h"

namespace {

enum Text : UINT { kNoCodeLabel = 22087, kOpenTitle = 21814, kOpenMessage = 21815 };

constexpr int kCodeReadWidth = 64;
constexpr int kLineBuffer = automap::kPieceLength + 1;

float defaultSymbolSize() {
    return float(CHiDpi().ScaleX(0.5));
}

// A column other than code, description, CONNECT and LINES counts only when the line reaches it
// and the field holds something. The line is split once for all its fields.
void fillFeature(FeatureControl& f, const CString& line) {
    using namespace automap;
    // The spans are views into the line, so the line must stay unchanged until the last field has
    // been read.
    const std::vector<std::wstring_view> spans = Spans(line);
    const auto field = [&spans](int n, int width = 0) {
        return size_t(n) < spans.size() ? Clean(spans[size_t(n)], width) : CString();
    };
    // Keeps a missing or empty column apart from a typed 0: an empty symbol column gives 2, while
    // a 0 in it stays 0.
    const auto number = [&field](int n, int otherwise) {
        const CString text = field(n);
        return text.IsEmpty() ? otherwise : IntValue(text);
    };
    f.code = field(kCode, kCodeReadWidth).Left(kTextWidth);
    f.description = field(kDescription, kTextWidth);
    const bool connects = IntValue(field(kConnect)) == 1;
    feature::connect(f) = connects ? L'y' : L'n';
    feature::lineMode(f) = connects && IntValue(field(kLines)) != 1 ? 1 : 0;
    feature::lineLayer(f) = field(kLineLayer).IsEmpty() ? CString(L"0") : field(kLineLayer, kTextWidth);
    feature::lineColor(f) = short(number(kLineColor, 0));
    feature::symbolIndex(f) = short(number(kSymbol, 2));
    const CString size = field(kSymbolSize);
    feature::symbolSize(f) = size.IsEmpty() ? defaultSymbolSize() : float(NumberValue(size));
    feature::symbolColor(f) = short(number(kSymbolColor, 0));
    feature::excludeFromSurface(f) = number(kExcludeFromSurface, 0) != 0 ? 1 : 0;
    f.zoneNumber = number(automap::kZone, 0);
    // The keys start at 0 because no style or drawing exists yet for a definition just read.
    feature::styleKey(f) = 0;
    feature::drawKey(f) = 0;
    feature::figureDrawKey(f) = 0;
}

// Covers a line ending alone as well as empty text. A line of spaces is not blank by this test and
// makes a definition.
bool isBlankLine(const CString& line) {
    return line == L"\n" || line == L"\r\n" || line.IsEmpty();
}

} // namespace

CEdFcfDoc::CEdFcfDoc(AutomapCollectionQV& automap) : automap_(automap) {}

CEdFcfDoc::~CEdFcfDoc() {
    // Only the library's references go here; the entries stay with the collection, which outlives
    // this object.
    ResetContents();
}

void CEdFcfDoc::forgetAll() {
    // The list lets go of the definitions before their entries free them.
    ResetContents();
    automap_.CacheUnload();
}

int CEdFcfDoc::LoadAutomapFile(const CString& fileName) {
    CString name = fileName;
    name.MakeUpper();
    if (name.Find(L".CSV") < 0) return 0;
    const int mark = CProjectFiles::CheckBOM(fileName);
    const wchar_t* mode = mark == 2 ? L"r,ccs=UTF-8" : mark == 3 ? L"r,ccs=UTF-16LE" : L"r";
    // A mark of 0 counts as a file that cannot be opened. Opening comes before anything is
    // dropped, so a failure leaves the loaded library as it was.
    std::unique_ptr<CTextFile> file = mark == 0 ? nullptr : CTextFile::Open(fileName, mode);
    if (!file) {
        CFigureServices::Current().ShowMessage(CLoadStr(kOpenTitle), CLoadStr(kOpenMessage));
        return -1;
    }
    // Figures link definitions they do not own: they are linked again by code to the new ones.
    CFigures* figures = CFigureServices::Current().GetFigures();
    // The codes must be collected while the old definitions still exist, because forgetAll frees
    // them and the figures' links with them lose their target.
    const std::vector<CString> codes = figures ? figures->GetFeatureCodes() : std::vector<CString>();
    forgetAll();
    automap_.SetFileName(fileName);
    // Inserted before the lines are read, which keeps the no-code definition ahead of those from
    // the file.
    makeNoCode();
    ReadAutomapLines(*file);
    if (figures) figures->RelinkFeatures(codes, *this);
    return 1;
}

void CEdFcfDoc::makeNoCode() {
    auto* noCode = new FeatureControl;
    noCode->description = CLoadStr(kNoCodeLabel);
    feature::symbolSize(*noCode) = defaultSymbolSize();
    feature::symbolColor(*noCode) = 0;
    feature::connect(*noCode) = L'N';
    feature::excludeFromSurface(*noCode) = 0;
    noCode->zoneNumber = 0;
    noCode->pointVisibility = 1;
    if (CFigureDrawingServices* drawing = CFigureDrawingServices::Current())
        feature::styleKey(*noCode) = int(drawing->CreateCodeStyle(-1, *noCode, 0));
    SetFeatNoCode(noCode);
    InsertFeature(noCode);
}

// The first line is kept as the header and makes no definition. A header, two codes and a blank
// line return 2; an empty file returns 0.
int CEdFcfDoc::ReadAutomapLines(CTextFile& file) {
    CString line;
    if (!file.ReadLine(line, kLineBuffer)) return 0;
    automap_.SetHeader(line);
    int made = 0;
    while (file.ReadLine(line, kLineBuffer)) {
        if (isBlankLine(line)) continue;
        auto* f = new FeatureControl;
        fillFeature(*f, line);
        InsertFeature(f);
        automap_.Add(f, line)->CreateStyleSegment();
        ++made;
    }
    file.Close();
    return made;
}

int CEdFcfDoc::AddCode(const CString& code) {
    AutomapObjectQV* entry = automap_.GetOrAdd(code, *this);
    if (!entry) return 0;
    // The entry has to take over the feature's values before the save below, or the file would be
    // written without them.
    entry->LoadFromFeature();
    // As before this helper: the entry stays for the session even when the file cannot be written.
    automap_.Save();
    return 1;
}

void CEdFcfDoc::DeleteCode(AutomapObjectQV* entry) {
    if (!entry) return;
    // Take hands over ownership, so the entry lives until this method returns. An entry the
    // collection does not hold gives null and nothing changes.
    std::unique_ptr<AutomapObjectQV> taken = automap_.Take(entry);
    if (!taken) return;
    RemoveFeature(taken->getFeature());
    // Figures drawn with the code fall back to the no-code definition. This has to happen before
    // taken goes out of scope and the old definition is freed.
    if (CFigures* figures = CFigureServices::Current().GetFigures())
        figures->ReplaceFeature(taken->getFeature(), GetFeatNoCode());
}
