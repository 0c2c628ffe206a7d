#include "program/totalstation/driver/T2ModelRecord.h"

bool T2Command::Set(std::string_view s) {
    if (s.size() >= text.size()) return false;
    text.fill('\0');
    s.copy(text.data(), s.size());
    length = int(s.size());
    return true;
}
