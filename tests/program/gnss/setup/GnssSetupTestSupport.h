/*
 * Lets the set-up pages run against a real manager while the receiver, the message boxes and the
 * program's services are played by the test. SettingsFileServices installs itself at three places
 * and turns each save into an XML file, which expectSettingsFileRoundTrip reads back.
 * GnssSetupTest owns the manager and the services; a test changes profile() and model(), calls
 * adoptDriver if it needs a connected receiver, and drives a dialog through run. Answers have to
 * be registered before the call that opens a dialog, because that call does not return until the
 * dialog is closed. The driver goes first at tear-down, while the services are still installed.
 */
#pragma once
// The GNSS set-up screens on a headless screen: the GNSS manager with a scriptable driver, the
// profile set's services writing a real "Settings.xml" on every save, boxes answered and
// recorded, and the fixture receiver model records of tests/data/gnss.
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/setup/CGnssSetupScreens.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestOutput.h"
#include "tests/support/XmlLint.h"

#include <tinyxml2.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A driver whose answers a test sets, recording what the screens asked of it.
class ScriptedDriver : public G2Base {
public:
    ScriptedDriver(structProfileG2& profile, std::uint32_t model) : G2Base(profile, model) {}
    // Shut down here and not left to the base class: once this destructor is done, virtual calls
    // no longer reach the overrides above, and the recording members are gone.
    ~ScriptedDriver() override { Shutdown(); }

    // Takes its answers from a queue, each with the reason to show. With the queue empty it
    // succeeds and leaves reason as it was. The count goes up either way.
    int SetAntennaWithReason(CString& reason) override {
        ++antennaSends;
        if (antennaAnswers.empty()) return 1;
        // A copy, not a reference, since the erase on the next line destroys the front entry.
        const auto [answer, text] = antennaAnswers.front();
        antennaAnswers.erase(antennaAnswers.begin());
        reason = text;
        return answer;
    }
    int HasSourcetableOption() override { return sourcetableDetails; }
    // Keeps the option asked for and leaves the rest to fetch, which can fill the driver's
    // sourcetable. With no fetch set it answers 0, so a test that needs a table has to set one.
    int GetSourcetable(int option) override {
        askedOption = option;
        return fetch ? fetch(*this) : 0;
    }
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override {
        // Recorded before the answer is made, so refused connections are in the list too. The name
        // is stored as a std::string and must not be null.
        connects.push_back(mountPoint);
        return connect ? connect(mountPoint) : 1;
    }
    int WiFiControl(int) override {
        ++scans;
        // The network list is replaced on a successful scan alone; with any other answer the
        // networks of the scan before stay in place.
        if (scanAnswer == 1) {
            wifiNetworks.RemoveAll();
            for (const CString& name : networks)
                wifiNetworks.AddNetwork(name);
        }
        return scanAnswer;
    }

    // Correction links: every start with the request it was given, every stop, the rover
    // corrections sent; a started link runs until stopped.
    int StartDataLink(int kind, const G2DataPosition*, double, double, double, int) override {
        // Kept even if the start is then refused, so starts counts attempts and not running links.
        starts.push_back(kind);
        const int answer = startLink ? startLink(*this, kind) : 1;
        // Only kinds 1 and 2 leave a link running, and only when the answer was 1. A start of kind
        // 3, as for a radio read, does not change the state.
        if (answer == 1 && (kind == 1 || kind == 2)) SetDataLinkStarted(1);
        return answer;
    }
    // Counts every stop, also one with no link running, and clears the started state without
    // conditions.
    int StopDataLink() override {
        ++stops;
        SetDataLinkStarted(0);
        return 1;
    }
    int SetRoverCorrections(int format) override {
        roverCorrections.push_back(format);
        return 1;
    }
    int SupportsRTCMTransformation(structProfileG2&, int) override { return rtcmTransformation; }
    int GetLBand() override { return lbandRead ? lbandRead(*this) : 1; }
    int SetLBand() override {
        ++lbandWrites;
        return lbandWrite;
    }

