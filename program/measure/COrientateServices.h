#pragma once
// What the station set-up record needs of the instrument side: whether the instrument stands on
// the station point, and the project's units. The total-station services are its handler: they
// install themselves here when they are installed; until then (and in tests) no instrument and a
// survey utility of its own with the default units.
class CSurveyUtility;

class COrientateServices {
public:
    virtual ~COrientateServices() = default;

    // 1 when the instrument is an optical one (a total station, its demo or a Disto), which
    // stands on the set-up's station point.
    virtual int IsOpticalInstrument() { return 0; }
    // The project's units; the reply parsers call it on the driver's reader thread.
    virtual CSurveyUtility& GetSurveyUtility();

    static COrientateServices& Current();
    // Null puts the defaults back.
    static void Install(COrientateServices* services);
};
