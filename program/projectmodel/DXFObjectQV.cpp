/*
 * Turns what the user picks in a drawing layer into project data. MakeFigureFromItem reads the
 * picked geometry into the layer's single figure record, a linked list of nodes in project
 * coordinates, and StoreFigure walks that list to store points and, if the user wants it,
 * linework. The selection, the map origin, the point store and the figures are reached through the
 * CDxfStoreServices object in force, so an installed handler can replace them. The next figure
 * made refills the same record, so a record must be stored before another item is read.
 */
#include "program/projectmodel/DXFObjectQV.h"

#include "platform/system/WideText.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

constexpr UINT kTextPointName = 27820;
constexpr UINT kTextHudTitle = 27826;
constexpr UINT kTextHudLayer = 27827;
constexpr UINT kTextStoreTitle = 27802;
constexpr UINT kTextStoreQuestion = 27803;
constexpr UINT kTextStoreNote = 27806;

// A static inside a function is ready at its first use, even when that use comes from another
// file's static initialiser.
CDxfStoreServices*& installed() {
    static CDxfStoreServices* services = nullptr;
    return services;
}

bool selectedIs(const char* type) {
    const plg::Key key = CDxfStoreServices::Current().SelectedItem();
    return key && plg::ShowKeyType(key) == type;
}

} // namespace

// The handler is looked up anew on each call, so Install takes effect for the next caller. An
// installed handler must stay alive until another one or null replaces it.
CDxfStoreServices& CDxfStoreServices::Current() {
    static CDxfStoreServices defaults;
    return installed() ? *installed() : defaults;
}

void CDxfStoreServices::Install(CDxfStoreServices* services) {
    installed() = services;
}

// Without a point store the result is 0, which storeWalk takes as a failed store and stops.
int CDxfStoreServices::StorePointAtPosition(Pnt* point, const CString* note) {
    CProjectPointStore* points = CProjectAppServices::Current().GetPoints();
    return points ? points->StoreAtNextId(point, note) : 0;
}

// All three values are set even without a map model, so callers may pass uninitialised variables;
// with zeros the local coordinates pass through unchanged.
void CDxfStoreServices::GetOrigin(double& easting, double& northing, double& elevation) {
    const NDCModel* model = CMapServices::Current().GetMapModel();
    easting = model ? model->OriginEasting() : 0;
    northing = model ? model->OriginNorthing() : 0;
    elevation = model ? model->OriginElevation() : 0;
}

plg::Key CDxfStoreServices::SelectedItem() {
    const NDCView* view = CMapServices::Current().GetMapView();
    return view ? view->GetLastPickedKey() : 0;
}

int CDxfStoreServices::AskStoreMode() {
    CPrompt prompt{CLoadStr(kTextStoreTitle)};
    const CString pointsOnly = L"Points";
    const CString linework = L"Points and lines";
    const int answer = prompt.AskYesNo(CLoadStr(kTextStoreQuestion), 1, CString(), &pointsOnly, &linework);
    // The first button (answer 1) is points only and gives 1, the second (answer 0) adds lines and
    // gives 2. Any other answer counts as declined.
    return answer == 1 ? 1 : answer == 0 ? 2 : 0;
}

DXFObjectQV::DXFObjectQV(Object* parent) : DXFObject(parent) {}

DXFObjectQV::~DXFObjectQV() = default;

// Two segments are opened, the parent's and the new one inside it, so two closes must follow, or
// later drawing would land in the wrong segment. Without a parent segment nothing is changed.
void DXFObjectQV::CreateNDCSegment(const CString&) {
    Object* parent = getParent();
    if (!parent || !parent->getNDCkey()) return;
    plg::OpenSegmentByKey(parent->getNDCkey());
    setNDCkey(plg::OpenSegment(""));
    // A pick in the map leads back to the layer through this.
    plg::SetUserIndex(0, static_cast<Object*>(this));
    plg::CloseSegment();
    plg::CloseSegment();
    setNDC();
    setEdgesVisible();
    setLinesVisible();
    setMarkersVisible();
    setTextVisible();
}

void DXFObjectQV::getHUDInfo(CString& text) const {
    text += CLoadStr(kTextHudTitle);
    text += CLoadStr(kTextHudLayer);
    text += getName();
    text += L"\r\n";
}

// The key can be stale by now, so its status is checked before the delete. Key and drawn state are
// reset either way, so the layer does not go on using a segment that is gone.
void DXFObjectQV::CacheUnload() {
    if (getNDCkey() && plg::ShowKeyStatus(getNDCkey()) == "valid") hoops_delete_by_key(getNDCkey());
    setNDCkey(0);
    resetNDC();
}

