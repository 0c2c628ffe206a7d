#pragma once
// The GNSS profile pages and screens that the profile editor opens, each run modally on the
// current profile of the profile set; the answer is the dialog's (1 OK, 2 Cancel, -1 it could not
// be shown). The defaults answer Cancel until the pages exist (the echo sounder's runs its dialog);
// the application installs its own.
class CGPSConfig;
class CWnd;
class G2;
class G2DataPosition;

class CGnssScreenServices {
public:
    static constexpr int kCancel = 2;

    virtual ~CGnssScreenServices() = default;

    // The installed screens, else the defaults.
    static CGnssScreenServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssScreenServices* screens);

    // The receiver page.
    virtual int RunReceiverPage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    virtual int RunAntennaPage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    virtual int RunReferencePage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    virtual int RunAutoRecordPage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    // The tolerance page for set 0 to 2.
    virtual int RunTolerancePage(CGPSConfig& set, int tolerance, CWnd* parent) { return kCancel; }
    virtual int RunCorrectionLinkPage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    virtual int RunModemPage(CGPSConfig& set, CWnd* parent) { return kCancel; }
    // The radio page in a correction mode.
    virtual int RunRadioPage(CGPSConfig& set, int correctionMode, CWnd* parent) { return kCancel; }
    // The receiver-radio screen.
    virtual int RunReceiverRadio(CGPSConfig& set, CWnd* parent) { return kCancel; }
    // The electronic bubble screen for the receiver model.
    virtual int RunLevel(int modelCode, CWnd* parent) { return kCancel; }
    // The link information screen: the correction mode and whether the RTCM transformation is used.
    virtual int RunLinkInfo(int correctionMode, int transformationUsed) { return kCancel; }
    // The echo sounder settings, without a parent: the settings dialog by default.
    virtual int RunDepthSounder();

    // The screens of the GNSS task menu and measurement commands, run modally on the manager
    // (the reference screens modeless: their answer is whether they were shown).
    enum class Task {
        ReceiverInfo, // the receiver information screen
        LinkInfo,     // argument: the link kind
        DatumInfo,    // position and datum
        RawLogging,   // argument 1: the CHC-family logging screen
        Caster,       // the NTRIP caster screen
        LBand,        // argument: the service kind
        GlonassBias,
        NmeaOutput,
        Console, // answers 1 when it asks for a disconnect
        Measure, // the point measurement screen; argument: the mode
        Offset,  // the offset screen
        TiltOffset,
        ReferenceKnown, // modeless
        ReferenceAuto,  // modeless; argument: 0 or 1
        InstrumentProfile,
    };
    virtual int RunTask(Task screen, int argument, G2& manager, CWnd* parent) { return kCancel; }
    // The seed position screen in its mode: 1 with the position to send.
    virtual int RunSeed(int mode, G2DataPosition& position, CWnd* parent) { return kCancel; }
    // The point a caster's virtual reference station moves to: 1 with its WGS84 position.
    virtual int RunVrsPosition(G2DataPosition& position, CWnd* parent) { return kCancel; }
};
