/*
 * Gives a test a folder named after it and points the device root at the device folder inside, so
 * device paths resolve there until TearDown puts the earlier root back. Dialogs without a
 * responder are ended instead of blocking the test. A fixture that overrides SetUp or TearDown has
 * to call these.
 */
#pragma once
// A fresh program folder and device root per test, on a headless screen.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "tests/support/Screens.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class AppFolderTest : public ::testing::Test {
protected:
    explicit AppFolderTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = TestOutputPath((std::string("app-") + info->name()).c_str());
        // Files left by an earlier run would otherwise be found by this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "device");
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(folder / "device");
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        DeviceRoot::SetRoot(previousRoot);
    }
    // Binary mode keeps the bytes as given, line ends included.
    void writeIni(const std::string& bytes) {
        std::ofstream(folder / "device" / "Pellaro.ini", std::ios::binary) << bytes;
    }
    std::filesystem::path ini() const { return folder / "device" / "Pellaro.ini"; }

    TestHarness harness;
    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};
