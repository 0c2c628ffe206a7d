/*
 * Checks how the files of a survey project get their names and places, how names are checked, and
 * how folders and files are created on the device. The project folder anchors the rest: names are
 * derived from it, or assigned and then joined to it without their own folder. The fixture
 * supplies the application settings and direct access to the bytes on disk, where "plain" and the
 * device path "\\plain" mean the same file.
 */
#include "DeviceFolder.h"

#include "shared-library/computation/CProjectFiles.h"

class ProjectFiles : public DeviceFolder {};

TEST_F(ProjectFiles, NamesFromTheProjectFolder) {
    app_.automapPath = L"\\Templates\\";
    app_.SetDefaultRawEncrypt(1);
    CProjectFiles files;
    // With no project folder there is nothing to derive a raw file from, while the template path
    // comes from the application.
    EXPECT_EQ(files.GetRawFile(1), L"");
    EXPECT_EQ(files.GetAutomapTemplateFile(1), L"\\Templates\\survey.csv");
    files.SetProjectFile(L"\\Data\\Job1\\");
    // The argument 1 asks for the full path and 0 for the bare name. The closing backslash doesn't
    // hide the folder name Job1.
    EXPECT_EQ(files.GetProjectFile(1), L"\\Data\\Job1\\");
    EXPECT_EQ(files.GetProjectFile(0), L"Job1");
    EXPECT_EQ(files.GetDataPath(), L"\\Data\\");
    EXPECT_EQ(files.GetRawFile(1), L"\\Data\\Job1\\Job1.raw");
    // This overrides the application's default of 1, and the derived extension changes from raw to
    // rae.
    files.SetRawEncrypt(2);
    EXPECT_EQ(files.GetRawFile(0), L"Job1.rae");
    EXPECT_EQ(files.GetAutomapFile(1), L"\\Data\\Job1\\Job1_automap.csv");
    files.SetUseTemplateFlag(1);
    EXPECT_EQ(files.GetAutomapFile(1), L"\\Data\\Job1\\survey.csv");

    // Only the last part of an assigned path is kept, so the file still lands in the project
    // folder.
    files.SetRawFile(L"\\Elsewhere\\mine.raw");
    files.SetAutomapFile(L"\\Else\\map.csv");
    EXPECT_EQ(files.GetRawFile(1), L"\\Data\\Job1\\mine.raw");
    // The same folder without its closing backslash is still the same project and keeps the
    // assigned raw file. Another folder drops it.
    files.SetProjectFile(L"\\Data\\Job1");
    EXPECT_EQ(files.IsRawAssigned(), 1);
    files.SetProjectFile(L"\\Data\\Job2");
    EXPECT_EQ(files.IsRawAssigned(), 0);

    CProjectFiles top;
    // A folder directly below the root, or a bare name, has no data path above it.
    top.SetProjectFile(L"\\Job");
    EXPECT_EQ(top.GetDataPath(), L"");
    top.SetProjectFile(L"Job");
    EXPECT_EQ(top.GetDataPath(), L"");
}

TEST_F(ProjectFiles, FileNamesStayInTheProject) {
    CProjectFiles files;
    files.SetProjectFile(L"\\Data\\Job1");
    // A name that points to the parent folder is not taken over, and the derived name stays in
    // use.
    files.SetRawFile(L"..");
    EXPECT_EQ(files.GetRawFile(1), L"\\Data\\Job1\\Job1.raw");
    files.SetFeatureFile(L"\\x\\codes.fcf");
    EXPECT_EQ(files.GetFeatureFile(1), L"\\Data\\Job1\\codes.fcf");
    EXPECT_EQ(CProjectFiles::IsSafeFileName(L"a\x01"), 0);
    EXPECT_EQ(CProjectFiles::IsSafeFileName(L"a/b"), 0);
    EXPECT_EQ(CProjectFiles::IsSafeFileName(L"job.raw"), 1);
}

