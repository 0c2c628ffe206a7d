#pragma once
// Replacing a file so that a crash or a power loss leaves its old or its new content, never a
// torn or empty one: the new content goes to a temporary file beside the target, which is synced,
// renamed over the target, and then the folder is synced so that the rename itself is on storage.
//
// Temporary files are named "<stem>.~tmp<pid>-<n><extension>" ("Settings.~tmp812-0.xml"), so a
// library that opens files by their extension can write one too; the stem of a target whose name is
// near the longest a file name can be is cut so that the temporary name fits. A save or open of the target
// removes the temporary files of that target left by interrupted saves: those of processes that no
// longer run, and this process's own that no replacement holds. No other file is touched.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace pl::sys {

// The steps of a durable write, for tests that make one of them fail.
enum class DurableStep { CreateTemporary, Write, SyncFile, Rename, SyncFolder };
// Called before each step with the file it concerns; an errno value other than 0 makes the step
// fail with that error. An empty hook removes it.
using DurableFaultHook = std::function<int(DurableStep, const std::filesystem::path&)>;
void SetDurableFaultHook(DurableFaultHook hook);
// The errno the hook asks the step on file to fail with, 0 to go ahead: for writers that change a
// file in place and must meet the same faults.
int DurableFault(DurableStep step, const std::filesystem::path& file);

// fdatasync of an open file (the SyncFile step); false with errno set when it fails.
bool SyncFileData(int fd, const std::filesystem::path& file);
// fsync of the folder that holds file (the SyncFolder step).
bool SyncFolderOf(const std::filesystem::path& file);

class FileReplacement {
public:
    // Creates the temporary file. With a mode, the new file gets exactly that mode; without one it
    // keeps the target's permissions, or for a new target 0666 less the umask.
    explicit FileReplacement(const std::filesystem::path& target, std::optional<mode_t> mode = std::nullopt);
    // A replacement that was not committed is discarded: the target stays as it was.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // True while the temporary file is open and every step so far has worked.
    bool IsGood() const { return fd_ >= 0 && error_ == 0; }
    int Fd() const { return fd_; }
    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& Temporary() const { return temp_; }
    // The errno of the step that failed, 0 while none has.
    int Error() const { return error_; }

    // Writes all of the bytes straight to the file.
    bool Write(std::string_view bytes);
    // A buffered stream over the temporary file for writers that want one; Commit flushes it and
    // closes it. Null when the replacement has failed.
    std::FILE* Stream();
    // A write of the caller's own failed: the replacement can no longer be committed.
    void Fail(int error);
    // Commit replaces the target even when it holds the same bytes: for a copy that gives the
    // target the source's times as well.
    void ReplaceAlways() { replaceAlways_ = true; }

    // Syncs and closes the temporary file, renames it over the target (or, with keepExisting, puts
    // it in place only when no target exists) and syncs the folder. False when any step failed; the
    // target then has its old content, except when only the folder sync failed (the new content is
    // in place but may not survive a power loss). A target that already holds the same bytes with
    // the same permissions is left untouched (its time included) and the temporary file removed.
    bool Commit(bool keepExisting = false);
    void Discard();

private:
    bool flushStream();
    bool targetHoldsTheSame() const;
    bool closeFile();
    // Closes and removes the temporary file; false when there was none.
    bool removeTemporary();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;
    int error_ = 0;
    bool replaceAlways_ = false;
};

// Whether a rewrite of target may compare its bytes with the target before it makes a temporary
// file: the target is a file, its folder takes new files and no fault hook is set. A rewrite that
// may not makes its temporary file first, so that a folder taking none fails it as it opens.
bool MayCompareBeforeReplacing(const std::filesystem::path& target);
// The whole content at once.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                 std::optional<mode_t> mode = std::nullopt);
// For a file another library wrote and closed under TemporaryPathFor(target): syncs it, renames it
// over the target and syncs the folder; the file is removed when a step fails.
bool ReplaceWithFile(const std::filesystem::path& written, const std::filesystem::path& target);
// A new temporary name for target in this process ("<stem>.~tmp<pid>-<n><extension>"), held as
// live until ReleaseTemporaryPath so that no cleaning removes it.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
void ReleaseTemporaryPath(const std::filesystem::path& temporary);
// Removes the stale temporary files of target; answers how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

} // namespace pl::sys
