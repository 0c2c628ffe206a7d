// The figure table: opening, upgrading, loading, and writing figures as LandXML chains.
#include "program/points/CFigures.h"

#include "platform/framework/CWinApp.h"
#include "platform/kits/CProgressWnd.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/SegmentRec.h"
#include "shared-library/model/StringObject.h"

#include <memory>
#include <string>
#include <vector>

namespace {

enum Text : UINT {
    kTableTitle = 22226,
    kTableFailed = 22227,
    kTableCutShort = 22228,
    kTableReadOnly = 29563,
    kNoCodeLabel = 22087,
    kNoDescLabel = 22088,
    kLoadingText = 22222,
    kLoadingCaption = 22223,
};

constexpr int kCodeWidth = 32;
constexpr int kPointGeometry = 1;
constexpr int kCurveGeometry = 2;
// The free memory the load asks for at each step of its progress.
constexpr double kLoadMemoryKB = 1024.0;

bool isNoCodeText(const CString& text) {
    return text == CLoadStr(kNoCodeLabel) || text == CLoadStr(kNoDescLabel);
}

CString chainCode(const CString& text) {
    return isNoCodeText(text) ? CString(L"NODESC") : text;
}

// As the point table: figures stored in a table that can only be read would be lost.
void tellReadOnly(const FigureDB& table, const CString& path) {
    if (!table.IsReadOnly()) return;
    CFigureServices::Current().ShowMessage(CLoadStr(kTableTitle),
                                           FormatText(CLoadStr(kTableReadOnly).GetString(), path));
}

void attribute(FStream& stream, const wchar_t* name, const CString& value) {
    stream.write(L" ");
    stream.write(name);
    stream.write(L"=\"");
    StringObject::streamOut(value, stream);
    stream.write(L"\"");
}

} // namespace

CString CFigures::FigureTablePath(const CString& projectDbfPath) {
    CString path = projectDbfPath;
    const int dot = path.ReverseFind(L'.');
    if (dot >= 0 && path.Mid(dot).CompareNoCase(L".dbf") == 0) path = path.Left(dot);
    return path + L"_figures.dbf";
}

int CFigures::figureTableFailed() {
    CString text = CLoadStr(kTableFailed);
    if (m_db.HeldElsewhere())
        text +=
            L" Another program has it open, and only one may write it at a time. Close the project there, "
            L"then open it here again.";
    CFigureServices::Current().ShowMessage(CLoadStr(kTableTitle), text);
    return 0;
}

// As the point table: the user learns how many nodes were lost, and the file keeps its header's
// claim until a figure is stored.
void CFigures::tellMissingRecords() {
    const long long missing = m_db.MissingRecords();
    if (missing <= 0) return;
    CString text;
    text.Format(CLoadStr(kTableCutShort).GetString(), missing);
    CFigureServices::Current().ShowMessage(CLoadStr(kTableTitle), text);
}

int CFigures::OpenFigureDB(const CString& projectDbfPath) {
    ClearFigures();
    m_db.DBClose();
    const CString path = FigureTablePath(projectDbfPath);
    if (!CProjectFiles::IsFileExist(path)) return m_db.DBCreate(path) ? 1 : figureTableFailed();
    int version = 0;
    if (m_db.DBOpen(path, &version)) {
        tellMissingRecords();
        tellReadOnly(m_db, path);
        LoadFigures();
        return 1;
    }
    if (version != 1) return figureTableFailed();
    m_db.DBClose();
    const int upgraded = m_db.DBUpgrade(path);
    m_db.DBClose();
    if (!upgraded || !m_db.DBOpen(path, nullptr)) return figureTableFailed();
    tellMissingRecords();
    tellReadOnly(m_db, path);
    LoadFigures();
    return 1;
}

FigInfo* CFigures::headerFromRecord(const SegmentRec& record) const {
    FigInfo* figure = NewFigInfo();
    if (!figure) return nullptr;
    figure->figNum = short(record.figNum);
    figure->grpNum = short(record.grpNum);
    figure->figType = short(record.figType);
    figure->status = record.status;
    figure->desc = record.desc;
    CString code = record.code;
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    if (library && !library->FindFeatNotDefault(code)) code = code.Left(kCodeWidth);
    figure->feature = library ? library->FindFeat(code) : nullptr;
    return figure;
}

void CFigures::finishLoaded(FigInfo* figure) {
    if (!figure) return;
    figure->nodeCount = GetVertexCount(figure);
    AddFigure(figure, 1);
}

