#include "program/points/CFigures.h"

#include "program/points/CFigureListDlg.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/SegmentRec.h"

#include <new>

namespace {

enum Text : UINT {
    kCloseTitle = 22287,
    kTooFewToClose = 22288,
    kDeleteFigureTitle = 22289,
    kDeleteFigureRange = 22290,
    kDeleteEmptyFigure = 22291,
    kSegmentFigureLine = 22292,
    kSegmentLine = 22293,
    kSegmentArc = 22294,
    kSegmentArcOpen = 22295,
    kSegmentCurve = 22296,
    kSegmentCurveOpen = 22297,
    kDeleteSegmentTitle = 22298,
    kDeleteSegmentQuestion = 22299,
    kAddTitle = 22300,
    kPointRefused = 22301,
    kNoNumberFree = 22302,
    kTableTitle = 22226,
    kTableFailed = 22227,
    kTableNotWritten = 29542,
};

FeatureControl* libraryFeature(const CString& code) {
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    return library ? library->FindFeat(code) : nullptr;
}

// The same project point; vertices without one are the same point when their ids are.
bool samePoint(const Pnt& a, const Pnt& b) {
    if (a.cgPoint || b.cgPoint) return a.cgPoint == b.cgPoint;
    return !a.idTxt.IsEmpty() && a.idTxt == b.idTxt;
}

const wchar_t* idOf(const SegmentPnt* v) {
    return v ? v->pnt.idTxt.GetString() : L"";
}

} // namespace

CFigures::CFigures() {
    setType(LandXMLElemType(kObjectType));
    m_db.SetWriteFailedHandler([] { CWriteNotice::Tell(CLoadStr(kTableTitle), CLoadStr(kTableNotWritten)); });
}

CFigures::~CFigures() {
    ClearFigures();
}

FigInfo* CFigures::NewFigInfo() {
    auto* figure = new (std::nothrow) FigInfo;
    if (figure) figure->loaded = 1;
    return figure;
}

SegmentPnt* CFigures::NewSegmentPnt(FigInfo* figure, int type) {
    auto* vertex = new (std::nothrow) SegmentPnt;
    if (!vertex) return nullptr;
    vertex->owner = figure;
    vertex->nodeType = short(type);
    return vertex;
}

SegmentPnt* CFigures::NewSegmentPnt(FigInfo* figure, const Pnt& point, int type, SegmentPnt* previous) {
    SegmentPnt* vertex = NewSegmentPnt(figure, type);
    if (!vertex) return nullptr;
    vertex->pnt = point;
    vertex->prev = previous;
    if (previous) {
        vertex->next = previous->next;
        if (previous->next) previous->next->prev = vertex;
        previous->next = vertex;
    }
    return vertex;
}

int CFigures::GetNextInstance(const FeatureControl* feature) const {
    if (!feature) return 0;
    int highest = 0;
    for (const FigInfo* h = m_pFirstFig; h; h = h->next)
        if (h->feature == feature && h->grpNum > highest) highest = h->grpNum;
    return highest + 1;
}

FigInfo* CFigures::newFigure(const Pnt& point, int command, FeatureControl* feature, AddStatus* status) {
    const short number = GetNextNumAvailFrom(CFigureServices::Current().GetLastFigureNumber());
    if (number == 0) {
        if (status) *status = kNoNumberFree;
        CFigureServices::Current().ShowMessage(CLoadStr(kAddTitle), CLoadStr(kNoNumberFree));
        return nullptr;
    }
    FigInfo* figure = NewFigInfo();
    if (!figure) {
        if (status) *status = kNoMemory;
        return nullptr;
    }
    figure->figNum = number;
    figure->grpNum = short(GetNextInstance(feature));
    if (!feature) feature = libraryFeature(CString());
    figure->feature = feature;
    figure->desc = feature ? feature->code : CString();
    SegmentPnt* first = NewSegmentPnt(figure, point, command == kSmooth ? SegmentPnt::kSmooth : 0, nullptr);
    if (!first) {
        delete figure;
        if (status) *status = kNoMemory;
        return nullptr;
    }
    first->nodeNum = 1;
    figure->firstNode = first;
    figure->nodeCount = 1;
    AddFigure(figure, 1);
    CFiguresBase::SaveFigure(figure);
    if (status) *status = kAdded;
    return figure;
}

// The type of the vertex that the point would add after the last one, or -1 when refused.
int CFigures::vertexTypeFor(const SegmentPnt* last, const Pnt& point, int command, int majorArc) {
    const bool sameId = last && last->pnt.idTxt == point.idTxt;
    switch (command) {
    case kStraight:
        return sameId ? -1 : 0;
    case kSmooth:
        if (sameId || (last && dist(&last->pnt, &point, cogo_scaleFactor()) < 0.00001)) return -1;
        return SegmentPnt::kSmooth;
    case kPointArc:
    case kCentreArc:
        if (!last || SegmentPnt::IsArcNode(last->nodeType) ||
            dist(&last->pnt, &point, cogo_scaleFactor()) < 0.001)
            return -1;
        if (command == kPointArc) return SegmentPnt::kPointOnArc;
        return majorArc ? SegmentPnt::kArcCentreLong : SegmentPnt::kArcCentreShort;
    default:
        return 0;
    }
}

