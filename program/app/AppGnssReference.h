#pragma once
// The application's answers to the reference station set-ups: the survey utility's units and
// coordinate order, the project's points and store dialog, the raw data file's base records, the
// site calibration and the map's select-point tool.
#include "program/gnss/setup/CGnssReferenceServices.h"

class CQuovaleApp;

class AppGnssReference : public CGnssReferenceServices {
public:
    explicit AppGnssReference(CQuovaleApp& app);
    ~AppGnssReference() override;

    double MetresToProject(double metres) override;
    double ProjectToMetres(double value) override;
    CString FormatLatitude(double degrees) override;
    CString FormatLongitude(double degrees) override;
    CString FormatHeight(double metres) override;
    int ParseLatitude(const CString& text, double& degrees) override;
    int ParseLongitude(const CString& text, double& degrees) override;
    int ParseHeight(const CString& text, double& metres) override;
    CString GetCoordLabel(int column) override;
    CString FormatCoordColumn(int column, double north, double east, double elevation) override;
    void UpdateCoordColumn(int column, double metres, double& north, double& east,
                           double& elevation) override;

    CgPoint* FindPoint(const CString& id) override;
    int StoreWithDialog(Pnt& point, int flags, const CString& title, CString& storedId) override;
    int WriteBaseSetup(const Pnt* point, double reducedHeight, double measuredHeight, double latitude,
                       double longitude, double height) override;
    int UsesControlPoints() override;
    void SetOnePointCalibration(const CString& id, const CString& description, double east, double north,
                                double elevation, double latitude, double longitude, double height, int scale,
                                int geoid) override;
    int PickPoint(const CString& prompt, std::function<void(CgPoint*)> picked) override;
    void EndPointPick() override;

private:
    CQuovaleApp& app_;
};
