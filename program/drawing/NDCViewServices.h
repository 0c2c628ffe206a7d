#pragma once
// What the map's camera and stylus tools ask of the rest of the program: the azimuth origin, the main
// view's zoom history and the extents of the background layers. The defaults change nothing; the
// application installs its own.
class NDCViewServices {
public:
    virtual ~NDCViewServices() = default;
    static NDCViewServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(NDCViewServices* services);

    // 0, or 180 when azimuths are counted from the opposite direction.
    virtual double AzimuthOrigin() { return 0; }
    // The main view's ten-entry zoom history keeps the camera in force now.
    virtual void SaveZoomHistory() {}
    // The visible background layers' extents in project coordinates; 0 when there are none.
    virtual int GetLayerExtents(double& minE, double& minN, double& maxE, double& maxN) { return 0; }

    // The total-station driver's status word and whether it drives a robotic instrument.
    virtual unsigned InstrumentStatus() { return 0; }
    virtual int IsRobotic() { return 0; }
    // The occupied station in project coordinates; 0 when none is set up.
    virtual int GetOccupiedStation(double& northing, double& easting, double& elevation) { return 0; }
    // The stake bar's live solution follows the instrument.
    virtual void UpdateStakeBar(double northing, double easting, double elevation) {}
    // The instruction text is drawn only while the main frame exists.
    virtual int HasMainFrame();
    // The display settings' scale-bar check box.
    virtual int IsScaleBarOn() { return 1; }
    // The compact display state (an application flag with one of the main frame's tool-bar state), in
    // which the text overlays take the smaller font.
    virtual int IsCompactDisplay() { return 0; }
};
