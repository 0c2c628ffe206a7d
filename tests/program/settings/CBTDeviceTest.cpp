/*
 * Checks the rules a Bluetooth device record must pass and how records travel between the
 * collection, XML and the port settings. The static validators come first, because Set and Load
 * refuse values of the same bad forms. Records are then built on the heap, handed to a collection,
 * looked up, saved and loaded. The port settings hold their own copy of a device's fields, and the
 * collection can refresh that copy. Refusal texts come from one shared resource library, so a test
 * that changes its language affects the tests that follow.
 */
#include "platform/resources/ResourceLibrary.h"
#include "program/link/structPortSettings.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const CString kAddress = L"0x0012F3A4B5C6";

// Builds a heap record ready to be handed to a collection, which takes over the records it
// accepts. The check is an EXPECT because ASSERT returns from the function without a value, which
// does not compile where a pointer must be returned.
CBTDevice* device(const wchar_t* user, const wchar_t* address, const wchar_t* pin = L"") {
    auto* d = new CBTDevice;
    EXPECT_EQ(d->Set(user, L"GNSS", address, pin, L""), 1);
    return d;
}

TEST(BTDevice, Validators) {
    // The accepted address is 0x or 0X and twelve hex digits of either case: eleven digits, a G,
    // colons or a trailing carriage return fail. A PIN may be empty and may have 16 characters but
    // not 17; a space, a semicolon or a line break in it is refused.
    struct Case {
        int (*check)(const CString&, CString*);
        const wchar_t* text;
        int ok;
    } cases[] = {
        {CBTDevice::ValidateAddress, L"0x0012F3A4B5C6", 1},
        {CBTDevice::ValidateAddress, L"0X0012f3a4b5c6", 1},
        {CBTDevice::ValidateAddress, L"", 0},
        {CBTDevice::ValidateAddress, L"00:12:F3:A4:B5:C6", 0},
        {CBTDevice::ValidateAddress, L"0x0012F3A4B5C", 0},
        {CBTDevice::ValidateAddress, L"0x0012F3A4B5C6\r", 0},
        {CBTDevice::ValidateAddress, L"0x0012F3A4B5G6", 0},
        {CBTDevice::ValidatePIN, L"", 1},
        {CBTDevice::ValidatePIN, L"0000", 1},
        {CBTDevice::ValidatePIN, L"abcdefghij123456", 1},
        {CBTDevice::ValidatePIN, L"abcdefghij1234567", 0},
        {CBTDevice::ValidatePIN, L"12\r\nATD", 0},
        {CBTDevice::ValidatePIN, L"12;34", 0},
        {CBTDevice::ValidatePIN, L"12 34", 0},
        {CBTDevice::ValidateParam, L"any text, 50 at most", 1},
        {CBTDevice::ValidateParam, L"a|b", 0},
    };
    for (const auto& c : cases) {
        // The text starts as x so that a validator which accepts must clear it. One that merely
        // left it alone would fail the IsEmpty check on the next lines.
        CString error = L"x";
        EXPECT_EQ(c.check(c.text, &error), c.ok) << CString(c.text).utf8();
        EXPECT_EQ(error.IsEmpty(), c.ok == 1) << CString(c.text).utf8();
    }
    // Both sides of the length limit: 50 characters pass and 51 fail. The error argument is left
    // out here, so callers may ask for the verdict alone.
    EXPECT_EQ(CBTDevice::ValidateParam(CString(L'p', 50)), 1);
    EXPECT_EQ(CBTDevice::ValidateParam(CString(L'p', 51)), 0);
    CString error;
    CBTDevice::ValidateAddress(L"a/b", &error);
    EXPECT_NE(error.Find(CBTDevice::ForbiddenCharacters()), -1) << "the text names the forbidden characters";
}

