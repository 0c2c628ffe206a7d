// "GNSS_Profiles" in "Settings.xml": every field of three profiles written and read back, the
// readers' rules for gaps, missing keys and elements, old element names, flags, numbers, texts and
// Bluetooth devices, and well-formed files.
#include "GnssProfileTestSupport.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "tests/support/TestOutput.h"
#include "tests/support/XmlLint.h"

#include <tinyxml2.h>

namespace {

using Element = tinyxml2::XMLElement;

std::string printed(const tinyxml2::XMLNode& node) {
    tinyxml2::XMLPrinter printer;
    node.Accept(&printer);
    return printer.CStr();
}

// Gives every value of the element a text of its own, of the value's form: flags flipped,
// numbers counted up, texts named by their count.
void giveEveryValueItsOwn(Element* e, int& n) {
    for (Element* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->FirstChildElement()) {
            giveEveryValueItsOwn(child, n);
            continue;
        }
        const std::string text = child->GetText() ? child->GetText() : "";
        const std::string name = child->Name();
        ++n;
        if (name.rfind("Selected_", 0) == 0) continue;
        if (text == "TRUE" || text == "FALSE") {
            child->SetText(text == "TRUE" ? "FALSE" : "TRUE");
        } else if (text.find('.') != std::string::npos &&
                   text.find_first_not_of("-0123456789.") == std::string::npos) {
            child->SetText(CSettingsXML::NumberText(n + 0.25, 12).c_str());
        } else if (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos) {
            child->SetText(n);
        } else {
            child->SetText(("t" + std::to_string(n) + (n % 7 == 0 ? "\xc3\xa9 <&>" : "")).c_str());
        }
    }
}

class GnssProfileSettings : public GnssProfileSetTest {
protected:
    void SetUp() override {
        GnssProfileSetTest::SetUp();
        root = document.NewElement("KSettings");
        document.InsertEndChild(root);
    }
    // Loads the profile set's element from the text into the set.
    void load(const std::string& profiles, const CBTDeviceCollection* devices = nullptr) {
        document.Clear();
        ASSERT_EQ(document.Parse(("<KSettings>" + profiles + "</KSettings>").c_str()), tinyxml2::XML_SUCCESS);
        root = document.FirstChildElement();
        config->Load(root, 2.2, devices);
    }
    std::string saved() {
        tinyxml2::XMLDocument out;
        Element* r = out.NewElement("KSettings");
        out.InsertEndChild(r);
        config->Save(r);
        return printed(*r->FirstChildElement("GNSS_Profiles"));
    }

    tinyxml2::XMLDocument document;
    Element* root = nullptr;
};

TEST_F(GnssProfileSettings, ThreeProfilesReadBackWithEveryValue) {
    add(L"Rover", kRoverType);
    add(L"Base", kReferenceType);
    add(L"Demo", kDemoType);
    config->Save(root);
    Element* set = root->FirstChildElement("GNSS_Profiles");
    ASSERT_TRUE(set);
    int values = 0;
    giveEveryValueItsOwn(set, values);
    // The three selections and 250 values a profile.
    EXPECT_EQ(values, 3 + 3 * 250);
    const std::string written = printed(*set);

    // A file the outside checker takes, with the texts made UTF-8.
    const auto file = TestOutputPath("gnss-profiles.xml");
    ASSERT_TRUE(CFileXML::WriteDocument(document, file.string(), 0600));
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_TRUE(xmllint::Accepts(file));

    CGPSConfig other;
    other.Load(root, 2.2, nullptr);
    ASSERT_EQ(other.GetProfileCount(), 3);
    tinyxml2::XMLDocument again;
    Element* againRoot = again.NewElement("KSettings");
    again.InsertEndChild(againRoot);
    other.Save(againRoot);
    EXPECT_EQ(printed(*againRoot->FirstChildElement("GNSS_Profiles")), written);

    // A few values as the fields hold them.
    const structProfileG2& p = *other.GetProfile(1);
    EXPECT_EQ(std::string(p.ntripIPAddress.View()).rfind("t", 0), 0u);
    EXPECT_NE(p.ntripPort, 0);
    EXPECT_EQ(p.profileType,
              std::stoi(set->FirstChildElement("Profile01")->FirstChildElement("Mode")->GetText()));
}

TEST_F(GnssProfileSettings, AnEmptySetHoldsItsSelectionsAndReadsBackEmpty) {
    config->SetSelection(kRoverType, 2);
    config->SetSelection(kDemoType, -1);
    const std::string written = saved();
    EXPECT_EQ(written, "<GNSS_Profiles>\n    <Selected_Rover>2</Selected_Rover>\n    "
                       "<Selected_Reference>0</Selected_Reference>\n    <Selected_Demo>-1</Selected_Demo>\n"
                       "</GNSS_Profiles>\n");
    config->CurrentProfile().description = L"before";
    load(written);
    EXPECT_EQ(config->GetProfileCount(), 0);
    EXPECT_EQ(config->GetSelection(kRoverType), 2);
    EXPECT_EQ(config->GetSelection(kDemoType), -1);
    EXPECT_TRUE(config->CurrentProfile().description.IsEmpty());

    // Without the element nothing changes.
    add(L"Kept", kRoverType);
    load("<Other/>");
    EXPECT_EQ(config->GetProfileCount(), 1);
}

