#pragma once
// The site calibration's Helmert inside the engine's WGS84 conversions. The calibration folder
// installs its handler when a calibration is made active; until then nothing is applied.
class CDatumCalibrationServices {
public:
    virtual ~CDatumCalibrationServices() = default;

    // The active calibration's Helmert on a WGS84 position (degrees, metres), the inverse when
    // inverse is 1; the calibration's result code, 0 when applied or nothing to do.
    virtual int ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) { return 0; }

    static CDatumCalibrationServices& Current();
    // Null puts the default back.
    static void Install(CDatumCalibrationServices* services);
};
