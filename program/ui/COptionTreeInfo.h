#pragma once
// The description pane of the option tree: the focused row's label and description text.
#include "platform/framework/CStatic.h"

class COptionTree;

class COptionTreeInfo : public CStatic {
public:
    COptionTreeInfo();
    void SetOptionsOwner(COptionTree* tree) { tree_ = tree; }

private:
    void onPaint();
    COptionTree* tree_ = nullptr;
};
