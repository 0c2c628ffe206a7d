#include "program/app/CCoordSysServices.h"
#include "program/app/CExchangeServices.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/StakingListQV.h"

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

// The project's service defaults that need the open document.

CString CPointIdServices::GetNextPointId(const CSvPnts& store) {
    return store.GetNextFreeId(L"1");
}

int CStakeServices::AddToStakingList(CgPoint& point) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    StakingListQV* list = doc ? doc->GetStakingList() : nullptr;
    return list ? list->AddPoint(&point, nullptr) : 0;
}
