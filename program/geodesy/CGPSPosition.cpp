/*
 * Converts positions between geodetic, grid, geocentric and local coordinates with the CS-MAP
 * library and sets up the project's coordinate system and vertical model. The public conversions
 * take the conversion lock and hand over to private workers that expect it to be held; a
 * ConversionRun keeps that lock over many calls on one thread. SetCoordSys() prepares a new system
 * outside the lock and swaps it in under the lock. CheckDictionary() points the library at its
 * dictionaries and sets up the geocentric conversion, so it belongs before the rest. Library and
 * transformation failures leave a text for GetErrorText().
 */
#include "program/geodesy/CGPSPosition.h"

#include "outside/plmap/CsMap.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/Files.h"
#include "platform/system/Mutex.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CGPSAutoStore.h"
#include "program/geodesy/CGPSOccupation.h"
#include "program/geodesy/CGeodesyServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>
#include <cstring>

namespace {

constexpr UINT kTextGeoidFails = 27037;
constexpr UINT kTextConversionFailed = 27039;
constexpr UINT kTextLibraryReports = 27041;
constexpr UINT kTextHeightRequired = 27050;
constexpr UINT kTextNotASystem = 21200;
constexpr UINT kTextGeoidUnusable = 21198;
constexpr UINT kTextGeoidMissing = 21199;
constexpr UINT kTextNoProjectSystem = 26557;
constexpr UINT kTextChooseAgain = 35599;
constexpr UINT kTextDictionaryFolder = 27065;
constexpr UINT kTextEllipsoid = 27030;
constexpr UINT kTextProjectDatumOld = 19029;
constexpr UINT kTextUnknownModel = 16535;

constexpr const wchar_t* kMutexName = L"ConvertMutex";
constexpr const wchar_t* kMappingFolder = L"\\mapping\\";
constexpr const wchar_t* kLocalizationTitle = L"Localization";
constexpr const wchar_t* kInvalidVersion = L"Invalid version of coordinate system files.";
constexpr const wchar_t* kRtcmPrefix =
    L"Failed to apply the RTCM transformation parameters to calculate the ";
constexpr const char* kWgs84Geographic = "LL84";
constexpr const char* kCanadaGeographic = "LLCSRS";
constexpr const char* kCanadaGroup = "CANADA_GNSS";
constexpr const char* kUserGroup = "UDS";
constexpr int kLibraryMessageSize = 800;

// A run holds the lock this many conversions before it lets a waiting thread have it.
constexpr int kRunLength = 256;

// A lock left by a thread that ended holding it is taken as well: it is ours then, and refusing
// it would keep it from every other thread for good.
bool taken(pl::sys::Mutex* mutex, DWORD timeout) {
    // A mutex that could not be created counts as a failed wait, so conversions fail rather than
    // run without a lock.
    const DWORD result = mutex ? pl::sys::WaitForMutex(*mutex, timeout) : WAIT_FAILED;
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

// The conversion run that holds the lock on this thread, if any.
struct RunState {
    // A non-null engine marks a run under way on this thread.
    const CGPSPosition* engine = nullptr;
    pl::sys::Mutex* mutex = nullptr;
    int conversions = 0; // since the lock was last taken
    int depth = 0;       // conversions under way: the calibration's Helmert converts inside one
};
// One per thread, so a run is visible only to the thread that holds the mutex; other threads find
// no run and wait on the mutex itself.
thread_local RunState tRun;

// The conversion lock for one public call: held when obtained within the time-out. Inside a run
// it is held already; between two of the run's conversions a waiting thread gets its turn.
class ConvertLock {
public:
    // Tests whether this thread already has a run on the same engine. If not, the mutex is taken
    // for this one call and given back by the destructor.
    ConvertLock(const CGPSPosition* engine, pl::sys::Mutex* mutex, DWORD timeout)
        : mutex_(mutex), inRun_(engine && tRun.engine == engine) {
        if (!inRun_) {
            held_ = taken(mutex, timeout);
            return;
        }
        // Calls 1 to 255 of a run go straight on, and the 256th releases the mutex and takes it
        // again. A nested conversion neither counts nor gives way, since letting go in the middle
        // of the outer one would allow another thread to swap the project system under it.
        held_ = tRun.depth > 0 || ++tRun.conversions < kRunLength || takenAgain(timeout);
        if (held_) ++tRun.depth;
    }
    // Inside a run only the depth goes down, and the mutex stays with the run. A lock that was not
    // obtained gives nothing back.
    ~ConvertLock() {
        if (inRun_ && held_)
            --tRun.depth;
        else if (held_)
            pl::sys::ReleaseMutex(*mutex_);
    }
    ConvertLock(const ConvertLock&) = delete;
    ConvertLock& operator=(const ConvertLock&) = delete;
    explicit operator bool() const { return held_; }

private:
    // The run ends when the lock does not come back in time.
    static bool takenAgain(DWORD timeout) {
        // Released before waiting, or no other thread could get in.
        pl::sys::ReleaseMutex(*tRun.mutex);
        tRun.conversions = 0;
        if (taken(tRun.mutex, timeout)) return true;
        // Clearing the state tells ~ConversionRun() that the mutex is no longer held, so it is not
        // released twice. Later conversions on this thread then lock one at a time.
        tRun = RunState();
        return false;
    }

    pl::sys::Mutex* mutex_;
    bool inRun_;
    bool held_ = false;
};

CString rtcmText(const wchar_t* what) {
    return CString(kRtcmPrefix) + what;
}

// Lets callers pass null for a result they do not want.
void put(double* out, double value) {
    if (out) *out = value;
}

// A null input reads as zero.
double valueOf(const double* in) {
    return in ? *in : 0.0;
}

bool allFinite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

std::string narrowKey(const CString& key) {
    return key.narrow();
}

bool isUserGroup(const char* group) {
    // Compares only the prefix and ignores case, so a group such as "uds2" counts too.
    return strncasecmp(group, kUserGroup, std::strlen(kUserGroup)) == 0;
}

// Metres per grid unit of a system; 1 for a geographic one or none.
double metresPerUnit(const cs_Csprm_* block) {
    return block && block->unit_scl > 0 ? block->unit_scl : 1.0;
}

// Whether the block's range leaves out the position, given in the system's unit; a missing block
// leaves out nothing.
bool outsideBlock(const cs_Csprm_* block, double east, double north) {
    // The library takes east before north and answers non-zero for a point out of range.
    const double xy[1][3] = {{east, north, 0.0}};
    return block && CS_xychk(block, 1, xy) != 0;
}

// The leading decimal integer of a text, as the handheld's _wtoi reads it.
int leadingInteger(const CString& text) {
    const wchar_t* p = text.GetString();
    while (*p == L' ' || *p == L'\t')
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    long value = 0;
    // Stopping at 100000000 keeps the result at or below 999999999, which fits an int. Text
    // without a leading number gives 0.
    for (; *p >= L'0' && *p <= L'9' && value < 100000000; ++p)
        value = value * 10 + (*p - L'0');
    return int(negative ? -value : value);
}

} // namespace

// One side of a pair: its key as the library takes it and an owned copy of its block, looked up on
// first use (the library's cache may be flushed by the interface thread meanwhile).
struct CGPSPosition::SystemPair {
    struct Side {
        explicit Side(const CString& name) : key(name), narrow(narrowKey(name)) {}
        // Null when the system cannot be set up.
        const cs_Csprm_* Block() {
            // Set before the lookup, so a system that cannot be set up is not looked up again for
            // every point. The pair has to be rebuilt to try again.
            if (!looked) {
                looked = true;
                cs_Csprm_* copy = CS_csloc(narrow.c_str());
                // The block is copied into the object and the library's allocation freed at once,
                // which leaves Block() pointing at memory this side owns.
                if (copy) block = *copy;
                found = copy != nullptr;
                userSystem = found && isUserGroup(block.csdef.group);
                CS_free(copy);
            }
            return found ? &block : nullptr;
        }
        // The block a position's range is checked against: null for a user's own system, which
        // gives no range, or one that cannot be set up. Decided once, not for every point.
        const cs_Csprm_* RangeBlock() {
            const cs_Csprm_* b = Block();
            return userSystem ? nullptr : b;
        }
        // The datum method, -1 when the system cannot be set up.
        short DatumMethod() {
            // -1 stays apart from the real methods, which callers recognise by testing for zero or
            // above.
            const cs_Csprm_* b = Block();
            return b ? b->datum.to84_via : -1;
        }
        double MetresPerUnit() { return metresPerUnit(Block()); }

