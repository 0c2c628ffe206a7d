/*
 * Counts error lines and appends them to a size-capped file. One mutex guards both path and count,
 * so lines from several threads do not mix.
 */
#include "program/drawing/NDCErrorTrace.h"

#include <fstream>
#include <mutex>

namespace NDCErrorTrace {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path file;
    long count = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void SetFile(const std::filesystem::path& file) {
    std::lock_guard lock(state().mutex);
    state().file = file;
}

std::filesystem::path File() {
    std::lock_guard lock(state().mutex);
    return state().file;
}

void Write(const std::string& line) {
    std::lock_guard lock(state().mutex);
    ++state().count;
    const auto& file = state().file;
    if (file.empty()) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A file that does not exist yet sets the error and skips the move. With 262100 bytes present,
    // a 50-character line makes 262151, over the 262144 cap.
    if (!error && size + line.size() + 1 > kMaxBytes) {
        auto old = file;
        old += ".old";
        std::filesystem::rename(file, old, error);
    }
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
}

long Count() {
    std::lock_guard lock(state().mutex);
    return state().count;
}

} // namespace NDCErrorTrace
