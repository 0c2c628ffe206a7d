// The device power library over this machine: the module power driver answered from a kill-switch
// tree of the test's own, the registry of the device root, the blocks and drivers that have no
// counterpart here, and the built module loaded by its path as the main program loads it.
#include "devicelib/LinuxDevice.h"
#include "devicelib/DevicePower.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Registry.h"
#include "tests/support/RfkillTree.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr int kChangeAll = 3;

class LinuxDeviceTest : public ::testing::Test {
protected:
    // previousRoot was read when the members were initialised, before this body runs, so it still
    // holds the root from before the test.
    LinuxDeviceTest() { DeviceRoot::SetRoot(tree.Root() / "device"); }
    ~LinuxDeviceTest() override { DeviceRoot::SetRoot(previousRoot); }

    LinuxDevicePaths paths() const { return LinuxDevicePaths{tree.ClassFolder(), tree.Control(), false}; }
    // The ASSERT leaves only this helper when it fails; the calling test goes on without the
    // value. A second call for the same name overwrites the first.
    static void SetSystemValue(const wchar_t* name, const std::wstring& text) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"\\System", 0, nullptr, 0,
                                                KEY_ALL_ACCESS, nullptr, &key, nullptr));
        // The registry takes a size in bytes, and REG_SZ data includes its terminator: "GPRS" is
        // (4 + 1) characters, 20 bytes where wchar_t has four.
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      DWORD((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    const std::filesystem::path previousRoot = DeviceRoot::Root();
    // The process id keeps test processes that run at the same time out of each other's tree.
    RfkillTree tree{std::filesystem::temp_directory_path() / ("varsel-" + std::to_string(getpid()))};
};

TEST_F(LinuxDeviceTest, EachModuleIsTheKillSwitchOfItsType) {
    // The modem goes through the driver on an R7 with GPRS; the library has no query for it.
    SetSystemValue(L"ZType", L"R7_CE");
    SetSystemValue(L"NType", L"GPRS");
    struct Case {
        const char* type;
        int kernelType;
        // Null for the modem, which then skips the queries and is switched through OpenGprs and
        // CloseGprs.
        int (DevicePower::*get)();
        int (DevicePower::*set)(int);
    } cases[] = {
        {"bluetooth", 2, &DevicePower::GetR7BluetoothPower, &DevicePower::SetR7BluetoothPower},
        {"wlan", 1, &DevicePower::GetR7WifiPower, &DevicePower::SetR7WifiPower},
        {"wwan", 5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A tree for each type, so that the switches and events of one case cannot answer for
        // another.
        RfkillTree t(tree.Root() / c.type);
        LinuxDevice device(LinuxDevicePaths{t.ClassFolder(), t.Control(), false});
        DevicePower p(device);
        auto set = [&](int on) { return c.set ? (p.*c.set)(on) : on ? p.OpenGprs() : p.CloseGprs(); };
        const int refused = c.set ? 0 : 1; // the modem switch counts as done whatever the driver said
        EXPECT_EQ(refused, set(1)) << c.type << ": no switch of the type";
        // An unblocked radio of another type: if the query did not compare types, it would answer
        // 1 below instead of 0.
        t.Add("fm", false, false, "radio0");
        t.Add(c.type, true, false, "dev0");
        if (c.get) {
            EXPECT_EQ(0, (p.*c.get)()) << c.type << ": soft-blocked";
        }
        // Neither the attempt without a switch nor the query may have written to the control
        // device.
        EXPECT_TRUE(t.Events().empty()) << c.type;
        for (int on : {1, 0}) {
            t.ClearEvents();
            EXPECT_EQ(1, set(on)) << c.type;
            const auto events = t.Events();
            // Fatal, because events[0] is read next. One call must write one event, since the
            // operation covers all switches of the type.
            ASSERT_EQ(1u, events.size()) << c.type;
            EXPECT_EQ(c.kernelType, events[0].type) << c.type;
            EXPECT_EQ(kChangeAll, events[0].op) << c.type;
            // The event carries the block, not the power, so the sense is reversed: on = 1 is
            // written as soft = 0.
            EXPECT_EQ(on ? 0 : 1, events[0].soft) << c.type;
        }
        t.Add(c.type, false, false, "dev1");
        if (c.get) {
            EXPECT_EQ(1, (p.*c.get)()) << c.type << ": one of two unblocked";
        }
    }
}

TEST_F(LinuxDeviceTest, HardBlockedRadioCannotBeSwitchedOn) {
    // Only the hard block is set, so the 0 from the query below shows that a radio without a soft
    // block still counts as off.
    tree.Add("bluetooth", false, true, "hci0");
    LinuxDevice device(paths());
    DevicePower power(device);
    EXPECT_EQ(0, power.GetR7BluetoothPower());
    EXPECT_EQ(0, power.SetR7BluetoothPower(1));
    // The refusal comes before anything is written; the answer 0 is not a failed write.
    EXPECT_TRUE(tree.Events().empty());
    EXPECT_EQ(1, power.SetR7BluetoothPower(0)) << "blocking is always possible";
}

TEST_F(LinuxDeviceTest, MissingSwitchesOrControlDeviceAnswerZero) {
    tree.Add("wlan", false, false, "phy0");
    // The query needs only the class folder, while switching needs the control device. With that
    // gone, the first still answers 1 and the second 0.
    std::filesystem::remove(tree.Control());
    LinuxDevice device(paths());
    DevicePower power(device);
    EXPECT_EQ(1, power.GetR7WifiPower());
    EXPECT_EQ(0, power.SetR7WifiPower(0));

    // Without a class folder the driver does not open at all, and the query turns that into 0 as
    // well.
    LinuxDevice none(LinuxDevicePaths{tree.Root() / "no-such-folder", tree.Control(), false});
    EXPECT_EQ(kNoDriver, none.OpenDriver("PMU0:"));
    EXPECT_EQ(0, DevicePower(none).GetR7WifiPower());
}

TEST_F(LinuxDeviceTest, NoRegisterBlockOrOtherDriverEverOpens) {
    tree.Add("bluetooth", false, false, "hci0");
    LinuxDevice device(paths());
    EXPECT_EQ(nullptr, device.MapBlock(0xB1600000, 192));
    EXPECT_EQ(kNoDriver, device.OpenDriver("SPI4:"));
    DevicePower power(device);
    // A known model is checked first, so that the 0 from Initialize cannot be put down to a model
    // that was not recognised.
    for (const wchar_t* model : {L"Tervo_WM", L"R7_CE"}) {
        SetSystemValue(L"ZType", model);
        EXPECT_NE(DevicePower::kNoModel, power.DeviceModel()) << "the device root's registry is read";
        EXPECT_EQ(0, power.Initialize());
    }
    EXPECT_EQ(0, power.OpenBT());
    EXPECT_EQ(0, power.CheckOnLine());
    // This test sets no NType. With R7_CE and GPRS the modem switch counts as done even when the
    // driver refuses, as the first test shows.
    EXPECT_EQ(0, power.CloseGprs());
}

TEST(VarselModuleTest, ExportsAreBoundByNameFromTheModuleFile) {
    RfkillTree tree(TestOutputPath("varsel-module"));
    tree.Add("bluetooth", false, false, "hci0");
    // The exports take no paths, so the module learns of the tree through the environment, which
    // has to be set before it is loaded.
    ASSERT_EQ(0, setenv("PL_RFKILL_ROOT", tree.Root().c_str(), 1));
    // RTLD_NOW makes an unresolved symbol fail here, with a message from dlerror, rather than at
    // the first call.
    void* module = dlopen(PL_VARSEL_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, module) << dlerror();
    for (const char* name :
         {"Initialize", "CheckOnLine", "OpenBT", "CloseBT", "ResetBT", "GetR7BluetoothPower",
          "SetR7BluetoothPower", "GetR7WifiPower", "SetR7WifiPower", "OpenGprs", "CloseGprs"})
        EXPECT_NE(nullptr, dlsym(module, name)) << name;
    // The mangled name of DevicePower::Initialize(). It would be found if the module let its C++
    // symbols out beside the plain names.
    EXPECT_EQ(nullptr, dlsym(module, "_ZN11DevicePower10InitializeEv")) << "only the exports are seen";
    // dlsym gives an untyped address, so the compiler cannot check these signatures against the
    // module's; they must be kept in step by hand.
    auto get = reinterpret_cast<int (*)()>(dlsym(module, "GetR7BluetoothPower"));
    auto set = reinterpret_cast<int (*)(int)>(dlsym(module, "SetR7BluetoothPower"));
    ASSERT_TRUE(get && set);
    EXPECT_EQ(1, get());
    EXPECT_EQ(1, set(0));
    ASSERT_EQ(1u, tree.Events().size());
    EXPECT_EQ(1, tree.Events()[0].soft);
    // get and set point into the module and must not be called after this.
    dlclose(module);
    unsetenv("PL_RFKILL_ROOT");
}

} // namespace