std::unique_ptr<CgPoint> DXFObjectQV::MakePointFromSelection(plg::Key selected) const {
    if (!selected || plg::ShowKeyType(selected) != "marker") return nullptr;
    double x = 0, y = 0, z = 0;
    if (!hoops_show_marker(selected, &x, &y, &z)) return nullptr;
    double e0, n0, z0;
    CDxfStoreServices::Current().GetOrigin(e0, n0, z0);
    auto point = std::make_unique<CgPoint>(nullptr);
    // The marker holds local map coordinates: a local x of 250.5 with an origin easting of 5000 is
    // stored as 5250.5.
    point->setEasting(x + e0);
    point->setNorthing(y + n0);
    point->setElevation(z + z0);
    point->setName(CLoadStr(kTextPointName));
    point->setDesc(getName());
    return point;
}

// A failed pick also replaces the kept point, with null. The pointer returned by an earlier call
// is dead after the next one.
CgPoint* DXFObjectQV::KeepPointFromSelection(plg::Key selected) {
    picked_ = MakePointFromSelection(selected);
    // The layer as its parent tells the point tool bar that the point belongs to a drawing.
    if (picked_) picked_->setParent(this);
    return picked_.get();
}

FigInfo* DXFObjectQV::MakeFigureFromSelection() {
    return MakeFigureFromItem(CDxfStoreServices::Current().SelectedItem());
}

void DXFObjectQV::clearNodes() {
    nodes_.clear();
    figure->InitFigInfo();
}

void DXFObjectQV::startRecord() {
    clearNodes();
    figure->figType = kFigureType;
    figure->feature = CDxfStoreServices::Current().FindFeature(getName());
    figure->desc = getName();
}

// Nodes belong to nodes_, while the figure and the prev and next links hold plain pointers. When
// the vector grows, only its unique_ptrs move, so those links stay valid until clearNodes.
// Numbering starts at 1, and the origin is added here, so callers pass local coordinates.
SegmentPnt* DXFObjectQV::appendNode(double e, double n, double z, short kind, short secondKind,
                                    plg::Key key) {
    double e0, n0, z0;
    CDxfStoreServices::Current().GetOrigin(e0, n0, z0);
    auto node = std::make_unique<SegmentPnt>();
    node->pnt.SetCoords(e + e0, n + n0, z + z0);
    node->nodeType = kind;
    node->segKind = secondKind;
    node->ndcKey = key;
    node->owner = figure.get();
    node->nodeNum = short(nodes_.size() + 1);
    if (!nodes_.empty()) {
        node->prev = nodes_.back().get();
        nodes_.back()->next = node.get();
    } else {
        figure->firstNode = node.get();
    }
    nodes_.push_back(std::move(node));
    figure->nodeCount = int(nodes_.size());
    return nodes_.back().get();
}

// Each branch reads its geometry before startRecord, so an item that cannot be read returns null
// and leaves the previous record as it was.
FigInfo* DXFObjectQV::MakeFigureFromItem(plg::Key item) {
    if (!item || plg::ShowKeyStatus(item) != "valid") return nullptr;
    const std::string type = plg::ShowKeyType(item);
    if (type == "polyline") {
        int count = plg::ShowPolylineCount(item);
        if (count <= 0) return nullptr;
        std::vector<double> points(std::size_t(count) * 3);
        // A polyline without a registry record is read through plg::ShowPolyline instead. Both
        // ways fill the same buffer of x, y, z triples: point 2 starts at index 6.
        if (!NDCRegistry::Find(item)) {
            const std::vector<plg::Point> single = plg::ShowPolyline(item);
            for (std::size_t i = 0; i < single.size() && i < std::size_t(count); ++i)
                points[3 * i] = single[i].x, points[3 * i + 1] = single[i].y, points[3 * i + 2] = single[i].z;
        } else {
            hoops_show_polyline(item, &count, points.data());
        }
        startRecord();
        for (int i = 0; i < count; ++i)
            appendNode(points[3 * i], points[3 * i + 1], points[3 * i + 2], kStraight, kStraight, item);
        return figure.get();
    }
    if (type == "circular arc") {
        double s[3], m[3], e[3];
        if (!hoops_show_arc(item, s, m, e)) return nullptr;
        startRecord();
        appendNode(s[0], s[1], s[2], kStraight, kStraight, item);
        // The middle node's kind is what tells storeWalk to take the three nodes as one arc.
        appendNode(m[0], m[1], m[2], kPointOnArc, kArcSecondKind, item);
        appendNode(e[0], e[1], e[2], kStraight, kStraight, item);
        return figure.get();
    }
    if (type == "circle") {
        plg::Point p1, p2, p3;
        if (!plg::ShowCircle(item, p1, p2, p3)) return nullptr;
        // The centre is the midpoint of p1 and p3, which holds because those two points are taken
        // as opposite ends of a diameter.
        const double c[3] = {(p1.x + p3.x) / 2.0, (p1.y + p3.y) / 2.0, (p1.z + p3.z) / 2.0};
        startRecord();
        appendNode(c[0], c[1], c[2], kCircle, kCircle, item);
        for (const plg::Point& p : {p1, p2, p3})
            appendNode(p.x, p.y, p.z, kCircle, kCircle, item);
        // The fifth node mirrors p2 through the centre: with centre (10, 20) and p2 (10, 25) it is
        // (10, 15).
        appendNode(2 * c[0] - p2.x, 2 * c[1] - p2.y, 2 * c[2] - p2.z, kCircle, kCircle, item);
        return figure.get();
    }
    return nullptr;
}

