/*
 * Drives a serial line through a non-blocking terminal descriptor, with errno values turned into
 * the handheld's error codes. OpenPath stores the descriptor, and the operations refuse to run
 * while it is -1. SetState puts the line in raw mode, where a read returns at once, so the waiting
 * is done by poll: Read alternates WaitReadable with readAvailable, and Write polls for room when
 * the driver takes no more. fail() keeps the code that LastError() returns. A successful open puts
 * the time-outs back to zero.
 */
#include "platform/comm/SerialPort.h"

#include "platform/comm/PortMap.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct BaudEntry {
    DWORD rate;
    speed_t code;
};
constexpr BaudEntry kBauds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool toSpeed(DWORD rate, speed_t& code) {
    for (const auto& b : kBauds)
        if (b.rate == rate) {
            code = b.code;
            return true;
        }
    return false;
}

// Gives 0 for a speed the table lacks. SetState refuses a rate of 0, so a record read from such a
// line cannot be written back unchanged.
DWORD fromSpeed(speed_t code) {
    for (const auto& b : kBauds)
        if (b.code == code) return b.rate;
    return 0;
}

// A device that has gone and a bad descriptor share code 6, so a caller can treat both as a lost
// port. Values not listed become 31.
DWORD errorCode(int err) {
    switch (err) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case EBADF:
        return ERROR_INVALID_HANDLE_CODE;
    case EINTR:
        return ERROR_OPERATION_ABORTED_CODE;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND_CODE;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED_CODE;
    case EBUSY:
        return ERROR_SHARING_VIOLATION_CODE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER_CODE;
    default:
        return ERROR_GEN_FAILURE_CODE;
    }
}

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as no limit. The count is cut to whole
// milliseconds: 0.9 ms left gives 0, which Read and Write take as the deadline reached.
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

void setModemLine(int fd, int line, bool on) {
    // A pty has no modem lines; that is not a failure of the line settings.
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

} // namespace

CSerialPort::~CSerialPort() {
    Close();
}

// Takes an errno value, not a handheld code, and returns false so that a caller can record the
// error and leave in one statement.
bool CSerialPort::fail(int err) {
    lastError_ = errorCode(err);
    return false;
}

bool CSerialPort::Open(const wchar_t* deviceName) {
    const int port = CPortMap::ParseDeviceName(deviceName);
    if (port > 0) return OpenPath(CPortMap::GetDevicePath(port));
    std::string path;
    // Characters outside ASCII become '?'. A null name leaves the path empty, which OpenPath
    // refuses with code 2.
    for (const wchar_t* p = deviceName; p && *p; ++p)
        path += char(*p < 0x80 ? *p : '?');
    return OpenPath(path);
}

bool CSerialPort::OpenPath(const std::string& path) {
    // Closing first means that a failed open leaves the port closed, not still on the previous
    // device.
    Close();
    if (path.empty()) return fail(ENOENT);
    // O_NONBLOCK keeps the open from waiting for a carrier and lets later reads and writes return
    // instead of blocking, which the poll loops depend on. O_NOCTTY keeps the device from becoming
    // the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    if (!isatty(fd)) {
        ::close(fd);
        return fail(EINVAL);
    }
    if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
        // Saved before the close, which may change errno.
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    fd_ = fd;
    path_ = path;
    timeouts_ = COMMTIMEOUTS{};
    mask_ = 0;
    lastError_ = 0;
    return true;
}

void CSerialPort::Close() {
    // The exchange hands the descriptor to one caller only, so two closes at the same moment
    // cannot both close the same number.
    const int fd = fd_.exchange(-1);
    if (fd < 0) return;
    // Exclusive mode belongs to the terminal, not to this descriptor, so it is lifted in case
    // another descriptor keeps the terminal open.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
    path_.clear();
}

