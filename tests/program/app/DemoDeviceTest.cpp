// The demo device folder: laid out from the repository on the first run, never over the user's.
#include "program/app/DemoDevice.h"
#include "StartUpTestSupport.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    // Binary mode keeps each \r\n pair as it is stored, so the ini text can be compared byte for
    // byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoDeviceTest, TheFirstRunLaysOutBothFoldersAndLaterRunsLeaveTheUsersAlone) {
    const fs::path root = TestOutputPath("demo-device");
    // Folders left by an earlier run would turn the first call into a later run.
    fs::remove_all(root);
    ASSERT_EQ(DemoDevice::LayOut(DemoDeviceSource(), root), 1);
    const fs::path ini = root / "Programs" / "Pellaro.ini";
    const fs::path project = root / "QV Projects" / "Demo";
    for (const char* name : {"Demo.ini", "Demo.dbf", "Demo_User.xml", "Demo_automap.csv"})
        EXPECT_TRUE(fs::exists(project / name)) << name;
    EXPECT_NE(read(root / "Programs" / "Settings.xml").find("<Type>3</Type>"), std::string::npos);

    // The user's changes survive; a folder the user removed comes back alone.
    std::ofstream(ini, std::ios::trunc) << "[SETTINGS]\r\nRecentProject=Mine\r\n";
    // Removes "QV Projects" with everything in it while "Programs" stays, so the next call has one
    // folder to lay out and one to leave alone. It must still answer 1.
    fs::remove_all(project.parent_path());
    ASSERT_EQ(DemoDevice::LayOut(DemoDeviceSource(), root), 1);
    EXPECT_EQ(read(ini), "[SETTINGS]\r\nRecentProject=Mine\r\n");
    EXPECT_TRUE(fs::exists(project / "Demo.dbf"));
}

TEST(DemoDeviceTest, AMissingSourceLaysOutNothing) {
    const fs::path root = TestOutputPath("demo-device-missing");
    fs::remove_all(root);
    // The source path lies under the root that was just deleted, so it cannot exist. The answer is
    // 0 and no half-made "Programs" folder may remain.
    EXPECT_EQ(DemoDevice::LayOut(root / "no such folder", root), 0);
    EXPECT_FALSE(fs::exists(root / "Programs"));
}

} // namespace
