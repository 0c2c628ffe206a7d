#pragma once
// The launcher's splash: a full-screen picture with the version that, half a second after it shows,
// puts the device in order for the main program (shortcuts, autostart entries, the input-method
// library, the free-memory question, the main program's executable), starts the main program with
// the launcher's folder and ends ten seconds later, the splash painting on meanwhile.
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDialog.h"
#include "platform/system/MemoryStatus.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct LauncherSetup {
    std::filesystem::path module;         // the launcher's own file
    std::vector<std::wstring> arguments;  // given to the main program after its folder
    std::function<MEMORYSTATUS()> memory; // GlobalMemoryStatus when empty
    // Nobody to answer a box: its text goes to standard error and it is taken as No (or OK).
    bool unattended = false;
};

class CSplashDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 102;
    static constexpr UINT kIconGroup = 128;
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT kStartDelayMs = 500;
    static constexpr UINT_PTR kPauseTimer = 2;
    static constexpr UINT kPauseMs = 10000;
    static constexpr DWORD kLeastFreeMb = 12;
    // End codes.
    static constexpr int kStarted = 1;
    static constexpr int kNotStarted = 2;

    explicit CSplashDlg(LauncherSetup setup);
    ~CSplashDlg() override;

    BOOL OnInitDialog() override;
    // The version's and the overlay's origins on this screen; answers 1.
    int GetTextOrigins(CPoint& version, CPoint& overlay, int stretchedFull) const;
    // Steps of the start-up up to the main program's start: 1 when it was started, 0 otherwise.
    int RunStartup();
    // The device's autostart list; 1 when it names the product afterwards, 0 when it cannot be opened.
    BOOL AddAutostartEntry();

private:
    void onPaint();
    void onTimer(UINT_PTR id);
    void coverScreen();
    void addDesktopEntries();
    bool enoughMemory();
    int startMainProgram(const std::filesystem::path& program, const std::filesystem::path& folder);
    int ask(const CString& text, UINT type);

    LauncherSetup setup_;
    HICON icon_ = nullptr;
    CBitmap bitmap_;
    bool startTried_ = false;
    int started_ = 0;
};
