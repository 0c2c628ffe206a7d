// The driver factory over the model codes, alone and through the GNSS object.
#include "program/gnss/G2Factory.h"
#include "tests/program/gnss/G2TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Follows the way from a model code to a driver: ClassFor turns the code into a driver class, and
// Create turns the class into an object if that class is available. The first two tests call the
// factory directly. The others go through CreateDriver, which takes the code and the port from the
// current model and profile, so both must be set before the call. That path also shows what the
// user meets: a message for an unavailable class, or a question for a Bluetooth device.
TEST(G2FactoryTest, ModelCodesGiveTheirDriverClass) {
    const std::pair<std::uint32_t, const wchar_t*> cases[] = {
        {0x200002, L"G2NMEA"},
        {0x200001, L"G2Thales"},
        {0x100040, L"G2Leica2"},
        {0x100001, L"G2Leica"},
        {0x100400, L"G2NMEA"},
        {0x102000, L"G2Novatel7"},
        {0x400001, L"G2NMEA"},
        {0x10004, L"G2Altus2"},
        {0x20001, L"G2Novatel5"},
        {0x80120008, L"G2ComNav"},
        {0x80080001, L"G2CHC"},
        {0x80480002, L"G2ublox"},
        {0x81040001, L"G2Lendric2"},
        {0x20000002, L"G2Quendry"},
        {0x80010040, L"G2Leica2"},
        // Codes the model table does not hold.
        {0x80080004, L"G2CHCSDK"},
        {0x81100001, L"G2CHCSDK"},
        {0x80080010, L"G2Novatel6"},
        {0x100200, L"G2Icon"},
        {0x80004, L"G2Javad"},
        {0x80123, L"G2Javad"},
        // No driver.
        {0x400002, L""},
        {0x0, L""},
        {0xFFFFFFFF, L""},
    };
    // Both sides become CString so that the texts are compared and not the pointers. An empty name
    // stands for a code without a driver.
    for (const auto& [code, name] : cases)
        EXPECT_EQ(CString(G2Factory::ClassName(G2Factory::ClassFor(code))), CString(name))
            << std::hex << code;
}

TEST(G2FactoryTest, OnlyTheBuiltDriversAreAvailable) {
    structProfileG2 profile;
    for (G2DriverClass c : {G2DriverClass::NMEA, G2DriverClass::Icon, G2DriverClass::ComNav,
                            G2DriverClass::CHC, G2DriverClass::CHCSDK, G2DriverClass::Vinsk}) {
        EXPECT_EQ(G2Factory::IsAvailable(c), 1);
        // The class decides, not the code: 0x400001 maps to NMEA in the table above, yet Create
        // gives a driver for each class of this list.
        EXPECT_NE(G2Factory::Create(c, profile, 0x400001), nullptr);
    }
    for (G2DriverClass c : {G2DriverClass::Thales, G2DriverClass::Lendric, G2DriverClass::Javad}) {
        EXPECT_EQ(G2Factory::IsAvailable(c), 0);
        EXPECT_EQ(G2Factory::Create(c, profile, 0x200001), nullptr);
    }
}

class FactoryTest : public G2Test {
protected:
    // A Port of 1 keeps the Bluetooth question out of the way. A test that wants the question must
    // set Port to -1 after this call, which would otherwise overwrite it.
    void setModel(std::uint32_t code) {
        g2->Profiles().CurrentModel().modelCode = code;
        g2->Profiles().CurrentProfile().port.Port = 1;
    }
};

TEST_F(FactoryTest, APlaceholderIsRefusedWithItsNameAndNoDriverStays) {
    setModel(0x200001);
    EXPECT_EQ(g2->CreateDriver(nullptr), 0);
    EXPECT_EQ(g2->Driver(), nullptr);
    ASSERT_EQ(services.messages.size(), 1u);
    // The message must name the class, since 0x200001 maps to G2Thales.
    EXPECT_NE(services.messages[0].Find(L"G2Thales"), -1);
    EXPECT_EQ(services.toolbarGnss, 1) << "the observation tool bar went to its GNSS pages first";
}

TEST_F(FactoryTest, AnUnknownCodeMakesNoDriverSilently) {
    // This code has no class at all, unlike a placeholder, which has a name to report. Hence no
    // message is expected.
    setModel(0x400002);
    EXPECT_EQ(g2->CreateDriver(nullptr), 0);
    EXPECT_EQ(g2->Driver(), nullptr);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FactoryTest, ABluetoothProfileWithoutADeviceAsksForOneAndACancelDeletesTheDriver) {
    setModel(0x400001);
    g2->Profiles().CurrentProfile().port.Port = -1;
    // The choice of a device is cancelled here, so the call fails and the driver made for it must
    // be gone again.
    EXPECT_EQ(g2->CreateDriver(nullptr), 0);
    EXPECT_EQ(services.bluetoothChoices, 1);
    EXPECT_EQ(g2->Driver(), nullptr);

    g2->Profiles().CurrentProfile().port.BluetoothAddress = L"00:11:22:33:44:55";
    // The return value is left unchecked, because only the number of questions matters here.
    g2->CreateDriver(nullptr);
    EXPECT_EQ(services.bluetoothChoices, 1) << "a stored device needs no choice";
}

TEST_F(FactoryTest, AnExistingDriverIsLeftAlone) {
    G2Icon& existing = adoptDriver();
    // The code is changed to one that has a driver of another class, so a replacement would show
    // up in the address compared below.
    setModel(0x200002);
    EXPECT_EQ(g2->CreateDriver(nullptr), 0);
    EXPECT_EQ(g2->Driver(), &existing);
}

} // namespace
