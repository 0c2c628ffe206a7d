/*
 * Declares the adapter between the measurement screens and the application. It keeps only a
 * reference to the application and no survey state of its own, so answers reflect the project at
 * the moment of the call. Lengths are the thing to watch: some calls take metres and others
 * project units.
 */
#pragma once
// The application's answers to the GNSS measurement screens: the project's point store and store
// dialog, the measuring bar's code and line command, the figures and group codes, the site
// calibration and the raw data file. The check shot keeps the screens' default until its dialog
// is wired.
#include "program/gnss/screens/CGnssMeasureServices.h"

class CQuovaleApp;

class AppGnssMeasure : public CGnssMeasureServices {
public:
    // Installs the object as the screens' current service; the destructor takes it out again.
    explicit AppGnssMeasure(CQuovaleApp& app);
    ~AppGnssMeasure() override;

    void SetReady(int on) override;
    void PlaySound(int type) override;
    double MetresToProject(double metres) override;
    double ProjectToMetres(double value) override;
    // Takes metres, while ParseLength below gives project units, so the two are not inverses
    // unless the project is in metres.
    CString FormatLength(double metres) override;
    CString FormatAngle(double degrees) override;
    // Returns 1 when the text was read. On 0 from the survey utility, degrees is unchanged.
    int ParseAngle(const CString& text, double& degrees) override;
    int ParseLength(const CString& text, double& value) override;
    CString GetCoordLabel(int column) override;
    CString GetCoordValue(int column, const Pnt& point) override;

    void TransformPoint(double& east, double& north, double& elevation) override;
    void AddMeasuredControl(double latitude, double longitude, double height) override;
    void SetReferencePosition(double latitude, double longitude, double height) override;
    void ResetBarMode() override;

    CString GetBarCode() override;
    int GetLineCommand() override;
    void SetLineCommand(int command) override;
    int FeatureBuildsLines() override;
    int GetCurrentFigure() override;
    void SetCurrentFigure(int number) override;
    void SetJobFigure(int number) override;
    int AddToFigure(const Pnt& point, int lineCommand, const CString& code, int groupCodes) override;

    CString GetNextPointId() override;
    void SetNextPointId(const CString& id) override;
    // Fills in both limits whatever the answer.
    int IsIdInRange(const CString& id, CString& lowest, CString& highest) override;
    int StorePoint(Pnt& point, int kind, int lineCommand) override;
    // Average 1 uses the averaging store, any other value the edit dialog. On return storedId
    // holds the id the point ended up with, and antennaFlag is nonzero only when the edit dialog
    // reports a changed antenna height.
    int StoreWithDialog(Pnt& point, int flags, const GnssObservation& observation, int average,
                        CString& storedId, int& antennaFlag) override;
    int NamePointEvent(Pnt& point) override;

    int GroupCodesOn() override;
    int GroupMultiCode() override;
    int GroupAutoStore() override;
    std::vector<GnssGroupItem> GroupItems() override;
    void SelectGroupItem(int index) override;
    CString GroupCurrentCode() override;
    void SetGroupFigure(int number) override;
    void OnGroupPointStored() override;
    int ApplyRunningOffsets(Pnt& point, GnssOffsetObservation& offset) override;
    // Returns 1 when the point was moved, and then also uses up the item's running state.
    int ApplyItemOffsets(int index, Pnt& point, GnssOffsetObservation& offset) override;

    int HasPickedPoint() override;
    int RunCheckShot(const Pnt& measured) override;
    void ClearPromptAndResetBar() override;

    void WriteNote(const CString& text) override;
    void WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double timeCode,
                        const G2DataStatistics& statistics) override;
    void WriteStorePoint(const Pnt& point) override;

private:
    // Not owned; the application must outlive this object.
    CQuovaleApp& app_;
};
