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
};
