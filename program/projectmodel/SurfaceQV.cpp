/*
 * Triangulates a surface in the surface library under its name, reads the result back and draws it
 * as a triangle shell and contours in the surface's segment. UpdateDisplay is the hub: it compares
 * the visibility flags with the loaded flag, builds or clears, and then lets Draw replace the
 * geometry. The builds share one protocol with the library: clear the name, open the point list,
 * add points, close the list, with breaklines in a bracketed list of their own. The library's
 * copy, the loaded flag and the two drawing keys are the state that has to stay in step.
 * Statistics and LandXML output read from the same surface.
 */
#include "program/projectmodel/SurfaceQV.h"

#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/WideText.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/SourceDataQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/SegmentPnt.h"

#include <cmath>
#include <string>

namespace {
constexpr int kBlockSize = 1000;
constexpr int kWhiteBackgroundScheme = 2;
constexpr int kAngleUnitDegrees = 6;
constexpr int kDtmDeterminedByFeature = 1;
constexpr int kDtmDoNotInclude = 2;

// Contours of mode 0 go into the segment that is open while they are made.
class OpenSegmentContours : public ContourSink {
public:
    // The numbers come as x, y, z triples; the i + 2 bound drops an incomplete triple at the end
    // instead of reading past it.
    void Polyline(double, const std::vector<double>& xyz) override {
        std::vector<plg::Point> points;
        for (std::size_t i = 0; i + 2 < xyz.size(); i += 3)
            points.push_back({float(xyz[i]), float(xyz[i + 1]), float(xyz[i + 2])});
        plg::InsertPolyline(points);
    }
};

// Kept in double so that the shift happens before the narrowing to float. A float near 500000
// moves in steps of about 0.03, so an unshifted easting would lose its centimetres.
struct Origin {
    double x = 0, y = 0, z = 0;
};

// Without a map model the origin is 0, 0, 0 and coordinates are drawn unshifted.
Origin modelOrigin() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return {};
    return {model->OriginEasting(), model->OriginNorthing(), model->OriginElevation()};
}

// A point or figure without a feature is not left out.
bool leftOutOfSurfaces(const FeatureControl* feature) {
    return feature && feature->GetDTMFlag() == 1;
}

// Whether a project point goes into the project points surface.
bool usedInSurface(const CgPoint& point) {
    // Plan coordinates without an elevation.
    if (point.getElevation() == UNDEFINED_VALUE && point.getEasting() != UNDEFINED_VALUE &&
        point.getNorthing() != UNDEFINED_VALUE)
        return false;
    // The point's own attribute outranks its feature, which is asked only when the attribute is
    // absent or 1. With a feature flag of 1, a point with attribute 0 still goes in, while one
    // with attribute 1 stays out.
    if (!point.hasValue_DTMAttribute()) return !leftOutOfSurfaces(point.GetFeature());
    const int dtm = point.getDTMAttribute();
    if (dtm == kDtmDoNotInclude) return false;
    if (dtm == kDtmDeterminedByFeature) return !leftOutOfSurfaces(point.GetFeature());
    return true;
}

// Null without an application, without an open project, or when the project's points are of
// another class; callers treat null as a project with no points.
CgPointsQV* projectPoints() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? dynamic_cast<CgPointsQV*>(doc->DBFPointsBase()) : nullptr;
}

CFiguresBase* projectFigures() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->GetFiguresBase() : nullptr;
}

// A line of the statistics: the resource format filled with one value.
template <class T> CString statLine(unsigned id, T value) {
    // The value goes through a variable argument list, so its type has to match the placeholder of
    // the resource text. Hence callers pass strings as GetString() pointers and cast long counts
    // to int.
    CString line;
    line.Format(CLoadStr(id).GetString(), value);
    return line;
}

// A breakline of two points.
void addTwoPointBreakline(const double* a, const double* b) {
    // The leading 1 marks the first point of a line and 0 the point that continues it, so
    // successive calls give separate sides and not one long chain. The list must already be open
    // through qsAddBrkListStart_multiple.
    qsAddBrkListPnt_multiple(1, a[0], a[1], a[2], kBlockSize);
    qsAddBrkListPnt_multiple(0, b[0], b[1], b[2], kBlockSize);
}
} // namespace

// The setting is read at each call, so Draw and the builds take its current value.
int CSurfaceServices::SurfaceColours() {
    return CProjectAppServices::Current().GetSurfaceSettings().colours;
}

