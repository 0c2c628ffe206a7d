/*
 * Converts one drawing by running an installed command line tool, and reports status and progress
 * through a shared memory block that another process made. ParseArguments turns the command line
 * into a Request, ToolCommand picks the tool from the two file extensions, and Run starts it,
 * waits for it and writes the outcome. Without the block the conversion still runs, and the status
 * is then only Run's return value.
 */
#include "converter/DwgConvert.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace dwgconvert {
namespace {

constexpr std::size_t kStatusOffset = 0;
constexpr std::size_t kProgressOffset = 8;
// Progress moves in three steps: 10 before a tool is chosen, 50 while it runs, 100 at the end.
constexpr std::int32_t kStarted = 10;
constexpr std::int32_t kRunning = 50;
constexpr std::int32_t kFinished = 100;

// The block the program created; writes go nowhere when it cannot be opened.
class Block {
public:
    Block() {
        // Without O_CREAT this opens only an existing block, so a run started by hand leaves none
        // behind.
        const int fd = shm_open(kBlockName, O_RDWR, 0);
        if (fd < 0) return;
        struct stat st {};
        // Touching a mapped page that lies past the end of a too small object would kill the
        // process with SIGBUS, so the size is checked first.
        if (fstat(fd, &st) == 0 && std::size_t(st.st_size) >= kBlockSize) {
            void* view = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (view != MAP_FAILED) view_ = static_cast<unsigned char*>(view);
        }
        // The mapping outlives the descriptor, which is not needed any longer.
        close(fd);
    }
    ~Block() {
        if (view_) munmap(view_, kBlockSize);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    void Status(std::int32_t value) { put(kStatusOffset, value); }
    void Progress(std::int32_t value) { put(kProgressOffset, value); }

private:
    void put(std::size_t offset, std::int32_t value) {
        if (view_) std::memcpy(view_ + offset, &value, sizeof value);
    }
    unsigned char* view_ = nullptr;
};

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lets "PLAN.DWG" match ".dwg". The unsigned char matters because tolower is undefined for
    // negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // For "/usr/bin:/bin" the folders are cut at 0 to 8 and 9 to 13; then start is 14, past the
    // size of 13, and the loop ends. An empty entry means the current folder, as in a shell.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The tool's exit code, -1 when it could not be started.
int runTool(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    // The pointers lead into the strings of command, which must stay unchanged until the tool is
    // started.
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the tool still runs, so EINTR waits again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A tool ended by a signal has no exit code and counts as -1, a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::optional<Request> ParseArguments(const std::vector<std::string>& arguments) {
    Request request;
    for (const std::string& argument : arguments) {
        auto take = [&argument](const char* prefix, std::string& into) {
            if (argument.rfind(prefix, 0) != 0) return false;
            into = argument.substr(std::strlen(prefix));
            // The handheld's command line quoted each path.
            if (into.size() >= 2 && into.front() == '"' && into.back() == '"')
                into = into.substr(1, into.size() - 2);
            return true;
        };
        // One unknown argument rejects the whole command line. When a path is given twice, the
        // last one holds.
        if (!take("-InputFile=", request.input) && !take("-OutputFile=", request.output)) return std::nullopt;
    }
    if (request.input.empty() || request.output.empty()) return std::nullopt;
    return request;
}

std::vector<std::string> ToolCommand(const Request& request) {
    const std::string from = lowerExtension(request.input);
    const std::string to = lowerExtension(request.output);
    // ogr2ogr takes the output before the input. A pair of kinds not listed here, such as .dgn to
    // .dwg, gives an empty command.
    if (from == ".dgn" && to == ".dxf" && onPath("ogr2ogr"))
        return {"ogr2ogr", "-f", "DXF", request.output, request.input};
    if (from == ".dwg" && to == ".dxf" && onPath("dwg2dxf"))
        return {"dwg2dxf", "-o", request.output, request.input};
    if (from == ".dxf" && to == ".dwg" && onPath("dxf2dwg"))
        return {"dxf2dwg", "-o", request.output, request.input};
    return {};
}

int Run(const Request& request) {
    Block block;
    // The status reads 0 from the start, so it means done only once progress has reached 100.
    block.Status(kDone);
    block.Progress(kStarted);
    const std::vector<std::string> command = ToolCommand(request);
    int status = kNoTool;
    if (!command.empty()) {
        block.Progress(kRunning);
        std::error_code ec;
        // An exit code of 0 is not enough, the output must exist as a file too. With ec a failed
        // lookup gives false instead of throwing.
        const bool converted = runTool(command) == 0 && std::filesystem::is_regular_file(request.output, ec);
        status = converted ? kDone : kToolFailed;
    }
    // The status goes in before the final 100, so that a reader waiting for 100 finds the outcome
    // already there.
    block.Status(status);
    block.Progress(kFinished);
    return status;
}

} // namespace dwgconvert
