// Replies of the Lendric model 0x10000004, whose commands are readable paths ("meas/all",
// "meas/angle_gon", "meas/angle_degree", "meas/tilt_all", "get/SN", "set/edm_mode/0", ...) each
// ended by CR LF. A reply is comma-separated values, '?' for an accepted setting, or an error
// "@Ennn" or warning "@Wnnn". Angles of "meas/all" and "meas/angle_gon" are gon, those of
// "meas/angle_degree" DDD.MMSS, tilts radians with the opposite sign.
//
// ParseMeasGetReply answers 1 when the reply answers the command being exchanged, else 0; a
// warning "@W127" never answers, so the sender times out.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>
#include <vector>

using namespace T2Text;

namespace {

// A display illumination of 0 is kept as the instrument's default step.
constexpr int kDefaultIllumination = 5;

// Every value a number, or none.
std::vector<double> numbers(std::string_view reply) {
    std::vector<double> out;
    const int count = T2::CountFields(reply, ',');
    for (int i = 0; i < count; ++i) {
        std::string text;
        double value = 0;
        if (T2::GetField(reply, ',', i, text) != 1 || !ReadNumber(text, value)) return {};
        out.push_back(value);
    }
    return out;
}

void readNumber(std::string_view reply, double& into) {
    double value = 0;
    if (ReadNumber(reply, value)) into = value;
}

void readInt(std::string_view reply, std::int32_t& into) {
    double value = 0;
    if (!ReadNumber(reply, value)) return;
    if (const std::optional<std::int32_t> whole = IntegerOf<std::int32_t>(value)) into = *whole;
}

} // namespace

int T2::ParseMeasGetReply(std::string_view message) {
    T2Values& v = m_values;
    v.m_replyError = 0;
    const std::string command = CutLastCommand();
    const std::string_view reply = TrimLineEnds(message);

    if (StartsWith(command, "set") && StartsWith(reply, "?")) return 1;
    if (StartsWith(reply, "@W127")) return 0;
    if (StartsWith(command, "get/")) return measGetValue(reply, command);

    const std::vector<double> values = numbers(reply);
    if (command == "meas/tilt_all") {
        if (StartsWith(reply, "@E103")) {
            v.m_tiltX = v.m_tiltY = UNDEFINED_VALUE;
            v.m_replyStatus = kStatusFailed;
            return 1;
        }
        if (values.size() != 2) return 0;
        v.m_tiltX = -values[0] * angles::kSurveyDegreesPerRadian;
        v.m_tiltY = -values[1] * angles::kSurveyDegreesPerRadian;
        v.m_replyStatus = 0;
        return 1;
    }
    if (command == "meas/angle_gon") {
        if (values.size() != 2) return 0;
        v.m_hz = values[0] * 0.9;
        v.m_vz = values[1] * 0.9;
        v.m_replyStatus = 0;
        publishLive(v.m_hz, v.m_vz, nullptr, false);
        return 1;
    }
    if (command == "meas/angle_degree") {
        if (values.size() != 2) return 0;
        publishLive(PackedDms(values[0]), PackedDms(values[1]), nullptr, false);
        return 1;
    }
    if (command == "meas/all") {
        if (StartsWith(reply, "@E139") || StartsWith(reply, "@E155") || StartsWith(reply, "@E156")) {
            v.m_replyStatus = kStatusNoDistance;
            return 1;
        }
        if (StartsWith(reply, "@E151")) {
            v.m_replyStatus = kStatusNoAngles;
            return 1;
        }
        // Anything else is no measurement: it must not pass for one with the values before it.
        if (values.size() != 3) return 0;
        v.m_slopeDist = values[0];
        v.m_hz = values[1] * 0.9;
        v.m_vz = values[2] * 0.9;
        v.m_replyStatus = 0;
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, true);
        return 1;
    }
    return 0;
}

// The "get/" items: unreadable values leave the item and still answer.
int T2::measGetValue(std::string_view reply, const std::string& command) {
    T2Values& v = m_values;
    T2InstrumentSettings& s = m_instrumentSettings;
    if (command == "get/SN")
        v.m_instSerial.Format(L"Serial Number: %s", Wide(reply));
    else if (command == "get/instrument_model")
        v.m_instModel.Format(L"Model: %s", Wide(reply));
    else if (command == "get/battery_level")
        v.m_instBattery.Format(L"Battery Power: %s%%", Wide(reply));
    else if (command == "get/laser_pl_intensity") {
        std::int32_t intensity = m_plummetIntensity;
        readInt(reply, intensity);
        m_plummetIntensity = intensity;
    } else if (command == "get/ppm")
        readNumber(reply, s.ppm);
    else if (command == "get/refraction_coeff")
        readNumber(reply, s.refractionCoefficient);
    else if (command == "get/temp_pressure") {
        double value = 0;
        if (GetFieldNumber(reply, ',', 0, value) == 1) s.temperature = value;
        if (GetFieldNumber(reply, ',', 1, value) == 1) s.pressure = value;
    } else if (command == "get/compensator")
        readInt(reply, s.compensator);
    else if (command == "get/hz_correction")
        readInt(reply, s.horizontalCorrection);
    else if (command == "get/display_illumination") {
        readInt(reply, s.displayIllumination);
        if (s.displayIllumination == 0) s.displayIllumination = kDefaultIllumination;
    } else
        return 0;
    return 1;
}