int CSurfaceServices::PreserveTin() {
    return CProjectAppServices::Current().GetSurfaceSettings().preserveTin;
}

// Reaches into the parent through resetParentSegment, so the parent must still be alive when its
// surface is destroyed.
SurfaceQV::~SurfaceQV() {
    resetParentSegment();
    delete sourceData_;
}

// Takes ownership of the data; null just drops the old one. Handing in the pointer already held
// must return early, or the delete would leave the member pointing at freed memory.
void SurfaceQV::SetSourceData(SourceDataQV* data) {
    if (data == sourceData_) return;
    delete sourceData_;
    sourceData_ = data;
}

// Empties the geometry lying directly in the parent's segment. A key of 0 means that the parent
// has no segment to open.
void SurfaceQV::resetParentSegment() const {
    Object* parent = getParent();
    if (!parent || parent->getNDCkey() == 0) return;
    plg::OpenSegmentByKey(parent->getNDCkey());
    plg::FlushContents(".", "geometry");
    plg::CloseSegment();
}

void SurfaceQV::getHUDInfo(CString& text) const {
    text = CString(CLoadStr(kTextInfo)) + getName();
}

void SurfaceQV::CreateSegment(const CString& name) {
    Object::CreateNDCSegment(name);
    resetEdgesVisible();
    resetFacesVisible();
    resetLinesVisible();
    resetMarkersVisible();
}

// Markers are not counted, so a surface with only its markers visible counts as hidden and
// UpdateDisplay unloads it.
int SurfaceQV::visibleFlagCount() const {
    return (edgesVisible() ? 1 : 0) + (facesVisible() ? 1 : 0) + (linesVisible() ? 1 : 0);
}

// Returns 0 only when a build failed or was cancelled, in which case nothing is redrawn and the
// loaded flag is not touched; otherwise 1. With force 1 an already loaded surface is built again,
// provided something of it is visible.
int SurfaceQV::UpdateDisplay(int force, CWnd* parent) {
    const int shown = visibleFlagCount();
    const int source = getSourceType();
    // A library-file surface passes this test too but has no build step here: it is merely marked
    // as loaded.
    if (shown > 0 && (!getSurfaceLoaded() || force == 1) && source >= kLandXml && source <= kProjectPoints) {
        bool built = true;
        if (source == kLandXml)
            built = BuildFromDefinition(parent, CSurfaceServices::Current().PreserveTin());
        if (source == kProjectPoints) built = BuildFromProject(parent);
        if (!built) return 0;
        setSurfaceLoaded(true);
    }
    // Hiding the last visible part unloads the surface. One from a library file stays in the
    // library, since UpdateDisplay would not build it again when it is next shown.
    if (shown == 0 && getSurfaceLoaded()) {
        if (source != kLibraryFile) tzClearSurface(getNameChar());
        if (source == kProjectPoints) resetParentSegment();
        setSurfaceLoaded(false);
    }
    // Comes after the loaded flag is settled: for an unloaded surface Draw only deletes the old
    // shell and contours.
    Draw();
    UpdateVisibility();
    CMapServices::Current().Redraw();
    return 1;
}

// Returns the number of dropped faces over all face groups. A face naming points 1, 2 and 9 goes
// when the definition has no point 9.
int SurfaceQV::dropFacesWithMissingPoints() {
    Definition* definition = getDefinition();
    LXPnts* points = definition ? definition->getPnts() : nullptr;
    if (!points) return 0;
    int dropped = 0;
    definition->Faces().ForEach([&](const CString&, Faces* faces) {
        if (!faces) return;
        FCollection kept;
        FCollection& list = faces->Flist();
        for (int i = 0; i < list.GetCount(); ++i) {
            LXF* face = list.GetAt(i);
            if (!face) continue;
            bool whole = true;
            // With null for the three outputs the lookup serves purely as a test that the point
            // exists.
            for (unsigned k = 0; k < face->GetSize(); ++k)
                whole = whole && points->LookupP(face->GetAt(k), nullptr, nullptr, nullptr);
            if (whole) {
                // Survivors are copied because DeleteContents below disposes of the faces still in
                // the list.
                kept.AddTail(new LXF(*face));
            } else {
                ++dropped;
            }
        }
        // The count runs over all groups, so a complete group that follows a damaged one is
        // rewritten as well, with equal faces.
        if (dropped == 0) return;
        list.DeleteContents();
        for (int i = 0; i < kept.GetCount(); ++i)
            list.AddTail(new LXF(*kept.GetAt(i)));
    });
    if (dropped == 0) return 0;
    // The note is appended on a new line, so load errors already collected for the document are
    // kept.
    if (LXDoc* doc = GetLXDocParent()) {
        CString text;
        doc->GetLoadErrorStr(&text);
        if (!text.IsEmpty()) text += L"\r\n";
        CString note;
        note.Format(L"Surface %s: %d faces name points it does not have and were dropped.",
                    getName().GetString(), dropped);
        doc->SetLoadErrorStr(text + note);
    }
    return dropped;
}

