/*
 * Drives CPortMap and CSerialPort over pseudo-terminal pairs, so the tests need no serial
 * hardware. A test points a port number at the slave side through the map or opens the slave path
 * directly, then acts as the remote device through the pair's other end. The map's entries are
 * static and outlast a test, so tests that set one clear it at their end. Failures show as a false
 * return or a wait result, with the reason read afterwards from LastError().
 */
#include "platform/comm/SerialPort.h"
#include "platform/comm/PortMap.h"
#include "tests/support/PtyPair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

TEST(PortMap, NumbersMapToTheSetPathOrTheDefaultDevice) {
    // Cleared first so that the default shows whatever ran before. Port numbers start at 1 and
    // ttyS devices at 0, so port 3 falls on ttyS2.
    CPortMap::ClearDevicePath(3);
    EXPECT_EQ(CPortMap::GetDevicePath(3), "/dev/ttyS2");
    CPortMap::SetDevicePath(3, "/dev/ttyUSB0");
    EXPECT_EQ(CPortMap::GetDevicePath(3), "/dev/ttyUSB0");
    CPortMap::ClearDevicePath(3);
}

TEST(PortMap, DeviceNames) {
    // Zero means "not a port name". Letter case and the final colon do not matter, but a number is
    // required and nothing may follow the colon.
    struct Case {
        const wchar_t* name;
        int port;
    } cases[] = {{L"COM1:", 1}, {L"com12:", 12},    {L"COM7", 7},   {L"COM:", 0},
                 {L"COMX:", 0}, {L"/dev/ttyS0", 0}, {L"COM1:x", 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CPortMap::ParseDeviceName(c.name), c.port) << (c.name ? "" : "null");
}

TEST(SerialPort, MissingDeviceFailsWithNotFound) {
    CPortMap::SetDevicePath(9, "/nonexistent/tty");
    CSerialPort port;
    EXPECT_FALSE(port.Open(L"COM9:"));
    EXPECT_EQ(port.LastError(), ERROR_FILE_NOT_FOUND_CODE);
    CPortMap::ClearDevicePath(9);
}

TEST(SerialPort, LineSettingsApplyAndReadBack) {
    PtyPair pty;
    CPortMap::SetDevicePath(4, pty.SlavePath());
    CSerialPort port;
    ASSERT_TRUE(port.Open(L"COM4:"));
    struct Case {
        DWORD baud;
        BYTE size, parity, stop;
    } cases[] = {{9600, 8, NOPARITY, ONESTOPBIT},
                 {19200, 7, EVENPARITY, TWOSTOPBITS},
                 {115200, 8, ODDPARITY, ONESTOPBIT}};
    for (const auto& c : cases) {
        // The current state is read first, so only the fields assigned below differ from what the
        // port already has.
        DCB dcb;
        ASSERT_TRUE(port.GetState(dcb));
        dcb.BaudRate = c.baud;
        dcb.ByteSize = c.size;
        dcb.Parity = c.parity;
        dcb.StopBits = c.stop;
        dcb.fOutX = dcb.fInX = dcb.fOutxCtsFlow = 0;
        ASSERT_TRUE(port.SetState(dcb));
        DCB back;
        ASSERT_TRUE(port.GetState(back));
        EXPECT_EQ(back.BaudRate, c.baud);
        // A pty always keeps 8 data bits without parity, so those two cannot be read back here.
        EXPECT_EQ(back.StopBits, c.stop);
        EXPECT_EQ(back.fOutxCtsFlow, 0u);
        EXPECT_EQ(back.fOutX, 0u);
    }
    DCB bad;
    port.GetState(bad);
    // 12345 is not a rate termios has a constant for. The other fields come from the port itself,
    // so the rate is the cause of the refusal.
    bad.BaudRate = 12345;
    EXPECT_FALSE(port.SetState(bad));
    EXPECT_EQ(port.LastError(), ERROR_INVALID_PARAMETER_CODE);
    CPortMap::ClearDevicePath(4);
}

TEST(SerialPort, WritesReachThePeerAndReadsReturnWhatArrived) {
    PtyPair pty;
    CSerialPort port;
    ASSERT_TRUE(port.OpenPath(pty.SlavePath()));
    DCB dcb;
    port.GetState(dcb);
    ASSERT_TRUE(port.SetState(dcb));
    COMMTIMEOUTS t;
    // MAXDWORD here, with the total time-outs left at their defaults, makes a read return at once
    // with whatever has arrived.
    t.ReadIntervalTimeout = MAXDWORD;
    port.SetTimeouts(t);

    DWORD written = 0;
    ASSERT_TRUE(port.Write("hello\r", 6, &written));
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(pty.Receive(6), "hello\r");

    char buf[64];
    // Starts at 99 so that the zero below proves Read stored a count.
    DWORD got = 99;
    ASSERT_TRUE(port.Read(buf, sizeof buf, &got));
    EXPECT_EQ(got, 0u) << "a read that returns at once gives nothing when nothing came";

    // A terminal in its usual cooked mode would turn the \r into \n on input.
    ASSERT_TRUE(pty.Send(std::string("\x01\x02\r\n", 4)));
    ASSERT_EQ(port.WaitReadable(2000), WaitResult::Readable);
    ASSERT_TRUE(port.Read(buf, sizeof buf, &got));
    EXPECT_EQ(std::string(buf, got), std::string("\x01\x02\r\n", 4)) << "raw mode keeps every byte";
}

TEST(SerialPort, WaitEndsOnTheStopDescriptorAndOnHangUp) {
    PtyPair pty;
    CSerialPort port;
    ASSERT_TRUE(port.OpenPath(pty.SlavePath()));
    // The counter starts at zero, so the descriptor is not readable and the first wait runs its
    // full 20 ms. Writing 1 makes it readable.
    const int stop = eventfd(0, EFD_CLOEXEC);
    EXPECT_EQ(port.WaitReadable(20, stop), WaitResult::Timeout);
    const uint64_t one = 1;
    ASSERT_EQ(write(stop, &one, sizeof one), ssize_t(sizeof one));
    EXPECT_EQ(port.WaitReadable(2000, stop), WaitResult::Stopped);
    close(stop);

    pty.CloseMaster();
    // A hang-up may be reported as readable, with the failure coming from the read that follows,
    // or directly as Hangup. Both ways must leave the same error code.
    const WaitResult w = port.WaitReadable(2000);
    if (w == WaitResult::Readable) {
        char buf[8];
        DWORD got = 0;
        EXPECT_FALSE(port.Read(buf, sizeof buf, &got));
    } else {
        EXPECT_EQ(w, WaitResult::Hangup);
    }
    EXPECT_EQ(port.LastError(), ERROR_INVALID_HANDLE_CODE);
}

TEST(SerialPort, AWriteToAPeerThatStopsReadingEndsAtItsTimeOutOrOnTheStopDescriptor) {
    PtyPair pty;
    CSerialPort port;
    ASSERT_TRUE(port.OpenPath(pty.SlavePath()));
    // 4 MiB, far more than a pty buffers, so the write has to stall part-way.
    const std::string big(size_t(4) << 20, 'w');
    COMMTIMEOUTS t;
    t.WriteTotalTimeoutConstant = 100;
    port.SetTimeouts(t);
    DWORD written = 0;
    EXPECT_TRUE(port.Write(big.data(), DWORD(big.size()), &written)) << "a time-out is no error";
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, DWORD(big.size()));

    // Default time-outs set no limit on writing, which leaves the stop descriptor as the way out.
    port.SetTimeouts(COMMTIMEOUTS{});
    const int stop = eventfd(0, EFD_CLOEXEC);
    auto writing = std::async(std::launch::async,
                              [&] { return port.Write(big.data(), DWORD(big.size()), &written, stop); });
    const uint64_t one = 1;
    // The count stays set until it is read, so the signal is not lost if the writer has yet to
    // start waiting.
    ASSERT_EQ(write(stop, &one, sizeof one), ssize_t(sizeof one));
    const bool ended = writing.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Without this, get() below could block for good on a writer that missed the stop.
    if (!ended) pty.CloseMaster();
    EXPECT_TRUE(ended) << "no time-out, but the stop descriptor ends the wait";
    // get() also waits for the writer to finish, so LastError() is read and the descriptor closed
    // only after that.
    EXPECT_FALSE(writing.get());
    EXPECT_EQ(port.LastError(), ERROR_OPERATION_ABORTED_CODE);
    close(stop);
}

TEST(SerialPort, OperationsOnAClosedPortFailWithInvalidHandle) {
    CSerialPort port;
    DCB dcb;
    EXPECT_FALSE(port.GetState(dcb));
    EXPECT_EQ(port.LastError(), ERROR_INVALID_HANDLE_CODE);
    EXPECT_FALSE(port.Write("x", 1, nullptr));
    EXPECT_FALSE(port.Purge(PURGE_RXCLEAR));
}

} // namespace
