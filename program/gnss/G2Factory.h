#pragma once
// The driver factory's table: every receiver model code to the driver class the connection
// uses, keyed by the full 32-bit code. Of the classes, G2NMEA and G2Icon (framework/) and G2Altus,
// G2Altus2, G2CHC, G2CHCSDK, G2ComNav and G2Vinsk (drivers/) are built; every other class is a
// placeholder that refuses to connect with a clear message until its driver exists.
#include "platform/framework/CString.h"

#include <cstdint>
#include <memory>

class G2Base;
struct structProfileG2;

enum class G2DriverClass {
    None,
    Altus,
    Altus2,
    Vinsk,
    CHC,
    CHCSDK,
    ComNav,
    Lendric,
    Lendric2,
    Geozone,
    Hemisphere,
    Hemisphere2,
    Drovask,
    Javad,
    Ostrell,
    Leica,
    Leica2,
    Quendry,
    Novatel3,
    Novatel5,
    Novatel6,
    Novatel7,
    Tersus,
    Tersus2,
    Thales,
    Thales2,
    Pradel,
    TBD900,
    KQGEO,
    NMEA,
    ublox,
    Icon,
};

namespace G2Factory {
// The model code whose NMEA driver keeps the port settings it finds.
inline constexpr std::uint32_t kKeepPortModel = 0x200002;

// The class of a model code; None for a code without a driver.
G2DriverClass ClassFor(std::uint32_t modelCode);
// The class's name as the program calls it ("G2NMEA").
const wchar_t* ClassName(G2DriverClass driverClass);
// 1 when the class's driver is built; placeholders answer 0.
int IsAvailable(G2DriverClass driverClass);
// A new driver of an available class on the profile, else null.
std::unique_ptr<G2Base> Create(G2DriverClass driverClass, structProfileG2& profile, std::uint32_t modelCode);
// The message that refuses a placeholder.
CString UnavailableText(G2DriverClass driverClass);
} // namespace G2Factory