// With keepFaces 1 the order matters: incomplete faces go first, then KeepFacesStart, then every
// point with its id, and only after the triangulation the comparison of sides in addFileFaces.
// Other values stop after the plain triangulation.
bool SurfaceQV::BuildFromDefinition(CWnd* parent, int keepFaces) {
    Definition* definition = getDefinition();
    if (!definition) return false;
    CProgressWnd progress(parent, CLoadStr(kTextBuildTitle));
    progress.SetText(CLoadStr(kTextBuildText));
    progress.SetRange(0, 102);
    progress.StepIt();
    tzClearSurface(getNameChar());
    qsAddListStart(getNameChar());
    LXPnts* points = definition->getPnts();
    if (!points || points->getP().GetCount() == 0) return false;
    if (keepFaces == 1) {
        dropFacesWithMissingPoints();
        CSurfaceServices::Current().KeepFacesStart();
    }
    const int count = points->getP().GetCount();
    // Spreads the steps over the points: 1000 points give a stride of 10 and 100 steps. Below 100
    // points the division would yield 0, and the modulo in the loop would then divide by zero.
    const int stride = count < 100 ? 1 : count / 100;
    int id = 0, done = 0;
    double n = 0, e = 0, z = 0;
    points->PListStart();
    while (points->GetNextP(&id, &n, &e, &z)) {
        // The definition lists northing before easting while the library takes easting first, so
        // the two swap places here.
        qsAddListPnt(e, n, z);
        if (keepFaces == 1) CSurfaceServices::Current().KeepFacesPoint(id, e, n, z);
        if (++done % stride == 0) progress.StepIt();
        progress.PeekAndPump();
        if (progress.Cancelled()) return false;
    }
    qsAddListEnd();
    if (keepFaces != 1) return true;
    return addFileFaces(progress);
}

// Puts the file's own triangle sides back as breaklines where the library chose others. Only a
// failed triangulation gives false; a cancel or a refusal gives true, because the library's plain
// triangulation is already a usable surface.
bool SurfaceQV::addFileFaces(CProgressWnd& progress) {
    progress.Clear();
    progress.ShowCancelButton(TRUE);
    progress.SetText(CLoadStr(kTextKeepFaces));
    progress.SetRange(0, 4);
    if (!qsCallTri()) return false;
    LibraryTriangulation tin;
    int pointCount = 0;
    qsGetPointsCurrentSurface(&pointCount, tin.x, tin.y, tin.z, tin.faceVertices, tin.faceEnds);
    qsGetNeighboursCurrentSurface(tin.neighbours, tin.neighbourEnds);
    progress.StepIt();
    progress.PeekAndPump();
    if (progress.Cancelled()) return true;
    std::vector<SurfaceSide> sides;
    const int count = CSurfaceServices::Current().KeepFacesSides(*getDefinition(), tin, sides, progress);
    // Covers both the -1 for point counts that differ and the 0 for a cancel or no missing sides;
    // the triangulation then stays as the library made it.
    if (count <= 0 || sides.empty()) return true;
    progress.PeekAndPump();
    if (progress.Cancelled()) return true;
    // Exactly 1000 sides go in without a question; 1001 ask first.
    if (int(sides.size()) > kBreaklinesWithoutAsking &&
        !CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextAskTitle), CLoadStr(kTextAskBreaklines)))
        return true;
    const int total = int(sides.size());
    qsAddBrkListStart_multiple(getNameChar(), kBlockSize);
    for (int j = 0; j < total; ++j) {
        addTwoPointBreakline(sides[size_t(j)].a, sides[size_t(j)].b);
        if (j % 100 == 0) {
            CString text;
            text.Format(CLoadStr(kTextBreaklineProgress).GetString(), j, total);
            progress.SetText(text);
        }
        progress.PeekAndPump();
        // Leaves the loop and not the method, so that the breakline list is still closed below.
        // Sides added so far remain in the surface.
        if (progress.Cancelled()) break;
    }
    CString text;
    text.Format(CLoadStr(kTextBreaklineProgress).GetString(), total, total);
    progress.SetText(text);
    qsAddBrkListEnd_multiple();
    return true;
}