        CString key;
        std::string narrow;
        bool looked = false;
        bool found = false;
        bool userSystem = false;
        cs_Csprm_ block{};
    };

    SystemPair(const CString& keyA, const CString& keyB, unsigned cacheGeneration)
        : a(keyA), b(keyB), aToB(CS_cnvrtNew(a.narrow.c_str(), b.narrow.c_str())),
          bToA(CS_cnvrtNew(b.narrow.c_str(), a.narrow.c_str())), generation(cacheGeneration) {}

    // The sides must be declared before the conversions: members are initialised in declaration
    // order, and the conversions are built from the sides' narrow keys.
    Side a, b;
    Prepared aToB, bToA;
    // The library's cache generation the copies were taken at.
    unsigned generation;
};

// The project system's range, looked up again only when the library's definitions change: a run
// of positions checks one system.
struct CGPSPosition::ProjectRange {
    // Whether the range leaves out the position, given in the system's unit.
    bool Outside(double east, double north) {
        // The block is borrowed from m_projectBlock, so SetCoordSys() must replace both under one
        // lock. Without a block no position is outside.
        if (!block) return false;
        // Reads the range on first use and again whenever the library's cache generation has moved
        // on.
        if (const unsigned now = CS_csCacheGeneration(); !read || generation != now) readAt(now);
        return !CS_xyinrng(range, east, north);
    }
    [[gnu::noinline]] void readAt(unsigned now) {
        range = CS_xyrng(block);
        generation = now;
        read = true;
    }

