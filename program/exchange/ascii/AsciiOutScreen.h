#pragma once
// Whether the ASCII export dialogs use their landscape templates.
#include "shared-library/appbase/CQVBaseApp.h"

inline bool AsciiOutLandscape() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() == 1;
}