TEST(BTDevice, RefusalTextsComeFromTheLanguageFiles) {
    ResourceLibrary& library = ResourceLibrary::Instance();
    // Each of these ids must have an English text, since English is what appears when the chosen
    // language has no entry.
    for (unsigned id : {15895u, 15898u, 15899u, 15900u, 15901u, 15902u, 15903u, 15904u, 15919u})
        EXPECT_TRUE(library.EnglishString(id)) << id;
    CString error;
    CBTDevice::ValidateName(L"", nullptr, &error);
    EXPECT_EQ(error, CString(L"Enter a name for the device."));

    const auto folder = TestOutputPath("bt-language");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed at the end of this statement and the whole text
    // is on disk before SetLanguagePath reads the folder.
    std::ofstream(folder / "strings.xml") << "<Strings><String id=\"15895\">Nommez l'appareil.</String>"
                                             "<String id=\"15899\">Caract\xC3\xA8res interdits : %s</String>"
                                             "</Strings>";
    ASSERT_TRUE(library.SetLanguagePath(folder));
    CBTDevice::ValidateName(L"", nullptr, &error);
    EXPECT_EQ(error, CString(L"Nommez l'appareil."));
    // The %s of the translated text is filled with the forbidden characters, so a translation must
    // keep that placeholder to show them.
    CBTDevice::ValidateAddress(L"a/b", &error);
    EXPECT_EQ(error, CString(L"Caractères interdits : ") + CBTDevice::ForbiddenCharacters());
    CBTDevice::ValidateAddress(L"", &error);
    EXPECT_EQ(error, CString(L"Enter the device address.")) << "a text the language lacks is English";
    // The library is a single instance for the whole test program. Without this call the folder
    // chosen above would still be in force for later tests.
    library.SetLanguage(L"");
}

// An empty user name is replaced by the device name. A refused Set changes nothing: the bad
// address in the second call also keeps the valid user name New from being stored.
TEST(BTDevice, SetFallsBackToTheNameAndRefusesWithoutChange) {
    CBTDevice d;
    ASSERT_EQ(d.Set(L"", L"Receiver", kAddress, L"", L""), 1);
    EXPECT_EQ(d.GetUserName(), CString(L"Receiver"));
    EXPECT_EQ(d.Set(L"New", L"Receiver", L"bad", L"", L""), 0);
    EXPECT_EQ(d.GetUserName(), CString(L"Receiver"));
    ASSERT_EQ(d.Set(L"Rover", L"Receiver", kAddress, L"1234", L""), 1);
    EXPECT_EQ(d.GetMaskedPIN(), CString(L'\u2022', 4)) << "a PIN is shown masked";
}

