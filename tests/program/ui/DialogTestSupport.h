#pragma once
// An application scaled by the screen's density, and dialog services that record what the
// dialogs asked of them.
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CDialogServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/Screens.h"
#include "tests/support/TestOutput.h"

#include <filesystem>
#include <vector>

// Made after the test's harness, so that it reads that screen's density.
class DialogTestApp : public CQVBaseApp {
public:
    DialogTestApp() { GetHiDpi()->InitScaling(); }
};

class RecordingServices : public CDialogServices {
public:
    RecordingServices() { Install(this); }
    ~RecordingServices() override { Install(nullptr); }
    int GetPowerStatus() override { return power; }
    CString GetHelpFolder() override { return helpFolder; }
    bool IsActionKey(int action, UINT key) override {
        for (auto [a, k] : keys)
            if (a == action && k == key) return true;
        return false;
    }
    void ShowMessage(const CString& title, const CString& text) override {
        messages.push_back(title + L"|" + text);
    }
    bool OpenDocument(const std::filesystem::path& file) override {
        opened.push_back(file);
        return true;
    }

    int power = 1;
    CString helpFolder;
    std::vector<std::pair<int, UINT>> keys;
    std::vector<CString> messages;
    std::vector<std::filesystem::path> opened;
};

inline void OpenResources() {
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
}

inline std::filesystem::path ShotPath(const char* name) {
    return TestOutputPath(name);
}
