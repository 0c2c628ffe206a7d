/*
 * Derives and checks the paths of the files in one project folder. SetProjectFile comes first,
 * because the raw, automap and feature setters put the given file name into that folder, and a
 * change of project drops the raw and automap names. The getters return the stored path when full
 * is 1 and the bare name otherwise; without a raw or automap name they can build a default from
 * the folder's name. The static functions work on names alone or reach the disk by the path that
 * HostPath gives, and an error output may be null.
 */
#include "shared-library/computation/CProjectFiles.h"

#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/ComputationHost.h"
#include "shared-library/computation/HostPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

void setError(CString* error, UINT id) {
    if (error) *error = ComputationHost::Current().LoadText(id);
}

CString withoutLineBreaks(CString text) {
    text.Remove(L'\r');
    text.Remove(L'\n');
    return text;
}

// Checks a raw or automap name: 0 with the error of the step that fails, 1 when it passes
// (a name without extension gets the default one).
int checkName(CString* name, CString* error, UINT emptyId, UINT unsafeId, const wchar_t* extension,
              UINT badExtId) {
    if (!name) return 0;
    if (name->IsEmpty()) {
        setError(error, emptyId);
        return 0;
    }
    // Both tests are needed: IsAsciiOnly alone would let separators and code 127 through, and
    // IsSafeFileName alone would let letters beyond ASCII through.
    if (!CProjectFiles::IsAsciiOnly(*name) || !CProjectFiles::IsSafeFileName(*name)) {
        setError(error, unsafeId);
        return 0;
    }
    if (name->Find(L'.') < 0) {
        *name += L'.';
        *name += extension;
        return 1;
    }
    // GetExtension lowers its result, so "Job.RAW" passes for raw and keeps its spelling. "Job."
    // has a dot but an empty extension and fails.
    if (CProjectFiles::GetExtension(*name) == extension) return 1;
    setError(error, badExtId);
    return 0;
}

} // namespace

CProjectFiles::CProjectFiles() {
    InitProjectFiles();
}

void CProjectFiles::InitProjectFiles() {
    project_.Empty();
    rawFile_.Empty();
    copyRawFile_.Empty();
    automapFile_.Empty();
    featureFile_.Empty();
    rawCalculate_ = rawOverwrite_ = 0;
    // The defaults are read from the host at this moment, so a later change of them reaches this
    // object only through another call.
    const ComputationHost& host = ComputationHost::Current();
    rawEncrypt_ = host.DefaultRawEncrypt();
    automapTemplate_ = host.DefaultAutomap(1);
    useTemplate_ = 0;
}

void CProjectFiles::SetProjectFile(const CString& path) {
    CString p = path;
    if (p.Right(1) == L"\\") p = p.Left(p.GetLength() - 1);
    // The trailing backslash is removed before this comparison, so the same folder written with
    // one does not count as a change. On a real change the stored raw and automap paths still name
    // the old folder and have to go.
    if (p != project_) {
        rawFile_.Empty();
        automapFile_.Empty();
    }
    project_ = p;
}

CString CProjectFiles::GetProjectFile(int full) const {
    if (full != 1) return GetFileNameFromPath(project_);
    return project_.IsEmpty() ? project_ : project_ + L"\\";
}

CString CProjectFiles::GetDataPath() const {
    const int sep = project_.ReverseFind(L'\\');
    if (sep <= 0) return CString();
    return project_.Left(sep + 1);
}

CString CProjectFiles::MakePathName(const CString& extension) const {
    if (project_.IsEmpty()) return CString();
    // The folder's name serves as the file's name too: C:\Data\Job with .raw gives
    // C:\Data\Job\Job.raw.
    return withoutLineBreaks(project_ + L"\\" + GetFileNameFromPath(project_) + extension);
}