TEST_F(GnssProfileSettings, ReadingRules) {
    struct Case {
        const char* what;
        std::string profiles;
        std::function<void(CGPSConfig&)> expect;
    };
    auto profile = [](int n, const std::string& body) {
        char name[16];
        std::snprintf(name, sizeof name, "Profile%02d", n);
        return "<" + std::string(name) + ">" + body + "</" + name + ">";
    };
    auto set = [](const std::string& body) { return "<GNSS_Profiles>" + body + "</GNSS_Profiles>"; };
    const std::string longText(300, 'x');
    const Case cases[] = {
        {"a gap in the numbering ends the reading",
         set(profile(0, "<Description>A</Description>") + profile(1, "<Description>B</Description>") +
             profile(3, "<Description>D</Description>")),
         [](CGPSConfig& c) { EXPECT_EQ(c.GetProfileCount(), 2); }},
        {"a missing element keeps the values of the profile read before",
         set(profile(0, "<Antenna><Model>187</Model><Height>1.5</Height></Antenna>") +
             profile(1, "<Description>second</Description>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(1)->antenna.model, 187);
             EXPECT_DOUBLE_EQ(c.GetProfile(1)->antenna.height, 1.5);
         }},
        {"of two keys of one name the first counts, wherever the keys lie",
         set(profile(0, "<Antenna><Height>2.0</Height><Model>187</Model><Height>3.0</Height></Antenna>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->antenna.model, 187);
             EXPECT_DOUBLE_EQ(c.GetProfile(0)->antenna.height, 2.0);
         }},
        {"the first profile without it has the reset values",
         set(profile(0, "<Description>first</Description>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->antenna.model, 0);
             EXPECT_EQ(c.GetProfile(0)->tolerances[2].solution, 32768);
         }},
        {"a model code with the top bit set reads back unchanged",
         set(profile(0, "<Model>-2147418111</Model>")),
         [](CGPSConfig& c) { EXPECT_EQ(std::uint32_t(c.GetProfile(0)->modelCode), 0x80010001u); }},
        {"a port number above 32767",
         set(profile(0, "<NTRIP><Port>50000</Port></NTRIP><PPP><Port>70000</Port></PPP>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->ntripPort, 50000);
             EXPECT_EQ(c.GetProfile(0)->pppPort, 70000 & 0xFFFF);
         }},
        {"flags: TRUE in any case, exactly FALSE, anything else leaves the flag",
         set(profile(0, "<RTCMTransformation><Enable>true</Enable><UseGeoid>FALSE</UseGeoid>"
                        "<UseProjection>false</UseProjection><UseTransformation>no</UseTransformation>"
                        "</RTCMTransformation>")),
         [](CGPSConfig& c) {
             const structProfileG2& p = *c.GetProfile(0);
             EXPECT_EQ(p.rtcmTransformationEnable, 1);
             EXPECT_EQ(p.rtcmUseGeoid, 0);
             EXPECT_EQ(p.rtcmUseProjection, 1);
             EXPECT_EQ(p.rtcmUseTransformation, 1);
         }},
        {"numbers that are not numbers read as 0, empty elements too",
         set(profile(0, "<PortID>abc</PortID><PositionUpdateRate/><Antenna><Height>x</Height></Antenna>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->portId, 0);
             EXPECT_EQ(c.GetProfile(0)->positionUpdateRate, 0);
             EXPECT_DOUBLE_EQ(c.GetProfile(0)->antenna.height, 0.0);
         }},
        {"KelmirNet is read in place of NetServer",
         set(profile(0, "<NetServer><IPAddress>new</IPAddress><Port>1</Port></NetServer>"
                        "<KelmirNet><IPAddress>old</IPAddress><Port>2</Port></KelmirNet>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->netServerIPAddress.View(), "old");
             EXPECT_EQ(c.GetProfile(0)->netServerPort, 2);
         }},
        {"the relay logins are the built-in ones until the file names others",
         set(profile(0, "<NetServer><IPAddress>a</IPAddress></NetServer>") +
             profile(1, "<NetServer><RelayCredentials>u:p</RelayCredentials></NetServer>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->relayCredentials.View(), "Yeld:Porminax");
             EXPECT_EQ(c.GetProfile(0)->relaySourcePassword.View(), "7kez2wub");
             EXPECT_EQ(c.GetProfile(1)->relayCredentials.View(), "u:p");
         }},
        {"L-Band stands in for a missing Solvane, its datum keys over LBandDatum's",
         set(profile(0,
                     "<LBandDatum><DatumTransX>1.0</DatumTransX><DatumTransY>2.0</DatumTransY></LBandDatum>"
                     "<L-Band><SourceMP>3</SourceMP><DatumTransX>9.0</DatumTransX></L-Band>")),
         [](CGPSConfig& c) {
             const structProfileG2& p = *c.GetProfile(0);
             EXPECT_EQ(p.lbandSourceMP, 3);
             EXPECT_DOUBLE_EQ(p.lbandDatum.x, 9.0);
             EXPECT_DOUBLE_EQ(p.lbandDatum.y, 2.0);
         }},
        {"Solvane wins over L-Band",
         set(profile(0, "<Solvane><SourceMP>4</SourceMP></Solvane><L-Band><SourceMP>3</SourceMP></L-Band>")),
         [](CGPSConfig& c) { EXPECT_EQ(c.GetProfile(0)->lbandSourceMP, 4); }},
        {"DepthSounder without Unit leaves the unit",
         set(profile(0, "<DepthSounder><Unit>2</Unit></DepthSounder>") +
             profile(1, "<DepthSounder><Model>1</Model></DepthSounder>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(1)->depthSounder.unit, 2);
             EXPECT_EQ(c.GetProfile(1)->depthSounder.model, 1);
         }},
        {"a port element always sets the five Bluetooth texts; Correction never",
         set(profile(0,
                     "<Port><BluetoothName>first</BluetoothName><BluetoothPIN>1234</BluetoothPIN></Port>") +
             profile(1, "<Port><BluetoothName>second</BluetoothName></Port>"
                        "<Correction><Port>3</Port><BluetoothName>ignored</BluetoothName></Correction>")),
         [](CGPSConfig& c) {
             const structProfileG2& p = *c.GetProfile(1);
             EXPECT_EQ(p.port.BluetoothName, CString(L"second"));
             EXPECT_TRUE(p.port.BluetoothPIN.IsEmpty());
             EXPECT_EQ(p.correctionPort.Port, 3);
             EXPECT_TRUE(p.correctionPort.BluetoothName.IsEmpty());
         }},
        {"over-long texts are cut to their fields",
         set(profile(0, "<Description>" + longText + "</Description><NTRIP><Username>" + longText +
                            "</Username></NTRIP><Mobile><GSM><APN>" + longText + "</APN></GSM></Mobile>")),
         [](CGPSConfig& c) {
             const structProfileG2& p = *c.GetProfile(0);
             EXPECT_EQ(p.description.GetLength(), 259);
             EXPECT_EQ(p.ntripUsername.Length(), 99u);
             EXPECT_EQ(p.gsmAPN.Length(), 49u);
         }},
        {"values are taken as they stand; the selections are the file's",
         set("<Selected_Rover>7</Selected_Rover>" +
             profile(0, "<Mode>7</Mode><Tolerances><Selected_Tolerance>5</Selected_Tolerance></Tolerances>")),
         [](CGPSConfig& c) {
             EXPECT_EQ(c.GetProfile(0)->profileType, 7);
             EXPECT_EQ(c.GetProfile(0)->SelectedTolerance(), nullptr);
             EXPECT_EQ(c.GetSelection(4), 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.profiles);
        c.expect(*config);
    }
}

TEST_F(GnssProfileSettings, ARememberedDeviceGivesThePortItsTexts) {
    CBTDeviceCollection devices(nullptr);
    auto* device = new CBTDevice;
    ASSERT_EQ(device->Set(L"Rover", L"GNSS", L"0x0012F3A4B5C6", L"4321", L"p"), 1);
    ASSERT_EQ(devices.Add(device), 1);
    load("<GNSS_Profiles><Profile00><Port><BluetoothUserName>Rover</BluetoothUserName>"
         "<BluetoothName>stale</BluetoothName><BluetoothAddress>0x0012F3A4B5C6</BluetoothAddress>"
         "<BluetoothPIN>0000</BluetoothPIN></Port></Profile00></GNSS_Profiles>",
         &devices);
    const structPortSettings& port = config->GetProfile(0)->port;
    EXPECT_EQ(port.BluetoothName, CString(L"GNSS"));
    EXPECT_EQ(port.BluetoothPIN, CString(L"4321"));
    EXPECT_EQ(port.BluetoothParameter, CString(L"p"));
}

TEST_F(GnssProfileSettings, SavingStoresTheCurrentProfileBackOnlyUnderItsOwnName) {
    add(L"Rover", kRoverType);
    config->CurrentProfile().antenna.height = 1.75;
    saved();
    EXPECT_DOUBLE_EQ(config->GetProfile(0)->antenna.height, 1.75);
    config->CurrentProfile().description = L"Renamed";
    config->CurrentProfile().antenna.height = 2.0;
    const std::string written = saved();
    EXPECT_EQ(config->GetProfile(0)->description, CString(L"Rover"));
    EXPECT_NE(written.find("<Height>1.750000000000</Height>"), std::string::npos);
    EXPECT_EQ(written.find("Renamed"), std::string::npos);
}

} // namespace
