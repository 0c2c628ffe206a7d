#pragma once
// The open raw data file. Text records go through the program's text stream, which turns them
// into the file's encoding (the byte-order mark of an existing file, else the application's
// setting) and commits each write; the enciphered form's blocks go through a binary stream.
// What is appended is kept back until Flush or Close. A rewrite goes to a temporary file beside
// the target that replaces it at Close only when every write succeeded, so the old file stays
// whole until then (pl::sys::FileReplacement, for both forms). Before the first bytes are appended
// to an enciphered file, a last block that a crash cut short is cut off: appended after it, the
// records would be read as part of it.
#include "platform/framework/CString.h"
#include "shared-library/computation/CTextFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pl::sys {
class FileReplacement;
}

class CRawFileStream {
public:
    enum Form { Text, Binary };

    // Null when the file cannot be opened or created.
    static std::unique_ptr<CRawFileStream> Open(const CString& path, Form form, bool rewrite);
    // True when the file exists and is not empty; an empty file counts as new.
    static bool HasContent(const CString& path);
    ~CRawFileStream();
    CRawFileStream(const CRawFileStream&) = delete;
    CRawFileStream& operator=(const CRawFileStream&) = delete;

    Form GetForm() const { return text_ ? Text : Binary; }
    // 2 UTF-8, 3 UTF-16LE, 1 8-bit text; 0 for the binary form.
    int GetEncoding() const;
    // The text and a line end.
    void AppendLine(std::wstring_view text) { pendingText_.str().append(text).append(L"\r\n"); }
    void AppendBytes(const std::string& bytes) { pendingBytes_ += bytes; }
    size_t PendingSize() const { return pendingText_.GetLength() + pendingBytes_.size(); }
    // Writes what was kept back through to storage; false when a write failed. An appended file
    // reports each flush by itself; a rewrite fails from its first failed write on.
    bool Flush();
    // Flushes and closes; a rewrite is put in place now. False when anything failed.
    bool Close();

private:
    CRawFileStream() = default;
    bool openBinary(const CString& path, bool rewrite);
    bool cutTornBlock();
    bool flushBinary();
    bool closeRewrite();

    std::unique_ptr<CTextFile> text_;
    std::FILE* binary_ = nullptr;
    // Set while the binary form rewrites the file: binary_ is its stream.
    std::unique_ptr<pl::sys::FileReplacement> rewrite_;
    CString pendingText_;
    std::string pendingBytes_;
    bool rewriting_ = false;
    bool failed_ = false;    // a rewrite's write failed: it is not put in place
    bool endsWhole_ = false; // the binary file ends with a whole block
};
