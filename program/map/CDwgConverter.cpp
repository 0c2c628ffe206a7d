/*
 * Converts drawings by running an outside program and watching it through a small shared memory
 * block. The two public conversions check the input and settle the output name, then call Convert,
 * which creates the block, starts the program and polls status and progress until it ends or the
 * user cancels. A zero status alone does not prove success, so both callers then look for the
 * output file. Failures come back as 0, mostly with a text for the user; a cancelled run leaves
 * that text empty.
 */
#include "program/map/CDwgConverter.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Handles.h"
#include "platform/system/Process.h"
#include "platform/system/Sync.h"
#include "platform/system/WideText.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr UINT kTextNotADrawing = 16329;
constexpr UINT kTextNoFile = 16330;
constexpr UINT kTextNoName = 16331;
constexpr UINT kTextNotConverted = 16332;
constexpr UINT kTextVersionHint = 16333;
constexpr UINT kTextNoBlock = 16335;
constexpr UINT kTextNoConverter = 16336;
constexpr UINT kTextProgress = 16337;
constexpr UINT kTextBadVersion = 16338;
constexpr UINT kTextNoTool = 16339;
constexpr UINT kTextOtherError = 16340;
constexpr DWORD kPollMs = 500;
// The highest number tried after a taken name; when that one is taken too, no name is made.
constexpr int kMostNumbers = 9999;

std::filesystem::path& converterProgram() {
    static std::filesystem::path program;
    return program;
}

