#pragma once
// The correction source on a second serial port or the built-in Bluetooth module: every block
// the port receives is written once to the receiver through the owner driver. Its worker thread
// waits for the link's messages; Disconnect joins it.
#include "platform/framework/CString.h"
#include "platform/system/Sync.h"

#include <memory>
#include <thread>

class CGPSSerial;
class G2Base;

class G2Serial {
public:
    // The port number of the built-in Bluetooth module.
    static constexpr int kBluetoothPort = -1;

    G2Serial();
    virtual ~G2Serial();
    G2Serial(const G2Serial&) = delete;
    G2Serial& operator=(const G2Serial&) = delete;

    void SetDriver(G2Base* driver) { driver_ = driver; }
    G2Base* Driver() const { return driver_; }

    // 1 when the port is open and the worker runs. Delivery kind 1 or 2 writes each block with
    // the driver's WriteData; 4 and 8 also hand it to SendCorrections or SendCorrectionsAlt.
    int Connect(int port, int baud, int dataBits, int stopBits, int parity, const CString& btAddress,
                const CString& btPin, const CString& btParameters, int deliveryKind);
    void Disconnect();
    int IsRunning() const { return worker_.joinable() ? 1 : 0; }
    CGPSSerial& Link() { return *link_; }

private:
    int startThread();
    void stopThread();
    void threadProc();

    G2Base* driver_ = nullptr;
    std::unique_ptr<CGPSSerial> link_;
    int deliveryKind_ = 0;
    HANDLE dataEvent_ = nullptr;
    HANDLE stopEvent_ = nullptr;
    std::thread worker_;
};
