#pragma once
// The one conversion engine: WGS84 geodetic <-> geocentric <-> project grid and between any two
// dictionary systems, with the vertical model, the calibration's Helmert, the broadcast RTCM
// transformation, the echo sounder, the useful-range check and grid factors. Also the catalogue
// lookups that fill the system choices, and the vertical-model setting texts.
//
// Units: every grid value that crosses the engine is in metres, whatever the system's own unit:
// the project grid of GeodeticToGrid and GridToGeodetic, the grid sides of ConvertBetweenSystems
// and the positions of GetConvergence and GetScaleFactor. On a US-feet or international-feet
// system the engine turns the library's feet into metres and back; callers convert between metres
// and the project's length unit (CSurveyUtility::ConvertLength). Heights and elevations are
// metres, latitude/longitude decimal degrees (north and east positive).
//
// Conventions: grid triples are (north, east, elevation), geodetic ones (latitude, longitude,
// height). Output pointers may be null. Conversions return kConverted, kOutsideRange (converted,
// but outside the system's useful range; never for group "UDS") or kFailed (the lock was busy
// for 200 ms or a step failed: GetErrorText says which; no output is written). Callers test
// != kFailed.
//
// Thread safety: the public conversions take the process-wide recursive "ConvertMutex" for at
// most 200 ms, so the calibration's Helmert can convert again on the same thread. Changing the
// project system or the geoids waits for that lock, so a conversion on a receiver thread never
// sees them half replaced.
#include "platform/framework/CString.h"
#include "platform/system/Handles.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CComboBox;
class CGPSAutoStore;
class CGPSOccupation;
class G2DataStatistics;
struct structToleranceG2;
using CGPSToleranceMode = structToleranceG2;
class G2Data;
struct cs_Cnvrt_;
struct cs_Csprm_;
struct cs_GeoidHandle_;
namespace pl::sys {
class Mutex;
}

class CGPSPosition {
public:
    static constexpr int kConverted = 1;
    static constexpr int kOutsideRange = 2;
    static constexpr int kFailed = 4;
    // Vertical model kinds.
    static constexpr int kEllipsoidWgs84 = 0;
    static constexpr int kEllipsoidProjectDatum = 1;
    static constexpr int kGeoidModel = 3;
    // The system-wide value of a missing height.
    static constexpr double kMissingHeight = -99999999.0;
    static constexpr unsigned kLockTimeoutMs = 200;

    // Holds the conversion lock over many conversions on the calling thread, so that each one does
    // not take it again: for a run over the points of a table. Every 256 conversions the lock goes
    // to a thread waiting for it, and comes back within the usual 200 ms or the run ends there.
    // Keep slow work (a file written) outside a run. Without the lock at the start, or inside
    // another run, it does nothing and the conversions lock one by one.
    class ConversionRun {
    public:
        explicit ConversionRun(CGPSPosition* engine);
        ~ConversionRun();
        ConversionRun(const ConversionRun&) = delete;
        ConversionRun& operator=(const ConversionRun&) = delete;

    private:
        CGPSPosition* engine_ = nullptr;
    };

    CGPSPosition();
    virtual ~CGPSPosition();
    CGPSPosition(const CGPSPosition&) = delete;
    CGPSPosition& operator=(const CGPSPosition&) = delete;

