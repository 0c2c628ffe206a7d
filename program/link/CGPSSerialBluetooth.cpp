// The built-in Bluetooth module of the link object: its power through the device library and its
// AT commands on serial port 1 for dialling and discovery.
#include "platform/framework/CWinApp.h"
#include "platform/kits/CProgressWnd.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDevice.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>

namespace {

constexpr int kModulePort = 1;
constexpr int kModuleBaud = 19200;
constexpr int kQuietReads = 6;
constexpr DWORD kCommandPauseMs = 2000, kReplyPauseMs = 1000, kPowerPauseMs = 500;
constexpr DWORD kReplyBytes = 2000;
// The device library's name on the handheld ("Varsel.dll") as this system builds it.
constexpr const char* kPowerLibraryFile = "libVarsel.so";

enum Text : UINT {
    kLibraryMissing = 15292,
    kEntryMissing = 15293,
    kSearching = 16078,
    kModuleTitle = 27086,
    kNothingFound = 27088,
    kPickTitle = 27090,
    kSearchAgain = 27091,
};

void moduleMessage(UINT text) {
    CLinkServices::Current().ShowModuleMessage(CLoadStr(kModuleTitle), CLoadStr(text));
}

bool contains(const std::string& text, const char* what) {
    return text.find(what) != std::string::npos;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isHexWord(const std::string& word) {
    return word.size() == 12 && std::all_of(word.begin(), word.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

CString addressText(std::uint64_t address) {
    CString text;
    text.Format(L"0x%012llX", static_cast<unsigned long long>(address));
    return text;
}

} // namespace

struct CGPSSerial::PowerLibrary {
    // The library's exports answer ints; the program does not use the two answers.
    using Initialize = int (*)();
    using SetPower = int (*)(int);
    using GetPower = int (*)();
    ~PowerLibrary() {
        if (handle) dlclose(handle);
    }
    void* handle = nullptr;
    Initialize initialize = nullptr;
    SetPower setPower = nullptr;
    GetPower getPower = nullptr;
};

void CGPSSerial::PowerLibraryRelease::operator()(PowerLibrary* library) const {
    delete library;
}

int CGPSSerial::LoadPowerLibrary() {
    if (!power_) power_.reset(new PowerLibrary);
    PowerLibrary& lib = *power_;
    if (!lib.handle) {
        // Always by its full path: a library found through the search path is never loaded.
        const auto path = std::filesystem::path(services().GetProgramFolder()) / kPowerLibraryFile;
        if (path.is_absolute()) lib.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            moduleMessage(kLibraryMissing);
            return 0;
        }
    }
    auto bind = [&](auto& entry, const char* name) {
        if (!entry)
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(lib.handle, name));
        return entry != nullptr;
    };
    const bool bound = bind(lib.setPower, "SetR7BluetoothPower") & bind(lib.getPower, "GetR7BluetoothPower") &
                       bind(lib.initialize, "Initialize");
    if (!bound) {
        moduleMessage(kEntryMissing);
        return 0;
    }
    return 1;
}

int CGPSSerial::CycleModulePower(int initialize) {
    if (LoadPowerLibrary() != 1) return 1;
    if (initialize == 1) power_->initialize();
    power_->setPower(0);
    services().Clock().Pause(kPowerPauseMs);
    power_->setPower(1);
    return 1;
}

int CGPSSerial::IsModulePowered() {
    if (LoadPowerLibrary() != 1) return 0;
    return power_->getPower() > 0 ? 1 : 0;
}

int CGPSSerial::WriteCommand(const char* text, int length) {
    // Never traced: the commands carry the device's PIN.
    if (!text || !*text) return 0;
    std::unique_lock writing(writeLock_);
    if (!port_.IsOpen()) return 0;
    const DWORD n = length > 0 ? DWORD(length) : DWORD(std::strlen(text));
    DWORD written = 0;
    const bool ok = port_.Write(text, n, &written, writeStop_.Fd()) && written == n;
    writing.unlock();
    services().Clock().Pause(kCommandPauseMs);
    return ok ? 1 : 0;
}

int CGPSSerial::ReadReply(std::string* reply) {
    services().Clock().Pause(kReplyPauseMs);
    if (!reply) return 0;
    char buffer[kReplyBytes];
    DWORD got = 0;
    if (!port_.Read(buffer, kReplyBytes, &got)) return 0;
    reply->assign(buffer, got);
    return 1;
}

int CGPSSerial::openModulePort() {
    if (OpenComPort(kModulePort, kModuleBaud, 8, 1, 0, 1, 1) != 1) return 0;
    // A reply read takes what has come during its pause; a port left to block until its buffer
    // is full would wait for ever on a quiet module.
    COMMTIMEOUTS atOnce;
    atOnce.ReadIntervalTimeout = MAXDWORD;
    boundWrites(atOnce, kModuleBaud);
    return port_.SetTimeouts(atOnce) ? 1 : 0;
}

bool CGPSSerial::readReplies(const std::function<int(const std::string&)>& accept) {
    for (int quiet = 0; quiet < kQuietReads;) {
        std::string reply;
        if (!ReadReply(&reply)) return false;
        quiet = reply.empty() ? quiet + 1 : 0;
        const int verdict = accept(reply);
        if (verdict != 1) return verdict == 2;
    }
    return false;
}

int CGPSSerial::DialBluetoothDevice(const CString& address, const CString& pin) {
    // Only checked values go into a command.
    if (!CBTDevice::ValidateAddress(address) || !CBTDevice::ValidatePIN(pin)) return 0;
    CycleModulePower(1);
    if (!IsModulePowered() || !openModulePort()) return 0;
    std::string reply;
    const std::string pinCommand = "ATS318=" + pin.narrow() + "\r";
    if (!WriteCommand(pinCommand.c_str(), 0)) return 0;
    ReadReply(&reply);
    const std::string dial = "ATD " + address.Mid(2).narrow() + ",1101\r";
    if (!WriteCommand(dial.c_str(), 0)) return 0;
    const bool connected = readReplies([](const std::string& r) {
        if (contains(r, "CONNECT")) return 2;
        return contains(r, "NO CARRIER") || contains(r, "NO ANSWER") ? 0 : 1;
    });
    port_.Close();
    return connected ? 1 : 0;
}

int CGPSSerial::ConnectBluetoothDevice(int& port, int& baud, const CString& address, const CString& pin,
                                       const CString&) {
    const int dialled = DialBluetoothDevice(address, pin);
    if (dialled == 1) port = kModulePort, baud = kModuleBaud;
    return dialled;
}

int CGPSSerial::ParseInquiryReply(const std::string& reply, std::vector<std::string>& addresses) {
    if (reply.empty()) return 1;
    if (contains(reply, "ERROR") || contains(reply, "NO CARRIER")) return 0;
    for (const std::string& line : lines(reply)) {
        if (equalNoCase(line, "OK")) return 0;
        const std::string word = line.substr(0, line.find(' '));
        // Only twelve hexadecimal digits make an address.
        if (!isHexWord(word)) continue;
        const bool known = std::any_of(addresses.begin(), addresses.end(),
                                       [&](const std::string& a) { return equalNoCase(a, word); });
        if (!known) addresses.push_back(word);
    }
    return 1;
}

int CGPSSerial::ParseServiceReply(const std::string& reply, CString& name) {
    if (reply.empty()) return 1;
    if (contains(reply, "ERROR") || contains(reply, "NO CARRIER")) return 0;
    const auto all = lines(reply);
    for (std::size_t k = 1; k < all.size(); ++k) {
        if (std::count(all[k].begin(), all[k].end(), ',') != 2) continue;
        name = CString(all[k - 1].c_str());
        break;
    }
    return 1;
}

int CGPSSerial::QueryServiceName(const std::string& address, CString& name) {
    name.Empty();
    const std::string command = "AT+BSRV " + address + "\r";
    if (!WriteCommand(command.c_str(), 0)) return 0;
    return readReplies([&](const std::string& r) {
        if (!ParseServiceReply(r, name)) return 0;
        return name.IsEmpty() ? 1 : 2;
    })
               ? 1
               : 0;
}

bool CGPSSerial::IsDeviceFound(const std::vector<BTFoundDevice>& found, std::uint64_t address) {
    return std::any_of(found.begin(), found.end(),
                       [&](const BTFoundDevice& d) { return d.address == address; });
}

void CGPSSerial::ClearFoundDevices(std::vector<BTFoundDevice>& found) {
    found.clear();
}

void CGPSSerial::QueryFoundDevices(const std::vector<std::string>& addresses,
                                   std::vector<BTFoundDevice>& found) {
    for (const std::string& text : addresses) {
        const std::uint64_t high = std::stoull(text.substr(0, text.size() - 6), nullptr, 16);
        const std::uint64_t low = std::stoull(text.substr(text.size() - 6), nullptr, 16);
        const std::uint64_t address = (high << 24) + low;
        if (IsDeviceFound(found, address)) continue;
        CString name;
        if (QueryServiceName(text, name)) found.push_back({name, address});
    }
}

int CGPSSerial::InquireBluetoothDevices(std::vector<BTFoundDevice>& found) {
    CycleModulePower(1);
    if (!IsModulePowered() || !openModulePort()) return 0;
    std::string reply;
    if (!WriteCommand("ATS319=0\r", 0)) return 0;
    ReadReply(&reply);
    if (!WriteCommand("ATS320=0\r", 0)) return 0;
    ReadReply(&reply);
    std::vector<std::string> addresses;
    if (WriteCommand("AT+BINQ\r", 0)) {
        readReplies([&](const std::string& r) { return ParseInquiryReply(r, addresses); });
        QueryFoundDevices(addresses, found);
    }
    port_.Close();
    return int(found.size());
}

int CGPSSerial::ChooseBluetoothDevice(std::unique_ptr<CBTDevice>& device, CProgressWnd* progress,
                                      CWnd* parent) {
    device.reset();
    std::vector<BTFoundDevice> found;
    for (;;) {
        if (progress) {
            progress->SetText(CLoadStr(kSearching));
            progress->Show();
        } else if (CWinApp* app = AfxGetApp()) {
            app->DoWaitCursor(1);
        }
        ClearFoundDevices(found);
        InquireBluetoothDevices(found);
        if (progress)
            progress->Hide();
        else if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(-1);
        if (found.empty()) moduleMessage(kNothingFound);

        std::vector<CString> captions;
        for (const BTFoundDevice& d : found) {
            CString caption;
            caption.Format(L"%s\n(%012llX)", d.name.GetString(), static_cast<unsigned long long>(d.address));
            captions.push_back(caption);
        }
        const int picked =
            services().PickFoundDevice(CLoadStr(kPickTitle), CLoadStr(kSearchAgain), captions, parent);
        if (picked == CLinkServices::kSearchAgain) continue;
        if (picked < 0 || picked >= int(found.size())) return 0;
        const BTFoundDevice chosen = found[std::size_t(picked)];
        ClearFoundDevices(found);
        auto record = std::make_unique<CBTDevice>();
        if (!record->Set(chosen.name, chosen.name, addressText(chosen.address), CString(), CString()))
            return 0;
        CString userName, pin;
        if (!services().EditNewDevice(record.get(), services().GetBTDeviceCollection(), parent, userName,
                                      pin))
            return 0;
        if (!record->Set(userName, chosen.name, addressText(chosen.address), pin, CString())) return 0;
        device = std::move(record);
        return 1;
    }
}