    // None for a user's own system, which gives no range.
    const cs_Csprm_* block = nullptr;
    bool read = false;
    unsigned generation = 0;
    cs_Xyrng_ range;
};

void CGPSPosition::PreparedFree::operator()(cs_Cnvrt_* prepared) const {
    CS_cnvrtFree(prepared);
}

CGPSPosition::CGPSPosition()
    : m_convertMutex(CreateMutex(nullptr, FALSE, kMutexName)),
      m_convertLock(pl::sys::MutexOf(m_convertMutex)), m_projectRange(std::make_unique<ProjectRange>()),
      m_toProject(CS_cnvrtNew("", "")), m_toGeographic(CS_cnvrtNew("", "")),
      m_occupation(std::make_unique<CGPSOccupation>(*this)), m_autoStore(std::make_unique<CGPSAutoStore>()) {}

// The handles and blocks are freed without taking the conversion lock, so conversions on other
// threads must have ended by now.
CGPSPosition::~CGPSPosition() {
    CSdeleteGeoidHeight(m_projectGeoid);
    ReleaseCalculatorGeoids();
    if (m_convertMutex) CloseHandle(m_convertMutex);
    CS_recvr();
    CS_free(m_geographicBlock);
    CS_free(m_projectBlock);
}

// If the lock is not obtained in time, engine_ stays unset and the conversions that follow simply
// lock one by one.
CGPSPosition::ConversionRun::ConversionRun(CGPSPosition* engine) {
    // A run already under way on this thread keeps the lock; this one adds nothing.
    if (!engine || tRun.engine || !taken(engine->m_convertLock.get(), kLockTimeoutMs)) return;
    tRun = RunState{engine, engine->m_convertLock.get(), 0, 0};
    engine_ = engine;
}

CGPSPosition::ConversionRun::~ConversionRun() {
    // The engines differ when the run lost its lock while giving another thread a turn; there is
    // then nothing to release.
    if (!engine_ || tRun.engine != engine_) return;
    tRun = RunState();
    pl::sys::ReleaseMutex(*engine_->m_convertLock);
}

// Failures and the error text.

void CGPSPosition::setError(const CString& text) {
    // The text has its own mutex, so reading it does not wait for a conversion. All threads share
    // the one text: the latest failure wins, and a success does not clear it.
    std::lock_guard lock(m_errorMutex);
    m_errorText = text;
}

CString CGPSPosition::GetErrorText() const {
    std::lock_guard lock(m_errorMutex);
    return m_errorText;
}

int CGPSPosition::fail(const CString& text) {
    setError(text);
    return kFailed;
}

// Call it directly after the failing library call, because the library describes its most recent
// error. The text starts with the general message and gains the library's own words when there are
// any.
int CGPSPosition::libraryFailure() {
    char message[kLibraryMessageSize] = {};
    CS_errmsg(message, sizeof message);
    CString text = CLoadStr(kTextConversionFailed);
    if (message[0]) text += L" " + CLoadStr(kTextLibraryReports) + L" " + CString(message);
    return fail(text);
}

// Conversions.

int CGPSPosition::GeodeticToGrid(double latitude, double longitude, double height, double* north,
                                 double* east, double* elevation) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    // A time-out returns kFailed without setting a text, so GetErrorText() may still hold an older
    // failure.
    if (!lock) return kFailed;
    return geodeticToGrid(latitude, longitude, height, north, east, elevation);
}

// The caller must hold the conversion lock. The steps run in order: Helmert, RTCM datum and
// ellipsoidal shift, projection, plane shift, geoid, sounder, range. Results are written at the
// very end, so a failure leaves the caller's variables untouched.
int CGPSPosition::geodeticToGrid(double latitude, double longitude, double height, double* northOut,
                                 double* eastOut, double* elevationOut) {
    CGeodesyServices& services = CGeodesyServices::Current();
    CGeodesyServices::RtcmParts parts;
    const bool rtcm = services.IsRTCMTransformationActive(parts) != 0;
    // The first step towards the grid, with 0 as its last argument; gridToGeodetic() calls it last
    // with 1. xyz is filled afterwards so that it carries the adjusted position.
    services.ApplyHelmert(latitude, longitude, height, 0);
    double xyz[3] = {longitude, latitude, height};
    // Kept from before the RTCM steps change latitude and longitude, because the project geoid is
    // looked up at this position.
    const double geoidLng = longitude, geoidLat = latitude;
    double north = 0, east = 0, base = height;
    bool projected = false;
    if (rtcm && parts.useTransformation) {
        if (services.RTCMApplyDatum(latitude, longitude, height) != 1)
            return fail(rtcmText(L"coordinate transformation."));
        if (services.RTCMApplyEllipsoidalGrid(latitude, longitude) == 0)
            return fail(rtcmText(L"horizontal shift."));
        // The transformed height replaces the original one for the elevation below.
        base = height;
    }
    if (rtcm && parts.useProjection) {
        if (services.RTCMProject(latitude, longitude, north, east) != 1)
            return fail(rtcmText(L"map projection."));
        projected = true;
    }
    if (!projected) {
        if (CS_cnvrtPrepared(m_toProject.get(), xyz) != 0) return libraryFailure();
        // The library works in the system's own unit and callers get metres: with 0.3048 metres
        // per unit, 1000 comes out as 304.8.
        north = xyz[1] * m_projectMetresPerUnit;
        east = xyz[0] * m_projectMetresPerUnit;
        // Only this vertical kind uses the height after the datum conversion. For the others the
        // height that went in remains the base.
        if (m_verticalKind == kEllipsoidProjectDatum) base = xyz[2];
    }
    if (rtcm && parts.useTransformation && services.RTCMApplyPlaneGrid(north, east) == 0)
        return fail(rtcmText(L"horizontal shift."));

    double separation = 0;
    if (rtcm && parts.useGeoid) {
        // The separation by ellipsoidal grid is preferred, and the one by plane grid counts only
        // when the first did not answer 1. If both answer 0 the conversion fails; other answers
        // leave the separation at zero.
        double ne = 0, np = 0;
        const int g = services.RTCMEllipsoidalGridHeight(latitude, longitude, ne);
        const int p = services.RTCMPlaneGridHeight(north, east, np);
        if (g == 1)
            separation = ne;
        else if (g == 0 && p == 0)
            return fail(rtcmText(L"geoidal undulation."));
        else if (p == 1)
            separation = np;
    } else if (m_verticalKind == kGeoidModel && m_projectGeoid) {
        const double lnglat[2] = {geoidLng, geoidLat};
        if (CScalcGeoidHeight(m_projectGeoid, &separation, lnglat) != 0)
            return fail(CLoadStr(kTextGeoidFails));
    }
    // Elevation is ellipsoidal height minus separation: a height of 100 with a separation of -30
    // gives 130.
    double elevation = base - separation;
    // With a sounder the result is the bottom. A water elevation of 12.5 and a depth of 3 give
    // 9.5; without a water elevation the depth is taken from the elevation just computed.
    double depth = 0, water = 0;
    if (services.GetSounderDepth(depth))
        elevation = (services.GetWaterElevation(water) ? water : elevation) - depth;
    // Stops a NaN or infinity before it reaches the caller's variables.
    if (!allFinite(north, east, elevation)) return fail(CLoadStr(kTextConversionFailed));

    // The range is checked with xyz because north and east are in metres by now. A position out of
    // range is still written, so kOutsideRange comes with usable values, unlike kFailed.
    const bool outside = m_projectRange->Outside(xyz[0], xyz[1]) && !services.IsRTCMTransformationUsed();
    put(northOut, north);
    put(eastOut, east);
    put(elevationOut, elevation);
    return outside ? kOutsideRange : kConverted;
}

