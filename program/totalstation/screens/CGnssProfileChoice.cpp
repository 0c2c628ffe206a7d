/*
 * Keeps one replaceable CGnssProfileChoice pointer; Current returns the installed object, or a
 * function-local default while the pointer is null.
 */
#include "program/totalstation/screens/CGnssProfileChoice.h"

namespace {

CGnssProfileChoice*& installed() {
    static CGnssProfileChoice* choice = nullptr;
    return choice;
}

} // namespace

CGnssProfileChoice& CGnssProfileChoice::Current() {
    static CGnssProfileChoice defaults;
    return installed() ? *installed() : defaults;
}

void CGnssProfileChoice::Install(CGnssProfileChoice* choice) {
    installed() = choice;
}
