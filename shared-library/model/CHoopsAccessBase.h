#pragma once
// The map drawing that library points and figures use; the main program's map implements it.
class CgPoint;
class Pnt;
class PointType;

class CHoopsAccessBase {
public:
    using Key = long;

    virtual ~CHoopsAccessBase() = default;

    // A new unnamed sub-segment of the parent with the value applied to it.
    virtual Key CreateSubSegment(Key parent, long value) = 0;
    virtual void OpenSegmentByKey(Key key) = 0;
    // Colours the named geometry types ("geometry") by colour-table index in the open segment.
    virtual void SetColorByIndex(const char* types, int index) = 0;
    virtual void CloseSegment() = 0;
    // Removes the segment from the map; the removal may be deferred.
    virtual Key DeleteSegment(Key key) = 0;
    virtual int ForwardValues(int a, int b, int c) = 0;
    // Visibility options of the open segment ("edges=on,markers=off").
    virtual int SetVisibility(const char* options) = 0;
    virtual int ForwardCall() = 0;
    virtual int SetSegmentOptions(const char* options) = 0;
    // Marker at the point's coordinates; 0 when easting or northing is undefined.
    virtual Key InsertPointMarker(PointType* point) = 0;
    // Marker at the record's coordinates in drawing coordinates; 0 for a null record.
    virtual Key InsertPntMarker(Pnt* pnt) = 0;
    virtual Key InsertMarker(double easting, double northing, double elevation, int convert) = 0;
    // The survey point with its symbol, colour and label.
    virtual int DrawPoint(CgPoint* point) = 0;
};