int CGPSPosition::GridToGeodetic(double north, double east, double elevation, double* latitude,
                                 double* longitude, double* height) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    if (!lock) return kFailed;
    return gridToGeodetic(north, east, elevation, latitude, longitude, height);
}

int CGPSPosition::gridToGeodetic(double north, double east, double elevation, double* latitudeOut,
                                 double* longitudeOut, double* heightOut) {
    // Back from metres to the system's unit: 304.8 at 0.3048 metres per unit is 1000. The range
    // check at the end uses these values too.
    const double gridEast = east / m_projectMetresPerUnit, gridNorth = north / m_projectMetresPerUnit;
    double xyz[3] = {gridEast, gridNorth, elevation};
    if (CS_cnvrtPrepared(m_toGeographic.get(), xyz) != 0) return libraryFailure();
    double separation = 0;
    // The geoid is looked up at the geographic position just computed, so this has to follow the
    // horizontal conversion.
    if (m_verticalKind == kGeoidModel && m_projectGeoid) {
        const double lnglat[2] = {xyz[0], xyz[1]};
        if (CScalcGeoidHeight(m_projectGeoid, &separation, lnglat) != 0)
            return fail(CLoadStr(kTextGeoidFails));
    }
    // All three results are needed together. If one pointer is null nothing is written, and the
    // call only tells whether the point converts and lies in range.
    if (latitudeOut && longitudeOut && heightOut) {
        double latitude = xyz[1], longitude = xyz[0];
        // Heights on the project datum come back through the datum conversion, as they went.
        double height = m_verticalKind == kEllipsoidProjectDatum ? xyz[2] : elevation + separation;
        CGeodesyServices::Current().ApplyHelmert(latitude, longitude, height, 1);
        if (!allFinite(latitude, longitude, height)) return fail(CLoadStr(kTextConversionFailed));
        *latitudeOut = latitude;
        *longitudeOut = longitude;
        *heightOut = height;
    }
    return m_projectRange->Outside(gridEast, gridNorth) ? kOutsideRange : kConverted;
}

int CGPSPosition::ConvertBetweenSystems(const CString& keyA, double* a1, double* a2, double* a3,
                                        const CString& keyB, double* b1, double* b2, double* b3,
                                        int direction) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    if (!lock) return kFailed;
    return convertBetweenSystems(keyA, a1, a2, a3, keyB, b1, b2, b3, direction);
}

// N of one side at its (north or latitude, east or longitude) in the system's unit; false with the
// error text set.
bool CGPSPosition::separationOf(cs_GeoidHandle_* geoid, const CString& key, double first, double second,
                                double& n) {
    // A side without a geoid has zero separation and succeeds, so callers need no special case for
    // it.
    n = 0;
    if (!geoid) return true;
    // The geoid is read at the WGS84 geographic position, so the point is converted first. The
    // library wants east or longitude in front, hence the swapped order.
    double xyz[3] = {second, first, 0.0};
    if (CS_cnvrt(narrowKey(key).c_str(), kWgs84Geographic, xyz) == 0 &&
        CScalcGeoidHeight(geoid, &n, xyz) == 0)
        return true;
    setError(CLoadStr(kTextGeoidFails));
    return false;
}

// Looked up again when either key changed or the library forgot its definitions.
CGPSPosition::SystemPair& CGPSPosition::systemPair(const CString& keyA, const CString& keyB) {
    // Call it under the conversion lock. The reference it returns lasts only until a call with
    // other keys or a new cache generation replaces the pair.
    const unsigned generation = CS_csCacheGeneration();
    if (!m_pair || m_pair->generation != generation || !(m_pair->a.key == keyA) || !(m_pair->b.key == keyB))
        m_pair = std::make_unique<SystemPair>(keyA, keyB, generation);
    return *m_pair;
}

