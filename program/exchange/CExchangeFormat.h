#pragma once
// One outside format as the import and export menus list it: the menu and entry it shows as, its
// caption text and icon, whether it reads or writes, and the menu operation that runs it, which
// the application answers with its import or export member.
#include "program/ui/CMenuServices.h"

#include <vector>

struct CExchangeFormat {
    enum class Kind { Import, Export };
    // The menus that list formats: coordinate and survey files, drawings and documents, GIS.
    static constexpr int kFilesMenu = 13;
    static constexpr int kDrawingsMenu = 14;
    static constexpr int kGisMenu = 15;

    int menu;
    int command;
    int caption; // text id
    int icon;
    Kind kind;
    MenuOp op;

    // Every format the menus offer, each menu's in its order.
    static const std::vector<CExchangeFormat>& Table();
};
