#pragma once
// The LandXML output stream: wide text in, UTF-8 out. The text goes to a temporary file beside
// the target, which replaces the target only when every byte was written and flushed, so a failed
// save leaves the old file whole. The file name is a device path ("\Data\job.xml").
#include "platform/framework/CString.h"

#include <string>
#include <string_view>

class FStream {
public:
    explicit FStream(const CString& fileName);
    FStream(const FStream&) = delete;
    FStream& operator=(const FStream&) = delete;
    // Closes the stream as Close does; call Close first to learn whether the save worked.
    virtual ~FStream();

    void write(const wchar_t* text);
    void write(std::wstring_view text);

    // Flushes, syncs and renames the temporary file over the target. 1 when the target now holds
    // exactly what was written, 0 when anything failed (the target is then left as it was).
    // Later calls return the first answer.
    int Close();
    // 1 while every step so far has worked.
    int IsGood() const { return failed_ ? 0 : 1; }
    const CString& GetFileName() const { return fileName_; }

private:
    void flushBuffer();
    void writeBytes(const char* data, size_t size);
    void discard();

    CString fileName_;
    std::string target_;
    std::string temp_;
    std::string buffer_;
    int fd_ = -1;
    bool failed_ = false;
    bool closed_ = false;
    int result_ = 0;
};