// Direction 1 converts A to B and any other value B to A. Both sides are read into local copies,
// and only the target side's pointers are written, once everything has succeeded.
int CGPSPosition::convertBetweenSystems(const CString& keyA, double* a1, double* a2, double* a3,
                                        const CString& keyB, double* b1, double* b2, double* b3,
                                        int direction) {
    const bool fromA = direction == 1;
    double a[3] = {valueOf(a1), valueOf(a2), valueOf(a3)};
    double b[3] = {valueOf(b1), valueOf(b2), valueOf(b3)};
    double* source = fromA ? a : b;
    double* target = fromA ? b : a;
    SystemPair& pair = systemPair(keyA, keyB);
    const bool missingHeight = source[2] == kMissingHeight;
    if (missingHeight) {
        // A seven-parameter datum shift works on three-dimensional positions and cannot go without
        // a height. If one of the systems cannot be set up the test is passed over, and the
        // conversion below reports the failure.
        const short methodA = pair.a.DatumMethod(), methodB = pair.b.DatumMethod();
        if (methodA >= 0 && methodB >= 0 && (methodA == cs_DTCTYP_7PARM || methodB == cs_DTCTYP_7PARM))
            return fail(CLoadStr(kTextHeightRequired));
    }
    const double unitA = pair.a.MetresPerUnit(), unitB = pair.b.MetresPerUnit();
    const double sourceUnit = fromA ? unitA : unitB, targetUnit = fromA ? unitB : unitA;
    // Positions come as north then east in metres, or latitude then longitude, while the library
    // takes them the other way round in its own unit.
    double xyz[3] = {source[1] / sourceUnit, source[0] / sourceUnit, source[2]};
    if (CS_cnvrtPrepared(fromA ? pair.aToB.get() : pair.bToA.get(), xyz) != 0) return libraryFailure();
    target[0] = xyz[1] * targetUnit;
    target[1] = xyz[0] * targetUnit;

    // Runs after the target's horizontal position is filled in, since each separation is read at
    // its own side's position.
    double na = 0, nb = 0;
    const bool sideA = separationOf(m_calculatorGeoid1, keyA, a[0] / unitA, a[1] / unitA, na);
    const bool sideB = separationOf(m_calculatorGeoid2, keyB, b[0] / unitB, b[1] / unitB, nb);
    // Both sides are worked out before either failure counts; separationOf() has already set the
    // text.
    if (!sideA || !sideB) return kFailed;
    // A missing height stays missing rather than becoming a number near it.
    if (missingHeight)
        target[2] = kMissingHeight;
    else
        target[2] = fromA ? a[2] + na - nb : b[2] + nb - na;
    // Checked before the results go out, so a failed conversion does not overwrite the target
    // pointers.
    if (!allFinite(target[0], target[1], target[2])) return fail(CLoadStr(kTextConversionFailed));

    double* out[2][3] = {{a1, a2, a3}, {b1, b2, b3}};
    for (int i = 0; i < 3; ++i)
        put(out[fromA ? 1 : 0][i], target[i]);
    return outsideBlock(pair.b.RangeBlock(), b[1] / unitB, b[0] / unitB) ? kOutsideRange : kConverted;
}

int CGPSPosition::XyzToGeodetic(double x, double y, double z, double* latitude, double* longitude,
                                double* height) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    if (!lock) return kFailed;
    const double xyz[3] = {x, y, z};
    double llh[3];
    if (CS_geoctrGetLlh(llh, xyz) != 0) return libraryFailure();
    // The library keeps longitude first, so the order changes on the way out here and on the way
    // in for GeodeticToXyz().
    put(latitude, llh[1]);
    put(longitude, llh[0]);
    put(height, llh[2]);
    return kConverted;
}

int CGPSPosition::GeodeticToXyz(double latitude, double longitude, double height, double* x, double* y,
                                double* z) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    if (!lock) return kFailed;
    const double llh[3] = {longitude, latitude, height};
    double xyz[3];
    if (CS_geoctrGetXyz(xyz, llh) != 0) return libraryFailure();
    put(x, xyz[0]);
    put(y, xyz[1]);
    put(z, xyz[2]);
    return kConverted;
}

// Moves a point along the plane that touches the ellipsoid's direction at the start, not along the
// curved surface. An offset of 1000 m therefore ends about 0.08 m higher than it began.
int CGPSPosition::OffsetGeodetic(double latitude, double longitude, double height, double east, double north,
                                 double* newLatitude, double* newLongitude, double* newHeight) {
    double x = 0, y = 0, z = 0;
    if (GeodeticToXyz(latitude, longitude, height, &x, &y, &z) == kFailed) return kFailed;
    const double phi = latitude * angles::kRadiansPerDegree, lambda = longitude * angles::kRadiansPerDegree;
    // Adds the unit vectors for east and north, each scaled by its offset. At latitude and
    // longitude 0 this is y += east and z += north.
    x += -std::sin(lambda) * east - std::sin(phi) * std::cos(lambda) * north;
    y += std::cos(lambda) * east - std::sin(phi) * std::sin(lambda) * north;
    z += std::cos(phi) * north;
    return XyzToGeodetic(x, y, z, newLatitude, newLongitude, newHeight);
}

int CGPSPosition::GeodeticToLocal(double latitude, double longitude, double height, double latitude2,
                                  double longitude2, double height2, double* east, double* north,
                                  double* up) {
    // Gives the second point as seen from the first, whose own height counts. CGPSEpochAverage has
    // a method of the same name that measures from height 0 instead.
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    if (GeodeticToXyz(latitude, longitude, height, &x1, &y1, &z1) == kFailed ||
        GeodeticToXyz(latitude2, longitude2, height2, &x2, &y2, &z2) == kFailed)
        return kFailed;
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double phi = latitude * angles::kRadiansPerDegree, lambda = longitude * angles::kRadiansPerDegree;
    // The geocentric difference projected on the local axes: at latitude and longitude 0, east =
    // dy, north = dz and up = dx.
    put(east, -std::sin(lambda) * dx + std::cos(lambda) * dy);
    put(north,
        -std::sin(phi) * std::cos(lambda) * dx - std::sin(phi) * std::sin(lambda) * dy + std::cos(phi) * dz);
    put(up,
        std::cos(phi) * std::cos(lambda) * dx + std::cos(phi) * std::sin(lambda) * dy + std::sin(phi) * dz);
    return kConverted;
}

