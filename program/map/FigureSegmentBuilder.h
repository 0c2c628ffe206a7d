#pragma once
// Builds a figure segment by segment from point ids on one current figure, keeping consecutive
// segments joined, and stations it from the project's points.
#include "platform/framework/CString.h"

#include <functional>
#include <initializer_list>

class CFiguresBase;
class FigSeg;
class Figure;
class Pnt;

// Stationing: no figure is being stationed.
inline constexpr double kFigStationUndefined = -99999999.0;

Figure* fig_SetCurrentFigure(Figure* figure);
void fig_SetHeader(short kind, const CString& name, const CString& code, double startStation, int figureType);
// ids: a zero id ends the list; type 0 takes start and end, 1 and 4 start, centre and end, 2 start,
// middle and end, 3 five points. 1 when the segment went in.
int fig_AddSegmentAt(int index, int type, int direction, std::initializer_list<int> ids);
int fig_AppendSegment(int type, int direction, std::initializer_list<int> ids);
int fig_InsertSegment(int index, const FigSeg* segment);
int fig_InsertLinkedSegment(int index, const FigSeg& segment);
// Length of the segment from the project's points; out station = its station plus the length. 0 when
// a point is missing.
int fig_SegmentLength(const FigSeg& segment, double& endStation);
int fig_ComputeStations(Figure* figure);
double fig_RunningStation();
// Where points come from: by id into a Pnt, 1 when found. Null puts the project's store back.
void fig_SetPointSource(std::function<int(const CString& id, Pnt& out)> source);
