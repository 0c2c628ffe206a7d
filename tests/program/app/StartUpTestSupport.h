#pragma once
// Scripted start screens and instrument screens for the start-up, and the repository's demo
// project copied into a test's device root.
#include "platform/system/Registry.h"
#include "program/app/CInstrumentScreenServices.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CStartScreenServices.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

// A text value of the application's registry key, or what is missing.
inline CString RegistryText(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, CQuovaleApp::kRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"(no key)";
    wchar_t buffer[260] = {};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? CString(buffer) : CString(L"(no value)");
}

// The demo device folder of the repository.
inline std::filesystem::path DemoDeviceSource() {
    return std::filesystem::path(PL_TEST_DATA) / ".." / ".." / "demo" / "device";
}

// Copies the demo's "QV Projects" into the root, and the user dictionaries that hold the demo
// project's coordinate system into the program folder's "\mapping" (the root by default); the
// project opens as "\QV Projects\Demo".
inline void CopyDemoProjects(const std::filesystem::path& root, std::filesystem::path programFolder = {}) {
    const auto options =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(DemoDeviceSource() / "QV Projects", root / "QV Projects", options);
    if (programFolder.empty()) programFolder = root;
    std::filesystem::copy(DemoDeviceSource() / "Programs" / "mapping", programFolder / "mapping", options);
}

// Answers the start dialog from a list, recording what it was shown.
class ScriptedStart : public CStartScreenServices {
public:
    ScriptedStart() { Install(this); }
    ~ScriptedStart() override { Install(nullptr); }
    StartChoice RunStartDialog(const CString& projectsFolder, const CString& recent, int autoOpen) override {
        shownFolders.push_back(projectsFolder);
        if (choices.empty()) return StartChoice{};
        StartChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }
    // Opens the project folder (device form) from the projects folder.
    void OpenNext(const CString& folder, const CString& name) {
        StartChoice choice;
        choice.result = StartChoice::kOpenProject;
        choice.projectsFolder = folder;
        choice.projectName = name;
        choice.projectPath = folder + L"\\" + name + L"\\";
        choices.push_back(choice);
    }

    std::deque<StartChoice> choices;
    std::vector<CString> shownFolders;
};

// Answers the reconnect dialog from a list (then leaves) and counts the profile dialogs.
class ScriptedInstrumentScreens : public CInstrumentScreenServices {
public:
    ScriptedInstrumentScreens() { Install(this); }
    ~ScriptedInstrumentScreens() override { Install(nullptr); }
    int RunReconnectDialog() override {
        ++reconnectDialogs;
        if (answers.empty()) return kLeave;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RunProfileDialog() override { ++profileDialogs; }

    std::deque<int> answers;
    int reconnectDialogs = 0;
    int profileDialogs = 0;
};

// A driver whose first connections fail; it records every call.
class FlakyInstruments : public CInstrumentServices {
public:
    FlakyInstruments() { Install(this); }
    ~FlakyInstruments() override { Install(nullptr); }
    int IsConnected(int) override { return connected; }
    int Connect(int, CProgressWnd*) override {
        ++connects;
        connected = connects > failures ? 1 : 0;
        return connected;
    }
    int ResumeLink(int, CProgressWnd*) override {
        ++resumes;
        return resumeWorks;
    }
    void DisconnectAll() override { connected = 0; }

    int failures = 0;
    int connected = 0;
    int connects = 0;
    int resumes = 0;
    int resumeWorks = 1;
};
