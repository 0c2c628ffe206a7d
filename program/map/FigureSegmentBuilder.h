#pragma once
// Builds a figure segment by segment from point ids on one current figure, keeping consecutive
// segments joined, places the template's curve segments with their radii, stations a figure from the
// project's points and keeps the last point error for the error box.
#include "platform/framework/CString.h"

#include <functional>
#include <initializer_list>

class CFiguresBase;
class CgPoint;
class FigSeg;
class Figure;
class Pnt;

// Stationing: no figure is being stationed.
inline constexpr double kFigStationUndefined = -99999999.0;
// The name of the default template segments' cut and fill.
inline constexpr unsigned kTextCutFillDefault = 15134;

// The project's point store as the builder reaches it; tests put their own in its place.
class FigPointStore {
public:
    virtual ~FigPointStore() = default;
    // By id into a Pnt, 1 when found.
    virtual int ReadPoint(const CString& id, Pnt& out);
    // 1 when the store accepts the id, else 0 with its last error set.
    virtual int ValidatePointId(const CString& id);
    virtual CgPoint* GetPoint(const CString& id);
    // The store's last error texts, cleared in the store; 1 when there was one.
    virtual int GetLastError(CString& title, CString& message, CString& detail);
    // The program's error box; its result.
    virtual int ShowError(const CString& title, const CString& message, const CString& detail);
};
// Null puts the project's store back.
void fig_SetPointStore(FigPointStore* store);

Figure* fig_SetCurrentFigure(Figure* figure);
void fig_SetHeader(short kind, const CString& name, const CString& code, double startStation, int figureType);
// ids: a zero id ends the list; type 0 takes start and end, 1 and 4 start, centre and end, 2 start,
// middle and end, 3 five points. 1 when the segment went in.
int fig_AddSegmentAt(int index, int type, int direction, std::initializer_list<int> ids);
int fig_AppendSegment(int type, int direction, std::initializer_list<int> ids);
// 1 when the segment went in: types 5 and 6 by the curve rules, the others joined to their neighbours.
int fig_InsertSegment(int index, const FigSeg* segment);
int fig_InsertLinkedSegment(int index, const FigSeg& segment);
// A template curve segment; the index it went in at, -1 when nothing went in.
int fig_InsertCurveSegment(int index, const FigSeg& segment);
// Two default segments on an empty figure; the segment count.
int fig_AddDefaultSegments();
void fig_InitCutFillDefaults(FigSeg& segment);
// Where the segment at index lies from the figure's first curve with a radius: negative before it,
// 1 or more from it on; 0 for a figure that carries no radii.
int fig_CurveOffset(int index, const Figure* figure);
// Length of the segment from the project's points; out station = its station plus the length. 0 when
// a point is missing (after the error box of the last point error) or the spiral has no solution.
int fig_SegmentLength(const FigSeg& segment, double& endStation);
int fig_ComputeStations(Figure* figure);
double fig_RunningStation();

// How the temporary figure is filled from the figures by number, 1 on success; without a loader
// nothing loads. Null puts none back.
using FigFigureLoader = std::function<int(CFiguresBase& figures, int number, Figure& into)>;
void fig_SetFigureLoader(FigFigureLoader loader);
// Loads figure number into the module's temporary figure and stations it; the figure, or null when it
// did not load. The stationing may stop at a missing point (see fig_RunningStation).
Figure* fig_LoadTempFigure(int number, CFiguresBase* figures);
void fig_FreeTempFigure();

// 0 when found (out is the point), 1 when the id is valid but no point has it, 0 with out null for an
// id the store refuses (the store's error then becomes the last point error, for a non-empty id).
int fig_LookupPoint(const CString& id, CgPoint*& out);
// Shows the last point error, once, and answers the box's result; value when there is none.
int fig_ShowPointError(int value);
