/*
 * Keeps a single pointer to the application's services and falls back to one built-in default
 * object while that pointer is null, so callers need no null check.
 */
#include "program/totalstation/screens/CInstrumentChoiceServices.h"

namespace {

CInstrumentChoiceServices*& installed() {
    static CInstrumentChoiceServices* services = nullptr;
    return services;
}

} // namespace

CInstrumentChoiceServices& CInstrumentChoiceServices::Current() {
    static CInstrumentChoiceServices defaults;
    return installed() ? *installed() : defaults;
}

void CInstrumentChoiceServices::Install(CInstrumentChoiceServices* services) {
    installed() = services;
}
