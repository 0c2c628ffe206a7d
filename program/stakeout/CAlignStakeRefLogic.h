#pragma once
// Stakeout against a reference line beside an alignment (a curb or ditch line: a project figure
// or a DXF line): the design point where the alignment's normal at the station meets the line,
// moved by a horizontal offset square to the line and a vertical offset; for a measured point the
// foot on the line, its station and the offsets left; station stepping that stops at key
// stations; the stake report and the raw-file note. The survey utility, the alignment and the
// line belong to the application and the project; this object owns none of them.
//
// Every length, station, offset and elevation is a double in the project's length unit; stations
// are internal (continuous) stations of the alignment unless a text says otherwise.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <vector>

class AlignmentQV;
class CSurveyUtilityBase;
class FigInfo;
class SegmentPnt;

class CAlignStakeRefLogic {
public:
    static constexpr double kUndefined = -99999999.0;
    // The largest float: the station extent of no line.
    static constexpr double kNoExtent = 3.4028234663852886e38;
    // A line taken from a DXF drawing.
    static constexpr short kDxfLine = 6;

    CAlignStakeRefLogic() = default;
    CAlignStakeRefLogic(const CAlignStakeRefLogic&) = delete;
    CAlignStakeRefLogic& operator=(const CAlignStakeRefLogic&) = delete;
    virtual ~CAlignStakeRefLogic();

    // Binds the alignment and the line (station at the line's lowest station, offsets 0); with the
    // bound alignment, no line and a line bound it re-arms instead (one automatic step). No
    // alignment and no line unbinds everything. Returns 1.
    int SetReference(CSurveyUtilityBase* util, AlignmentQV* alignment, FigInfo* line);
    void ClearReference();
    int HasReference() const { return Align && RefLine ? 1 : 0; }
    // Resource text 16380 without a line, "DXF: name" for a DXF line, else the figure's name.
    CString GetReferenceText() const;

    AlignmentQV* GetAlignment() const { return Align; }
    FigInfo* GetRefLine() const { return RefLine; }
    int GetAutoAdvance() const { return AutoAdvance; }
    void SetAutoAdvance(int on) { AutoAdvance = on; }
    int GetStopAtKeyStations() const { return StopAtKeyStations; }
    void SetStopAtKeyStations(int on) { StopAtKeyStations = on; }
    int GetBackward() const { return Backward; }
    void SetBackward(int on) { Backward = on; }
    double GetStation() const { return Station; }
    double GetStationMin() const { return StationMin; }
    double GetStationMax() const { return StationMax; }
    double GetHorzOffset() const { return HorzOffset; }
    double GetVertOffset() const { return VertOffset; }

    // Typed values: 1 when taken; otherwise 0, the error text set and nothing changed.
    int SetStationFromText(const CString& text, CString* error);
    int SetIntervalFromText(const CString& text, CString* error);
    int SetHorzOffsetFromText(const CString& text, CString* error);
    int SetOffsetStepFromText(const CString& text, CString* error);
    int SetVertOffsetFromText(const CString& text, CString* error);
    void IncreaseOffset() { HorzOffset += OffsetStep; }
    void DecreaseOffset() { HorzOffset -= OffsetStep; }
    // The next multiple of the interval (or a key station before it); 1 when clamped to the line.
    int StepForward();
    int StepBackward();

    CString GetStationText() const;
    CString GetIntervalText() const;
    CString GetHorzOffsetText() const;
    CString GetOffsetStepText() const;
    CString GetVertOffsetText() const;
    // The plain length, or with side 1 "left/right/on 1.000".
    CString GetHorzOffsetDisplay(int side) const;
    CString FormatSideOffset(double value) const;

    // Geometry: 1, or 0 with the reason in *error (which may be null).
    int ComputeDesignPoint(Pnt* design, double* station, double* offset, CString* error) const;
    int ComputeDesignPointAtStation(Pnt* onAlignment, Pnt* onLine, CString* error) const;
    int ProjectMeasuredPoint(const Pnt& measured, double* along, double* footStation, double* perpOffset,
                             Pnt* foot, CString* error) const;
    int ComputeMeasuredPoints(const Pnt& measured, Pnt* onAlignment, Pnt* foot, CString* error) const;

    // Texts of a measured point: station of the foot, side offset, design minus measured elevation.
    int GetObservationTexts(const Pnt& measured, CString* station, CString* offset, CString* elevation,
                            CString* error) const;
    // The stake bar's guidance lines, each ending "\r\r\n".
    CString GetStakeReport(const Pnt& measured, const Pnt& design, double hintStation) const;
    // The raw-file note of a staked point: "RefLineStake," and its fields.
    CString BuildRawNote(const Pnt& measured) const;

private:
    struct Segment {
        const SegmentPnt* a = nullptr; // the lower-station node
        const SegmentPnt* b = nullptr;
    };

    // The node stations of the bound line, worked out once per binding.
    void cacheNodeStations();
    int computeExtent(double* highest, double* lowest) const;
    int findSegment(Segment* segment, CString* error) const;
    int interpolateElevation(const Pnt& a, const Pnt& b, double distance, double* difference,
                             CString* error) const;
    int computeRefPoint(Pnt* point, Segment* segment, CString* error) const;
    int applyOffsets(Pnt* point, const Segment& segment, CString* error) const;
    int step(bool forward);
    double elementKeyStation(double low, double high, bool forward) const;
    double equationKeyStation(double low, double high, bool forward) const;
    int setLength(const CString& text, UINT emptyText, double* field, CString* error) const;
    int parse(const CString& text, double* value, CString* error) const;
    CString length(double value) const;
    CString stationText(double internal) const;
    int stationOffset(const Pnt& point, double* station, double* offset, const double* hint = nullptr) const;

    CSurveyUtilityBase* Util = nullptr;
    AlignmentQV* Align = nullptr;
    FigInfo* RefLine = nullptr;
    double StationMax = kNoExtent;
    double StationMin = -kNoExtent;
    double Station = 0.0;
    double Interval = 10.0;
    double HorzOffset = 0.0;
    double OffsetStep = 1.0;
    double VertOffset = 0.0;
    int AutoAdvance = 1;
    int StopAtKeyStations = 1;
    int Backward = 0;
    // One station per node in chain order; kUndefined where the node does not project.
    std::vector<double> nodeStations_;
};
