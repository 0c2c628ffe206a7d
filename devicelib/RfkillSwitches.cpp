/*
 * Reads the radio kill switches from sysfs and changes them through the control device. Nothing is
 * cached: OfType walks the class folder on each call, so its list shows the state at that moment,
 * and SetBlocked opens, writes and closes the device each time. File system errors come back as
 * false, fewer entries or an errno, not as exceptions.
 */
#include "devicelib/RfkillSwitches.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <linux/rfkill.h>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The first line of a small attribute file; sysfs attributes are a few bytes long.
std::optional<std::string> ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.size() > 64) return std::nullopt;
    return line;
}

// A missing file or any text other than 0 or 1 gives no value, so OfType drops the switch instead
// of guessing its state.
std::optional<bool> ReadFlag(const fs::path& file) {
    const auto text = ReadAttribute(file);
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

} // namespace

RfkillSwitches::RfkillSwitches(fs::path classFolder, fs::path controlDevice)
    : classFolder_(std::move(classFolder)), controlDevice_(std::move(controlDevice)) {}

bool RfkillSwitches::Present() const {
    std::error_code ec;
    return fs::is_directory(classFolder_, ec);
}

std::vector<RfkillSwitches::Switch> RfkillSwitches::OfType(const std::string& typeName) const {
    std::vector<Switch> found;
    std::error_code ec;
    // A failed open or step sets ec and ends the walk, keeping the entries found so far.
    for (fs::directory_iterator it(classFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& folder = it->path();
        if (ReadAttribute(folder / "type") != typeName) continue;
        const auto soft = ReadFlag(folder / "soft");
        const auto hard = ReadFlag(folder / "hard");
        if (!soft || !hard) continue;
        found.push_back(Switch{ReadAttribute(folder / "name").value_or(""), *soft, *hard});
    }
    std::sort(found.begin(), found.end(), [](const Switch& a, const Switch& b) { return a.name < b.name; });
    return found;
}

int RfkillSwitches::SetBlocked(std::uint8_t type, bool blocked) const {
    const int fd = ::open(controlDevice_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    rfkill_event event{};
    event.type = type;
    event.op = RFKILL_OP_CHANGE_ALL;
    event.soft = blocked ? 1 : 0;
    // The first version of the event (8 bytes), which every kernel takes.
    constexpr size_t kEventBytes = 8;
    ssize_t written;
    do
        written = ::write(fd, &event, kEventBytes);
    while (written < 0 && errno == EINTR);
    // errno is taken before close, which may overwrite it; a short write sets none and is reported
    // as EIO.
    const int error = written == ssize_t(kEventBytes) ? 0 : (written < 0 ? errno : EIO);
    ::close(fd);
    return error;
}
