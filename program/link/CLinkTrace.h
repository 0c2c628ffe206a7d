#pragma once
// A link's trace file: one header line per opening, one line per traced buffer with its
// direction, the seconds since opening and since the previous line, and the bytes in readable
// form. Lines are written whole under the link's own lock; secret writes show "***"; the file
// is private to its owner and rotated once when it reaches its size limit.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"
#include "program/link/CLinkClock.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

class CLinkTrace {
public:
    enum Kind { TX = 1, RX = 2, US = 3 };

    ~CLinkTrace();
    void SetPath(const CString& path);
    CString GetPath() const;
    bool IsOpen() const;

    // Makes the file follow the setting (1 on, 0 off). With the setting on and no file open,
    // opens the file when the link is open, at the host path that toHost gives for the trace's
    // path, and writes the header that makeHeader gives (none when it gives an empty text).
    // Returns 1 when a file is open afterwards. toHost is asked only then: every message of a
    // link comes through here.
    int Follow(int setting, bool linkOpen, const std::function<std::string(const CString&)>& toHost,
               const std::function<std::string()>& makeHeader, CLinkClock& clock);
    // One line; a secret buffer is written as "***".
    void WriteLine(const BYTE* bytes, int length, int kind, bool secret, CLinkClock& clock);
    // True once after a write into the file failed (a full disk) or the file could not be
    // opened, until the trace is closed: the owner tells it once for each opening of the link.
    bool TakeWriteFailure();
    void Close();
    // Line ends: LF alone in binary translation, else CR LF.
    void SetBinary(bool binary);

    static void SetSizeLimit(long bytes);
    static long GetSizeLimit();
    // The line for bytes, without its end (for tests and the benchmark).
    static std::string FormatLine(const BYTE* bytes, int length, int kind, double sinceStart,
                                  double sinceLast);

private:
    bool openFile();
    void rotateIfFull(size_t next);
    // Appends the text to the open file; a failure is noted for TakeWriteFailure.
    void append(const std::string& text, bool flush);

    mutable std::mutex lock_;
    CString path_;
    std::string hostPath_;
    std::string header_;
    FILE* file_ = nullptr;
    long size_ = 0;
    // Only a regular file is made private and rotated; a device named as the trace is written as
    // it is.
    bool regular_ = false;
    bool binary_ = false;
    std::uint64_t startTick_ = 0;
    std::uint64_t lastTick_ = 0;
    // A write failed since the file was opened, and whether that was taken.
    bool failed_ = false;
    bool failureTaken_ = false;
};
