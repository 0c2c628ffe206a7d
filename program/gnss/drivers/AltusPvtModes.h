#pragma once
// The rover mode list of the Altus receivers ("getPVTMode", "setPVTMode, Rover, %s"): mode names
// joined by '+', compared without case.
#include <string>

class AltusPvtModes {
public:
    // The receiver's list, lower-cased, with the add list's missing modes appended and every
    // "+mode" of the remove list taken out; changed tells whether it differs from what the
    // receiver has.
    static std::string Edit(const std::string& list, const std::string& add, const std::string& remove,
                            bool& changed);
};
