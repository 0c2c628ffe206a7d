#pragma once
// The broadcast transformation messages of one receiver connection: frames RTCM 3 data from the
// correction link, keeps the last usable message of each type 1021 to 1027, gives the link
// screen its status lines and applies the messages for the conversion engine in place of the
// project system.
//
// Threads: data arrives on the correction thread; conversions and status texts read on others.
// Each change publishes a new immutable message set, so a reader never sees a half-replaced
// message or a freed datum-shift object. AddData and DecodeMessage are for one thread at a time.
#include "platform/framework/CString.h"
#include "program/geodesy/CRTCMFramer.h"
#include "program/geodesy/CRTCMMessageSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CRTCMTransformaitonMessages {
public:
    CRTCMTransformaitonMessages();
    virtual ~CRTCMTransformaitonMessages() = default;
    CRTCMTransformaitonMessages(const CRTCMTransformaitonMessages&) = delete;
    CRTCMTransformaitonMessages& operator=(const CRTCMTransformaitonMessages&) = delete;

    // Received correction bytes: every complete frame is checked and decoded. 0 when bytes that
    // began no frame were skipped, else 1.
    int AddData(const std::uint8_t* bytes, std::size_t n);
    // One message already cut out by a receiver driver: buffer holds length bytes and bitPosition
    // stands past the message number (12 for a bare body, 36 for a whole frame); no field is read
    // beyond the buffer. 1 when it was decoded or
    // is not a transformation message, 0 when it is shorter than its fields.
    int DecodeMessage(int messageNumber, std::uint64_t bitPosition, const std::uint8_t* buffer,
                      std::size_t length);
    // Forgets every message (not the bytes of an incomplete frame).
    void Clear();
    // Forgets every message, the bytes of an incomplete frame and the system identification seen:
    // the state of a store just made.
    void Reset();

    // Called once on the correction thread whenever the datum message's system identification
    // changes; the receiver puts its own in place to post it to the user-interface thread. It must
    // not call back into the store.
    void SetSystemChangeHandler(std::function<void(int systemId)> handler);

    std::shared_ptr<const CRTCMMessageSet> Messages() const;
    unsigned GetUsableFlags() const { return Messages()->usable; }
    bool IsMessageUtilized(unsigned bits) const;
    const CRTCMFramer& Framer() const { return m_framer; }

    // Status lines of the link information screen.
    CString GetTargetSystemText() const;
    CString GetDatumText() const;
    CString GetHorizontalResidualText() const;
    CString GetVerticalResidualText() const;
    CString GetProjectionText() const;

    // For the conversion engine: 1 success, 0 failure. Degrees and metres.
    int ApplyDatumTransformation(double& latitude, double& longitude, double& height) const;
    int ApplyEllipsoidalResiduals(double& latitude, double& longitude) const;
    int ApplyProjection(double latitude, double longitude, double& north, double& east) const;
    int ApplyPlaneResiduals(double& north, double& east) const;
    int GetEllipsoidalHeightResidual(double latitude, double longitude, double& residual) const;
    int GetPlaneHeightResidual(double north, double east, double& residual) const;

    static double GetEccentricity(double a, double b);

private:
    void frame(const std::uint8_t* frame, std::size_t bodyLength);
    void publish(std::shared_ptr<const CRTCMMessageSet> messages);
    CString residualText(bool vertical) const;

    CRTCMFramer m_framer;
    // Held from reading the current set to publishing its successor, so a Clear is never lost.
    std::mutex m_writeMutex;
    mutable std::mutex m_publishMutex;
    std::shared_ptr<const CRTCMMessageSet> m_messages;
    std::function<void(int)> m_systemChanged;
    int m_systemId = -1;
};