// Two records share one address and differ in user name, which is the case the lookup must settle.
// Address and name are compared without regard to case. An unknown name falls back to the later
// record of that address, while an unknown address gives null even if the name exists.
TEST(BTDeviceCollection, AddFindRemove) {
    CBTDeviceCollection devices(nullptr);
    EXPECT_EQ(devices.Add(nullptr), 0);
    // This record lives on the stack, so the collection must not keep it: a refused record is not
    // taken over.
    CBTDevice invalid;
    EXPECT_EQ(devices.Add(&invalid), 0) << "an empty record stays the caller's";
    devices.Add(device(L"First", kAddress.GetString()));
    devices.Add(device(L"Second", kAddress.GetString()));
    devices.Add(device(L"Other", L"0x000000000001"));
    EXPECT_EQ(devices.FindDevice(L"0x0012f3a4b5c6", L"first")->GetUserName(), CString(L"First"));
    EXPECT_EQ(devices.FindDevice(kAddress, L"nobody")->GetUserName(), CString(L"Second")) << "the later one";
    EXPECT_EQ(devices.FindDevice(L"0x999999999999", L"First"), nullptr);
    CString error;
    // SECOND collides with the stored Second, so the check for duplicate names ignores case too.
    EXPECT_EQ(CBTDevice::ValidateName(L"SECOND", &devices, &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    // With three records the valid indexes are 0 to 2, so 3 is refused. After index 0 is removed
    // the others move down: Second is at 0 and index 2 is past the end.
    EXPECT_EQ(devices.RemoveAt(3), 0);
    EXPECT_EQ(devices.RemoveAt(0), 1);
    EXPECT_EQ(devices.GetAt(0)->GetUserName(), CString(L"Second"));
    EXPECT_EQ(devices.GetAt(2), nullptr);
}

TEST(BTDeviceCollection, SavesNothingWhenEmptyAndRefusesBadRecordsOnLoad) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement& root = *doc.InsertEndChild(doc.NewElement("KSettings"))->ToElement();
    CBTDeviceCollection devices(nullptr);
    EXPECT_EQ(devices.Save(&root), 0);
    EXPECT_EQ(root.FirstChildElement("BTDevices"), nullptr);

    tinyxml2::XMLElement* list = CFileXML::AddElement(L"BTDevices", &root);
    // A null user leaves the UserName element out altogether, which is different from writing an
    // empty one.
    auto add = [&](const wchar_t* user, const wchar_t* address, const wchar_t* pin) {
        tinyxml2::XMLElement* e = CFileXML::AddElement(L"BTDevice", list);
        if (user) CSettingsXML::AddTextElement(e, L"UserName", user);
        CSettingsXML::AddTextElement(e, L"Name", L"Dev");
        CSettingsXML::AddTextElement(e, L"Address", address);
        CSettingsXML::AddTextElement(e, L"PIN", pin);
    };
    add(L"Good", kAddress.GetString(), L"1234");
    add(L"Colons", L"00:12:F3:A4:B5:C6", L"");
    add(L"Injected", kAddress.GetString(), L"1\rATD 0");
    add(nullptr, L"0x000000000002", L"");
    // Two of the four records are skipped, one for its address and one for the line break in its
    // PIN. Load still returns 1 and goes on to the record after them.
    EXPECT_EQ(devices.Load(list, 2.2), 1);
    ASSERT_EQ(devices.GetCount(), 2);
    EXPECT_EQ(devices.GetAt(0)->GetUserName(), CString(L"Good"));
    EXPECT_EQ(devices.GetAt(1)->GetUserName(), CString(L"Dev")) << "no user name: the device's name";

    // A second element in the same document receives the output, so it cannot be confused with the
    // hand-built list above.
    tinyxml2::XMLElement& out = *doc.InsertEndChild(doc.NewElement("KSettings"))->ToElement();
    devices.Save(&out);
    std::vector<std::string> names;
    // Walks the children of the first saved record only. Param is among them although the loaded
    // element had none.
    for (tinyxml2::XMLElement* e =
             out.FirstChildElement("BTDevices")->FirstChildElement("BTDevice")->FirstChildElement();
         e; e = e->NextSiblingElement())
        names.push_back(e->Value());
    EXPECT_EQ(names, (std::vector<std::string>{"UserName", "Name", "Address", "PIN", "Param"}));
}

TEST(PortSettings, XmlRoundTripAndRemembersTheDevicesCurrentFields) {
    structPortSettings s;
    EXPECT_EQ(s.Port, 1);
    EXPECT_EQ(s.Baud, 9600);
    // Neither -1 nor 19200 is a default, so finding them in a newly built object later proves that
    // they came through the XML.
    s.Port = -1;
    s.Baud = 19200;
    s.SetBluetoothFields(L"Rover", L"GNSS", kAddress, L"0000", L"x", nullptr);
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement& root = *doc.InsertEndChild(doc.NewElement("Profile"))->ToElement();
    s.SaveXml(&root, 1);
    tinyxml2::XMLElement* port = root.FirstChildElement("Port");
    ASSERT_NE(port, nullptr);
    EXPECT_STREQ(port->Attribute("COMSetting"), "1");
    int children = 0;
    for (tinyxml2::XMLElement* e = port->FirstChildElement(); e; e = e->NextSiblingElement())
        ++children;
    EXPECT_EQ(children, 11);

    structPortSettings back;
    back.LoadXml(port);
    EXPECT_EQ(back.Port, -1);
    EXPECT_EQ(back.Baud, 19200);
    EXPECT_EQ(back.GetBluetoothPIN(), CString(L"0000"));
    EXPECT_EQ(back.BluetoothParameter, CString(L"x"));

    CBTDeviceCollection devices(nullptr);
    auto* changed = new CBTDevice;
    changed->Set(L"Rover", L"GNSS", kAddress, L"9999", L"y");
    devices.Add(changed);
    // Passes the old values back in, PIN 0000 and parameter x, together with a collection whose
    // record has the same address and user name but PIN 9999. The record's current values win over
    // the ones passed.
    back.SetBluetoothFields(back.BluetoothUserName, back.BluetoothName, back.BluetoothAddress,
                            back.BluetoothPIN, back.BluetoothParameter, &devices);
    EXPECT_EQ(back.GetBluetoothPIN(), CString(L"9999"));
    // A null device means none is chosen, and the stored address is cleared.
    back.SetBluetoothDevice(nullptr, &devices);
    EXPECT_TRUE(back.BluetoothAddress.IsEmpty());
}

TEST(PortSettings, LoadRefusesAnAddressOrPinNotOfTheModulesForm) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement& port = *doc.InsertEndChild(doc.NewElement("Port"))->ToElement();
    // The first 14 characters form a valid address, so this is refused only if the whole text is
    // checked and not just its start.
    CSettingsXML::AddTextElement(&port, L"BluetoothAddress", L"0x0012F3A4B5C6,1101\rATH");
    CSettingsXML::AddTextElement(&port, L"BluetoothPIN", L"12\r\n");
    structPortSettings s;
    // Set beforehand to show that a refused PIN leaves the present one standing instead of
    // clearing it.
    s.BluetoothPIN = L"1111";
    s.LoadXml(&port);
    EXPECT_TRUE(s.BluetoothAddress.IsEmpty());
    EXPECT_EQ(s.BluetoothPIN, CString(L"1111"));
    EXPECT_EQ(s.Port, 1) << "missing children leave the members";
}

} // namespace
