#pragma once
// What the store and edit point dialog reaches of the program: the open project's point store,
// the program settings, the measuring bar's code and the line command, the next point id, the
// raw file, the GIS attribute tables, the averaging collection with its map pick, the note dialog
// (with the note kept for the following points while its keep switch is on), the advanced point
// edit and the current GNSS profile's antenna height. The station set-up and the total-station
// driver keep the safe defaults until they exist.
#include "program/points/CStorePointServices.h"

class CQuovaleApp;
class CSvPnts;

class AppStorePointServices : public CStorePointServices {
public:
    explicit AppStorePointServices(CQuovaleApp& app) : app_(app) {}

    int ValidatePointId(const CString& id, int* errorCode, CString* errorText) override;
    int PointExists(const CString& id) override;
    CgPoint* GetStoredPoint(const CString& id) override;
    int GetCount() override;
    CString GetNextFreeId(const CString& id) override;
    int StorePoint(Pnt& point, int updateExisting, const StoreAttributes& attributes,
                   int lineCommand) override;
    CgPoint* FindPointNear(double north, double east, double elevation, double tolerance) override;

    CString GetTextSetting(const CString& key) override;
    int GetIntSetting(const CString& key, int fallback) override;
    void SetAlphaNumericIds(int on, int caseSensitive) override;

    int GetLineCommand() override;
    // The total-station driver measures with a Disto.
    int IsDistoMode() override;
    void SetLineCommand(int command) override;
    CString GetCurrentCode() override;
    void SetCurrentCode(const CString& code) override;
    FeatureControl* GetCurrentFeature() override;
    int IsFeatureListCode(const CString& code) override;
    void SetLastFigureNumber(int number) override;
    CString GetRememberedNote() override { return keepNote_ ? note_ : CString(); }
    int EditNote(const CString& id, CString& note) override;
    int EditAdvanced(const CString& timeStamp, StoreAttributes& attributes) override;

    CString GetNextPointId() override;
    void SetNextPointId(const CString& id) override;
    // The driver's reduction with the measurement controller's set-up in force.
    int ReduceObservation(const Shot& shot, Pnt& point) override;
    int IsReceiverActive() override;
    double GetMeasuredAntennaHeight() override;
    // The L1 phase centre's height; the measured height itself when the profile's antenna cannot
    // be reduced.
    double TrueAntennaHeight(double measuredMetres) override;
    // The current profile takes the height, goes back into its stored profile and to the file.
    void StoreMeasuredAntennaHeight(double metres) override;

    void EditGisAttributes(const CString& id, const CString& code, int existing) override;
    int HasAttributeTables() override;
    void CommitPendingAttributes(const CString& id) override;
    void ResetPendingAttributes() override;

    CTDSRaw* GetRawFile() override;
    CCoordAv_CollectionManager& GetCoordAvManager() override;
    void PickPointToAverage(CCoordAv_CollectionManager& collection) override;
    void EndPointPick(int picked) override;

private:
    CQuovaleApp& app_;
    CString note_;
    int keepNote_ = 0;
};
