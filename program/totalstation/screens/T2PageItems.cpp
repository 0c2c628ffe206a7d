/*
 * Chooses a page's template by the app's orientation, with portrait if no app exists.
 */
#include "program/totalstation/screens/T2PageItems.h"

#include "shared-library/appbase/CQVBaseApp.h"

UINT T2PageItems::TemplateFor(UINT portrait, UINT landscape) {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? landscape : portrait;
}
