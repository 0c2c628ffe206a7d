#include "shared-library/appbase/SoftInputPanel.h"

void SIP_Open() {}

void SIP_Close() {}

int SIP_GetState() {
    return 0;
}

void SIP_SetState(int) {}

int SIP_GetHeight() {
    return 0;
}

void SIP_MoveDown() {}