// Points first, then the figures' breaklines. A missing point group is no failure: the surface is
// then built from the figures alone.
bool SurfaceQV::BuildFromProject(CWnd* parent) {
    tzClearSurface(getNameChar());
    qsAddListStart(getNameChar());
    CgPointsQV* points = projectPoints();
    CProgressWnd progress(parent, CLoadStr(kTextBuildTitle));
    const int pointCount = points ? int(points->GetPointMap().GetCount()) : 0;
    if (pointCount > 0) {
        progress.SetText(CLoadStr(kTextBuildText));
        // Rounded up, so a project of fewer than 100 points still has a range of 1.
        progress.SetRange(0, (pointCount + 99) / 100);
    }
    bool cancelled = false;
    int done = 0;
    if (points) {
        points->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
            // The callback has no way to end the walk, so after a cancel the remaining visits
            // return at once.
            if (cancelled) return;
            // The window is pumped as its bar advances, every hundred points.
            if (++done % 100 == 0) {
                progress.StepIt();
                progress.PeekAndPump();
            }
            if (progress.Cancelled()) {
                cancelled = true;
                return;
            }
            if (usedInSurface(*point))
                qsAddListPnt(point->getEasting(), point->getNorthing(), point->getElevation());
        });
    }
    // The breaklines go in while the point list is open, so the surface is triangulated once.
    if (!cancelled) cancelled = !addProjectBreaklines(progress);
    // Runs after a cancel as well, so the point list is never left open. The false result then
    // keeps UpdateDisplay from marking the surface as loaded.
    qsAddListEnd();
    return !cancelled;
}

namespace {

// Only the return value counts; the buffers are there because the call fills them.
bool libraryHolds(const char* name) {
    double extents[6] = {};
    long counts[3] = {};
    float values[6] = {};
    char text[256] = {};
    long last = 0;
    return vfGetStats(name, extents, counts, values, text, int(sizeof text), &last) == 1;
}

} // namespace

// The build results are ignored on purpose of the last line: success is whatever the library
// itself reports as held. The loaded flag is not changed, so the display state stays as it was.
bool SurfaceQV::BuildIntoLibrary(CWnd* parent) {
    if (libraryHolds(getNameChar())) return true;
    switch (getSourceType()) {
    case kLandXml:
        BuildFromDefinition(parent, CSurfaceServices::Current().PreserveTin());
        break;
    case kProjectPoints:
        BuildFromProject(parent);
        break;
    case kLibraryFile:
        // Reads the group's whole file again, as a single surface is not requested from it.
        if (auto* group = dynamic_cast<SurfacesQV*>(getParent())) group->RereadSurfaceFile();
        break;
    default:
        break;
    }
    return libraryHolds(getNameChar());
}

bool SurfaceQV::addProjectBreaklines(CProgressWnd& progress) {
    CFiguresBase* figures = projectFigures();
    // No figures is not a cancel, so the build goes on with the points alone.
    if (!figures || figures->GetFigureCount() < 1) return true;
    qsAddBrkListStart_multiple(getNameChar(), kBlockSize);
    progress.SetText(CLoadStr(kTextFigures));
    progress.SetRange(0, (figures->GetFigureCount() + 9) / 10);
    progress.SetPos(0);
    int figureCount = 0;
    for (const FigInfo* figure = figures->GetFirstFigure(); figure; figure = figure->next) {
        if (!leftOutOfSurfaces(figure->feature)) AddFigureBreaklines(figure);
        if (++figureCount % 10 == 0) progress.StepIt();
        progress.PeekAndPump();
        if (progress.Cancelled()) {
            // The breakline list has to be closed before leaving, since the caller goes on to
            // close the point list around it.
            qsAddBrkListEnd_multiple();
            return false;
        }
    }
    qsAddBrkListEnd_multiple();
    return true;
}

