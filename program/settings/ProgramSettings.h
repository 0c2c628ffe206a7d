#pragma once
// The program settings that the application itself keeps in "\Pellaro.ini", with their defaults.
// Values owned by other subsystems (stake manager, measurement controller, drivers, raw file) are
// read and written by those owners.
#include "platform/framework/CString.h"

#include <vector>

struct ProgramSettings {
    // SETTINGS
    CString dataPath;
    CString recentProject;
    long keypadBackColour = 3616560;
    long keypadTextColour = 16777215;
    int firstLoadLanguage = 1;
    CString language;
    int checkLanguageVersion = 1;
    int traceLog = 0;
    int autoReconnect = 0;
    // The edition number ("Edition"): receivers of some makes are set up by it; 0 none.
    int editionNumber = 0;
    // The domains of the two dynamic-DNS services a receiver's modem can register with
    // ("DynamicDNSDomain1", "DynamicDNSDomain2"); empty: the service is not offered.
    CString dynamicDNSDomain1;
    CString dynamicDNSDomain2;
    // The handheld's model ("DeviceType"): 5 to 9 and 23 have radios of their own; 0 any other.
    int deviceType = 0;
    int prefixCode = 0;
    int alphaNumericIds = 1;
    int alphaNumericCaseSensitive = 1;
    CString pointIdMin = L"1";
    CString pointIdMax;
    int pointIdInterval = 1;
    int promptNewDesc = 1;
    int showToolTips = 1;
    int encodingType = 0;
    int viewDebug = 0;
    int logAutoLocator = 0;
    int showDatumWarning = 1;
    int scrollbarWidth = 1;
    int memoryStatusCheck = 0;
    int storeBaselinePoint = 1;
    // The administrator's access word as a salted hash; empty: no word opens administrator mode.
    CString adminSalt;
    CString adminHash;
    // DXF
    int dxfPoints = 1;
    int dxfLines = 1;
    int dxfContours = 1;
    int dxfId = 0;
    int dxfDesc = 0;
    int dxfNote = 0;
    int dxfElev = 0;
    CString dxfIdLayer = L"PNT_ID";
    CString dxfDescLayer = L"PNT_DESC";
    CString dxfNoteLayer = L"PNT_NOTE";
    CString dxfElevLayer = L"PNT_ELEV";
    double dxfTextHeight = 0.2;
    // DISPLAY
    int displayTheme = 0;
    int mapColour = 2;
    int viewRes = 10;
    double coordinatesOriented = 0.0;
    int hudFontSize = 7;
    int observationFontSize = 11;
    int observationState = 0;
    int largeFont = 0;
    int menuShortcuts = 0;
    int instControls = 1;
    // The map's scale bar; not written to the INI file.
    int scaleBar = 1;
    int sipType = 1;
    int mapToolbar = 0;
    int mapPointSelect = 1;
    int mapLineSelect = 1;
    int mapDxfSelect = 1;
    int extendedEditEnable = 3;
    int surfaceColours = 1;
    int surfacePreserveTin = 1;
    int labelId = 1;
    int labelDesc = 0;
    int labelElev = 0;
    int labelLod = 1;
    int resolutionTestH = 640;
    int resolutionTestV = 480;
    // DEFAULTS
    CString defaultAutomap;
    CString occupiedId = L"1";
    CString occupiedDesc;
    double occupiedX = 100.0;
    double occupiedY = 100.0;
    double occupiedZ = 100.0;
    CString backsightId;
    CString backsightDesc;
    CString datumHorz = L"UTM83-11";
    CString referenceDesc;
    CString datumVert;
    CString geoCalcHorz1;
    CString geoCalcHorz2;
    CString geoCalcVert1;
    CString geoCalcVert2;
    int useNewBrowse = 0;
    int defaultRawEncrypt = 1;
    // COORDSYSLIST
    std::vector<CString> coordSysList;

    bool operator==(const ProgramSettings&) const = default;
};
