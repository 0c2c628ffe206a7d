// The total-station driver's reply field readers and check numbers on any bytes: the first byte
// is the separator, the next two choose a field and a substring, the rest is the reply.
#include "program/totalstation/driver/T2.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const char separator = char(data[0]);
    const int index = data[1] % 16;
    const int span = data[2] % 32;
    const std::string reply(reinterpret_cast<const char*>(data + 3), size - 3);

    const int fields = T2::CountFields(reply, separator);
    std::string field;
    char cut[8];
    for (int i = 0; i < fields && i < 64; ++i) {
        if (!T2::GetField(reply, separator, i, field)) std::abort(); // every counted field exists
        if (!T2::GetField(reply, separator, i, cut)) std::abort();
        if (std::string(cut) != field.substr(0, sizeof cut - 1)) std::abort(); // cut, never past
        double number = 0;
        int whole = 0;
        T2::GetFieldNumber(reply, separator, i, number);
        T2::GetFieldInt(reply, separator, i, whole);
    }
    if (T2::GetField(reply, separator, fields, field)) std::abort();

    std::string part;
    double number = 0;
    if (T2::Substring(reply, index, index + span, part) && part.size() != std::size_t(span) + 1) std::abort();
    T2::GetNumberAt(reply, index, index + span, number);
    T2::ParseUnitLength(reply, part);

    for (const std::string& p : T2::SplitCommand(reply, int(reply.size() % 200), separator))
        if (p.empty()) std::abort();

    std::string checked = reply;
    T2::AppendXorChecksum(checked);
    T2::AppendChecksum(checked);
    std::string replaced = reply;
    T2::ReplaceInCommand(replaced, part, std::string(part.size(), 'x'));
    if (replaced.size() != reply.size()) std::abort();

    int degrees = 0, minutes = 0;
    double seconds = 0;
    T2::SplitAngleDms(number, degrees, minutes, seconds, index % 4);
    if (degrees < 0 || degrees > 360 || minutes < 0 || minutes > 59) std::abort();
    return 0;
}
