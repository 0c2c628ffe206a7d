#pragma once
// A text file in one of the program's encodings, opened with the run-time's mode letters:
// "r", "w" or "a", then "b", "c" (commit to storage), "+", and ",ccs=UTF-8", ",ccs=UTF-16LE" or
// ",ccs=UTF-16BE".
// Reading decodes the whole file at open, a carriage return before a line feed dropped unless the
// mode has "b" (then the lines are as the file holds them). "w" writes a temporary file beside the
// target and replaces the target with it on Close, so a rewrite leaves the old or the new content;
// a target that already holds the new bytes is left untouched. With "c",
// each write to an appended file is on storage before it returns success (write-through). Opening
// removes temporary files of the target that interrupted saves left. A new UTF-8 or UTF-16LE file
// starts its text with its byte-order mark.
#include "platform/framework/CString.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pl::sys {
class FileReplacement;
}

class CTextFile {
public:
    enum Encoding { Ansi = 0, Utf8 = 2, Utf16le = 3, Utf16be = 4 };

    // Null when the mode is not understood or the file cannot be opened. An owner-only file
    // written anew ("w") gets mode 0600, for files that hold secrets.
    static std::unique_ptr<CTextFile> Open(const wchar_t* deviceName, const wchar_t* mode,
                                           bool ownerOnly = false);
    // Open for a path already mapped to the host (HostPath), where the caller has it anyway.
    static std::unique_ptr<CTextFile> OpenHost(const std::filesystem::path& host, const wchar_t* mode,
                                               bool ownerOnly = false);
    // Reading in the encoding that the file's byte-order mark names (ANSI without one), found in
    // the same read as the text.
    static std::unique_ptr<CTextFile> OpenHostByMark(const std::filesystem::path& host);
    // The encoding that a file's first bytes name by their byte-order mark; ANSI for none.
    static Encoding EncodingOfMark(std::string_view firstBytes);
    ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // The next line of at most maxChars - 1 characters, its line feed included (as fgets);
    // false at the end of the file.
    bool ReadLine(CString& line, int maxChars);
    // ReadLine without a copy: a view into the decoded text, valid while the file is open.
    bool ReadLineView(std::wstring_view& line, int maxChars);
    void Rewind() { position_ = 0; }
    bool Write(const CString& text);
    // Bytes already in the file's encoding, written as they are.
    bool WriteEncoded(std::string_view bytes);
    template <class... A> bool Printf(const wchar_t* format, const A&... args) {
        return Write(CString(FormatText(format, args...)));
    }
    // Flushes, commits and (for "w") puts the file in place; false when any step failed.
    bool Close();
    Encoding GetEncoding() const { return encoding_; }

private:
    CTextFile() = default;
    bool openForRead(const std::filesystem::path& host, bool byMark = false);
    bool openForWrite(const std::filesystem::path& host, bool append);
    // The text in the file's encoding into encoded_, which keeps its room from write to write.
    void encode(std::wstring_view text);
    bool isOpen() const { return out_ || replacement_ || deferred_; }
    std::string_view byteOrderMark() const;
    bool writeReplacement(std::string_view bytes);
    // The temporary file of a rewrite; false when it could not be made.
    bool makeReplacement();
    // The mode a rewritten file gets; none keeps the target's.
    std::optional<mode_t> replacementMode() const;
    // The gathered bytes to the replacement; false when the write failed.
    bool flushPending();

    Encoding encoding_ = Ansi;
    bool commit_ = false;
    bool atomic_ = false; // "w": the file is replaced at Close
    bool binary_ = false; // "b": a read keeps the carriage returns before line feeds
    bool ownerOnly_ = false;
    bool failed_ = false;
    bool pendingMark_ = false;
    std::FILE* out_ = nullptr;                              // the appended file
    std::unique_ptr<pl::sys::FileReplacement> replacement_; // "w"
    // "w" on a target that may hold the new bytes: no replacement until they are known to differ.
    bool deferred_ = false;
    // A rewrite's bytes not yet written, at most this many.
    static constexpr size_t kPendingBytes = 64 * 1024;
    std::string pending_;
    std::filesystem::path target_;
    std::wstring content_;
    std::string encoded_;
    size_t position_ = 0;
};
