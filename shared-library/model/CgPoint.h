#pragma once
// The survey point of a project: the LandXML point base with the survey attributes of a LandXML
// CgPoint (object id, survey orders, point type, zone number, note; all in the shared attribute
// table), the feature definition of its code, and optional geodetic coordinates.
#include "shared-library/model/PointType.h"

#include <memory>

class FeatureControl;
class Pnt;

class CgPoint : public PointType {
public:
    // Latitude and longitude in decimal degrees, ellipsoidal height, and their standard deviations.
    class Geodetic {
    public:
        virtual ~Geodetic() = default;
        bool operator==(const Geodetic& other) const;
        double values[6] = {0, 0, 0, 0, 0, 0};
    };

    explicit CgPoint(Object* parent = nullptr);
    // A working copy: it does not own the source's graphics segment.
    CgPoint(const CgPoint& other);
    // The target keeps its own graphics segment; everything else is copied.
    CgPoint& operator=(const CgPoint& other);
    // The graphics key is not compared, since copies do not share it.
    int operator==(const CgPoint& other) const;
    ~CgPoint() override;

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override;
    void OnStartElement(const wchar_t* const* attrs) override;
    void OnEndElement(const wchar_t* text) override;

    // The stored coordinates: no point reference is followed or dropped.
    virtual double getEasting() const { return DoubleCollection::getEasting(); }
    virtual double getNorthing() const { return DoubleCollection::getNorthing(); }
    virtual double getElevation() const { return DoubleCollection::getElevation(); }
    virtual void setEasting(double v) { DoubleCollection::setEasting(v); }
    virtual void setNorthing(double v) { DoubleCollection::setNorthing(v); }
    virtual void setElevation(double v) { DoubleCollection::setElevation(v); }

    virtual CString getOID() const;
    virtual void setOID(const CString& oid);
    virtual bool hasValue_OID() const;
    virtual void resetValue_OID();
    virtual CString getSurveyOrder() const;
    virtual void setSurveyOrder(const CString& order);
    virtual bool hasValue_SurveyOrder() const;
    virtual void resetValue_SurveyOrder();
    virtual int getPntSurv() const;
    virtual void setPntSurv(int type);
    virtual bool hasValue_PntSurv() const;
    virtual void resetValue_PntSurv();
    virtual UINT getZoneNumber() const;
    virtual void setZoneNumber(UINT zone);
    virtual bool hasValue_ZoneNumber() const;
    virtual void resetValue_ZoneNumber();
    virtual CString getSurveyHorizontalOrder() const;
    virtual void setSurveyHorizontalOrder(const CString& order);
    virtual bool hasValue_SurveyHorizontalOrder() const;
    virtual void resetValue_SurveyHorizontalOrder();
    virtual CString getSurveyVerticalOrder() const;
    virtual void setSurveyVerticalOrder(const CString& order);
    virtual bool hasValue_SurveyVerticalOrder() const;
    virtual void resetValue_SurveyVerticalOrder();
    virtual CString getNote() const;
    virtual void setNote(const CString& note);
    virtual bool hasValue_Note() const;
    // Stores an empty note, which the record takes as no note.
    virtual void resetValue_Note();

    // Name, coordinates and the descriptive attributes; not the object id, survey orders, zone,
    // point reference, time stamp or feature link. A source without geodetic values leaves the
    // target's.
    void CopyValues(const CgPoint& source);

    // The stake order lives in surveyVerticalOrder; below 1 clears it.
    void SetStakeOrder(long order);
    long GetStakeOrder() const;

    void SetGeodetic(double lat, double lon, double hgt, double latStdDev, double lonStdDev,
                     double hgtStdDev);
    double GetLat() const { return geodeticValue(0); }
    double GetLon() const { return geodeticValue(1); }
    double GetHgt() const { return geodeticValue(2); }
    double GetLatStdDev() const { return geodeticValue(3); }
    double GetLonStdDev() const { return geodeticValue(4); }
    double GetHgtStdDev() const { return geodeticValue(5); }
    int HasGeodetic() const { return geodetic_ ? 1 : 0; }
    void ClearGeodetic() { geodetic_.reset(); }

    FeatureControl* GetFeature() const { return feature_; }
    void SetFeature(FeatureControl* feature) { feature_ = feature; }

    // The computation record of the point: texts, coordinates and its link to the project.
    void getPnt(Pnt* pnt) const;
    void getPnt(Pnt& pnt) const { getPnt(&pnt); }
    // A new record; the caller deletes it.
    Pnt* getPnt() const;
    // The record's id and description (the code, else the desc) without making the record, for a
    // pass over a whole table: the texts are read from the table once.
    CString GetPntId() const;
    // GetPntId into id, its room reused.
    void ReadPntId(CString& id) const;
    CString GetPntDesc() const;
    // Takes code, note and coordinates from the record, and the feature definition of its code.
    void Init(Pnt* pnt, int link);

    // Grid distance reduced by the project scale factor; flag 1: the slope distance.
    double Distance(const CgPoint* other, int flag) const;
    double getDistHorz(const CgPoint* other) const;
    // Azimuth to the other point in decimal degrees, [0, 360).
    double Direction(const CgPoint* other) const;
    // New plan coordinates a distance along an azimuth (degrees), scaled, into result or this.
    void CalcTraverse(double distance, double azimuth, CgPoint* result);
    // The same from a slope distance and a zenith angle, unscaled, with the height difference.
    void CalcTraverse(double slopeDistance, double azimuth, double zenith, CgPoint* result);

    // "  label value label value label value" in the project's coordinate order.
    CString getNEZString() const;
    void Draw();
    void DrawCoord();
    int IsPointVisible() const;

private:
    double geodeticValue(int i) const { return geodetic_ ? geodetic_->values[i] : 0.0; }
    int resolvedDTMAttribute() const;
    bool isInProjectGroup() const;
    CString coordinateText(const Pnt& pnt) const;
    void moveBy(double dE, double dN, double dZ, CgPoint* result);

    FeatureControl* feature_ = nullptr; // not owned
    std::unique_ptr<Geodetic> geodetic_;
};
