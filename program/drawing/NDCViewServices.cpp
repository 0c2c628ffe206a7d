/*
 * Hands out the installed services or a static default; the installed pointer is not owned, so
 * uninstall it before its object dies.
 */
#include "program/drawing/NDCViewServices.h"

#include "program/ui/CMainFrame.h"

namespace {

NDCViewServices defaults;
NDCViewServices* installed = nullptr;

} // namespace

NDCViewServices& NDCViewServices::Current() {
    return installed ? *installed : defaults;
}

void NDCViewServices::Install(NDCViewServices* services) {
    installed = services;
}

int NDCViewServices::HasMainFrame() {
    return CMainFrame::Instance() ? 1 : 0;
}
