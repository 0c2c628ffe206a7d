#pragma once
// The names of one project's files; a project is a folder. The static operations check and
// complete file names and create folders and files.
#include "platform/framework/CString.h"

#include <filesystem>

class CProjectFiles {
public:
    CProjectFiles();
    CProjectFiles(const CProjectFiles&) = default;
    CProjectFiles& operator=(const CProjectFiles&) = default;
    virtual ~CProjectFiles() = default;

    void InitProjectFiles();
    void SetProjectFile(const CString& path);
    CString GetProjectFile(int full) const;
    CString GetDataPath() const;
    CString MakePathName(const CString& extension) const;

    // File names set by the user are reduced to their file name inside the project folder.
    void SetRawFile(const CString& path);
    CString GetRawFile(int full) const;
    int IsRawAssigned() const { return rawFile_.IsEmpty() ? 0 : 1; }
    int GetIsNewRawFile() const;
    void SetRawCalculate(UINT value) { rawCalculate_ = value; }
    UINT GetRawCalculate() const { return rawCalculate_; }
    void SetRawOverwrite(UINT value) { rawOverwrite_ = value; }
    UINT GetRawOverwrite() const { return rawOverwrite_; }
    void SetRawEncrypt(UINT value) { rawEncrypt_ = value; }
    UINT GetRawEncrypt() const { return rawEncrypt_; }
    void SetUseTemplateFlag(UINT value) { useTemplate_ = value; }
    UINT GetUseTemplateFlag() const { return useTemplate_; }
    void SetCopyRawFile(const CString& path) { copyRawFile_ = path; }
    CString GetCopyRawFile(int full) const { return pick(copyRawFile_, full); }
    int IsCopyRawFile() const { return IsFileExist(copyRawFile_); }
    void SetAutomapFile(const CString& path);
    CString GetAutomapFile(int full) const;
    void SetAutomapTemplateFile(const CString& path) { automapTemplate_ = path; }
    CString GetAutomapTemplateFile(int full);
    void SetFeatureFile(const CString& path);
    CString GetFeatureFile(int full) const { return pick(featureFile_, full); }
    int CreateProjectDirectory(CString* error) const;
    int IsProjectFolderExist(CString* error) const { return IsFolderExist(project_, error); }
    static int Create_File(const CString& path, CString* error);

    static CString GetFileNameFromPath(const CString& path);
    static CString GetExtension(const CString& text);
    static int RemoveExtension(CString* text, CString* error);
    static int AddExtension(CString* name, const CString& extension, CString* error);
    static int MakeValidAutomapName(CString* name, CString* error);
    static int MakeValidRawfileName(CString* name, int enciphered, CString* error);
    static int CreateFolder(const CString& path, CString* error);
    static int IsFolderExist(const CString& path, CString* error);
    static int IsFileExist(const CString& path);
    // 0 cannot open, 1 no mark, 2 UTF-8, 3 UTF-16LE.
    static int CheckBOM(const CString& path);
    static int CheckHostBOM(const std::filesystem::path& host);
    static int IsAsciiOnly(const CString& text);
    // 1 when the text can serve as a file name inside a folder: not empty, no separator,
    // no "..", no control character.
    static int IsSafeFileName(const CString& name);

private:
    static CString pick(const CString& path, int full) {
        return full == 1 ? path : GetFileNameFromPath(path);
    }
    CString inProject(const CString& path) const;

    CString project_;
    CString rawFile_;
    CString copyRawFile_;
    UINT rawEncrypt_ = 0;
    UINT rawCalculate_ = 0;
    UINT rawOverwrite_ = 0;
    CString automapFile_;
    CString automapTemplate_;
    UINT useTemplate_ = 0;
    CString featureFile_;
};
