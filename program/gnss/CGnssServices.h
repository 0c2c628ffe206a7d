#pragma once
// What the GNSS profile set needs of the application and of the GNSS manager around it. The
// application installs its own handler; until the GNSS manager exists the receiver's answers are
// those of no receiver: none active, no current driver, nothing sent or stopped.
#include "platform/framework/CString.h"
#include "program/gnssdata/structProfileG2.h"

class CGPSConfig;
class CRTCMTransformaitonMessages;
class DepthSounder;

// A saved correction server as the old profiles' import makes it: type 1 an NTRIP caster with
// its mount point, type 2 a network correction server with its GGA flag and correction format.
struct GnssCorrectionServer {
    int type = 0;
    CString description;
    CString address;
    GnssTcpPort port = 0;
    CString username;
    CString password;
    int gga = 0;
    CString mountPoint;
    int format = 0;
};

class CGnssServices {
public:
    virtual ~CGnssServices() = default;

    // The installed services, else the defaults.
    static CGnssServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssServices* services);

    // The application's one profile set; none by default.
    virtual CGPSConfig* GetProfileSet() { return nullptr; }
    // "Settings.xml" written whole; 1 when written.
    virtual int SaveSettingsFile() { return 0; }
    // 1 in administrator mode; otherwise the application tells the user it is needed.
    virtual int CheckAdminMode() { return 0; }
    // The handheld's controller type, which names its built-in receiver; 0 none.
    virtual int GetControllerType() { return 0; }
    // A length given in metres, in the project's unit with its precision and symbol.
    virtual CString FormatLength(double metres);
    // A length typed in the project's unit, in metres; 0 (metres unchanged) when it is no length,
    // after the user was told.
    virtual int ParseLength(const CString& text, double& metres);

    // The GNSS manager.
    virtual int IsReceiverActive() { return 0; }
    virtual int HasCurrentDriver() { return 0; }
    // The receiver takes the active tolerance set's elevation mask; 1 when it did.
    virtual int SetElevationMask() { return 0; }
    // Runs a task of the current driver (13 the elevation mask).
    virtual void RunDriverTask(int task) {}
    virtual int IsDataLinkStarted() { return 0; }
    virtual void StopDataLink() {}
    virtual int HasTiltSensor() { return 0; }
    // The current driver's broadcast RTCM transformation messages; none without a driver.
    virtual CRTCMTransformaitonMessages* GetRTCMMessages() { return nullptr; }
    // The current driver's echo sounder; none without a driver.
    virtual DepthSounder* GetDepthSounder() { return nullptr; }
    // The display text of a solution-type bit; form 1 the raw notes' form.
    virtual CString GetSolutionText(unsigned solution, int form) { return CString(); }
    // The saved correction servers: whether one of the same type, address, port and user name is
    // kept, and adding one.
    virtual int HasCorrectionServer(const GnssCorrectionServer& server) { return 0; }
    virtual void AddCorrectionServer(const GnssCorrectionServer& server) {}
};
