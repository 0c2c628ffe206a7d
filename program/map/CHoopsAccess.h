#pragma once
// The shared library's drawing access, served by the application's map model.
#include "shared-library/model/CHoopsAccessBase.h"

class NDCModel;

class CHoopsAccess : public CHoopsAccessBase {
public:
    explicit CHoopsAccess(NDCModel& model) : model_(model) {}

    Key CreateSubSegment(Key parent, long value) override;
    void OpenSegmentByKey(Key key) override;
    void SetColorByIndex(const char* types, int index) override;
    void CloseSegment() override;
    Key DeleteSegment(Key key) override;
    int ForwardValues(int a, int b, int c) override;
    int SetVisibility(const char* options) override;
    int ForwardCall() override;
    int SetSegmentOptions(const char* options) override;
    Key InsertPointMarker(PointType* point) override;
    Key InsertPntMarker(Pnt* pnt) override;
    Key InsertMarker(double easting, double northing, double elevation, int convert) override;
    int DrawPoint(CgPoint* point) override;

private:
    NDCModel& model_;
};
