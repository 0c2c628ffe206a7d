#pragma once
// What a link needs of a total-station profile's radio settings: the radio link type. For the
// types 8 and 10 the radio is not reached through the serial port.
class CLinkRadio {
public:
    virtual ~CLinkRadio() = default;
    virtual int GetLinkType() const = 0;
};
