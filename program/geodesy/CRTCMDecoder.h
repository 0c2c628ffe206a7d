#pragma once
// Decodes the bodies of RTCM 3 messages 1021 to 1027 (RTCM 10403.x, the transformation messages
// of section 3.5.12) into a message set: one switch on the message number, one function per
// message reading its fields in the standard's order and scaling them. A body shorter than its
// fields is refused whole; other message numbers are left alone.
#include "program/geodesy/CRTCMBitReader.h"
#include "program/geodesy/CRTCMMessageSet.h"

class CRTCMDecoder {
public:
    enum class Result { Stored, Ignored, Refused };
    // The reader stands just past the 12-bit message number.
    static Result Decode(int messageNumber, CRTCMBitReader& reader, CRTCMMessageSet& messages);
};