// Serves both convergence and scale factor, as each is read at a geographic position and the
// caller gives a grid one. The grid position is converted first, then the flag picks the library
// function.
int CGPSPosition::gridFactor(const CString& key, double north, double east, bool convergence, double* out) {
    ConvertLock lock(this, m_convertLock.get(), kLockTimeoutMs);
    if (!lock) return kFailed;
    // Built anew for each call and not kept. A system that cannot be set up gets the unit 1 here,
    // and the conversion below then fails.
    SystemPair::Side system(key);
    const std::string& keyA = system.narrow;
    const double unit = system.MetresPerUnit();
    double xyz[3] = {east / unit, north / unit, 0.0};
    // The system's own geographic partner, so that any system's factors are had, set up as the
    // project's or not.
    const std::string geographic = narrowKey(GetGeographicKey(key));
    if (CS_cnvrt(keyA.c_str(), geographic.c_str(), xyz) != 0) return libraryFailure();
    const double lnglat[2] = {xyz[0], xyz[1]};
    const double value = convergence ? CS_cnvrg(keyA.c_str(), lnglat) : CS_scale(keyA.c_str(), lnglat);
    // The library reports failure in the value itself: both functions return -360 when they cannot
    // answer.
    if (value == -360.0) return libraryFailure();
    put(out, value);
    return kConverted;
}

int CGPSPosition::GetConvergence(const CString& key, double north, double east, double* angle) {
    return gridFactor(key, north, east, true, angle);
}

int CGPSPosition::GetScaleFactor(const CString& key, double north, double east, double* factor) {
    return gridFactor(key, north, east, false, factor);
}

std::string CGPSPosition::projectKeyCopy() const {
    // Copied under the lock only: SetCoordSys may be replacing it on another thread.
    ConvertLock lock(this, m_convertLock.get(), INFINITE);
    // The copy is made before the lock is given up, because the return value is built before local
    // objects are destroyed. The callers can then use the library without holding the lock.
    return m_projectKeyA;
}

double CGPSPosition::GetProjectConvergence(double latitude, double longitude) {
    const double lnglat[2] = {longitude, latitude};
    // A library failure reaches the caller as -360, with no error text set.
    return CS_cnvrg(projectKeyCopy().c_str(), lnglat);
}

double CGPSPosition::GetInverseScaleFactor(double latitude, double longitude) {
    const double lnglat[2] = {longitude, latitude};
    const double scale = CS_scale(projectKeyCopy().c_str(), lnglat);
    // A scale of 0.9996 gives about 1.0004. Zero is treated as the failure value, which also
    // avoids dividing by it.
    return scale == -360.0 || scale == 0.0 ? -360.0 : 1.0 / scale;
}

double CGPSPosition::GetElevationFactor(double latitude, double longitude, double height) {
    double x = 0, y = 0, z = 0;
    // If the position cannot be converted the factor is 1, which leaves a distance as it is.
    if (GeodeticToXyz(latitude, longitude, 0.0, &x, &y, &z) == kFailed) return 1.0;
    const double r = std::sqrt(x * x + y * y + z * z);
    // The radius is the distance from the earth's centre to the ellipsoid at this place. With a
    // radius of 6371000 and a height of 637 the factor is about 1.0001.
    return r > 0 ? (r + height) / r : 1.0;
}

double CGPSPosition::HorizontalPrecision(double sd1, double sd2) {
    return std::sqrt(sd1 * sd1 + sd2 * sd2);
}

CString CGPSPosition::GetGeographicKey(const CString& key) {
    CString geographic(kWgs84Geographic);
    cs_Csdef_* definition = CS_csdef(narrowKey(key).c_str());
    // A key the library does not know keeps the WGS84 partner. Unlike the test for user groups,
    // this one compares the whole name and minds the case.
    if (definition && std::strcmp(definition->group, kCanadaGroup) == 0)
        geographic = CString(kCanadaGeographic);
    CS_free(definition);
    return geographic;
}

// Set-up.

CString CGPSPosition::mappingFolder() const {
    // The folder ends in a backslash, so a file name can be appended directly.
    return CGeodesyServices::Current().GetProgramFolder() + kMappingFolder;
}

// Accepts a bare name only, so that appending it to the mapping folder stays inside that folder.
// Two dots in a row are refused anywhere, even in a name like "a..b".
bool CGPSPosition::IsPlainFileName(const CString& name) {
    if (name.IsEmpty() || name == L"." || name == L"..") return false;
    if (name.FindOneOf(L"\\/:") >= 0 || name.Find(L"..") >= 0) return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 0x20) return false;
    return true;
}

// The caller owns the handle and frees it with CSdeleteGeoidHeight(). Null means either a name
// that is not plain or a file the library could not open.
cs_GeoidHandle_* CGPSPosition::openGeoid(const CString& name) const {
    if (!IsPlainFileName(name)) return nullptr;
    return CSnewGeoidHeight((mappingFolder() + name).narrow().c_str());
}