namespace {

// The load's progress window over the main window; none without one (tools, tests). Every
// twentieth of the steps the free memory is checked and the bar moves on.
class LoadProgress {
public:
    LoadProgress(long records, long steps, CFigureServices& services) : steps_(steps), services_(services) {
        CWnd* main = AfxGetMainWnd();
        if (!main) return;
        window_ = std::make_unique<CProgressWnd>();
        window_->Create(main, CLoadStr(kLoadingCaption));
        window_->SetRange(0, 100, 5);
        CString text;
        text.Format(CLoadStr(kLoadingText), int(records));
        window_->SetText(text);
        window_->PeekAndPump(FALSE);
    }
    ~LoadProgress() {
        if (!window_) return;
        window_->Hide();
        window_->DestroyWindow();
    }
    void Advance() {
        const int percent = int(++done_ * 100 / steps_);
        if (percent - shown_ <= 4) return;
        services_.CheckFreeMemory(kLoadMemoryKB);
        shown_ = percent;
        if (!window_) return;
        window_->StepIt();
        window_->PeekAndPump(FALSE);
    }

private:
    std::unique_ptr<CProgressWnd> window_;
    long steps_;
    long done_ = 0;
    int shown_ = 0;
    CFigureServices& services_;
};

// A live record of the table as the load keeps it between reading the table and building the
// figures: its point id lies in the load's text of ids, and header is the place of its figure's
// first record among the load's headers.
struct LoadedNode {
    int nodeNum;
    int nodeType;
    size_t idAt;
    size_t idLength;
    size_t header;
};

bool isCurveNode(int type) {
    return type == SegmentPnt::kArcCentreShort || type == SegmentPnt::kArcCentreLong ||
           type == SegmentPnt::kPointOnArc || type == SegmentPnt::kSmooth;
}

} // namespace

// The table is read whole before the figures are built, so that the point lookups run back to
// back: between the reads of records they missed the cache on every vertex. The progress goes
// by the records stored, once for the reading and once for the building: counting the live ones
// would walk the table twice.
void CFigures::LoadFigures() {
    const long count = m_db.RecStored();
    if (count <= 0) return;
    CFigureServices& services = CFigureServices::Current();
    LoadProgress progress(count, 2 * count, services);
    // The file holds that many records whole: the count is no larger than the table.
    std::vector<LoadedNode> nodes;
    nodes.reserve(size_t(count));
    std::vector<SegmentRec> headers;
    std::wstring ids;
    SegmentRec record;
    for (int more = m_db.RecFirst(); more; more = m_db.RecNext()) {
        progress.Advance();
        m_db.RecGetNode(&record);
        if (record.figNum <= 0) continue;
        // A figure's number is kept as a short: one that does not fit starts a figure each record.
        if (headers.empty() || record.figNum != short(headers.back().figNum)) {
            m_db.RecGetFigure(&record);
            headers.push_back(record);
        }
        const std::wstring& id = record.nodeId.str();
        nodes.push_back({record.nodeNum, record.nodeType, ids.size(), id.size(), headers.size() - 1});
        ids += id;
    }
    FigInfo* figure = nullptr;
    size_t header = 0;
    SegmentPnt* previous = nullptr;
    CString& id = record.nodeId;
    for (const LoadedNode& node : nodes) {
        progress.Advance();
        if (!figure || node.header != header) {
            finishLoaded(figure);
            header = node.header;
            figure = headerFromRecord(headers[header]);
            previous = nullptr;
            if (!figure) break;
        }
        id.str().assign(ids, node.idAt, node.idLength);
        // The point is read straight into the vertex, which joins the chain once it has one.
        SegmentPnt* vertex = NewSegmentPnt(figure, node.nodeType);
        if (!vertex) break;
        if (!services.GetPoint(id, vertex->pnt)) {
            delete vertex;
            continue;
        }
        vertex->nodeNum = short(node.nodeNum);
        vertex->prev = previous;
        if (previous)
            previous->next = vertex;
        else
            figure->firstNode = vertex;
        previous = vertex;
        services.SetPointGeometry(id, isCurveNode(node.nodeType) ? kCurveGeometry : kPointGeometry);
    }
    finishLoaded(figure);
}

void CFigures::WriteFigureXml(FStream& stream, const FigInfo* figure) const {
    if (!figure) return;
    FeatureControl* f = figure->feature;
    CString code, name, description;
    if (f && !f->code.IsEmpty()) {
        code = chainCode(f->code);
        name.Format(L"%s%d", code.GetString(), int(figure->grpNum));
        description = figure->desc;
    } else if (f) {
        code = chainCode(f->description);
        name.Format(L"%s%d ", code.GetString(), int(figure->grpNum));
        if (figure->desc.CompareNoCase(f->description) != 0) description = figure->desc;
    } else {
        name.Format(L"\"\":%d %s", int(figure->grpNum), figure->desc.GetString());
    }
    if (description == CLoadStr(kNoDescLabel)) description = L"NODESC";
    stream.write(L"<Chain");
    attribute(stream, L"name", name);
    if (!description.IsEmpty()) attribute(stream, L"desc", description);
    attribute(stream, L"code", code);
    attribute(stream, L"DTMAttribute", f && feature::excludeFromSurface(*f) ? L"feature" : L"ground");
    stream.write(L">");
    CFigureServices& services = CFigureServices::Current();
    const bool coded = services.UseCodedPointNames() != 0;
    for (const SegmentPnt* v = figure->firstNode; v; v = v->next) {
        if (v != figure->firstNode) stream.write(L" ");
        const CString id = v->pnt.idTxt;
        const CString pointCode = coded ? services.GetPointCode(id) : CString();
        const CString prefix = !coded                ? CString()
                               : pointCode.IsEmpty() ? CString(L"NODESC")
                                                     : chainCode(pointCode);
        StringObject::streamOut(prefix + id, stream);
    }
    stream.write(L"</Chain>");
}
