// The mountpoint choice: the source table's cells as the grid shows them and the preselected row,
// an empty table and a failed fetch, the settings page's format, GGA and network choices, names
// that may not be stored or sent, and a real caster (RTKLIB's str2str) on loopback whose table
// fills the grid and whose chosen mountpoint connects.
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/framework/G2Internet.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// posix_spawnp takes the child's environment as an argument, and POSIX leaves the declaration of
// this array to the program. Caster passes it on so that str2str runs with the test's own
// environment.
extern char** environ;

namespace {

// A complete record whose fields all have known cell texts, so a test changes only the fields it
// is about. Carrier 2 shows as "RTK L1&L2", authentication B as "Basic" and fee N as "No".
G2DataNTRIPMountpoint entry(const wchar_t* name) {
    G2DataNTRIPMountpoint e;
    e.mountPoint = name;
    // The identifier differs from the name so that a swap of columns 0 and 1 would show: "FIRST"
    // against "FIRST id".
    e.identifier = CString(name) + L" id";
    e.format = L"RTCM 3.2";
    e.carrier = 2;
    e.nmea = 1;
    e.solution = 0;
    e.latitude = 48.1;
    e.longitude = 11.5;
    e.authentication = L"B";
    e.fee = L"N";
    return e;
}

// Runs the modal dialog against a scripted driver. A test sets the profile and the driver's table
// first, then passes runChoice a script that works on the open dialog, and afterwards checks the
// profile and what the driver recorded.
class MountpointChoice : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        profile().modelCode = 0x200001;
        manager.Profiles().FindModel(std::uint32_t(profile().modelCode), 0);
    }
    // Adopts a new driver whose fetch delivers the given entries. The lambda copies them because
    // it runs later, when the dialog fetches, and the parameter is gone by then. Tests that need a
    // second driver call DestroyDriver first.
    ScriptedDriver& driverWith(std::vector<G2DataNTRIPMountpoint> entries) {
        ScriptedDriver& d = adoptDriver();
        d.fetch = [entries](ScriptedDriver& self) {
            // Emptying the table first makes a repeated fetch give the same rows instead of
            // doubling them.
            self.sourcetable.RemoveAll();
            for (const G2DataNTRIPMountpoint& e : entries)
                self.sourcetable.AddMountpoint(e);
            return 1;
        };
        return d;
    }
    // The dialog exists only while the first callable runs, so a script must not keep the
    // reference it gets. The result is DoModal's, IDOK or IDCANCEL in these tests, and the script
    // may be null.
    INT_PTR runChoice(const std::function<void(CGPSDlgNTRIP&)>& script) {
        return run<CGPSDlgNTRIP>(
            [this] {
                CGPSDlgNTRIP dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    // Grid row 0 is the header, so the first mountpoint is row 1 and the table's entry n, counted
    // from zero, is row n + 1.
    static int selectedRow(CGPSDlgNTRIP& d) { return d.Grid().GetSelectedCellRange().GetMinRow(); }
    // Selects the whole row and presses OK once. With an acceptable name that leads from page 0,
    // the grid, to page 1, the settings; a second OnOK is needed to finish the dialog.
    static void pickRow(CGPSDlgNTRIP& d, int row) {
        d.Grid().SetSelectedRange(row, 0, row, CGPSDlgNTRIP::kColumns - 1);
        d.OnOK();
    }
};

TEST_F(MountpointChoice, TheCellsFollowTheTableAndTheStoredMountpointIsPreselected) {
    // Values beyond the ones the grid has texts for. Carrier 3, NMEA 2 and solution 2 give empty
    // cells, as do the zero coordinates, while the unknown letters X and Z are shown as they came.
    G2DataNTRIPMountpoint odd = entry(L"ODD");
    odd.carrier = 3;
    odd.nmea = 2;
    odd.solution = 2;
    odd.latitude = 0;
    odd.longitude = 0;
    odd.authentication = L"X";
    odd.fee = L"Z";
    G2DataNTRIPMountpoint net = entry(L"NET");
    net.carrier = 0;
    net.nmea = 0;
    net.solution = 1;
    net.authentication = L"D";
    net.fee = L"Y";
    driverWith({entry(L"FIRST"), odd, net});
    // The name must be in the profile before the dialog opens. NET is the third entry, so row 3 is
    // expected to be selected.
    profile().ntripCasterMountpoint.Set(std::string_view("NET"));
    runChoice([&](CGPSDlgNTRIP& d) {
        CGridCtrl& g = d.Grid();
        ASSERT_EQ(g.GetRowCount(), 4);
        ASSERT_EQ(g.GetColumnCount(), 18);
        EXPECT_EQ(selectedRow(d), 3);
        struct Cell {
            int row, column;
            CString text;
        };
        // The columns follow the field order of a source table's STR record without its type
        // field: 4 is the carrier, 8 and 9 the coordinates, 10 NMEA, 11 the solution, 14 the
        // authentication and 15 the fee.
        for (const Cell& c :
             {Cell{1, 4, L"RTK L1&L2"}, Cell{2, 4, L""}, Cell{3, 4, L"DGPS"}, Cell{2, 8, L""},
              Cell{2, 9, L""}, Cell{1, 10, Text(15180)}, Cell{2, 10, L""}, Cell{3, 10, Text(15179)},
              Cell{1, 11, Text(15181)}, Cell{2, 11, L""}, Cell{3, 11, Text(15173)}, Cell{1, 14, L"Basic"},
              Cell{2, 14, L"X"}, Cell{3, 14, L"Digest"}, Cell{1, 15, L"No"}, Cell{2, 15, L"Z"},
              Cell{3, 15, L"Yes"}, Cell{1, 0, L"FIRST"}, Cell{1, 1, L"FIRST id"}})
            EXPECT_EQ(g.GetItemText(c.row, c.column), c.text) << c.row << "," << c.column;
        EXPECT_FALSE(g.GetItemText(1, 8).IsEmpty());
        // The item data holds the entry's zero-based place in the table, one less than its row
        // here: row 3 carries 2.
        EXPECT_EQ(g.GetItemData(3, 0), 2);
    });

    // A stored name that the table lacks falls back to the first mountpoint.
    profile().ntripCasterMountpoint.Set(std::string_view("ELSEWHERE"));
    runChoice([&](CGPSDlgNTRIP& d) { EXPECT_EQ(selectedRow(d), 1); });
}

TEST_F(MountpointChoice, AnEmptyTableLeavesOnlyCancelAndAFailedFetchEndsAtOnce) {
    driverWith({});
    const INT_PTR empty = runChoice([&](CGPSDlgNTRIP& d) {
        // The header row remains even with no entries. OK then has nothing to take, so the dialog
        // stays open on page 0 and the run can end only with IDCANCEL.
        EXPECT_EQ(d.Grid().GetRowCount(), 1);
        d.OnOK();
        EXPECT_EQ(d.GetPage(), 0);
        EXPECT_TRUE(d.IsWindowVisible());
    });
    EXPECT_EQ(empty, IDCANCEL);

    manager.DestroyDriver();
    // A fetch that returns 0 has failed, unlike the empty table above, where it returns 1 and the
    // dialog stays open.
    adoptDriver().fetch = [](ScriptedDriver&) { return 0; };
    bool shown = false;
    EXPECT_EQ(runChoice([&](CGPSDlgNTRIP&) { shown = true; }), IDCANCEL);
    EXPECT_TRUE(profile().ntripCasterMountpoint.IsEmpty());
}

// Each case gives whether details are offered, the answer to the question and the option the
// driver must receive. When offered, one box appears and its answer becomes the option. When not,
// no box appears and the option is 1, although the prepared answer is 0.
TEST_F(MountpointChoice, TheDetailQuestionDecidesWhatTheDriverFetches) {
    for (const auto& [offered, answer, option] :
         {std::tuple{1, 0, 0}, std::tuple{1, 1, 1}, std::tuple{0, 0, 1}}) {
        manager.DestroyDriver();
        ScriptedDriver& d = driverWith({entry(L"A")});
        d.sourcetableDetails = offered;
        boxes.clear();
        boxAnswers = {answer};
        runChoice(nullptr);
        EXPECT_EQ(d.askedOption, option);
        EXPECT_EQ(boxes.size(), std::size_t(offered));
    }
}

TEST_F(MountpointChoice, TheSettingsPageChoosesFormatAndGgaAndConnects) {
    model().correctionFormats = 2; // RTCM 3 alone
    ScriptedDriver& d = driverWith({entry(L"A"), entry(L"B")});
    // The settings page needs a position before it accepts a choice that sends GGA, so one is
    // published before the dialog opens. The test without a position shows the other outcome.
    G2Data fix;
    fix.position.solutionType = G2Solution::kAutonomous;
    d.WorkingData() = fix;
    d.PublishPosition(1, 0);
    const INT_PTR result = runChoice([&](CGPSDlgNTRIP& d) {
        pickRow(d, 2);
        ASSERT_EQ(d.GetPage(), 1);
        EXPECT_FALSE(d.Grid().IsWindowVisible());
        EXPECT_EQ(d.FormatList().GetCount(), 1);
        EXPECT_EQ(d.FormatList().GetCurSel(), 0);
        // GetItemData gives the value behind the selected row, not its place in the list. The
        // value 1 seen here is what OK later stores as ntripCasterNMEA.
        EXPECT_EQ(int(d.SecondList().GetItemData(d.SecondList().GetCurSel())), 1);
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    // Row 2 is the second entry, so B is the name that reaches both the driver and the profile.
    EXPECT_EQ(d.connects, std::vector<std::string>{"B"});
    EXPECT_EQ(std::string(profile().ntripCasterMountpoint.View()), "B");
    EXPECT_EQ(profile().ntripCasterNMEA, 1);
    expectSettingsFileRoundTrip();
}

TEST_F(MountpointChoice, WithoutAPositionAGgaChoiceStoresAndSendsNothing) {
    ScriptedDriver& d = driverWith({entry(L"A")});
    // An old name in the profile lets the test tell "left alone" from "cleared". The dialog still
    // ends with IDOK, but nothing is connected and only the message is given.
    profile().ntripCasterMountpoint.Set(std::string_view("OLD"));
    const INT_PTR result = runChoice([&](CGPSDlgNTRIP& dialog) {
        pickRow(dialog, 1);
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(d.connects.empty());
    EXPECT_EQ(std::string(profile().ntripCasterMountpoint.View()), "OLD");
    EXPECT_EQ(g2Services.messages, std::vector<CString>{Text(15620)});
}

TEST_F(MountpointChoice, TheRtcmTransformationFixesTheGgaChoiceToSend) {
    profile().rtcmTransformationEnable = 1;
    G2DataNTRIPMountpoint quiet = entry(L"A");
    // The record itself has NMEA 0, so the selected 1 and the disabled list below come from the
    // transformation setting and not from the mountpoint.
    quiet.nmea = 0;
    driverWith({quiet});
    runChoice([&](CGPSDlgNTRIP& d) {
        pickRow(d, 1);
        EXPECT_EQ(int(d.SecondList().GetItemData(d.SecondList().GetCurSel())), 1);
        EXPECT_FALSE(d.SecondList().IsWindowEnabled());
        // Leaving from the settings page must store nothing, although a mountpoint was already
        // picked on the grid.
        d.OnCancel();
    });
    EXPECT_TRUE(profile().ntripCasterMountpoint.IsEmpty());
}

TEST_F(MountpointChoice, InReferenceNetworkModeTheTypeDecidesTheGga) {
    profile().modelCode = 0x80010002;
    // Pairs of network type and the GGA setting that must follow from it: type 0 stores 0, types 1
    // and 5 store 1. In this mode the second list holds the six types, and the stored type is its
    // item data.
    for (const auto& [type, gga] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 1}}) {
        manager.DestroyDriver();
        ScriptedDriver& d = driverWith({entry(L"A")});
        G2Data fix;
        fix.position.solutionType = G2Solution::kAutonomous;
        d.WorkingData() = fix;
        d.PublishPosition(1, 0);
        // A structured binding cannot be captured by a default capture in C++17, so the type is
        // copied into a variable of the lambda's own.
        runChoice([&, type = type](CGPSDlgNTRIP& dialog) {
            EXPECT_EQ(dialog.IsNetworkMode(), 1);
            pickRow(dialog, 1);
            EXPECT_EQ(dialog.SecondList().GetCount(), 6);
            dialog.SecondList().SelectItemData(type, 1);
            dialog.OnOK();
        });
        EXPECT_EQ(profile().correctionNetwork, type);
        EXPECT_EQ(profile().ntripCasterNMEA, gga) << type;
    }
}

TEST_F(MountpointChoice, NamesThatCannotBeStoredOrSentAreRefusedWithAMessage) {
    const std::wstring tooLong(100, L'M');
    // A space, a question mark or a line feed would change the meaning of the request line that
    // carries the name. U+010A is included because its low byte is 0x0A, so cutting it to one byte
    // would yield a line feed.
    for (const wchar_t* name : {L"A B", L"A/B", L"A?B", L"A\x0A", L"A\x010A", tooLong.c_str()}) {
        manager.DestroyDriver();
        ScriptedDriver& d = driverWith({entry(name)});
        boxes.clear();
        runChoice([&](CGPSDlgNTRIP& dialog) {
            pickRow(dialog, 1);
            // The refusal comes at the first OK, so the settings page is never reached and the
            // grid stays open for another choice.
            EXPECT_EQ(dialog.GetPage(), 0);
        });
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(d.connects.empty());
        EXPECT_TRUE(profile().ntripCasterMountpoint.IsEmpty());
    }
}

// RTKLIB's str2str as an NTRIP caster on a loopback port.
class Caster {
public:
    // Starts the process and waits until it answers. Up to 50 attempts with pauses of 40 ms give
    // it about two seconds of pauses; a failed start leaves pid_ at -1 and skips the wait.
    explicit Caster(const std::string& mountpoints) {
        port_ = freePort();
        const std::string in = "tcpsvr://:" + std::to_string(freePort());
        const std::string out = "ntripc://:" + std::to_string(port_) + "/" + mountpoints;
        // The array points into the strings in and out, which must live until the spawn call
        // returns. The null pointer ends the list.
        const char* argv[] = {"str2str", "-in", in.c_str(), "-out", out.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawnp returns an error number rather than -1, so success is exactly 0. After a
        // failure pid_ has no dependable value and is set back.
        if (posix_spawnp(&pid_, "str2str", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 50 && pid_ > 0 && Ask("GET / HTTP/1.0\r\n\r\n").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ~Caster() {
        if (pid_ <= 0) return;
        // The child is reaped after the signal; without waitpid it would stay a zombie until the
        // test program ends.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0; }
    // The caster's whole answer to a request.
    std::string Ask(const std::string& request) const {
        // Close-on-exec keeps this socket out of any program spawned while it is open.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            write(fd, request.data(), request.size()) == ssize_t(request.size())) {
            // A read that gets nothing for one second fails and ends the loop, so a silent caster
            // cannot hang the test. A failed connection gives an empty answer, which the
            // constructor takes as "not ready yet".
            timeval wait{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
                answer.append(buffer, std::size_t(n));
                // After this reply the connection stays open for the correction stream, so waiting
                // for its end would only run into the timeout.
                if (answer.find("ICY 200 OK\r\n") == 0) break;
            }
        }
        close(fd);
        return answer;
    }

private:
    // Binding to port 0 lets the kernel pick an unused port, and getsockname reads back which one.
    // The number is returned in host byte order.
    static int freePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        close(fd);
        return ntohs(a.sin_port);
    }
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST_F(MountpointChoice, ACastersTableFillsTheGridAndTheChosenMountpointConnects) {
    ASSERT_TRUE(outside::Program("str2str"));
    // The name before the colon is the mountpoint, and the rest is its record from the identifier
    // onwards. That puts EUREF in column 6 and RTKLIB in column 12.
    Caster caster(
        "MUC1:MUC1;RTCM 3.2;1004(1),1012(1);2;GPS+GLO;EUREF;DEU;48.15;11.57;0;0;RTKLIB;none;N;N;9600;test");
    ASSERT_TRUE(caster.Running());
    ScriptedDriver& d = adoptDriver();
    d.fetch = [&caster](ScriptedDriver& self) {
        const std::string table = caster.Ask("GET / HTTP/1.0\r\nUser-Agent: NTRIP test\r\n\r\n");
        if (table.rfind("SOURCETABLE 200 OK", 0) != 0) return 0;
        std::stringstream lines(table);
        for (std::string line; std::getline(lines, line);) {
            // A source table may also hold CAS and NET records and ends with its own closing line;
            // only STR lines describe mountpoints.
            if (line.rfind("STR;", 0) != 0) continue;
            G2DataNTRIPMountpoint record;
            if (G2Internet::ParseSourcetableEntry(CString::FromUtf8(line), record) == 1)
                self.sourcetable.AddMountpoint(record);
        }
        // An answer without a usable record counts as a failed fetch, so the dialog would not open
        // on an empty grid.
        return self.sourcetable.GetCount() > 0 ? 1 : 0;
    };
    G2Data fix;
    fix.position.solutionType = G2Solution::kAutonomous;
    d.WorkingData() = fix;
    d.PublishPosition(1, 0);
    // Starting at -1 separates "never asked to connect" from 0, a refusal by the caster.
    int connected = -1;
    d.connect = [&caster, &connected](const std::string& mountpoint) {
        connected = caster.Ask("GET /" + mountpoint + " HTTP/1.0\r\nUser-Agent: NTRIP test\r\n\r\n")
                                .rfind("ICY 200 OK", 0) == 0
                        ? 1
                        : 0;
        return connected;
    };
    runChoice([&](CGPSDlgNTRIP& dialog) {
        ASSERT_EQ(dialog.Grid().GetRowCount(), 2);
        EXPECT_EQ(dialog.Grid().GetItemText(1, 0), L"MUC1");
        EXPECT_EQ(dialog.Grid().GetItemText(1, 6), L"EUREF");
        EXPECT_EQ(dialog.Grid().GetItemText(1, 12), L"RTKLIB");
        pickRow(dialog, 1);
        dialog.OnOK();
    });
    EXPECT_EQ(d.connects, std::vector<std::string>{"MUC1"});
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(services.taskErrors.back().IsEmpty());
}

} // namespace
