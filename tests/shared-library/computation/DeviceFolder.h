/*
 * Runs each test in an emptied temporary folder that serves as the device root, so a program path
 * such as \t.ini becomes root_/t.ini, and a test can set or inspect its exact bytes from outside
 * the code under test.
 */
#pragma once
// A fresh device root in a temporary folder, and an application object, for file tests.
#include "platform/system/DeviceRoot.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class FileTestApp : public CQVBaseApp {
public:
    UINT platform = 0;
    CString automapPath;
    UINT GetPlatformType() override { return platform; }
    CString GetDefaultAutomap(int full) override {
        return full == 1 ? automapPath + L"survey.csv" : L"survey.csv";
    }
    CString GetDefaultAutomapPath() override { return automapPath; }
};

class DeviceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once apart. Tests in one process reuse
        // the folder, so it is cleared first.
        root_ = std::filesystem::temp_directory_path() / ("pl_found_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        DeviceRoot::SetRoot(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string readBytes(const std::string& name) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(root_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
    FileTestApp app_;
};
