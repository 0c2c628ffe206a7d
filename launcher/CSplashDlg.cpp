#include "launcher/CSplashDlg.h"

#include "launcher/AutostartList.h"
#include "launcher/DesktopEntries.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherNames.h"
#include "launcher/SplashLayout.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/Icon.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Process.h"
#include "platform/system/WideText.h"

#include "Version.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kVersionLine = L"Version:  " PL_VERSION_PRODUCT;
constexpr int kVersionPointTenths = 100;
constexpr COLORREF kVersionColour = RGB(255, 255, 255);

SIZE ScreenSize() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

CSplashDlg::CSplashDlg(LauncherSetup setup) : CDialog(kTemplate), setup_(std::move(setup)) {
    icon_ = LoadIconById(kIconGroup);
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return 0;
    });
    MapMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
        onTimer(UINT_PTR(id));
        return 0;
    });
}

CSplashDlg::~CSplashDlg() {
    if (icon_) DestroyIcon(icon_);
}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    bitmap_.LoadBitmap(splash::BitmapFor(ScreenSize()));
    SetIcon(icon_, TRUE);
    SetIcon(icon_, FALSE);
    SetTimer(kStartTimer, kStartDelayMs);
    Invalidate(TRUE);
    UpdateWindow();
    CString caption;
    caption.Format(L"Starting %s", launcher::kProductName);
    SetWindowText(caption);
    return TRUE;
}

int CSplashDlg::GetTextOrigins(CPoint& version, CPoint& overlay, int stretchedFull) const {
    const auto origins = splash::Origins(ScreenSize(), stretchedFull != 0);
    version = CPoint(origins.version.x, origins.version.y);
    overlay = CPoint(origins.overlay.x, origins.overlay.y);
    return 1;
}

// Done on every paint, before drawing, so that the picture is drawn over the whole screen; a window
// already in place is left alone, or the move would ask for the paint again.
void CSplashDlg::coverScreen() {
    const SIZE screen = ScreenSize();
    CRect now;
    GetWindowRect(&now);
    if (now == CRect(0, 0, screen.cx, screen.cy)) return;
    SetWindowPos(nullptr, 0, 0, screen.cx, screen.cy, 0);
}

void CSplashDlg::onPaint() {
    coverScreen();
    CPaintDC dc(this);
    const SIZE screen = ScreenSize();
    bool stretchedFull = false;
    if (bitmap_.GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* previous = memory.SelectObject(&bitmap_);
        const SIZE size = bitmap_.GetSize();
        const auto placed = splash::Place(screen, size);
        stretchedFull = placed.stretchedFull;
        if (placed.size.cx == size.cx && placed.size.cy == size.cy)
            dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        else
            dc.StretchBlt(0, 0, placed.size.cx, placed.size.cy, &memory, 0, 0, size.cx, size.cy, SRCCOPY);
        memory.SelectObject(previous);
    } else {
        dc.FillSolidRect(0, 0, screen.cx, screen.cy, RGB(0, 0, 0));
    }
    // The overlay label of this build is "SKIP_SPLASH_OVERLAY": only the version line is drawn.
    CPoint version, overlay;
    GetTextOrigins(version, overlay, stretchedFull);
    dc.SetBkMode(TRANSPARENT);
    CFont font;
    font.CreatePointFont(kVersionPointTenths, L"Tahoma", &dc);
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetTextColor(kVersionColour);
    dc.TextOut(version.x, version.y, kVersionLine);
    dc.SelectObject(previousFont);
}

void CSplashDlg::onTimer(UINT_PTR id) {
    KillTimer(id);
    if (id == kStartTimer) {
        started_ = RunStartup();
        // The pause runs on the message loop, so the splash keeps painting.
        if (startTried_) {
            SetTimer(kPauseTimer, kPauseMs);
            return;
        }
    } else if (id != kPauseTimer) {
        return;
    }
    EndDialog(started_ == 1 ? kStarted : kNotStarted);
}

int CSplashDlg::RunStartup() {
    const fs::path folder = launcher::ProgramFolder(setup_.module);
    addDesktopEntries();
    AddAutostartEntry();
    launcher::InstallInputMethod(folder);
    if (!enoughMemory()) return 0;
    const auto choice = launcher::ChooseExecutable(folder);
    if (choice.refreshFailed) {
        CString text;
        text.Format(L"%s could not be updated from %s.", launcher::kProductName,
                    CString::FromUtf8((folder / launcher::kRefreshCopy).string()).GetString());
        ask(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (!choice.program) {
        CString text;
        text.Format(L"%s not installed. Please re-install.", launcher::kProductName);
        ask(text, MB_OK);
        return 0;
    }
    return startMainProgram(*choice.program, folder);
}

BOOL CSplashDlg::AddAutostartEntry() {
    const auto list = DeviceRoot::ToHost(launcher::kAutostartList);
    return list ? AddToAutostartList(*list) : FALSE;
}

// The shortcuts and the desktop's autostart entry; their results do not stop the start-up.
void CSplashDlg::addDesktopEntries() {
    const auto iconFile = ResourceLibrary::Instance().IconPath(kIconGroup);
    std::optional<fs::path> icon;
    std::error_code noFolder;
    if (iconFile) icon = fs::absolute(*iconFile, noFolder);
    const auto entry = launcher::DesktopEntryText(setup_.module, icon);
    if (!entry) return;
    const auto folders = launcher::FindUserFolders();
    launcher::WriteShortcuts(folders, *entry);
    launcher::WriteAutostartEntry(folders, *entry);
}

bool CSplashDlg::enoughMemory() {
    MEMORYSTATUS status;
    if (setup_.memory)
        status = setup_.memory();
    else
        GlobalMemoryStatus(&status);
    const DWORD megabytes = status.dwAvailPhys >> 20;
    if (megabytes >= kLeastFreeMb) return true;
    CString text;
    text.Format(
        L"Available free memory space is %4.1fMB and a minimum of 12MB is required, continuing may cause "
        L"inconsistent program behaviour. Continue with program start up?",
        double(megabytes));
    return ask(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The folder, with its trailing separator, is the main program's first argument.
int CSplashDlg::startMainProgram(const fs::path& program, const fs::path& folder) {
    startTried_ = true;
    std::vector<std::wstring> arguments{pl::sys::FromUtf8(folder.string())};
    arguments.insert(arguments.end(), setup_.arguments.begin(), setup_.arguments.end());
    HANDLE process = pl::sys::StartProcess(program, arguments);
    if (!process) return 0;
    CloseHandle(process);
    return 1;
}

int CSplashDlg::ask(const CString& text, UINT type) {
    if (!setup_.unattended) return ::MessageBox(m_hWnd, text, launcher::kProductName, type);
    std::fprintf(stderr, "SplashTervo: %s\n", text.utf8().c_str());
    return (type & MB_YESNO) == MB_YESNO ? IDNO : IDOK;
}
