#pragma once
// Base of every horizontal geometry element: it owns the start and end points and answers the
// two queries along the element (point at a distance and offset, and back).
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

class Alignment;
class AlignmentStation;
class End;
class PointType;
class Start;

class CoordGeomType : public Object {
public:
    explicit CoordGeomType(Object* parent = nullptr);
    CoordGeomType(const CoordGeomType& other);
    CoordGeomType& operator=(const CoordGeomType& other);
    bool operator==(const CoordGeomType& other) const;
    ~CoordGeomType() override;

    virtual CString GetTypeStr() const = 0;
    virtual double getLength();
    virtual void setLength(double value) {}
    virtual bool hasValue_Length() const { return false; }
    virtual void resetValue_Length() {}
    // 1 with the point at that distance along and offset (positive right), else 0.
    virtual int getPntAtDistanceOffset(Pnt* result, double distance, double offset) { return 0; }
    // 1 with the distance along and offset of the plan position, else 0.
    virtual int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
        return 0;
    }
    virtual Start* getStart() const { return start_; }
    // Copies the point's contents; null leaves the start as it is.
    virtual void setStart(const Start* point);
    virtual End* getEnd() const { return end_; }
    virtual void setEnd(const End* point);
    virtual int GetStartStation(AlignmentStation* station);
    virtual int GetEndStation(AlignmentStation* station);
    virtual Alignment* GetAlignmentFromParent() const;

protected:
    // The point's position as the computations take it; an undefined point for null.
    static Pnt pntOf(const PointType* point);

private:
    Start* start_;
    End* end_;
};
