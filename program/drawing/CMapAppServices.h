#pragma once
// What the map reaches of the application object: its ready flag, which holds map updates back
// while it is 0, the map settings of the program settings file, the instrument type and the
// settings dialog. The defaults stand for no application: never ready, the day colours, every
// kind selectable and no map tool bar.
#include "platform/system/Types.h"

// The map settings of the program settings file.
struct MapSettings {
    // 2 the night colours, else the day colours.
    int colour = 1;
    int pointSelect = 1;
    int lineSelect = 1;
    int dxfSelect = 1;
    int toolbar = 0;
};

class CMapAppServices {
public:
    virtual ~CMapAppServices() = default;
    static CMapAppServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMapAppServices* services);

    // 1 once the application has started and while no update lock holds the map back.
    virtual int IsReady() { return 0; }
    virtual void SetReady(int ready) {}
    virtual MapSettings GetMapSettings() { return {}; }
    // The instrument type in use (4, 16 and 32 are receivers); 0 without an application.
    virtual UINT GetInstrumentType() { return 0; }
    // The program settings dialog on the page.
    virtual void ShowSettings(int page) {}
};
