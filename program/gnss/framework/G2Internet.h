#pragma once
// The correction source over TCP/IP as far as the receiver pass-through needs it: the pause flag
// that holds back delivery of received corrections while a driver talks to the receiver, the
// source-table record parser (NTRIP 1.0 "STR" lines) and the GGA sentence (NMEA 0183) handed to
// a caster or to a receiver's own modem. The socket side is not here yet: IsConnected says 0.
#include "platform/framework/CString.h"
#include "program/gnss/framework/G2DataStatus.h"

#include <atomic>
#include <string>

class G2Base;

class G2Internet {
public:
    void SetDriver(G2Base* driver) { driver_ = driver; }
    G2Base* Driver() const { return driver_; }

    // 1 holds back delivery of received corrections, 0 lets it go on.
    void SetStopFlag(int flag) { stop_ = flag == 1 ? 1 : 0; }
    int GetStopFlag() const { return stop_; }
    // 1 while a correction connection runs.
    int IsConnected() const { return 0; }

    // Field k of the text cut at the separator (field 0 before the first one); 1 when it exists
    // and is not empty, else 0 with out unchanged. No quoting.
    static int GetToken(const CString& text, wchar_t separator, int k, CString& out);
    static int GetTokenInt(const CString& text, wchar_t separator, int k, long& out);
    static int GetTokenDouble(const CString& text, wchar_t separator, int k, double& out);
    // One "STR;" line into the record; 1 when its mount point field was found.
    static int ParseSourcetableEntry(const CString& line, G2DataNTRIPMountpoint& record);
    // One GGA sentence, checksum and CR LF included, at the current UTC time: latitude and
    // longitude in degrees, height in metres, the solution type's code, the used satellites, the
    // correction age in seconds (-1 none) and the reference station's id.
    static std::string BuildGGA(double latitude, double longitude, double height, int solutionType,
                                int satellites, double age, const CString& stationId);

private:
    G2Base* driver_ = nullptr;
    std::atomic<int> stop_{0};
};
