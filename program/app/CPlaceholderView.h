#pragma once
// The main view until the project's view lands: its window hosts the map view, made the first time
// the view is shown; until a project is open it says that none is.
#include "platform/framework/CView.h"

class CPlaceholderView : public CView {
public:
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
};
