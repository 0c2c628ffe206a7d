#pragma once
// The main view until the map view lands: it fills the frame's middle with the map background and
// says that no project is open.
#include "platform/framework/CView.h"

class CPlaceholderView : public CView {
public:
    void OnDraw(CDC* dc) override;
};
