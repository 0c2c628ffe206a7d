#pragma once
// A machine of the launcher's tests' own, in a fresh temporary folder: the launcher's folder, the
// device root and the user's folders (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR), each
// restored when the test ends.
#include "platform/system/DeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

class LauncherFolders {
public:
    LauncherFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "launcher-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        root = pattern;
        programs = root / "Programs";
        device = root / "device";
        data = root / "data";
        config = root / "config";
        desktop = root / "Desktop";
        std::filesystem::create_directories(programs);
        std::filesystem::create_directories(device);
        DeviceRoot::SetRoot(device);
        setEnvironment("XDG_DATA_HOME", data.string());
        setEnvironment("XDG_CONFIG_HOME", config.string());
        setEnvironment("XDG_DESKTOP_DIR", desktop.string());
    }
    ~LauncherFolders() {
        DeviceRoot::SetRoot(previousRoot_);
        for (const auto& [name, value] : previousEnvironment_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    LauncherFolders(const LauncherFolders&) = delete;
    LauncherFolders& operator=(const LauncherFolders&) = delete;

    // The launcher's own file (it need not exist).
    std::filesystem::path Module() const { return programs / "SplashTervo"; }
    std::filesystem::path Device(const std::wstring& devicePath) const {
        return *DeviceRoot::ToHost(devicePath);
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The file with a last-write time that many whole seconds before the test began, so that two
    // files of the same age have the same time.
    static void Write(const std::filesystem::path& file, const std::string& bytes, int secondsAgo) {
        using Clock = std::filesystem::file_time_type::clock;
        static const auto start = std::chrono::floor<std::chrono::seconds>(Clock::now());
        Write(file, bytes);
        std::filesystem::last_write_time(file, start - std::chrono::seconds(secondsAgo));
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root, programs, device, data, config, desktop;

private:
    void setEnvironment(const std::string& name, const std::string& value) {
        const char* was = std::getenv(name.c_str());
        previousEnvironment_[name] = was ? std::optional<std::string>(was) : std::nullopt;
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::filesystem::path previousRoot_ = DeviceRoot::Root();
    std::map<std::string, std::optional<std::string>> previousEnvironment_;
};