// Walks the nodes in pairs. A piece starts at a node of type 0 or 6, and the type of the following
// node decides between a straight side, an arc (1 or 2) and a curve (3). Types 0, 1, 0, 0 give an
// arc from the first node, then a straight side from the third to the fourth.
void SurfaceQV::AddFigureBreaklines(const FigInfo* figure) {
    if (!figure) return;
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (model) {
        // The mode is state of the shared map model and covers the arcs and curves inserted below;
        // it is switched off again at the end so that later insertions do not run in it.
        model->SetBreaklineMode(1);
        model->SetNewBreakline(1);
    }
    auto straight = [](const SegmentPnt& a, const SegmentPnt& b) {
        const double p[3] = {a.pnt.east, a.pnt.north, a.pnt.elev};
        const double q[3] = {b.pnt.east, b.pnt.north, b.pnt.elev};
        addTwoPointBreakline(p, q);
    };
    for (SegmentPnt* node = figure->firstNode; node && node->next;) {
        SegmentPnt* next = node->next;
        if (node->nodeType != 0 && node->nodeType != 6) {
            node = next;
            continue;
        }
        const bool nextIsLast = next->next == nullptr;
        const int kind = next->nodeType;
        if (kind == 0 || kind == 6) {
            straight(*node, *next);
        } else if ((kind == 1 || kind == 2 || kind == 3) && nextIsLast) {
            // An arc or curve node with nothing after it has no end point, so a straight side to
            // it is all that can be laid.
            straight(*node, *next);
        } else if ((kind == 1 || kind == 2) && model) {
            int direction = 0;
            model->InsertFigureArc(node, &direction);
            // The arc has used up its middle node, so the walk resumes at its end node. That node
            // exists, because the case of a last node was taken above.
            node = next->next;
            continue;
        } else if (kind == 3 && model) {
            int direction = 0;
            model->InsertFigureCurve(node, &direction);
            node = next->next;
            continue;
        } else if (kind == 1 || kind == 2 || kind == 3) {
            // Without the map model an arc or curve is kept as its chord.
            straight(*node, *next);
        }
        node = next;
    }
    if (model) {
        model->SetBreaklineMode(0);
        model->SetNewBreakline(1);
    }
}

// Deletes the old shell and contours by key before drawing anew. A key of 0 means nothing is
// drawn, and each key is zeroed after its delete so that it is never used twice.
void SurfaceQV::Draw() {
    bool changed = false;
    if (getTINKey() != 0) {
        plg::DeleteByKey(getTINKey());
        setTINKey(0);
        changed = true;
    }
    if (getContourKey() != 0) {
        plg::DeleteByKey(getContourKey());
        setContourKey(0);
        changed = true;
    }
    if (getSurfaceLoaded()) {
        const Origin origin = modelOrigin();
        // The queries below name no surface, so qsTinNew has to select this one first. It is not
        // called when neither edges nor faces are visible.
        if ((edgesVisible() || facesVisible()) && qsTinNew(getNameChar())) {
            int pointCount = 0, faceListLength = 0;
            std::vector<double> points;
            std::vector<int> faceList;
            qsGetPoints(&pointCount, points, &faceListLength, faceList);
            if (getNDCkey() != 0) {
                std::vector<plg::Point> shell;
                for (int i = 0; i + 2 < int(points.size()); i += 3)
                    shell.push_back({float(points[i] - origin.x), float(points[i + 1] - origin.y),
                                     float(points[i + 2] - origin.z)});
                plg::OpenSegmentByKey(getNDCkey());
                setTINKey(plg::InsertShell(shell, faceList));
                if (CSurfaceServices::Current().SurfaceColours()) {
                    int count = 0;
                    std::vector<int> colours;
                    if (qsGetFaceColorList(&count, colours)) ColourFaces(count, colours, faceList);
                }
                plg::CloseSegment();
                changed = true;
            }
        }
        if (linesVisible() && getNDCkey() != 0) {
            plg::OpenSegmentByKey(getNDCkey());
            // The contours get a segment of their own, so deleting this one key later removes all
            // their lines together.
            setContourKey(plg::OpenSegment("contours"));
            OpenSegmentContours sink;
            qsSetContourSink(&sink);
            qsContour(getNameChar(), 0, origin.x, origin.y, origin.z, 0);
            // The sink is a local object; left registered, the library would hold a pointer to it
            // after this block ends.
            qsSetContourSink(nullptr);
            plg::CloseSegment();
            plg::CloseSegment();
            changed = true;
        }
    }
    if (changed) CMapServices::Current().Redraw();
}

