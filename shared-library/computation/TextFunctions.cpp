/*
 * Trims and tests text, opens and creates text files, writes field report entries and shows error
 * boxes. The file functions all go through file_open, which settles the encoding, creates or
 * empties the file where needed and then opens the handle. They share one last-error value, which
 * file_lastError returns, so it must be read before the next file call.
 */
#include "shared-library/computation/TextFunctions.h"

#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/ComputationHost.h"
#include "shared-library/computation/HostPath.h"
#include "shared-library/computation/WideText.h"

#include <cwchar>
#include <filesystem>
#include <new>

namespace {

constexpr UINT kStopIcon = 16;
int g_fileError = FILE_OK;

CString encodingSuffix(unsigned encoding) {
    if (encoding == 2) return L",ccs=UTF-8";
    if (encoding == 3) return L",ccs=UTF-16LE";
    return CString();
}

unsigned appEncoding() {
    return ComputationHost::Current().Encoding();
}

void chop(wchar_t* text, const wchar_t* set) {
    if (!text || !*text) return;
    const size_t lead = std::wcsspn(text, set);
    // The ranges overlap, so a move is needed, and the extra 1 carries the terminator. Text made
    // up of characters from the set becomes empty, and the buffer address stays valid for freeing.
    if (lead) std::wmemmove(text, text + lead, std::wcslen(text + lead) + 1);
    for (size_t n = std::wcslen(text); n > 0 && std::wcschr(set, text[n - 1]); --n)
        text[n - 1] = L'\0';
}

bool fileExists(const std::filesystem::path& host) {
    std::error_code ec;
    // The error code form returns false on a failed lookup instead of throwing; a folder does not
    // count as a file either.
    return std::filesystem::is_regular_file(host, ec);
}

bool createEmpty(const std::filesystem::path& host, const CString& suffix) {
    auto file = CTextFile::OpenHost(host, (L"w+c" + suffix).GetString());
    return file && file->Close();
}

} // namespace

void pstrcpy(wchar_t** p, const wchar_t* source) {
    if (!p) return;
    // The old text goes first, so source must not point into it, and *p must be null or come from
    // new[]. If the allocation fails, *p stays null.
    delete[] * p;
    *p = nullptr;
    if (!source) return;
    const size_t n = std::wcslen(source);
    *p = new (std::nothrow) wchar_t[n + 1];
    if (*p) std::wmemcpy(*p, source, n + 1);
}

void pstrfree(wchar_t** p) {
    pstrcpy(p, nullptr);
}

void str_blankChop(wchar_t* text) {
    chop(text, L" ");
}

void str_whitespaceChop(wchar_t* text) {
    chop(text, L" \t");
}

void str_blankChop(CString& text) {
    text.Trim(L" ");
}

void str_whitespaceChop(CString& text) {
    text.Trim(L" \t");
}

int str_isIntStr(const wchar_t* text) {
    if (!text) return 0;
    CString t(text);
    str_blankChop(t);
    if (t.IsEmpty()) return 0;
    // One closing point is accepted: " -12. " passes, while "1.5" fails at its inner point. The
    // size of the number is not checked, so a passing text may still overflow an int.
    if (t.Right(1) == L".") t = t.Left(t.GetLength() - 1);
    int i = (t[0] == L'-' || t[0] == L'+') ? 1 : 0;
    for (; i < t.GetLength(); ++i)
        if (!tisdigit(t[i])) return 0;
    return 1;
}

CString file_openMode(int flags, unsigned encoding) {
    CString mode;
    bool plus = false;
    if (flags & FILE_APPEND) {
        mode = L"a";
        plus = (flags & FILE_READ) != 0;
    } else if (flags & FILE_WRITE) {
        // Writing without truncation uses r with plus, which keeps the content but needs an
        // existing file; file_open creates a missing one beforehand. FILE_WRITE alone gives "rc+",
        // with FILE_TRUNCATE it gives "wc".
        mode = (flags & FILE_TRUNCATE) ? L"w" : L"r";
        plus = (flags & FILE_TRUNCATE) == 0;
    } else if (flags & FILE_READ) {
        mode = L"r";
    } else {
        mode = L"r";
        plus = true;
    }
    if ((flags & FILE_READ) && (flags & FILE_WRITE)) plus = true;
    if (flags & FILE_BINARY) mode += L'b';
    mode += L'c';
    if (plus) mode += L'+';
    return mode + encodingSuffix(encoding);
}