bool CSerialPort::GetState(DCB& dcb) {
    if (fd_ < 0) return fail(EBADF);
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return fail(errno);
    // Starts from the last record SetState accepted, so fields not read back below, such as
    // fDtrControl, keep the values given there.
    dcb = state_;
    dcb.BaudRate = fromSpeed(cfgetospeed(&tio));
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        dcb.ByteSize = 5;
        break;
    case CS6:
        dcb.ByteSize = 6;
        break;
    case CS7:
        dcb.ByteSize = 7;
        break;
    default:
        dcb.ByteSize = 8;
        break;
    }
    // With CMSPAR set, PARODD chooses mark or space instead of odd or even, so that flag has to be
    // tested before the plain parity case.
    if (!(tio.c_cflag & PARENB)) dcb.Parity = NOPARITY;
#ifdef CMSPAR
    else if (tio.c_cflag & CMSPAR)
        dcb.Parity = (tio.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
#endif
    else
        dcb.Parity = (tio.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    dcb.StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fOutxCtsFlow = (tio.c_cflag & CRTSCTS) ? 1 : 0;
    dcb.fOutX = (tio.c_iflag & IXON) ? 1 : 0;
    dcb.fInX = (tio.c_iflag & IXOFF) ? 1 : 0;
    dcb.fParity = (tio.c_iflag & INPCK) ? 1 : 0;
    return true;
}

bool CSerialPort::SetState(const DCB& dcb) {
    if (fd_ < 0) return fail(EBADF);
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return fail(errno);
    speed_t speed;
    // These checks come before the terminal is touched, so a refused record leaves both the line
    // and state_ as they were.
    if (!toSpeed(dcb.BaudRate, speed)) return fail(EINVAL);
    if (dcb.ByteSize < 5 || dcb.ByteSize > 8) return fail(EINVAL);
    if (dcb.Parity > SPACEPARITY) return fail(EINVAL);
    // cfmakeraw also sets eight data bits and clears parity, so the size and parity have to be
    // applied after it.
    cfmakeraw(&tio);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The range check above keeps the index within 0 to 3; a ByteSize of 7 takes index 2, CS7.
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | kSizes[dcb.ByteSize - 5];
    tio.c_cflag &= ~(PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
    tio.c_cflag &= ~CMSPAR;
#endif
    if (dcb.Parity == ODDPARITY) tio.c_cflag |= PARENB | PARODD;
    if (dcb.Parity == EVENPARITY) tio.c_cflag |= PARENB;
#ifdef CMSPAR
    if (dcb.Parity == MARKPARITY) tio.c_cflag |= PARENB | PARODD | CMSPAR;
    if (dcb.Parity == SPACEPARITY) tio.c_cflag |= PARENB | CMSPAR;
#endif
    if (dcb.StopBits == TWOSTOPBITS) tio.c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow) tio.c_cflag |= CRTSCTS;
    // CLOCAL makes the driver ignore the carrier line, so a cable without it still works; CREAD
    // turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (dcb.fOutX) tio.c_iflag |= IXON;
    if (dcb.fInX) tio.c_iflag |= IXOFF;
    if (dcb.fParity) tio.c_iflag |= INPCK;
    // With both at 0 a read returns at once with whatever has arrived. Other values would set a
    // second time-out beside the one that Read keeps with poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) return fail(errno);
    // Any value but disable raises the line, handshake included.
    setModemLine(fd_, TIOCM_DTR, dcb.fDtrControl != DTR_CONTROL_DISABLE);
    setModemLine(fd_, TIOCM_RTS, dcb.fRtsControl != RTS_CONTROL_DISABLE);
    state_ = dcb;
    return true;
}

bool CSerialPort::GetTimeouts(COMMTIMEOUTS& t) const {
    if (fd_ < 0) return false;
    t = timeouts_;
    return true;
}

bool CSerialPort::SetTimeouts(const COMMTIMEOUTS& t) {
    if (fd_ < 0) return fail(EBADF);
    timeouts_ = t;
    return true;
}

bool CSerialPort::SetMask(DWORD mask) {
    if (fd_ < 0) return fail(EBADF);
    mask_ = mask;
    return true;
}

bool CSerialPort::Purge(DWORD flags) {
    if (fd_ < 0) return fail(EBADF);
    // The abort bits act like the clear bits: output not yet sent is dropped here, and input not
    // yet read on the next line.
    if ((flags & (PURGE_TXCLEAR | PURGE_TXABORT)) && tcflush(fd_, TCOFLUSH) != 0) return fail(errno);
    if ((flags & (PURGE_RXCLEAR | PURGE_RXABORT)) && tcflush(fd_, TCIFLUSH) != 0) return fail(errno);
    return true;
}

bool CSerialPort::ClearError(DWORD* errors) {
    if (errors) *errors = 0;
    if (fd_ < 0) return fail(EBADF);
    lastError_ = 0;
    return true;
}

bool CSerialPort::EscapeFunction(DWORD function) {
    if (fd_ < 0) return fail(EBADF);
    int line = 0;
    switch (function) {
    case SETDTR:
    case CLRDTR:
        line = TIOCM_DTR;
        // Here a device without modem lines gives a failure, whereas SetState ignores it.
        return ioctl(fd_, function == SETDTR ? TIOCMBIS : TIOCMBIC, &line) == 0 || fail(errno);
    case SETRTS:
    case CLRRTS:
        line = TIOCM_RTS;
        return ioctl(fd_, function == SETRTS ? TIOCMBIS : TIOCMBIC, &line) == 0 || fail(errno);
    case SETBREAK:
        return ioctl(fd_, TIOCSBRK) == 0 || fail(errno);
    case CLRBREAK:
        return ioctl(fd_, TIOCCBRK) == 0 || fail(errno);
    default:
        return fail(EINVAL);
    }
}

bool CSerialPort::GetModemStatus(DWORD& status) {
    status = 0;
    if (fd_ < 0) return fail(EBADF);
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) != 0) return fail(errno);
    if (lines & TIOCM_CTS) status |= MS_CTS_ON;
    if (lines & TIOCM_DSR) status |= MS_DSR_ON;
    if (lines & TIOCM_RNG) status |= MS_RING_ON;
    if (lines & TIOCM_CAR) status |= MS_RLSD_ON;
    return true;
}