TEST_F(ProjectFiles, NameChecks) {
    // A missing extension is added, but a raw extension on an enciphered file is refused rather
    // than changed. The comparison ignores case, so JOB.RAW passes. A refused name stays as it
    // was.
    struct Case {
        const wchar_t* in;
        int enciphered;
        int ok;
        const wchar_t* out;
    } raw[] = {{L"job", 1, 1, L"job.rae"},
               {L"JOB.RAW", 0, 1, L"JOB.RAW"},
               {L"job.raw", 1, 0, L"job.raw"},
               {L"j\u00f6b", 0, 0, L"j\u00f6b"},
               {L"", 0, 0, L""},
               {L"..\\up", 0, 0, L"..\\up"}};
    for (const Case& c : raw) {
        // Both are new for each case, so an error text left from an earlier case can't satisfy the
        // check below.
        CString name = c.in, error;
        EXPECT_EQ(CProjectFiles::MakeValidRawfileName(&name, c.enciphered, &error), c.ok) << name.utf8();
        EXPECT_EQ(name, c.out);
        EXPECT_EQ(error.IsEmpty(), c.ok == 1);
    }
    CString map = L"codes";
    EXPECT_EQ(CProjectFiles::MakeValidAutomapName(&map, nullptr), 1);
    EXPECT_EQ(map, L"codes.csv");
    map = L"codes.txt";
    EXPECT_EQ(CProjectFiles::MakeValidAutomapName(&map, nullptr), 0);
    EXPECT_EQ(CProjectFiles::MakeValidAutomapName(nullptr, nullptr), 0);

    CString name = L"file.TXT";
    EXPECT_EQ(CProjectFiles::AddExtension(&name, L"txt", nullptr), 1);
    EXPECT_EQ(name, L"file.TXT");
    // Unlike the name checks above, AddExtension replaces a different extension. One that differs
    // only in case is kept.
    EXPECT_EQ(CProjectFiles::AddExtension(&name, L"csv", nullptr), 1);
    EXPECT_EQ(name, L"file.csv");
    // A closing dot counts as an empty extension, so no second dot appears.
    name = L"file.";
    EXPECT_EQ(CProjectFiles::AddExtension(&name, L"csv", nullptr), 1);
    EXPECT_EQ(name, L"file.csv");
    CString error;
    EXPECT_EQ(CProjectFiles::AddExtension(&name, L"", &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(CProjectFiles::GetExtension(L"\\a.b\\c"), L"b\\c");
    EXPECT_EQ(CProjectFiles::GetFileNameFromPath(L"\\a\\b\\"), L"b");
    CString empty;
    EXPECT_EQ(CProjectFiles::RemoveExtension(&empty, &error), 0);
}

TEST_F(ProjectFiles, FoldersFilesAndMarks) {
    CProjectFiles files;
    CString error;
    EXPECT_EQ(files.CreateProjectDirectory(&error), 0);
    files.SetProjectFile(L"\\Job1");
    EXPECT_EQ(files.IsProjectFolderExist(&error), 0);
    EXPECT_EQ(error, L"The folder does not exist.");
    EXPECT_EQ(files.CreateProjectDirectory(&error), 1);
    // A folder that already exists counts as success.
    EXPECT_EQ(files.CreateProjectDirectory(&error), 1);
    EXPECT_EQ(files.IsProjectFolderExist(nullptr), 1);
    // A failed creation reports and removes nothing.
    writeBytes("plain", "data");
    // A file already holds this name, so the folder can't be made, and the file must keep its
    // content.
    EXPECT_EQ(CProjectFiles::CreateFolder(L"\\plain", &error), 0);
    EXPECT_EQ(error, L"Cannot create the folder \\plain.");
    EXPECT_EQ(readBytes("plain"), "data");
    // Only the last level is created, and the parents \a and \a\b don't exist.
    EXPECT_EQ(CProjectFiles::CreateFolder(L"\\a\\b\\c", nullptr), 0);

    EXPECT_EQ(CProjectFiles::Create_File(L"\\Job1\\f.txt", &error), 1);
    EXPECT_EQ(CProjectFiles::Create_File(L"\\nofolder\\f.txt", &error), 0);
    EXPECT_NE(error.Find(L"\\nofolder\\f.txt"), -1);
    // 0 means the file can't be read, 1 that it has no mark. An empty file is in the second group.
    EXPECT_EQ(CProjectFiles::CheckBOM(L"\\missing"), 0);
    EXPECT_EQ(CProjectFiles::CheckBOM(L"\\Job1\\f.txt"), 1);
    // EF BB BF marks UTF-8 and FF FE marks UTF-16 little-endian. The short file has two of the
    // three UTF-8 bytes, which isn't a mark.
    writeBytes("u8", "\xEF\xBB\xBFx");
    writeBytes("u16", "\xFF\xFE");
    writeBytes("short", "\xEF\xBB");
    EXPECT_EQ(CProjectFiles::CheckBOM(L"\\u8"), 2);
    // The file was written as u16, so device paths are found without regard to case.
    EXPECT_EQ(CProjectFiles::CheckBOM(L"\\U16"), 3);
    EXPECT_EQ(CProjectFiles::CheckBOM(L"\\short"), 1);
    EXPECT_EQ(CProjectFiles::IsAsciiOnly(L""), 1);
    EXPECT_EQ(CProjectFiles::IsAsciiOnly(L"a\tb"), 0);
}
