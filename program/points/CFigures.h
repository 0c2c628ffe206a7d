#pragma once
// The linework of the open project: numbered figures that join stored points under the active
// line command, kept in the project's figure table, drawn per feature code in the map, measured
// (lengths, stations, arcs, areas), reported segment by segment and written as LandXML chains.
#include "shared-library/model/CFiguresBase.h"

#include <vector>

class CEdFcfDocBase;
class CgPoint;
class FeatureControl;
class FStream;
class Pnt;

class CFigures : public CFiguresBase {
public:
    static constexpr int kObjectType = 62;
    // Line commands.
    static constexpr int kNoLine = 0;
    static constexpr int kStraight = 2332;
    static constexpr int kSmooth = 2333;
    static constexpr int kPointArc = 2334;
    static constexpr int kCentreArc = 2336;

    // What AddPoint did with the point.
    enum AddStatus { kAdded, kNoCommand, kRefused, kNoNumberFree, kNoMemory };

    CFigures();
    ~CFigures() override;

    // Editing (the three virtual operations the shared library calls back through).
    void DeleteSegment(SegmentPnt* start) override;
    void DeleteFigure(FigInfo* figure, int fromTable) override;
    void DrawFigure(FigInfo* figure, long target, int arrows) override;

    // The figure the point joined or was refused by; null without a line command or when no new
    // figure could be made. status (may be null) says which; a refusal or a missing number is
    // told to the user.
    FigInfo* AddPoint(const Pnt& point, int command, FeatureControl* feature, FigInfo* figure, int majorArc,
                      AddStatus* status = nullptr);
    void CloseFigure(FigInfo* figure);
    void SaveFigure(FigInfo* figure, int open);
    int SetSmooth(FigInfo* figure, int on);
    void SmoothFigure(FigInfo* figure);
    void UnsmoothFigure(FigInfo* figure);
    static int IsSmooth(const FigInfo* figure);
    FigInfo* SplitFigure(SegmentPnt* vertex);
    void RemoveVertex(SegmentPnt* vertex, int fromTable);
    int ConfirmDeleteFigure(FigInfo* figure);
    void ConfirmDeleteSegment(SegmentPnt* start);
    // The line command bar's calls: the report of the node's segment and figure, the delete
    // question, and the switch between straight and spline segments.
    static CString BuildFigureReport(const SegmentPnt* node);
    int DeleteFigureAsk(FigInfo* figure) { return ConfirmDeleteFigure(figure); }
    static int HasSplineSegment(const FigInfo* figure) { return IsSmooth(figure); }
    void MakeFigureSmooth(FigInfo* figure) { SmoothFigure(figure); }
    void MakeFigureStraight(FigInfo* figure) { UnsmoothFigure(figure); }
    // A node picked in the map: the line command bar starts on its segment.
    void OnFigureNodePicked(SegmentPnt* node);

    FigInfo* FindFigure(int number) const;
    // The figure list (ended figures listed when showEnded is 1). 1 when a figure was picked: its first
    // vertex becomes the current segment unless that already lies on it, and the places (either may
    // be null) receive the current segment and the figure. 0 for Cancel, and for OK without a figure,
    // which also clears the current segment.
    int SelectFigureDlg(SegmentPnt** vertex, int showEnded, FigInfo** figure);
    void SetActiveFigure(int number);
    void ActivateFigure(FigInfo* figure);
    FigInfo* GetActiveFigure() const { return m_pCurrentFig; }
    void SetCurrentSegment(SegmentPnt* vertex);
    SegmentPnt* GetCurrentSegment() const { return currentSegment_; }
    SegmentPnt* FindVertexByKey(long key) const;
    int GetNextInstance(const FeatureControl* feature) const;
    static int GetVertexCount(const FigInfo* figure);
    static CString GetFigureLabel(const FigInfo* figure);
    void AddFigure(FigInfo* figure, int draw);
    static FigInfo* NewFigInfo();
    static SegmentPnt* NewSegmentPnt(FigInfo* figure, const Pnt& point, int type, SegmentPnt* previous);
    // A vertex of the figure on no point yet and in no chain.
    static SegmentPnt* NewSegmentPnt(FigInfo* figure, int type);
    // Every figure linked to the definition takes the replacement (a deleted code's figures go
    // to the no-code definition).
    void ReplaceFeature(const FeatureControl* old, FeatureControl* replacement);
    // The feature codes of the figures, in list order, and their relinking by those codes to a
    // library that was loaded again.
    std::vector<CString> GetFeatureCodes() const;
    void RelinkFeatures(const std::vector<CString>& codes, const CEdFcfDocBase& library);