int CGPSPosition::SetCoordSys(const CString& key, int verticalKind, const CString& geoidName,
                              CString* error) {
    // An empty key changes nothing and leaves the error text alone; InitCoordSys() fills its text
    // beforehand for this case.
    if (key.IsEmpty()) return 0;
    const std::string keyA = narrowKey(key);
    cs_Csprm_* projectBlock = nullptr;
    cs_Csprm_* geographicBlock = nullptr;
    CString geographicKey;
    {
        CWaitCursor wait;
        if (CS_csIsValid(keyA.c_str()) == 1) {
            geographicKey = GetGeographicKey(key);
            geographicBlock = CS_csloc(narrowKey(geographicKey).c_str());
            projectBlock = CS_csloc(keyA.c_str());
        }
    }
    // An unknown system returns before anything is replaced, so the project keeps the one it had.
    if (!projectBlock) {
        CS_free(geographicBlock);
        if (error) error->Format(CLoadStr(kTextNotASystem), key.GetString());
        return 0;
    }
    cs_GeoidHandle_* geoid = nullptr;
    int result = 1;
    if (verticalKind == kGeoidModel) {
        geoid = openGeoid(geoidName);
        if (!geoid) {
            // From here on a 0 no longer means that nothing changed: the horizontal system is
            // still switched below, while the vertical kind and geoid name stay as they were.
            result = 0;
            if (error && !IsPlainFileName(geoidName))
                *error = CLoadStr(kTextGeoidFails);
            else if (error) {
                // Tells a file that exists but cannot be used from one that is not there, so that
                // the message fits.
                const DWORD attributes = GetFileAttributes(mappingFolder() + geoidName);
                const bool isFile =
                    attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
                error->Format(CLoadStr(isFile ? kTextGeoidUnusable : kTextGeoidMissing),
                              geoidName.GetString());
            }
        }
    } else if (verticalKind != kEllipsoidWgs84 && verticalKind != kEllipsoidProjectDatum) {
        result = 0;
    }

    const std::string geographicKeyA = narrowKey(geographicKey);
    // Prepared before the lock is taken, so converting threads do not wait for the lookups. After
    // the swap these locals hold the old conversions; declared before the lock, they are destroyed
    // after it is released.
    Prepared toProject(CS_cnvrtNew(geographicKeyA.c_str(), keyA.c_str()));
    Prepared toGeographic(CS_cnvrtNew(keyA.c_str(), geographicKeyA.c_str()));
    // Swapped under the conversion lock: a receiver thread may be converting right now.
    ConvertLock lock(this, m_convertLock.get(), INFINITE);
    m_toProject.swap(toProject);
    m_toGeographic.swap(toGeographic);
    // From here to the end the members change as one set. A conversion between two of these lines
    // could use a freed block, or pair the new system with the old unit or geoid.
    CS_free(m_projectBlock);
    CS_free(m_geographicBlock);
    m_projectBlock = projectBlock;
    *m_projectRange = ProjectRange{};
    // A user's own system gets no block, which makes Outside() answer false for every position.
    m_projectRange->block = isUserGroup(projectBlock->csdef.group) ? nullptr : projectBlock;
    m_projectMetresPerUnit = metresPerUnit(projectBlock);
    m_geographicBlock = geographicBlock;
    m_projectKey = key;
    m_projectKeyA = keyA;
    m_geographicKey = geographicKey;
    m_geographicKeyA = geographicKeyA;
    CSdeleteGeoidHeight(m_projectGeoid);
    m_projectGeoid = geoid;
    // The kind and the name are taken over only when the vertical model was accepted in full.
    if (result == 1) {
        m_verticalKind = verticalKind;
        m_geoidFileName = verticalKind == kGeoidModel ? geoidName : CString();
    }
    return result;
}

int CGPSPosition::InitCoordSys(int showErrors, int withMessageBox) {
    CGeodesyServices& services = CGeodesyServices::Current();
    const CString key = services.GetProjectCoordSys();
    CString error;
    // Set in advance because SetCoordSys() returns without a text for an empty key.
    if (key.IsEmpty()) error = CLoadStr(kTextNoProjectSystem);
    const int kind = services.GetVerticalModelKind();
    const CString geoid = services.GetGeoidName();
    if (SetCoordSys(key, kind, geoid, &error) != 0) return 1;
    // Without showErrors the failure stays silent and only the 0 tells of it.
    if (showErrors != 1 || error.IsEmpty()) return 0;
    if (withMessageBox == 1) {
        services.ShowMessage(kLocalizationTitle, error + L"\r\n" + CLoadStr(kTextChooseAgain));
        return 0;
    }
    // Hands the choice to the user, and a new selection turns the failure into success.
    return services.SelectProjectCoordSys(error, key, kind, geoid) == 1 ? 1 : 0;
}

// Returns 1 when the dictionaries are usable. Otherwise the problem is shown under the given title
// and the answer is 0.
int CGPSPosition::CheckDictionary(const CString& title) {
    const std::optional<CString> problem = dictionaryProblem();
    if (!problem) return 1;
    CGeodesyServices::Current().ShowMessage(title, *problem);
    return 0;
}

int CGPSPosition::CheckDictionary(UINT titleText) {
    const std::optional<CString> problem = dictionaryProblem();
    if (!problem) return 1;
    CGeodesyServices::Current().ShowMessage(CLoadStr(titleText), *problem);
    return 0;
}