    std::vector<int> starts;
    // Receives the driver itself and the kind, so that a test can fill the radio records as part
    // of the answer. Unset, every start succeeds.
    std::function<int(ScriptedDriver&, int)> startLink;
    int stops = 0;
    std::vector<int> roverCorrections;
    int rtcmTransformation = 0;
    std::function<int(ScriptedDriver&)> lbandRead;
    int lbandWrites = 0;
    int lbandWrite = 1;
    std::vector<std::pair<int, CString>> antennaAnswers;
    int antennaSends = 0;
    int sourcetableDetails = 0;
    // Stays -1 until a sourcetable is asked for, which tells no request from a request with option
    // 0.
    int askedOption = -1;
    std::function<int(ScriptedDriver&)> fetch;
    std::function<int(const std::string&)> connect;
    std::vector<std::string> connects;
    int scanAnswer = 1;
    int scans = 0;
    std::vector<CString> networks;
};

// The profile set's services: each save writes the settings file of the manager's profiles and
// servers, as the application's save does.
class SettingsFileServices : public CGnssServices, public CLinkServices, public G2DriverServices {
public:
    // Keeps a reference to the manager, which therefore has to outlive this object. Being
    // installed at all three places lets the profile set, the link code and the driver code meet
    // the same services.
    explicit SettingsFileServices(G2& manager) : manager_(manager) {
        CGnssServices::Install(this);
        CLinkServices::Install(this);
        G2DriverServices::Install(this);
    }
    ~SettingsFileServices() override {
        // Undone in the reverse order of the constructor. Clearing the pointers keeps later calls
        // from reaching a destroyed object.
        G2DriverServices::Install(nullptr);
        CLinkServices::Install(nullptr);
        CGnssServices::Install(nullptr);
    }
    CGPSConfig* GetProfileSet() override { return &manager_.Profiles(); }
    int SaveSettingsFile() override {
        // Counted before the file is written, so a save that fails is counted too.
        ++saves;
        tinyxml2::XMLDocument document;
        document.InsertEndChild(document.NewDeclaration(CFileXML::kDeclaration));
        tinyxml2::XMLElement* root = document.NewElement("KSettings");
        document.InsertEndChild(root);
        manager_.Profiles().Save(root);
        manager_.Servers().Save(root);
        // The mode is octal: read and write for the owner and nothing for others, which
        // expectSettingsFileRoundTrip checks on the file.
        return CFileXML::WriteDocument(document, file.string(), 0600) ? 1 : 0;
    }
    int CheckAdminMode() override { return 1; }
    // Lengths are held in metres and converted for display alone: with feet on, 3.048 is shown as
    // 10.000 ft.
    CString FormatLength(double metres) override {
        return feet ? FormatText(L"%.3f ft", metres / kFootMetres) : FormatText(L"%.3f m", metres);
    }
    // Reads the number at the front and ignores the unit after it, so a text made by FormatLength
    // can be read back: 10.000 ft gives 10 and, with feet on, 3.048 metres. It reports success for
    // every text.
    int ParseLength(const CString& text, double& metres) override {
        const double value = CSurveyUtility::LeadingNumber(text);
        metres = feet ? value * kFootMetres : value;
        return 1;
    }
    int IsReceiverActive() override { return manager_.IsReceiverActive(); }
    int HasCurrentDriver() override { return manager_.Driver() ? 1 : 0; }
    CString GetSolutionText(unsigned solution, int form) override {
        return manager_.GetSolutionText(solution, form);
    }
    CBTDeviceCollection* GetBTDeviceCollection() override { return &devices; }
    void ShowWaitScreen(const CString&, const CString&, int) override {}
    // Keeps the text of each close, an empty one as well, so the number of entries is the number
    // of wait screens closed.
    void CloseWaitScreen(const CString& error) override { taskErrors.push_back(error); }

    static constexpr double kFootMetres = 0.3048;
    std::filesystem::path file = TestOutputPath("gnss-setup-Settings.xml");
    int saves = 0;
    bool feet = false;
    CBTDeviceCollection devices{nullptr};
    std::vector<CString> taskErrors;

private:
    G2& manager_;
};