CString extensionOf(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

CString formatted(UINT text, const CString& value) {
    CString out;
    out.Format(CLoadStr(text).GetString(), value.GetString());
    return out;
}

void setError(CString* error, const CString& text) {
    if (error) *error = text;
}

std::string hostPath(const CString& path) {
    // A path that has no host equivalent becomes an empty string.
    const auto host = DeviceRoot::ToHost(path.view());
    return host ? host->string() : std::string();
}

// The block, made fresh for one run and removed after it.
class SharedBlock {
public:
    bool Create() {
        const char* name = CDwgConverter::GetSharedMemoryName();
        // A block left by a run that crashed is not read again.
        shm_unlink(name);
        // O_EXCL makes the call fail if the name exists again, so the block is this run's own. A
        // block that ftruncate has just grown reads as zeros, hence status 0 and progress 0 until
        // something is written.
        const int fd = shm_open(name, O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd < 0) return false;
        // Set only after the open succeeded, so the destructor does not unlink a name that this
        // object did not create.
        created_ = true;
        const bool sized = ftruncate(fd, CDwgConverter::GetSharedMemorySize()) == 0;
        if (sized) {
            void* view = mmap(nullptr, std::size_t(CDwgConverter::GetSharedMemorySize()),
                              PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (view != MAP_FAILED) view_ = static_cast<unsigned char*>(view);
        }
        // Taken before close, which could overwrite errno. The number means something only when
        // Create returns false after the block was created.
        error_ = errno;
        // The mapping stays valid without the descriptor.
        close(fd);
        return view_ != nullptr;
    }
    ~SharedBlock() {
        if (view_) munmap(view_, std::size_t(CDwgConverter::GetSharedMemorySize()));
        if (created_) shm_unlink(CDwgConverter::GetSharedMemoryName());
    }
    bool Created() const { return created_; }
    int Error() const { return error_; }
    // Needs a mapped view and an offset that leaves four bytes inside the block, since neither is
    // checked here. The copy works at any alignment and fetches the current value on each call.
    std::int32_t Read(std::size_t offset) const {
        std::int32_t value = 0;
        std::memcpy(&value, view_ + offset, sizeof value);
        return value;
    }

private:
    unsigned char* view_ = nullptr;
    bool created_ = false;
    int error_ = 0;
};

} // namespace

void CDwgConverter::SetConverterProgram(std::filesystem::path program) {
    converterProgram() = std::move(program);
}

std::filesystem::path CDwgConverter::GetConverterProgram() {
    // A program that was set wins over the default. If the link to the running executable can't be
    // read, the path is empty, which Convert reports as a missing converter.
    if (!converterProgram().empty()) return converterProgram();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "DwgConvert";
}

int CDwgConverter::FileExists(const CString& path) {
    const auto host = DeviceRoot::ToHost(path.view());
    std::error_code ec;
    return host && std::filesystem::exists(*host, ec) ? 1 : 0;
}

int CDwgConverter::HasExtension(const CString& path, const CString& extension) {
    // Only the last three characters are compared, without regard to case; the dot before them is
    // not looked at, so MakeDxfFileName tests it separately.
    if (path.GetLength() < 3 || extension.GetLength() != 3) return 0;
    return path.Right(3).CompareNoCase(extension) == 0 ? 1 : 0;
}

void CDwgConverter::GetErrorText(int status, CString& error) {
    // The empty text lets a caller tell a cancelled run from a failed one.
    if (status == kCancelled)
        error.Empty();
    else if (status == 3)
        error = CLoadStr(kTextBadVersion);
    else if (status == 4)
        error = CLoadStr(kTextNoTool);
    else
        error.Format(CLoadStr(kTextOtherError).GetString(), status);
}

int CDwgConverter::ConvertToDxf(const CString& input, CString& output, CString* error) {
    CString ext = extensionOf(input);
    ext.MakeLower();
    if (ext != L"dwg" && ext != L"dgn") {
        setError(error, CLoadStr(kTextNotADrawing));
        return 0;
    }
    if (!FileExists(input)) {
        setError(error, formatted(kTextNoFile, input));
        return 0;
    }
    const CString folder = CProjectAppServices::Current().GetProjectFolder();
    CString name;
    if (!MakeDxfFileName(input, folder, name)) {
        setError(error, CLoadStr(kTextNoName));
        return 0;
    }
    if (!Convert(input, name, error)) return 0;
    // The name was free when it was chosen, so a file found there now shows that the conversion
    // wrote one. The output argument is not touched before this point.
    if (FileExists(name)) {
        output = name;
        return 1;
    }
    setError(error, formatted(kTextNotConverted, ext) + L"\r\n\r\n" + CLoadStr(kTextVersionHint));
    return 0;
}

int CDwgConverter::ConvertDxfToDwg(const CString& dxf, CString dwg, CString* error) {
    CString ext = extensionOf(dxf);
    ext.MakeLower();
    // The one refusal here that leaves the error text as it was.
    if (ext != L"dxf") return 0;
    if (!FileExists(dxf)) {
        setError(error, formatted(kTextNoFile, dxf));
        return 0;
    }
    CString given = extensionOf(dwg);
    given.MakeLower();
    // Any other ending is kept and extended: "plan" becomes "plan.dwg" and "plan.v2" becomes
    // "plan.v2.dwg". The path is a copy, so the caller's string stays unchanged.
    if (given != L"dwg") dwg += L".dwg";
    std::error_code ec;
    // An earlier file of this name is removed so that the existence check after the run does not
    // take it for a new result.
    if (FileExists(dwg)) std::filesystem::remove(hostPath(dwg), ec);
    if (!Convert(dxf, dwg, error)) return 0;
    if (FileExists(dwg)) return 1;
    setError(error, formatted(kTextNotConverted, given));
    return 0;
}

int CDwgConverter::MakeDxfFileName(const CString& input, const CString& folder, CString& output) {
    const bool drawing =
        HasExtension(input, L"dxf") || HasExtension(input, L"dwg") || HasExtension(input, L"dgn");
    if (!drawing || input.GetLength() < 4 || input[input.GetLength() - 4] != L'.') return 0;
    const int slash = input.ReverseFind(L'\\');
    CString fileBase = input.Mid(slash + 1);
    fileBase = fileBase.Left(fileBase.GetLength() - 4);
    fileBase.MakeLower();
    if (fileBase.IsEmpty()) return 0;
    // Without a folder the input's own is used, which is empty for a bare file name. For
    // "\Jobs\Site A.DWG" and the folder "\Proj", the first candidate is "\Proj\site a.dxf", then
    // "\Proj\site a-01.dxf".
    CString place = folder.IsEmpty() ? input.Left(slash + 1) : folder;
    if (!place.IsEmpty() && place[place.GetLength() - 1] != L'\\') place += L'\\';
    const CString base = place + fileBase;
    CString candidate = base + L".dxf";
    for (int n = 1; FileExists(candidate); ++n) {
        if (n > kMostNumbers) return 0;
        candidate.Format(L"%s-%02d.dxf", base.GetString(), n);
    }
    output = candidate;
    return 1;
}

bool CDwgConverter::PumpProgress(CProgressWnd& progress, bool stepped) {
    // The bar moves once per changed reading, whatever the size of the change. Messages are pumped
    // even without a step, so a cancel is noticed while progress stands still.
    if (stepped) progress.StepIt();
    return progress.PeekAndPump() != FALSE;
}

int CDwgConverter::Convert(const CString& input, const CString& output, CString* error) {
    CString ext = extensionOf(input);
    ext.MakeUpper();
    // Declared first so that the block exists before the converter starts and goes away only on
    // return, once the process has ended.
    SharedBlock block;
    if (!block.Create()) {
        CString text = formatted(kTextNoBlock, ext);
        if (block.Created()) text.AppendFormat(L"\r\n (%d)", block.Error());
        setError(error, text);
        return 0;
    }
    const std::filesystem::path program = GetConverterProgram();
    std::error_code ec;
    if (program.empty() || !std::filesystem::is_regular_file(program, ec)) {
        setError(error, formatted(kTextNoConverter, ext));
        return 0;
    }
    CProgressWnd progress;
    progress.Create(nullptr, CLoadStr(kTextProgress));
    progress.SetRange(0, 10);
    const std::vector<std::wstring> arguments = {L"-InputFile=" + pl::sys::FromUtf8(hostPath(input)),
                                                 L"-OutputFile=" + pl::sys::FromUtf8(hostPath(output))};
    HANDLE process = pl::sys::StartProcess(program, arguments);
    if (!process) {
        progress.DestroyWindow();
        setError(error, formatted(kTextNoConverter, ext));
        return 0;
    }
    int status = 0;
    int lastProgress = 0;
    for (;;) {
        // The wait comes before the reads: when it reports the end, the status read next is the
        // final one. Reading first could miss a status written just before the exit.
        const bool ended = WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0;
        status = block.Read(0);
        const int percent = block.Read(8);
        const bool stepped = percent != lastProgress;
        lastProgress = percent;
        // Checked ahead of the end of the process, so a cancel in the last poll still counts as
        // cancelled.
        if (!PumpProgress(progress, stepped)) {
            status = kCancelled;
            TerminateProcess(process, 1);
            // Termination is not immediate; the wait makes sure the process is gone before its
            // handle and the block are released.
            WaitForSingleObject(process, INFINITE);
            break;
        }
        // A converter at 100 has written its file; it is followed until it ends, cancellable.
        if (ended) break;
    }
    CloseHandle(process);
    progress.DestroyWindow();
    if (status != 0) {
        CString text;
        GetErrorText(status, text);
        setError(error, text);
        return 0;
    }
    return 1;
}
