/*
 * Lets tests work on a project without starting the application: the fixture makes its document
 * the one the application finds first and puts a recorder in place of the prompts. A test then
 * lays out or reads files in the project's host folder, opens the point table if it needs one, and
 * checks what was recorded. The document lookup and the prompt services are static, so TearDown
 * takes them out again while the members they lead to still exist.
 */
#pragma once
// An application with an open project document over a fresh device root; the prompts are
// recorded and answered by the test.
#include "AppTestSupport.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <string>
#include <vector>

class RecordingPrompts : public CProjectPromptServices {
public:
    void ShowMessage(const CString& title, const CString& message) override {
        titles.push_back(title.utf8());
        shown.push_back(message.utf8());
    }
    int AskYesNo(const CString& title, const CString& message) override {
        asked.push_back(message.utf8());
        // The same answer goes to each question until the test changes it.
        return answer;
    }
    std::vector<std::string> titles; // of the messages shown
    std::vector<std::string> shown;
    std::vector<std::string> asked;
    int answer = 1;
};

class ProjectTest : public AppFolderTest {
protected:
    static constexpr const wchar_t* kProject = L"\\QV Projects\\Job1";

    void SetUp() override {
        AppFolderTest::SetUp();
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        // The application is handed the address of doc cast to a template, and the lookup above
        // casts it back. There is no real template behind the pointer, so it must not be used as
        // one.
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        CProjectPromptServices::Install(&prompts);
        std::filesystem::create_directories(projectHost());
    }
    void TearDown() override {
        CProjectPromptServices::Install(nullptr);
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        AppFolderTest::TearDown();
    }
    std::filesystem::path projectHost() const { return folder / "device" / "QV Projects" / "Job1"; }
    std::filesystem::path hostFile(const std::string& name) const { return projectHost() / name; }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(hostFile(name), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(hostFile(name), std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The document with the project set and an open, empty point table.
    CSvPnts& openPoints() {
        doc.GetProjectFiles().SetProjectFile(kProject);
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Job1");
        doc.GetPoints()->SetPointGroup(group);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a reference. A failed open is reported and the test goes on.
        EXPECT_EQ(group->OpenTable(doc.GetProjectFiles().MakePathName(L".dbf")), 1);
        return *doc.GetPoints();
    }
    static Pnt pnt(const wchar_t* id, double e = 100, double n = 200, double z = 10,
                   const wchar_t* desc = L"") {
        Pnt p(e, n, z);
        p.idTxt = id;
        p.desc = desc;
        return p;
    }

    CQuovaleApp app;
    CQuovaleDoc doc;
    RecordingPrompts prompts;
};