int file_open(const wchar_t* name, int flags, std::unique_ptr<CTextFile>* handle) {
    if (handle) handle->reset();
    if (!name || !*name) {
        g_fileError = FILE_ERR_NONAME;
        return 0;
    }
    // The device path is mapped to the host once: each mapping looks up every folder on the way.
    const auto host = HostPath(name);
    // A file only read takes its encoding from its mark in the one read of it at open.
    const bool onlyRead = (flags & FILE_READ) && !(flags & (FILE_WRITE | FILE_APPEND | FILE_TRUNCATE));
    const unsigned encoding = onlyRead              ? 0
                              : (flags & FILE_READ) ? unsigned(host ? CProjectFiles::CheckHostBOM(*host) : 0)
                                                    : appEncoding();
    const CString suffix = encodingSuffix(encoding);
    const bool exists = host && fileExists(*host);
    // A handle that rewrites the file replaces it at close, so the old content stays until then.
    const bool rewrite = handle && (flags & FILE_WRITE) && (flags & FILE_TRUNCATE) && !(flags & FILE_APPEND);
    // Without a handle, or when appending, no later replacement at close will empty the file, so
    // it is emptied here.
    if (exists && (flags & FILE_TRUNCATE) && !rewrite && !createEmpty(*host, suffix)) {
        g_fileError = FILE_ERR_OPEN;
        return 0;
    }
    if (!exists && (flags & FILE_MUST_EXIST)) {
        g_fileError = FILE_ERR_MISSING;
        return 0;
    }
    // A missing file is created even when it is opened for reading; callers that don't want this
    // pass FILE_MUST_EXIST. A rewrite skips the step, as its handle produces the file.
    if (!exists && !rewrite && !(host && createEmpty(*host, suffix))) {
        g_fileError = FILE_ERR_OPEN;
        return 0;
    }
    g_fileError = FILE_OK;
    if (!handle) return 1;
    if (host)
        *handle = onlyRead ? CTextFile::OpenHostByMark(*host)
                           : CTextFile::OpenHost(*host, file_openMode(flags, encoding).GetString(),
                                                 (flags & FILE_OWNER_ONLY) != 0);
    // A name without a host path leaves the handle empty from the reset at the top, so it ends
    // here as an open error.
    g_fileError = *handle ? FILE_OK : FILE_ERR_OPEN;
    return *handle ? 1 : 0;
}

int file_exists(const wchar_t* name) {
    // FILE_MUST_EXIST keeps the test from creating the file, and the null handle keeps it from
    // opening one. The last error changes all the same.
    return file_open(name, FILE_MUST_EXIST, nullptr);
}

int file_del(const wchar_t* name) {
    if (!file_exists(name)) {
        // Replaces the code left by file_exists, so an empty name is also reported as missing.
        g_fileError = FILE_ERR_MISSING;
        return 0;
    }
    tremove(name);
    return 1;
}

int file_lastError() {
    return g_fileError;
}

void fldrpt_cogoResults(const wchar_t* text, CTextFile* report) {
    if (!text || !report) return;
    const CString all(text);
    // Text without a line feed is all title, and nothing follows the banner.
    const int feed = all.Find(L'\n');
    const CString title = feed < 0 ? all : all.Left(feed);
    report->Printf(L"\n-------------------------------\n");
    report->Printf(L" %s\n", title);
    report->Printf(L"-------------------------------\n");
    if (feed >= 0) report->Printf(L"%s\n", all.Mid(feed + 1));
}

int err_box(CString first, CString second, CString third) {
    if (first.IsEmpty() && second.IsEmpty() && third.IsEmpty()) return 0;
    CString message = first;
    // A line feed follows a text that isn't empty, so "A", "" and "C" give A and C on adjacent
    // lines with no gap.
    if (!first.IsEmpty()) message += L'\n';
    message += second;
    if (!second.IsEmpty()) message += L'\n';
    message += third;
    beep();
    AppMessageBox(message, kStopIcon);
    return 1;
}

void beep() {
    AppMessageBeep(kStopIcon);
}