FigInfo* CFigures::AddPoint(const Pnt& point, int command, FeatureControl* feature, FigInfo* figure,
                            int majorArc, AddStatus* status) {
    if (command == kNoLine) {
        if (status) *status = kNoCommand;
        return nullptr;
    }
    if (!figure) return newFigure(point, command, feature, status);
    SegmentPnt* last = GetLastSegment(figure);
    const int type = vertexTypeFor(last, point, command, majorArc);
    if (type < 0) {
        if (status) *status = kRefused;
        CFigureServices::Current().ShowMessage(CLoadStr(kAddTitle), CLoadStr(kPointRefused));
        return figure;
    }
    SegmentPnt* vertex = NewSegmentPnt(figure, point, type, last);
    if (!vertex) {
        if (status) *status = kNoMemory;
        return figure;
    }
    vertex->nodeNum = short(last ? last->nodeNum + 1 : 1);
    if (!last) figure->firstNode = vertex;
    ++figure->nodeCount;
    SaveSegment(vertex);
    if (m_bFlushImmediately) DrawFigure(figure, 0, 0);
    if (status) *status = kAdded;
    return figure;
}

void CFigures::AddFigure(FigInfo* figure, int draw) {
    if (!figure) return;
    figure->next = m_pFirstFig;
    m_pFirstFig = figure;
    ++m_nFigCount;
    const SegmentPnt* first = figure->firstNode;
    const SegmentPnt* last = GetLastSegment(figure);
    if (first && last && last != first && samePoint(first->pnt, last->pnt)) figure->closed = 1;
    if (draw) DrawFigure(figure, 0, 0);
}

void CFigures::CloseFigure(FigInfo* figure) {
    if (!figure || !figure->firstNode || !figure->firstNode->next) return;
    if (GetVertexCount(figure) == 2) {
        CFigureServices::Current().ShowMessage(CLoadStr(kCloseTitle), CLoadStr(kTooFewToClose));
        return;
    }
    const SegmentPnt* last = GetLastSegment(figure);
    if (last->pnt.idTxt != figure->firstNode->pnt.idTxt)
        AddPoint(figure->firstNode->pnt, kStraight, figure->feature, figure, 0);
    figure->closed = 1;
    figure->status = 1;
    DrawFigure(figure, 0, 0);
}

void CFigures::SaveFigure(FigInfo* figure, int open) {
    if (!figure) return;
    figure->status = open == 1 ? 0 : 1;
    CFiguresBase::SaveFigure(figure);
}

int CFigures::SetSmooth(FigInfo* figure, int on) {
    if (!figure) return 0;
    const short from = on ? short(SegmentPnt::kStraight) : short(SegmentPnt::kSmooth);
    const short to = on ? short(SegmentPnt::kSmooth) : short(SegmentPnt::kStraight);
    for (SegmentPnt* v = figure->firstNode; v; v = v->next) {
        if (v->nodeType == from) {
            v->nodeType = to;
            m_db.UpdateSegment(v);
        }
        deleteGraphics(v);
    }
    m_db.DBFlush();
    return 1;
}

void CFigures::SmoothFigure(FigInfo* figure) {
    if (SetSmooth(figure, 1)) DrawFigure(figure, 0, 0);
}

void CFigures::UnsmoothFigure(FigInfo* figure) {
    if (SetSmooth(figure, 0)) DrawFigure(figure, 0, 0);
}

int CFigures::IsSmooth(const FigInfo* figure) {
    for (const SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next)
        if (v->nodeType == SegmentPnt::kSmooth) return 1;
    return 0;
}

FigInfo* CFigures::SplitFigure(SegmentPnt* vertex) {
    FigInfo* old = vertex ? vertex->owner : nullptr;
    if (!old) return nullptr;
    const short number = GetNextNumAvailFrom(old->figNum);
    FigInfo* split = number ? NewFigInfo() : nullptr;
    if (!split) {
        CFigureServices::Current().ShowMessage(CLoadStr(kAddTitle), CLoadStr(kNoNumberFree));
        return nullptr;
    }
    split->figNum = number;
    split->feature = old->feature;
    split->status = old->status;
    split->figType = old->figType;
    split->grpNum = short(GetNextInstance(old->feature));
    split->desc = old->desc;
    split->firstNode = vertex;
    vertex->nodeType = 0;
    vertex->prev = nullptr;
    old->closed = 0;
    int moved = 0;
    for (SegmentPnt* v = vertex; v; v = v->next) {
        const int found = m_db.RecFind(old->figNum, v->nodeNum);
        v->owner = split;
        v->nodeNum = short(++moved);
        if (found)
            m_db.RecUpdate(v);
        else
            m_db.UpdateSegment(v);
    }
    split->nodeCount = moved;
    old->nodeCount -= moved;
    AddFigure(split, 1);
    return split;
}

