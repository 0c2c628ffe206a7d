// The board's tilt sensor (two axes) and magnetometer: the sensor frames into the fix's tilt
// angles and compass heading, the level calibration on the board and the magnetometer calibration
// whose ranges the handheld collects.
#include "program/gnss/drivers/G2Vinsk.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"

#include <cmath>

namespace {

constexpr double kRadiansReversed = -angles::kRadiansPerDegree;
constexpr double kTiltCentre = 1024;
constexpr std::uint32_t kSwappedAxesModel = 0x20010;

// The angle of a reading against the full scale, or false when it is not one.
bool angle(double reading, double fullScale, double& degrees) {
    if (fullScale == 0) return false;
    const double ratio = (reading - kTiltCentre) / fullScale;
    if (!std::isfinite(ratio) || ratio < -1 || ratio > 1) return false;
    degrees = std::asin(ratio) * angles::kDegreesPerRadian;
    return true;
}

} // namespace

int G2Vinsk::IsTiltAvailable() {
    return Profile().profileType == structProfileG2::kTypeRover && isSensorModel() ? 1 : 0;
}

int G2Vinsk::HasTiltHardware() {
    return isSensorModel() ? 1 : 0;
}

int G2Vinsk::CalibrateLevel() {
    return isSensorModel() ? board(118, {}) : 0;
}

int G2Vinsk::CalibrateCompass() {
    tiltCompass.Reset();
    tiltCompass.SetState(1);
    return 1;
}

int G2Vinsk::CancelCompassCalibration() {
    tiltCompass.SetState(0);
    return 1;
}

int G2Vinsk::FinishCompassCalibration() {
    if (!isSensorModel()) return 0;
    tiltCompass.SetState(0);
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0, minY = 0, maxY = 0;
    // The record's axes hold X, Z and Y, in the order the samples were fed.
    if (tiltCompass.GetRanges(minX, maxX, minZ, maxZ, minY, maxY) != 1) return 0;
    auto centre = [](int minimum, int maximum) {
        return std::int16_t((std::int16_t(maximum) + std::int16_t(minimum)) * 0.5);
    };
    const std::int16_t values[] = {centre(minX, maxX), centre(minZ, maxZ), centre(minY, maxY),
                                   std::int16_t(maxX), std::int16_t(minX), std::int16_t(maxZ),
                                   std::int16_t(minZ), std::int16_t(maxY), std::int16_t(minY)};
    std::uint8_t p[18];
    for (int i = 0; i < 9; ++i) {
        p[2 * i] = std::uint8_t(values[i] & 0xFF);
        p[2 * i + 1] = std::uint8_t((values[i] >> 8) & 0xFF);
    }
    return SendBoardFrame(120, p, sizeof p);
}

int G2Vinsk::ParseTiltSensor(const std::uint8_t* f, int length) {
    if (length < int(kTiltFrame)) {
        ++droppedFrames_;
        return 1;
    }
    const std::size_t k = std::size_t(length);
    const double a1 = G2Codec::GetUInt16(f, k, 5, 0), a2 = G2Codec::GetUInt16(f, k, 7, 0);
    const double s = G2Codec::GetUInt16(f, k, 11, 0);
    const double b1 = G2Codec::GetUInt16(f, k, 13, 0), b2 = G2Codec::GetUInt16(f, k, 15, 0);
    const int mx = G2Codec::GetInt16(f, k, 17, 1), my = G2Codec::GetInt16(f, k, 19, 1),
              mz = G2Codec::GetInt16(f, k, 21, 1);
    const int ox = G2Codec::GetInt16(f, k, 23, 0), oz = G2Codec::GetInt16(f, k, 25, 0),
              oy = G2Codec::GetInt16(f, k, 27, 0);
    double angleA1 = 0, angleB1 = 0, angleA2 = 0, angleB2 = 0;
    if (!angle(a1, s, angleA1) || !angle(b1, s, angleB1) || !angle(a2, s, angleA2) ||
        !angle(b2, s, angleB2)) {
        ++droppedFrames_;
        return 1;
    }
    const double tiltA = angleA1 - angleB1, tiltB = angleA2 - angleB2;
    tiltCompass.AddSample(mx, mz, my);
    const double x = tiltA * kRadiansReversed, y = tiltB * kRadiansReversed;
    const double cx = mx - ox, cy = my - oy, cz = mz - oz;
    double heading =
        180 - angles::kDegreesPerRadian * std::atan2(-cz * std::cos(x) + std::sin(y) * std::sin(x) * cx -
                                                         std::cos(y) * std::sin(x) * cy,
                                                     cx * std::cos(y) + cy * std::sin(y));
    const structProfileG2& p = Profile();
    G2DataPosition& position = WorkingData().position;
    const bool swapped = modelCode_ == kSwappedAxesModel;
    const int check = IsTiltOffsetMeasuring() == 1 ? 0 : p.bubbleTiltReject;
    position.SetTiltAngles(p.bubbleEnable, swapped ? -tiltB : tiltA, swapped ? tiltA : tiltB, check,
                           p.bubbleTiltRejectValue);
    if (p.bubbleEnable == 1) heading -= 90;
    position.SetCompassHeading(heading);
    PublishPosition(0, 1);
    return 1;
}
