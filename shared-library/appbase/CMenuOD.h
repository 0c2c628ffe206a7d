#pragma once
// The program's popup menu. Its items are drawn by the framework's menu.
#include "platform/framework/CMenu.h"

class CMenuOD : public CMenu {
public:
    CMenuOD() = default;
    ~CMenuOD() { DestroyMenu(); }
    CMenuOD(const CMenuOD&) = delete;
    CMenuOD& operator=(const CMenuOD&) = delete;

    // Where the items would switch to owner drawing; the framework draws them here.
    void SetupOwnerDraw() {}
};