// Empty when all is well. Beyond checking, it has lasting effects: it sets the library's
// dictionary folder and the WGS84 geocentric conversion that XyzToGeodetic() and GeodeticToXyz()
// use.
std::optional<CString> CGPSPosition::dictionaryProblem() {
    const CString folder = mappingFolder();
    CString text;
    if (CS_altdr(folder.narrow().c_str()) != 0) {
        // A version mismatch gets its own text, since the files are there and listing them as
        // absent would mislead.
        if (CS_errnum() == cs_DICT_VERSION)
            text = kInvalidVersion;
        else
            text.Format(CLoadStr(kTextDictionaryFolder), L"Rad3_Systems", L"Rad3_Datums", L"Rad3_Ellipsoids",
                        folder.GetString());
        return text;
    }
    cs_Csdef_* system = CS_csdef(kWgs84Geographic);
    // Each lookup depends on the one before, so the library's last error belongs to the first
    // definition that was not found.
    cs_Dtdef_* datum = system ? CS_dtdef("WGS84") : nullptr;
    cs_Eldef_* ellipsoid = datum ? CS_eldef("WGS84") : nullptr;
    const bool found = system && datum && ellipsoid;
    CS_free(system);
    CS_free(datum);
    CS_free(ellipsoid);
    if (found && CS_geoctrSetUp("WGS84", nullptr) == 0) return std::nullopt;
    char message[kLibraryMessageSize] = {};
    CS_errmsg(message, sizeof message);
    return CS_errnum() == cs_DICT_VERSION ? CString(kInvalidVersion) : CString(message);
}

// Vertical models.

void CGPSPosition::ParseVerticalModel(CString text, int* kind, CString* geoidName) {
    // WGS84 heights are the default for text that matches nothing, and also for an unknown number
    // before the colon.
    int parsedKind = kEllipsoidWgs84;
    CString name;
    const int colon = text.Find(L':');
    // A colon marks the numbered form that GetVerticalModelText() writes. The number alone decides
    // the kind, and the rest is kept only as a geoid's name.
    if (colon >= 0) {
        const int number = leadingInteger(text.Left(colon));
        if (number == kEllipsoidProjectDatum)
            parsedKind = kEllipsoidProjectDatum;
        else if (number == kGeoidModel)
            parsedKind = kGeoidModel, name = text.Mid(colon + 1);
    } else if (text.Find(CLoadStr(kTextEllipsoid)) >= 0) {
        parsedKind = kEllipsoidWgs84;
    } else if (text.Find(CLoadStr(kTextProjectDatumOld)) >= 0) {
        parsedKind = kEllipsoidProjectDatum;
    } else {
        // Text without a number counts as a geoid when it contains a known extension in either
        // case: "area.byn" is taken whole as the name, with its own spelling.
        CString upper = text;
        upper.MakeUpper();
        if (upper.Find(L".BYN") >= 0 || upper.Find(L".BIN") >= 0 || upper.Find(L".GEO") >= 0)
            parsedKind = kGeoidModel, name = text;
    }
    if (kind) *kind = parsedKind;
    if (geoidName) *geoidName = name;
}

// Returns 0 when the kind is unknown or does not suit the project's system, yet still supplies a
// label to show.
int CGPSPosition::GetVerticalModelText(int kind, const CString& geoidName, const CString& projectKey,
                                       int withNumber, CString* text) {
    CString label;
    int result = 1;
    const CString wgs84 = CLoadStr(kTextEllipsoid) + L" (WGS84)";
    if (kind == kEllipsoidWgs84) {
        label = wgs84;
    } else if (kind == kEllipsoidProjectDatum) {
        cs_Csprm_* block = CS_csloc(narrowKey(projectKey).c_str());
        const short method = block ? block->datum.to84_via : 0;
        // Only these datum methods give heights on a datum of their own. For others, or a system
        // that cannot be set up, the label falls back to WGS84.
        if (method == cs_DTCTYP_7PARM || method == cs_DTCTYP_MOLBDK) {
            label = CLoadStr(kTextEllipsoid) + L" (" + CString(block->datum.dt_name) + L")";
        } else {
            label = wgs84;
            result = 0;
        }
        CS_free(block);
    } else if (kind == kGeoidModel) {
        label = geoidName;
    } else {
        label = CLoadStr(kTextUnknownModel);
        result = 0;
    }
    if (withNumber == 1) {
        CString number;
        // The number is the kind that was asked for, even where the label fell back, so reading
        // the text again gives the same kind.
        number.Format(L"%d:", kind);
        label = number + label;
    }
    if (text) *text = label;
    return result;
}

void CGPSPosition::StartOccupation(CGPSToleranceMode mode) {
    m_occupation->StartOccupation(mode);
}

int CGPSPosition::ProcessEpoch(const G2Data* fix, G2DataStatistics* statistics, int staticStarted,
                               int shakeMode) {
    // No conversion lock is taken here; the occupation calls the public conversions, which lock
    // for themselves.
    return m_occupation->ProcessEpoch(fix, statistics, staticStarted, shakeMode);
}

void CGPSPosition::SetAutoStore(unsigned requiredSolution, int minimumSatellites, double maximumPdop,
                                double maximumHorizontal, double maximumVertical, int mode, double interval) {
    m_autoStore->SetAutoStore(requiredSolution, minimumSatellites, maximumPdop, maximumHorizontal,
                              maximumVertical, mode, interval);
}

int CGPSPosition::CheckAutoStore(const G2Data& fix, double* north, double* east, double* elevation) {
    double n = 0, e = 0, z = 0;
    const int result = m_autoStore->CheckAutoStore(fix, n, e, z);
    // The caller's variables change only when the point is to be stored; for other results they
    // keep their values.
    if (result == CGPSAutoStore::kStore) {
        put(north, n);
        put(east, e);
        put(elevation, z);
    }
    return result;
}
