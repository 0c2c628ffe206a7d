#pragma once
// Which host device a serial port number stands for. A number maps to the path set for it, else
// to the environment variable PL_COM<n>, else to /dev/ttyS<n-1>; any path (a USB adapter, an
// RFCOMM device, a pty) can be set.
#include <string>

class CPortMap {
public:
    static std::string GetDevicePath(int port);
    static void SetDevicePath(int port, const std::string& path);
    static void ClearDevicePath(int port);
    // "COM3:" (any letter case, colon optional) gives 3; anything else gives 0.
    static int ParseDeviceName(const wchar_t* name);
};
