#include "program/app/CCoordSysServices.h"
#include "program/app/CExchangeServices.h"
#include "program/app/CInstrumentServices.h"

namespace {
CInstrumentServices* instruments = nullptr;
} // namespace

CInstrumentServices& CInstrumentServices::Current() {
    static CInstrumentServices defaults;
    return instruments ? *instruments : defaults;
}

void CInstrumentServices::Install(CInstrumentServices* services) {
    instruments = services;
}

namespace {
CCoordSysServices* coordSys = nullptr;
}

CCoordSysServices& CCoordSysServices::Current() {
    static CCoordSysServices defaults;
    return coordSys ? *coordSys : defaults;
}

void CCoordSysServices::Install(CCoordSysServices* services) {
    coordSys = services;
}

namespace {
CExchangeServices* exchange = nullptr;
}

CExchangeServices& CExchangeServices::Current() {
    static CExchangeServices defaults;
    return exchange ? *exchange : defaults;
}

void CExchangeServices::Install(CExchangeServices* services) {
    exchange = services;
}