    int GeodeticToGrid(double latitude, double longitude, double height, double* north, double* east,
                       double* elevation);
    int GridToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                       double* height);
    // Triples are (north or latitude, east or longitude, height); direction 1 from A to B, else
    // from B to A.
    int ConvertBetweenSystems(const CString& keyA, double* a1, double* a2, double* a3, const CString& keyB,
                              double* b1, double* b2, double* b3, int direction);
    int XyzToGeodetic(double x, double y, double z, double* latitude, double* longitude, double* height);
    int GeodeticToXyz(double latitude, double longitude, double height, double* x, double* y, double* z);
    // The WGS84 position moved by a local east and north offset (metres, in the plane tangent at
    // the position) through Earth-centred coordinates: the new latitude, longitude and height.
    int OffsetGeodetic(double latitude, double longitude, double height, double east, double north,
                       double* newLatitude, double* newLongitude, double* newHeight);
    // The east, north and up components (metres) of the second WGS84 position in the frame
    // tangent to the ellipsoid at the first.
    int GeodeticToLocal(double latitude, double longitude, double height, double latitude2, double longitude2,
                        double height2, double* east, double* north, double* up);
    // Convergence in degrees (positive where grid north lies east of true north) and point scale
    // factor of a system at a grid position: 1, or 4 leaving the output.
    int GetConvergence(const CString& key, double north, double east, double* angle);
    int GetScaleFactor(const CString& key, double north, double east, double* factor);

    // 1 when the project system is set; see the Parts' rules for the boxes.
    int InitCoordSys(int showErrors, int withMessageBox);
    int SetCoordSys(const CString& key, int verticalKind, const CString& geoidName, CString* error);
    int CheckDictionary(const CString& title);
    // The same with the title's text number: the text is read only when the user is told.
    int CheckDictionary(UINT titleText);
    CString GetErrorText() const;

    // Without the lock. -360.0 (the library's failure value) when the project system has none.
    double GetProjectConvergence(double latitude, double longitude);
    double GetInverseScaleFactor(double latitude, double longitude);
    // (R + height) / R with R the geocentric distance at height 0; 1.0 when that cannot be had.
    double GetElevationFactor(double latitude, double longitude, double height);
    static double HorizontalPrecision(double sd1, double sd2);
    CString GetGeographicKey(const CString& key);

    // Vertical models and geoid files.
    static void ParseVerticalModel(CString text, int* kind, CString* geoidName);
    int GetVerticalModelText(int kind, const CString& geoidName, const CString& projectKey, int withNumber,
                             CString* text);
    // Item data = vertical model kind.
    void FillVerticalModelCombo(CComboBox* combo, int kind, CString geoidName, const CString& projectKey,
                                int ellipsoidalOnly);
    void LoadCalculatorGeoids(const CString& first, const CString& second);
    void ReleaseCalculatorGeoids();
    // A geoid file is named by a plain file name inside the mapping folder: no separators, no "..".
    static bool IsPlainFileName(const CString& name);

    // Catalogue lookups; no lock.
    void FillGroupCombo(CComboBox* combo, CString selection, int skipGeographic);
    void GetGroupDescription(int group, CString* text);
    int GetGroupOfSystem(CString key, CString* text, int wantName);
    void GetSystemKeyInGroup(int group, int system, CString* key);
    void FillSystemCombo(CComboBox* combo, int group, CString selection,
                         const std::vector<CString>* leaveOut);
    // Also written to text when given.
    CString GetSystemDescription(CString key, CString* text);
    bool IsGeographicSystem(CString key);

    // GNSS point occupation (user-interface thread) and automatic storing (receiver thread): see
    // CGPSOccupation and CGPSAutoStore. ProcessEpoch and CheckAutoStore give 1 or 4. The
    // statistics' grid values are the engine's metres; CheckAutoStore hands back the fix's own
    // published grid position, in the project's length unit as the fix carries it.
    void StartOccupation(CGPSToleranceMode mode);
    int ProcessEpoch(const G2Data* fix, G2DataStatistics* statistics, int staticStarted, int shakeMode);
    void SetAutoStore(unsigned requiredSolution, int minimumSatellites, double maximumPdop,
                      double maximumHorizontal, double maximumVertical, int mode, double interval);
    int CheckAutoStore(const G2Data& fix, double* north, double* east, double* elevation);

    int GetVerticalModelKind() const { return m_verticalKind; }
    CString GetProjectKey() const { return m_projectKey; }

private:
    int geodeticToGrid(double latitude, double longitude, double height, double* north, double* east,
                       double* elevation);
    int gridToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                       double* height);
    int convertBetweenSystems(const CString& keyA, double* a1, double* a2, double* a3, const CString& keyB,
                              double* b1, double* b2, double* b3, int direction);
    struct SystemPair;
    SystemPair& systemPair(const CString& keyA, const CString& keyB);
    bool separationOf(cs_GeoidHandle_* geoid, const CString& key, double first, double second, double& n);
    int gridFactor(const CString& key, double north, double east, bool convergence, double* out);
    int libraryFailure();
    // What the user is told when the dictionaries cannot be used; none when they can.
    std::optional<CString> dictionaryProblem();
    int fail(const CString& text);
    void setError(const CString& text);
    CString mappingFolder() const;
    std::string projectKeyCopy() const;
    cs_GeoidHandle_* openGeoid(const CString& name) const;

    cs_GeoidHandle_* m_projectGeoid = nullptr;
    cs_GeoidHandle_* m_calculatorGeoid1 = nullptr;
    cs_GeoidHandle_* m_calculatorGeoid2 = nullptr;
    HANDLE m_convertMutex = nullptr;
    // The object the handle names, taken for every conversion without the handle table.
    std::shared_ptr<pl::sys::Mutex> m_convertLock;
    CString m_geographicKey;
    cs_Csprm_* m_geographicBlock = nullptr;
    CString m_projectKey;
    cs_Csprm_* m_projectBlock = nullptr;
    // Decided when the system is set, not for every point: the range a position is checked
    // against (none for a user's own system) and the metres per grid unit.
    struct ProjectRange;
    std::unique_ptr<ProjectRange> m_projectRange;
    double m_projectMetresPerUnit = 1.0;
    int m_verticalKind = kEllipsoidWgs84;
    CString m_geoidFileName;
    // Narrow copies of the keys for the library, and the conversions between them both ways, made
    // when the keys change; prepared conversions are used under the conversion lock only, one
    // thread at a time as the library asks.
    std::string m_geographicKeyA, m_projectKeyA;
    struct PreparedFree {
        void operator()(cs_Cnvrt_* prepared) const;
    };
    using Prepared = std::unique_ptr<cs_Cnvrt_, PreparedFree>;
    Prepared m_toProject, m_toGeographic;
    // The two systems converted between last: a run of points asks for one pair.
    std::unique_ptr<SystemPair> m_pair;
    mutable std::mutex m_errorMutex;
    CString m_errorText;
    std::unique_ptr<CGPSOccupation> m_occupation;
    std::unique_ptr<CGPSAutoStore> m_autoStore;
};
