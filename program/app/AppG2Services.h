#pragma once
// The application's side of the GNSS manager and its drivers: the measuring bar's window, the
// map, sounds and boxes, the point store for automatic recording (on the user-interface thread),
// the raw data file, the stake and observation bars, and the driver's fan-out into the manager.
#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2DriverServices.h"

class CQuovaleApp;

class AppG2Services : public G2Services, public G2DriverServices {
public:
    explicit AppG2Services(CQuovaleApp& app) : app_(app) {}

    // G2Services.
    void WaitCursor(int on) override;
    // The observation bar: AppObservationSources.cpp.
    void SetObservationToolbarGnss() override;
    void LeaveObservationToolbarState() override;
    void ObservationToolbarUpdate(const G2Data& data, int newPosition, int notify) override;
    // The stake bar: AppStakeBar.cpp.
    int IsStakeBarLive() override;
    void StakeBarUpdate(const G2Data& data) override;
    int GetInstrumentType() override;
    int GetAutoReconnect() override;
    void PostBarUpdate() override;
    // The measuring bar: attached to the new driver, the GNSS notice, the follow button.
    void AttachBar() override;
    void SetGnssStatus(const CString& title, const CString& message, int first, int second) override;
    void ShowFollowButton(int pressed) override;
    void PostPan() override;
    void UpdateDisplay() override;
    void PanToPoint(double northing, double easting) override;
    void PlaySound(int type) override;
    int AskYesNo(const CString& title, const CString& question) override;
    void ShowMessage(const CString& title, const CString& message) override;
    int ShowMessageWithCheck(const CString& title, const CString& message, const CString& detail) override;
    int ChooseBluetoothDevice(G2Base& driver, structProfileG2& profile, CWnd* parent) override;
    void ResetToleranceNotes() override;
    void StoreAutoPoint(const G2AutoPoint& point, int redraw) override;
    int SetStoredGeodetic(const CString& pointId, const G2DataPosGeod& position) override;
    double MetresToProject(double metres) override;
    void WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double timeCode,
                        const RawGnssRecord& record, const RawOffset& offset, int stake,
                        int toleranceOverride) override;
    void WriteStakeNote(const Pnt& point) override;
    int GetDeviceType() override;
    void SaveSettingsFile() override;
    void SwitchToTotalStation() override;
    void RunCalibrationStep() override;
    int HasPickedPoint() override;
    void PickPointInMap() override;

    // G2DriverServices.
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override;
    double ProjectToMetres(double value) override;
    int IsTiltOffsetMeasuring() override;
    void WriteRawNote(const CString& text) override;
    CString GetProgramFolder() override;
    int GetEditionNumber() override;
    CString GetDynamicDNSDomain(int provider) override;
    void ShowWaitScreen(const CString& title, const CString& message, int cancelButton) override;
    void SetWaitStatusText(const CString& text) override;
    void SetWaitFailText(const CString& text) override;
    void SetWaitInfoText(const CString& text) override;
    void CloseWaitScreen(const CString& errorText) override;

private:
    void storeAutoPoint(const G2AutoPoint& point, int redraw);

    CQuovaleApp& app_;
};