    // The figure table beside the project's ".dbf" path: opened (upgraded from the old schema)
    // and loaded, or created. 0 after the message when none could be had.
    int OpenFigureDB(const CString& projectDbfPath);
    static CString FigureTablePath(const CString& projectDbfPath);
    void LoadFigures();
    void ClearFigures();
    void WriteFigureXml(FStream& stream, const FigInfo* figure) const;

    // Drawing.
    void DrawAll();
    void DrawSegment(SegmentPnt* start, long key, int arrows);
    void DrawActiveFigure(SegmentPnt* vertex);
    void DrawActiveLines(SegmentPnt* vertex);
    // The segment the figures draw under and the object a pick on them leads back to (the point
    // group whose segment it is).
    void SetGraphicsKey(long key, const void* owner) {
        graphicsKey_ = key;
        graphicsOwner_ = owner;
    }

    // Geometry.
    static int InitSegmentCalc(const SegmentPnt* start);
    static int GetSegmentType(const SegmentPnt* start);
    static SegmentPnt* GetSegmentEnd(const SegmentPnt* start);
    static SegmentPnt* GetNextSegment(const SegmentPnt* start);
    static double GetSegmentLength(const SegmentPnt* start, int horizontalOnly);
    static double GetFigureLength(const FigInfo* figure, int horizontalOnly);
    static int GetPointAtStation(const SegmentPnt* start, double station, double offset, Pnt& result);
    static int GetStationOffset(const SegmentPnt* start, const Pnt& point, double& station, double& offset,
                                Pnt* foot);
    static int GetPointAtDistance(const FigInfo* figure, double distance, double offset, Pnt& result);
    static int GetArcCenter(const SegmentPnt* start, Pnt& centre);
    static int GetArcRadius(const SegmentPnt* start, double& radius);
    static int IsMajorArc(const Pnt& start, const Pnt& centre, const Pnt& end, int direction);
    static int GetArcTurn(const Pnt& start, const Pnt& centre, const Pnt& end, int longArc);
    // The turning sense of the arc through the middle point: 0 clockwise, 1 counter-clockwise.
    static int GetCurveTurn(const Pnt& start, const Pnt& middle, const Pnt& end);
    static double GetArrivalAzimuth(const SegmentPnt* vertex);
    static int GetArea(const FigInfo* figure, double& area, double& perimeter);
    static int EndsCoincide(const FigInfo* figure);
    static void GetSegmentInfo(CString& report, const SegmentPnt* start);

private:
    FigInfo* newFigure(const Pnt& point, int command, FeatureControl* feature, AddStatus* status);
    static int vertexTypeFor(const SegmentPnt* last, const Pnt& point, int command, int majorArc);
    void deleteGraphics(SegmentPnt* vertex);
    void unlink(FigInfo* figure);
    void finishLoaded(FigInfo* figure);
    FigInfo* headerFromRecord(const class SegmentRec& record) const;
    long codeSegment(const FigInfo* figure);
    void drawSegments(FigInfo* figure, bool target, int arrows);
    int figureTableFailed();
    void tellMissingRecords();

    long graphicsKey_ = 0;
    const void* graphicsOwner_ = nullptr;
    SegmentPnt* currentSegment_ = nullptr;
};