// One receiver model record of tests/data/gnss/setup-models.csv laid over the current model.
inline bool ApplyModelFixture(const std::string& name, structModelG2& model) {
    // If the file cannot be opened the loops below find no line and the result is false, so
    // callers should check it.
    std::ifstream in(std::string(PL_TEST_DATA) + "/gnss/setup-models.csv");
    std::string line, header;
    // The first line that is neither empty nor a # comment holds the column names.
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') {
            header = line;
            break;
        }
    std::vector<std::string> keys;
    for (std::stringstream s(header); std::getline(s, line, ',');)
        keys.push_back(line);
    // Ties the column names of the file to the members of the model. Several names differ from the
    // member they fill, such as wifiModes for roverModemOptions2, so a new column needs an entry
    // here; a column without one is ignored.
    const std::map<std::string, std::int32_t structModelG2::*> fields = {
        {"modemModes", &structModelG2::modemModes},
        {"modemOptions", &structModelG2::modemOptions},
        {"modemKinds", &structModelG2::modemKinds},
        {"internetModes", &structModelG2::modemTypeOptions},
        {"roverInternet", &structModelG2::roverModemOptions},
        {"referenceInternet", &structModelG2::referenceModemOptions},
        {"wifiModes", &structModelG2::roverModemOptions2},
        {"externalAntenna", &structModelG2::modemSwitch},
        {"modemNtrip", &structModelG2::modemLinkOption},
        {"wifiNtrip", &structModelG2::wifiLinkOption},
        {"correctionModes", &structModelG2::correctionModes},
        {"fixedLink", &structModelG2::fixedLink},
        {"autoBaudRate", &structModelG2::autoBaudRate},
        {"postProcessing", &structModelG2::postProcessing},
        {"rawLogFormats", &structModelG2::rawLogFormats},
        {"toleranceOption", &structModelG2::toleranceOption},
        {"solutionTypes", &structModelG2::solutionTypes},
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        // header serves as the buffer for one cell from here on; the column names were already
        // copied to keys.
        for (std::stringstream s(line); std::getline(s, header, ',');)
            cells.push_back(header);
        if (cells.empty() || cells[0] != name) continue;
        // Starts after the name column and stops at the shorter of row and heading, so members
        // without a cell keep the values the model had. Base 0 lets a cell be written in decimal
        // or as 0x hex; a text in a known column that is not a number throws.
        for (std::size_t i = 1; i < cells.size() && i < keys.size(); ++i)
            if (keys[i] == "modelCode")
                model.modelCode = std::uint32_t(std::stoul(cells[i], nullptr, 0));
            else if (auto field = fields.find(keys[i]); field != fields.end())
                model.*(field->second) = std::int32_t(std::stol(cells[i], nullptr, 0));
        // The first record of that name is used; later ones are not read.
        return true;
    }
    return false;
}

// The set-up screens installed as the program's GNSS screens while it lives.
class CGnssSetupScreensHolder {
public:
    explicit CGnssSetupScreensHolder(G2& manager) : screens_(manager) {
        CGnssScreenServices::Install(&screens_);
    }
    // The destructor body runs before screens_ is destroyed, so the pointer is cleared while the
    // screens still exist.
    ~CGnssSetupScreensHolder() { CGnssScreenServices::Install(nullptr); }

private:
    CGnssSetupScreens screens_;
};