// The record's own feature comes first, then the current code's. A circle is stored as points
// without asking, and its linework flag stays 0.
int DXFObjectQV::StoreFigure(FigInfo* record) {
    if (!record || !record->firstNode) return 0;
    CDxfStoreServices& services = CDxfStoreServices::Current();
    FeatureControl* feature = record->feature ? record->feature : services.CurrentCodeFeature();
    int linework = 0;
    if (record->firstNode->segKind != kCircle) {
        const int mode = services.AskStoreMode();
        if (mode == 0) return 0;
        linework = mode == 2 ? 1 : 0;
    }
    return storeWalk(record->firstNode, feature, linework);
}

bool DXFObjectQV::MadeFigure(const FigInfo* record) const {
    if (!record || !record->firstNode) return false;
    // Only addresses are compared, and the first node is not read through, so a record whose nodes
    // are already gone can be asked about.
    for (const auto& node : nodes_)
        if (node.get() == record->firstNode) return true;
    return false;
}

// Walks the list one segment at a time, where the end node of one segment is the start node of the
// next. Nodes A, B, C of a polyline are handled as A-B, then B-C. The first failed store ends the
// walk with 0, and points stored before it are not taken back.
int DXFObjectQV::storeWalk(SegmentPnt* first, FeatureControl* feature, int linework) {
    CDxfStoreServices& services = CDxfStoreServices::Current();
    const CString note = CLoadStr(kTextStoreNote);
    FigInfo* line = nullptr;
    auto store = [&](SegmentPnt* node) {
        // The service takes a pointer it may write through, so it gets a copy and the node keeps
        // its coordinates.
        Pnt point = node->pnt;
        return services.StorePointAtPosition(&point, &note) == 1;
    };
    auto add = [&](SegmentPnt* node, int command) {
        // The service returns the figure to go on with, and it must be passed back for the next
        // point. The default service hands back the null it was given, so no figure is saved.
        if (linework) line = services.AddFigurePoint(node->pnt, command, feature, line);
    };
    for (SegmentPnt* n = first; n;) {
        SegmentPnt* m = n->next;
        if (m && m->nodeType == kStraight) {
            if (!store(n) || !store(m)) return 0;
            add(n, CDesignFigureServices::kStraight);
            add(m, CDesignFigureServices::kStraight);
            n = m;
        } else if (m && m->nodeType == kPointOnArc && m->next) {
            SegmentPnt* e = m->next;
            // All three points are stored before any goes into the figure, so a failed store adds
            // no part of this arc to it.
            if (!store(n) || !store(m) || !store(e)) return 0;
            add(n, CDesignFigureServices::kStraight);
            add(m, CDesignFigureServices::kPointArc);
            add(e, CDesignFigureServices::kStraight);
            if (line) services.SaveFigure(line);
            n = e;
        } else {
            // Circle nodes end up here one by one, so a circle gives five stored points: the
            // centre and four on the rim. The last node of a polyline or arc also arrives here,
            // but it was stored with its segment and is only stepped over.
            if (!(m && m->nodeType == kPointOnArc) && n->segKind == kCircle && !store(n)) return 0;
            n = m;
        }
    }
    if (line) services.SaveFigure(line);
    return 1;
}

int DXFObjectQV::IsSelectedMarker() {
    return selectedIs("marker") ? 1 : 0;
}
int DXFObjectQV::IsSelectedCircle() {
    return selectedIs("circle") ? 1 : 0;
}
int DXFObjectQV::IsSelectedPolyline() {
    return selectedIs("polyline") ? 1 : 0;
}
int DXFObjectQV::IsSelectedArc() {
    return selectedIs("circular arc") ? 1 : 0;
}

// The name is written only when 1 is returned; on 0 the caller's string is untouched. A target
// whose path has no '/' is refused.
int DXFObjectQV::GetSelectedInclude(CString& name) {
    if (!selectedIs("include")) return 0;
    const plg::Key target = plg::ShowIncludeTarget(CDxfStoreServices::Current().SelectedItem());
    if (!target) return 0;
    const std::string path = plg::ShowSegmentPath(target);
    if (path.find('/') == std::string::npos) return 0;
    name = CString(pl::sys::FromUtf8(plg::ShowSegmentName(target)));
    return 1;
}
