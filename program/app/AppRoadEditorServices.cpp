#include "program/app/AppRoadEditorServices.h"

#include "program/app/CQuovaleApp.h"

int AppRoadEditorServices::DynamicHorizontal() {
    for (const ProgramSettings::OwnerValue& owned : app_.Settings().ownerValues)
        if (owned.group == L"SETTINGS" && owned.key == L"DynamicHorizontal")
            return owned.value == L"0" ? 0 : 1;
    return 1;
}