WaitResult CSerialPort::WaitReadable(int timeoutMs, int stopFd) {
    if (fd_ < 0) {
        fail(EBADF);
        return WaitResult::Hangup;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // The stop descriptor is passed only when there is one, and any negative time-out becomes -1,
    // poll's own value for no limit.
    const int n = ::poll(fds, stopFd >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0) {
        fail(errno);
        return errno == EINTR ? WaitResult::Timeout : WaitResult::Error;
    }
    if (n == 0) return WaitResult::Timeout;
    // Stop is tested before the port, so it wins when both are ready and steady input cannot hold
    // it off.
    if (stopFd >= 0 && (fds[1].revents & POLLIN)) return WaitResult::Stopped;
    return PolledReadable(fds[0].revents);
}

WaitResult CSerialPort::PolledReadable(short ev) {
    if (ev & (POLLHUP | POLLERR | POLLNVAL)) {
        // Bytes that came before the hang-up are still read first.
        int pending = 0;
        if ((ev & POLLIN) && ioctl(fd_, FIONREAD, &pending) == 0 && pending > 0) return WaitResult::Readable;
        fail(EIO);
        return WaitResult::Hangup;
    }
    if (ev & POLLIN) return WaitResult::Readable;
    return WaitResult::Timeout;
}

// Adds to got instead of setting it, so that Read can fill one buffer over several calls. True
// means that the buffer is full or nothing more is waiting; got tells how much there is.
bool CSerialPort::readAvailable(BYTE* out, DWORD size, DWORD& got, bool& dead) {
    dead = false;
    while (got < size) {
        const ssize_t n = ::read(fd_, out + got, size - got);
        if (n > 0) {
            got += DWORD(n);
            continue;
        }
        // An empty line shows as 0 or as EAGAIN, and neither is an error.
        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return true;
        if (errno == EINTR) continue;
        dead = errno == EIO || errno == ENXIO || errno == ENODEV || errno == EBADF;
        return fail(errno);
    }
    return true;
}

bool CSerialPort::ReadAvailable(void* buffer, DWORD size, DWORD* got) {
    DWORD count = 0;
    bool dead = false;
    const bool ok = fd_ >= 0 ? readAvailable(static_cast<BYTE*>(buffer), size, count, dead) : fail(EBADF);
    if (got) *got = count;
    return ok;
}

bool CSerialPort::Read(void* buffer, DWORD size, DWORD* got) {
    DWORD count = 0;
    if (got) *got = 0;
    if (fd_ < 0) return fail(EBADF);
    BYTE* out = static_cast<BYTE*>(buffer);
    bool dead = false;
    const COMMTIMEOUTS& t = timeouts_;
    const bool atOnce = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                        t.ReadTotalTimeoutConstant == 0;
    if (atOnce) {
        const bool ok = readAvailable(out, size, count, dead);
        if (got) *got = count;
        return ok;
    }
    // With a constant of 500, a multiplier of 10 and 20 bytes asked for, the whole read has 700
    // ms.
    const DWORD total = t.ReadTotalTimeoutConstant + t.ReadTotalTimeoutMultiplier * size;
    const bool hasTotal = t.ReadTotalTimeoutConstant || t.ReadTotalTimeoutMultiplier;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    while (count < size) {
        // With both totals 0 there is no deadline, and the wait for the first byte has no limit.
        int wait = hasTotal ? msLeft(deadline) : -1;
        // The interval limits the gap between arrivals, so it counts only after the first byte and
        // starts afresh with each wait. With 300 ms left and an interval of 50 the wait is 50.
        if (count > 0 && t.ReadIntervalTimeout && t.ReadIntervalTimeout != MAXDWORD)
            wait = wait < 0 ? int(t.ReadIntervalTimeout) : std::min(wait, int(t.ReadIntervalTimeout));
        // A MAXDWORD interval together with a total waits for the first bytes only, then returns
        // what came with them.
        if (count > 0 && t.ReadIntervalTimeout == MAXDWORD) break;
        if (hasTotal && wait == 0) break;
        const WaitResult w = WaitReadable(wait);
        // Running out of time is not a failure: the read returns true with the count so far, which
        // may be 0.
        if (w == WaitResult::Timeout) break;
        if (w != WaitResult::Readable) {
            if (got) *got = count;
            return false;
        }
        if (!readAvailable(out, size, count, dead)) {
            if (got) *got = count;
            return false;
        }
    }
    if (got) *got = count;
    return true;
}

bool CSerialPort::Write(const void* data, DWORD size, DWORD* written, int stopFd) {
    DWORD sent = 0;
    if (written) *written = 0;
    if (fd_ < 0) return fail(EBADF);
    const BYTE* in = static_cast<const BYTE*>(data);
    // Worked out as in Read, but a sum of 0 means no limit.
    const DWORD total = timeouts_.WriteTotalTimeoutConstant + timeouts_.WriteTotalTimeoutMultiplier * size;
    const bool hasTotal = total > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    bool ok = true;
    while (sent < size) {
        const ssize_t n = ::write(fd_, in + sent, size - sent);
        if (n > 0) {
            sent += DWORD(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            ok = fail(errno);
            break;
        }
        // Tested after a write attempt, so even an expired deadline does not stop bytes the driver
        // can take at once.
        if (hasTotal && msLeft(deadline) == 0) break;
        pollfd fds[2] = {{fd_, POLLOUT, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, stopFd >= 0 ? 2 : 1, hasTotal ? msLeft(deadline) : -1) < 0 && errno != EINTR) {
            ok = fail(errno);
            break;
        }
        // Reported as EINTR so that LastError() gives 995, which tells a requested stop from a
        // lost device.
        if (stopFd >= 0 && (fds[1].revents & POLLIN)) {
            ok = fail(EINTR);
            break;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            ok = fail(EIO);
            break;
        }
    }
    // Set on failure too, so the caller knows how many bytes the driver had already taken.
    if (written) *written = sent;
    return ok;
}