void CFigures::deleteGraphics(SegmentPnt* vertex) {
    if (vertex->ndcKey == 0) return;
    CFigureDrawingServices* drawing = CFigureDrawingServices::Current();
    if (drawing && drawing->IsValidKey(vertex->ndcKey)) drawing->DeleteByKey(vertex->ndcKey);
    vertex->ndcKey = 0;
}

void CFigures::RemoveVertex(SegmentPnt* vertex, int fromTable) {
    if (!vertex) return;
    FigInfo* figure = vertex->owner;
    if (figure && figure->firstNode == vertex) figure->firstNode = vertex->next;
    if (vertex->prev) vertex->prev->next = nullptr;
    if (vertex->next) vertex->next->prev = nullptr;
    deleteGraphics(vertex);
    if (fromTable == 1) m_db.DeleteSegment(vertex);
    if (figure) --figure->nodeCount;
    if (currentSegment_ == vertex) currentSegment_ = nullptr;
    delete vertex;
}

void CFigures::DeleteSegment(SegmentPnt* start) {
    SegmentPnt* n = start ? start->next : nullptr;
    if (!n) return;
    FigInfo* figure = start->owner;
    const bool first = figure->firstNode == start;
    if (!SegmentPnt::IsArcNode(n->nodeType)) {
        if (first) {
            RemoveVertex(start, 1);
        } else if (n->next) {
            SplitFigure(n);
            start->next = nullptr;
            deleteGraphics(start);
        } else {
            RemoveVertex(n, 1);
            deleteGraphics(start);
        }
    } else {
        SegmentPnt* m = n->next;
        if (!m) {
            RemoveVertex(n, 1);
        } else if (!m->next) {
            RemoveVertex(m, 1);
            RemoveVertex(n, 1);
            deleteGraphics(start);
        } else if (first) {
            // The arc's end starts what is left.
            RemoveVertex(n, 1);
            start->next = m;
            m->prev = start;
            RemoveVertex(start, 1);
        } else {
            SplitFigure(m);
            RemoveVertex(n, 1);
            start->next = nullptr;
            deleteGraphics(start);
        }
    }
    if (figure->nodeCount <= 1)
        DeleteFigure(figure, 1);
    else
        DrawFigure(figure, 0, 0);
    m_db.DBFlush();
}

void CFigures::unlink(FigInfo* figure) {
    for (FigInfo** link = &m_pFirstFig; *link; link = &(*link)->next) {
        if (*link != figure) continue;
        *link = figure->next;
        --m_nFigCount;
        return;
    }
}

void CFigures::DeleteFigure(FigInfo* figure, int fromTable) {
    if (!figure) return;
    if (figure == m_pCurrentFig) SetActiveFigure(0);
    while (SegmentPnt* last = GetLastSegment(figure))
        RemoveVertex(last, fromTable);
    if (fromTable == 1) {
        unlink(figure);
        m_db.DBFlush();
    }
    delete figure;
}

int CFigures::ConfirmDeleteFigure(FigInfo* figure) {
    if (!figure) return 0;
    CString message;
    if (figure->firstNode)
        message.Format(CLoadStr(kDeleteFigureRange), idOf(figure->firstNode), idOf(GetLastSegment(figure)),
                       GetVertexCount(figure) - 1);
    else
        message = CLoadStr(kDeleteEmptyFigure);
    CFigureServices& services = CFigureServices::Current();
    int deleted = 0;
    if (services.AskYesNo(CLoadStr(kDeleteFigureTitle), message) == 1) {
        if (figure == m_pCurrentFig) services.SetLineCommand(kNoLine);
        DeleteFigure(figure, 1);
        deleted = 1;
    }
    if (CFigureDrawingServices* drawing = CFigureDrawingServices::Current()) drawing->UpdateDisplay();
    return deleted;
}