class GnssSetupTest : public ChooserTest {
protected:
    explicit GnssSetupTest(const Screen& screen = kQuarterVga) : ChooserTest(screen) {}
    void SetUp() override {
        ChooserTest::SetUp();
        // Registered after the base SetUp, so that each message box is answered from boxAnswers
        // and its text kept in boxes.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerBox(d); });
        profile().profileType = structProfileG2::kTypeRover;
    }
    void TearDown() override {
        // The driver was built on a reference to the current profile, so it goes while the manager
        // and its profiles are still there.
        manager.DestroyDriver();
        ChooserTest::TearDown();
    }
    structProfileG2& profile() { return manager.Profiles().CurrentProfile(); }
    // Looked up on each call. A reference kept across a change of the current model would not
    // follow that change.
    structModelG2& model() { return manager.Profiles().CurrentModel(); }
    // A connected scripted driver of the profile's model.
    ScriptedDriver& adoptDriver() {
        // Built on the current profile and its model code, so a test sets modelCode before it
        // calls this.
        auto driver = std::make_unique<ScriptedDriver>(profile(), std::uint32_t(profile().modelCode));
        // Taken before ownership goes to the manager. The reference is good until the manager
        // destroys the driver, at the latest in TearDown.
        ScriptedDriver& kept = *driver;
        manager.AdoptDriver(std::move(driver));
        return kept;
    }
    void answerBox(CDialog& d) {
        auto& box = static_cast<CPrompt&>(d);
        boxes.push_back(box.GetMessageText());
        // The queue is used from the front and 1 is the answer once it is empty: with boxAnswers
        // {0} the first box ends with 0 and the second with 1.
        d.EndDialog(boxAnswers.empty() ? 1 : boxAnswers.front());
        if (!boxAnswers.empty()) boxAnswers.erase(boxAnswers.begin());
        // One registration answers one box, so the handler registers itself again for the next.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerBox(next); });
    }
    // Runs a dialog of class T made by make through the script; a dialog the script left open is
    // closed with Cancel.
    template <class T>
    INT_PTR run(const std::function<INT_PTR()>& make, const std::function<void(T&)>& script) {
        // The script is registered before make is called, since make does not return until the
        // dialog has closed. If make opens no dialog of class T the script is not run, so a test
        // that depends on it should note that it did.
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            if (script) script(static_cast<T&>(d));
            TestHarness::PumpUntilIdle();
            // A dialog that the script has ended is no longer visible and is left alone; one still
            // open would keep make from returning.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) static_cast<T&>(d).OnCancel();
        });
        return make();
    }
    // The settings file as written last: one xmllint accepts and whose profiles read back into a
    // set that writes them again unchanged.
    void expectSettingsFileRoundTrip() {
        // An ASSERT leaves this function alone, so the calling test carries on after a failure
        // here.
        ASSERT_TRUE(outside::Program("xmllint"));
        ASSERT_TRUE(std::filesystem::exists(services.file));
        EXPECT_TRUE(xmllint::Accepts(services.file));
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(services.file.c_str()), tinyxml2::XML_SUCCESS);
        tinyxml2::XMLElement* root = document.RootElement();
        CGPSConfig other;
        other.Load(root, 2.2, nullptr);
        // Compares the profiles in the file with those in memory, so it also fails when a profile
        // was changed after the last save. The servers are in the file but are not part of this
        // comparison.
        EXPECT_EQ(printed(other), printed(manager.Profiles()));
        const auto mode = std::filesystem::status(services.file).permissions();
        EXPECT_EQ(mode & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // Writes a set under a root of its own with the same Save that makes the file, so two sets are
    // equal here exactly when they would be written alike.
    static std::string printed(CGPSConfig& set) {
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* root = document.NewElement("KSettings");
        document.InsertEndChild(root);
        set.Save(root);
        tinyxml2::XMLPrinter out;
        document.Print(&out);
        return out.CStr();
    }
    // The device is made on the heap and handed to the collection. A failing ASSERT ends this
    // helper but not the test that called it.
    static void addDevice(CBTDeviceCollection& devices, const wchar_t* user, const wchar_t* address) {
        auto* device = new CBTDevice;
        ASSERT_EQ(device->Set(user, L"Receiver", address, L"1234", L""), 1);
        ASSERT_EQ(devices.Add(device), 1);
    }

    // The order of these members matters: services takes a reference to manager, so it is built
    // after it and uninstalls itself before the manager is destroyed.
    RecordingG2Services g2Services;
    G2 manager;
    SettingsFileServices services{manager};
    std::vector<CString> boxes;
    std::vector<int> boxAnswers;
};