CString CProjectFiles::inProject(const CString& path) const {
    // An empty path clears the name, and without a project the path is kept as given. Otherwise
    // D:\x\a.raw in the project C:\Data\Job becomes C:\Data\Job\a.raw.
    if (path.IsEmpty() || project_.IsEmpty()) return path;
    const CString name = GetFileNameFromPath(path);
    if (!IsSafeFileName(name)) return CString();
    return GetProjectFile(1) + name;
}

void CProjectFiles::SetRawFile(const CString& path) {
    rawFile_ = inProject(path);
}

CString CProjectFiles::GetRawFile(int full) const {
    if (!rawFile_.IsEmpty() || project_.IsEmpty()) return pick(rawFile_, full);
    // The derived name is not stored, so IsRawAssigned stays 0 and the extension follows later
    // changes of the encryption setting, where the value 2 selects .rae.
    return pick(MakePathName(rawEncrypt_ == 2 ? L".rae" : L".raw"), full);
}

int CProjectFiles::GetIsNewRawFile() const {
    return rawFile_.IsEmpty() || !IsFileExist(rawFile_) ? 1 : 0;
}

void CProjectFiles::SetAutomapFile(const CString& path) {
    const CString name = GetFileNameFromPath(path);
    // An empty path fails the name test and so clears the setting. Without a project
    // GetProjectFile gives an empty text, and the bare name is stored.
    automapFile_ = IsSafeFileName(name) ? GetProjectFile(1) + name : CString();
}

CString CProjectFiles::GetAutomapFile(int full) const {
    // The template setting wins over an assigned file: the result is the template's file name
    // inside the project folder, not the template's own path.
    if (useTemplate_ == 1 && !project_.IsEmpty())
        return pick(GetProjectFile(1) + GetFileNameFromPath(automapTemplate_), full);
    if (automapFile_.IsEmpty() && useTemplate_ == 0) return pick(MakePathName(L"_automap.csv"), full);
    return pick(automapFile_, full);
}

CString CProjectFiles::GetAutomapTemplateFile(int full) {
    if (full != 1) return GetFileNameFromPath(automapTemplate_);
    if (automapTemplate_.Find(L'\\') < 0) {
        // The completed path is stored, which is why this getter is not const.
        automapTemplate_ = ComputationHost::Current().DefaultAutomapPath() + automapTemplate_;
    }
    return automapTemplate_;
}

void CProjectFiles::SetFeatureFile(const CString& path) {
    featureFile_ = inProject(path);
}

int CProjectFiles::CreateProjectDirectory(CString* error) const {
    if (project_.IsEmpty()) return 0;
    return CreateFolder(project_, error);
}

int CProjectFiles::Create_File(const CString& path, CString* error) {
    const auto host = HostPath(path.view());
    // This mode empties a file that already exists, so a caller that wants to keep the content
    // must test for the file first.
    std::FILE* file = host ? std::fopen(host->c_str(), "w+b") : nullptr;
    if (file && std::fclose(file) == 0) return 1;
    // errno is saved before LoadText runs, since later calls may change it. A path that HostPath
    // cannot turn into a host path is reported as ENOENT.
    const int code = host ? errno : ENOENT;
    if (error) error->Format(ComputationHost::Current().LoadText(16072).GetString(), code, path);
    return 0;
}

CString CProjectFiles::GetFileNameFromPath(const CString& path) {
    CString p = path;
    if (p.Right(1) == L"\\") p = p.Left(p.GetLength() - 1);
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and returns the whole text.
    return p.Mid(p.ReverseFind(L'\\') + 1);
}

CString CProjectFiles::GetExtension(const CString& text) {
    const int dot = text.ReverseFind(L'.');
    if (dot < 0) return CString();
    CString ext = text.Mid(dot + 1);
    return ext.MakeLower();
}

int CProjectFiles::RemoveExtension(CString* text, CString* error) {
    if (!text) return 0;
    if (text->IsEmpty()) {
        setError(error, 16088);
        return 0;
    }
    const int dot = text->ReverseFind(L'.');
    // Only the part after the last dot goes: "a.b.csv" becomes "a.b".
    if (dot >= 0) *text = text->Left(dot);
    return 1;
}