// The colours run parallel to the faces of the shell, by index. Colours that would vanish against
// the background are replaced by the foreground: on the white scheme 7 and 255, otherwise 0.
void SurfaceQV::ColourFaces(int count, const std::vector<int>& colours, const std::vector<int>& faceList) {
    if (getTINKey() == 0) return;
    NDCModel* model = CMapServices::Current().GetMapModel();
    const int scheme = model ? model->GetColourScheme() : 1;
    const int foreground = model ? model->ForegroundIndex() : mapForegroundIndex();
    const int background = scheme == kWhiteBackgroundScheme ? 255 : 0;
    const bool edgesOnly = edgesVisible() && !facesVisible();
    std::size_t at = 0;
    for (int i = 0; i < count && i < int(colours.size()); ++i) {
        int c = colours[size_t(i)];
        if ((scheme == kWhiteBackgroundScheme && (c == 7 || c == 255)) || c == background) c = foreground;
        // The face list holds the vertex count and then the vertices of each face.
        const int* face = at + 3 < faceList.size() ? &faceList[at + 1] : nullptr;
        // Steps over the count and its vertices: in 3, 0, 1, 2, 3, 2, 1, 3 the position goes from
        // 0 to 4. This must precede the skip of negative colours, or the following faces would be
        // matched with the wrong vertices.
        if (at < faceList.size()) at += size_t(faceList[at]) + 1;
        if (c < 0) continue;
        plg::SetFaceColorByIndex(getTINKey(), i, c);
        // With faces hidden their colour would not be seen, so the three sides carry it. A side
        // shared by two triangles ends up with the colour of the later one.
        if (edgesOnly && face) {
            plg::SetEdgeColorByIndex(getTINKey(), face[0], face[1], c);
            plg::SetEdgeColorByIndex(getTINKey(), face[1], face[2], c);
            plg::SetEdgeColorByIndex(getTINKey(), face[2], face[0], c);
        }
    }
}

void SurfaceQV::GetStatisticsText(CString& text) {
    // Cleared first, so an unloaded surface or a failed query leaves an empty text and not the
    // previous one.
    text = CString();
    if (!getSurfaceLoaded()) return;
    double lengths[6] = {};
    long counts[3] = {};
    float values[6] = {};
    char description[256] = {};
    long last = 0;
    if (!qsGetStats(getNameChar(), lengths, counts, values, description, &last)) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase fallback;
    CSurveyUtilityBase& utility = app && app->UtilBase() ? *app->UtilBase() : fallback;
    // The resource texts are consecutive and tied to the order of the values: name 15115,
    // description 15116, six lengths from 15117, three counts from 15123, two angles from 15126,
    // two areas from 15128, two volumes from 15130 and the last number 15132.
    text += statLine(kTextStatsFirst, getName().GetString());
    text += statLine(kTextStatsFirst + 1, pl::sys::FromCp1252(description).c_str());
    for (int i = 0; i < 6; ++i)
        text += statLine(kTextStatsFirst + 2 + i, utility.FormatUnitLen(lengths[i], 0, 0, 0, 3).GetString());
    for (int i = 0; i < 3; ++i)
        text += statLine(kTextStatsFirst + 8 + i, int(counts[i]));
    for (int i = 0; i < 2; ++i)
        text += statLine(
            kTextStatsFirst + 11 + i,
            utility.FormatUnitAng(values[i], 0, kAngleUnitDegrees, kAngleUnitDegrees, 4).GetString());
    for (int i = 0; i < 2; ++i)
        text += statLine(kTextStatsFirst + 13 + i, utility.FormatUnitArea(values[2 + i], 0, 0).GetString());
    for (int i = 0; i < 2; ++i)
        text += statLine(kTextStatsFirst + 15 + i, utility.FormatUnitVol(values[4 + i], 0, 0).GetString());
    text += statLine(kTextStatsFirst + 17, int(last));
}

CString SurfaceQV::GetFileName() const {
    auto* group = dynamic_cast<SurfacesQV*>(getParent());
    return group ? group->GetFileName() : CString();
}

int SurfaceQV::IsFileReadable() const {
    std::vector<std::string> names;
    // The names are dropped; only whether the file could be read matters.
    return qsReadZuv(GetFileName(), names) ? 1 : 0;
}

// Writes nothing for library-file and project-point surfaces. Attributes that have no value are
// omitted, and all of them must be written before the closing bracket of the start tag, ahead of
// the child elements.
void SurfaceQV::toXml(FStream& stream) const {
    if (getSourceType() != kLandXml) return;
    using namespace AttributeWriter;
    stream.write(L"<Surface");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_OID()) writeText(stream, L"OID", getOID());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    if (sourceData_) sourceData_->toXml(stream);
    if (Definition* definition = getDefinition()) definition->toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</Surface>");
}
