/*
 * Gives the menus one access point, Current(), to a replaceable set of services; the default
 * bodies here only note the call through StandIns and return a fixed answer.
 */
#include "program/ui/CMenuServices.h"

#include "program/ui/StandIns.h"

#include <string>

namespace {
CMenuServices* installed = nullptr;
}

CMenuServices& CMenuServices::Current() {
    static CMenuServices defaults;
    return installed ? *installed : defaults;
}

void CMenuServices::Install(CMenuServices* services) {
    // Only the pointer is kept, so the object must stay alive until another call replaces it.
    installed = services;
}

int CMenuServices::Run(MenuOp op) {
    // The number noted is the enumerator's position, EditUnitsAndScale giving 0 and ChooseLanguage
    // 1, so inserting one renumbers those after it.
    StandIns::Reached("menu operation " + std::to_string(int(op)));
    return 0;
}

int CMenuServices::RunStartDialog(int) {
    StandIns::Reached("project manager");
    return 0;
}

int CMenuServices::ConfirmExit() {
    StandIns::Reached("exit question");
    return 1;
}

void CMenuServices::ShowSettingsDlg(int) {
    StandIns::Reached("program settings dialog");
}

void CMenuServices::OpenStartMenu() {
    StandIns::Reached("start menus");
}

void CMenuServices::ContinueStationSetup(int, int, int) {
    StandIns::Reached("station set-up offers");
}

void CMenuServices::RunMeasurementMode(int code, const CString&) {
    StandIns::Reached("measurement mode " + std::to_string(code));
}

void CMenuServices::SetStakeMode(int) {
    StandIns::Reached("stake manager");
}

void CMenuServices::Stake(int) {
    StandIns::Reached("stake manager");
}