void CFigures::ConfirmDeleteSegment(SegmentPnt* start) {
    if (!start || !start->owner) return;
    const FigInfo* figure = start->owner;
    CString figureLine;
    figureLine.Format(CLoadStr(kSegmentFigureLine), figure->feature ? figure->feature->code.GetString() : L"",
                      int(figure->grpNum), figure->desc.GetString());
    const SegmentPnt* n = start->next;
    const SegmentPnt* m = n ? n->next : nullptr;
    CString segmentLine;
    if (n && !SegmentPnt::IsArcNode(n->nodeType))
        segmentLine.Format(CLoadStr(kSegmentLine), idOf(start), idOf(n));
    else if (n && n->nodeType != SegmentPnt::kPointOnArc)
        segmentLine.Format(CLoadStr(m ? kSegmentArc : kSegmentArcOpen), idOf(start), idOf(m ? m : n));
    else if (n && m)
        segmentLine.Format(CLoadStr(kSegmentCurve), idOf(start), idOf(n), idOf(m));
    else if (n)
        segmentLine.Format(CLoadStr(kSegmentCurveOpen), idOf(start), idOf(n));
    CString message;
    message.Format(L"%s\n%s\n%s", CLoadStr(kDeleteSegmentQuestion).GetString(), figureLine.GetString(),
                   segmentLine.GetString());
    if (CFigureServices::Current().AskYesNo(CLoadStr(kDeleteSegmentTitle), message) != 1) return;
    DeleteSegment(start);
    if (CFigureDrawingServices* drawing = CFigureDrawingServices::Current()) drawing->UpdateDisplay();
}

FigInfo* CFigures::FindFigure(int number) const {
    if (number == 0) return nullptr;
    for (FigInfo* h = m_pFirstFig; h; h = h->next)
        if (h->figNum == number) return h;
    return nullptr;
}

int CFigures::SelectFigureDlg(SegmentPnt** vertex, int showEnded, FigInfo** figure) {
    CFigureListDlg dialog;
    dialog.showEnded = showEnded;
    if (dialog.DoModal() != IDOK) return 0;
    FigInfo* chosen = dialog.selectedFigure;
    if (!chosen) {
        currentSegment_ = nullptr;
        return 0;
    }
    if (!currentSegment_ || currentSegment_->owner != chosen) currentSegment_ = chosen->firstNode;
    if (vertex) *vertex = currentSegment_;
    if (figure) *figure = chosen;
    return 1;
}

void CFigures::SetActiveFigure(int number) {
    m_pCurrentFig = FindFigure(number);
    DrawActiveFigure(m_pCurrentFig ? GetLastSegment(m_pCurrentFig) : nullptr);
    if (m_pCurrentFig && currentSegment_ && currentSegment_->owner != m_pCurrentFig)
        currentSegment_ = m_pCurrentFig->firstNode;
}

void CFigures::ActivateFigure(FigInfo* figure) {
    SetActiveFigure(figure ? figure->figNum : 0);
}

void CFigures::SetCurrentSegment(SegmentPnt* vertex) {
    if (vertex) currentSegment_ = vertex;
}

SegmentPnt* CFigures::FindVertexByKey(long key) const {
    if (key == 0) return nullptr;
    for (FigInfo* h = m_pFirstFig; h; h = h->next)
        for (SegmentPnt* v = h->firstNode; v; v = v->next)
            if (v->ndcKey == key) return v;
    return nullptr;
}

int CFigures::GetVertexCount(const FigInfo* figure) {
    int count = 0;
    for (const SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next)
        ++count;
    return count;
}

CString CFigures::GetFigureLabel(const FigInfo* figure) {
    CString label;
    if (!figure) return label;
    const FeatureControl* f = figure->feature;
    const CString code = f ? f->code : CString();
    if (!code.IsEmpty()) {
        label.Format(L"%s:%d", code.GetString(), int(figure->grpNum));
        return label;
    }
    const CString description = f ? f->description : CString();
    label.Format(L"%s:%d", description.GetString(), int(figure->grpNum));
    if (figure->desc.CompareNoCase(description) != 0) label += figure->desc;
    return label;
}

void CFigures::ReplaceFeature(const FeatureControl* old, FeatureControl* replacement) {
    for (FigInfo* h = m_pFirstFig; h; h = h->next)
        if (h->feature == old) h->feature = replacement;
}

std::vector<CString> CFigures::GetFeatureCodes() const {
    std::vector<CString> codes;
    for (const FigInfo* h = m_pFirstFig; h; h = h->next)
        codes.push_back(h->feature ? h->feature->code : CString());
    return codes;
}

void CFigures::RelinkFeatures(const std::vector<CString>& codes, const CEdFcfDocBase& library) {
    size_t i = 0;
    for (FigInfo* h = m_pFirstFig; h; h = h->next, ++i)
        h->feature = library.FindFeat(i < codes.size() ? codes[i] : CString());
}

void CFigures::ClearFigures() {
    while (FigInfo* figure = m_pFirstFig) {
        m_pFirstFig = figure->next;
        for (SegmentPnt* v = figure->firstNode; v;) {
            SegmentPnt* next = v->next;
            delete v;
            v = next;
        }
        delete figure;
    }
    m_pCurrentFig = nullptr;
    currentSegment_ = nullptr;
    m_nFigCount = 0;
}
