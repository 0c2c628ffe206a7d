#pragma once
// The LandXML output stream: wide text in, UTF-8 out. The text goes to a temporary file beside
// the target, which replaces the target only when every byte was written and synced, so a failed
// save leaves the old file whole. The file name is a device path ("\Data\job.xml").
#include "platform/framework/CString.h"

#include <memory>
#include <string>
#include <string_view>

namespace pl::sys {
class FileReplacement;
}

class FStream {
public:
    explicit FStream(const CString& fileName);
    FStream(const FStream&) = delete;
    FStream& operator=(const FStream&) = delete;
    // Closes the stream as Close does; call Close first to learn whether the save worked.
    virtual ~FStream();

    void write(const wchar_t* text);
    void write(std::wstring_view text);
    // Text that is UTF-8 already, such as the digits a number's writer formats itself.
    void writeUtf8(std::string_view bytes);

    // Flushes, syncs and renames the temporary file over the target. 1 when the target now holds
    // exactly what was written, 0 when anything failed (the target is then left as it was).
    // Later calls return the first answer.
    int Close();
    // 1 while every step so far has worked.
    int IsGood() const { return failed_ ? 0 : 1; }
    const CString& GetFileName() const { return fileName_; }

private:
    void flushBuffer();
    void flushWhenFull();

    CString fileName_;
    std::unique_ptr<pl::sys::FileReplacement> replacement_;
    std::string buffer_; // its first used_ bytes are what is still to be put out
    size_t used_ = 0;
    bool failed_ = false;
    bool closed_ = false;
    int result_ = 0;
};
