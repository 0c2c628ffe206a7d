#pragma once
// The graphics database, map model and view as the application reaches them until the map
// subsystem lands: there is no map to draw.
class CMapServices {
public:
    virtual ~CMapServices() = default;
    static CMapServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMapServices* services);

    virtual int HasMapView() { return 0; }
    virtual void Redraw() {}
};