int CProjectFiles::AddExtension(CString* name, const CString& extension, CString* error) {
    if (!name) return 0;
    if (extension.IsEmpty()) {
        setError(error, 16087);
        return 0;
    }
    // With raw as the extension, "plan.txt" loses its old one first, "plan." keeps its dot, and
    // all of "plan", "plan." and "plan.txt" end as "plan.raw". The extension is expected without a
    // dot, and in lower case to match an existing one.
    if (name->Find(L'.') >= 0 && name->Right(1) != L".") {
        if (GetExtension(*name) == extension) return 1;
        if (!RemoveExtension(name, error)) return 0;
    }
    if (name->Right(1) != L".") *name += L'.';
    *name += extension;
    return 1;
}

int CProjectFiles::MakeValidAutomapName(CString* name, CString* error) {
    if (error) error->Empty();
    return checkName(name, error, 16073, 16206, L"csv", 16074);
}

int CProjectFiles::MakeValidRawfileName(CString* name, int enciphered, CString* error) {
    if (error) error->Empty();
    // Here enciphered is a yes or no flag: any non-zero value asks for rae and its own error text,
    // unlike the stored setting that GetRawFile compares with 2.
    return checkName(name, error, 16075, 16207, enciphered ? L"rae" : L"raw", enciphered ? 16077 : 16076);
}

int CProjectFiles::CreateFolder(const CString& path, CString* error) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    // create_directory returns false for a folder that is already there, so the second test turns
    // that case into success, while a plain file of that name still fails. One level is created,
    // so the parent folder must exist.
    if (host && (std::filesystem::create_directory(*host, ec) || std::filesystem::is_directory(*host, ec)))
        return 1;
    // Nothing is removed on failure: a folder of that name may hold a user's data.
    if (error) error->Format(L"%s %s.", ComputationHost::Current().LoadText(22110), path);
    return 0;
}

int CProjectFiles::IsFolderExist(const CString& path, CString* error) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    if (host && std::filesystem::exists(*host, ec)) return 1;
    setError(error, 22115);
    return 0;
}

int CProjectFiles::IsFileExist(const CString& path) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    return host && std::filesystem::exists(*host, ec) ? 1 : 0;
}

int CProjectFiles::CheckBOM(const CString& path) {
    const auto host = HostPath(path.view());
    return host ? CheckHostBOM(*host) : 0;
}

int CProjectFiles::CheckHostBOM(const std::filesystem::path& host) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    unsigned char mark[3] = {0, 0, 0};
    ssize_t got = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until it has three or
    // meets the end of the file; an interrupted read is repeated.
    for (ssize_t n; got < 3 && (n = ::read(fd, mark + got, size_t(3 - got))) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got += n;
    }
    ::close(fd);
    // The count goes along with the bytes, so the zeros left in mark by a shorter file are not
    // taken as content.
    const CTextFile::Encoding encoding =
        CTextFile::EncodingOfMark(std::string_view(reinterpret_cast<const char*>(mark), size_t(got)));
    // 0 is kept for a file that cannot be opened, so a file without a mark is reported as 1. The
    // other results are the enum's own numbers, and callers depend on these staying unchanged.
    return encoding == CTextFile::Ansi ? 1 : int(encoding);
}

int CProjectFiles::IsAsciiOnly(const CString& text) {
    for (const wchar_t c : text.str())
        if (c < 32 || c > 127) return 0;
    return 1;
}

int CProjectFiles::IsSafeFileName(const CString& name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..". This and the ban on
    // separators keep a name that is appended to the project folder from leading out of it.
    if (name.IsEmpty() || name == L"." || name.Find(L"..") >= 0) return 0;
    for (const wchar_t c : name.str())
        if (c < 32 || c == 127 || c == L'\\' || c == L'/' || c == L':') return 0;
    return 1;
}
