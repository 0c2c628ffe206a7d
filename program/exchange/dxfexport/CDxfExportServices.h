#pragma once
// Where the drawing export's choices are kept between exports: the application installs its own,
// over its program settings, when it is made; the defaults keep nothing.
struct CDxfExportSettings;

class CDxfExportServices {
public:
    virtual ~CDxfExportServices() = default;
    static CDxfExportServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CDxfExportServices* services);

    // The kept choices into settings; unchanged when none are kept.
    virtual void ReadSettings(CDxfExportSettings& settings) {}
    // Keeps the choices and saves the program settings.
    virtual void KeepSettings(const CDxfExportSettings& settings) {}
};
