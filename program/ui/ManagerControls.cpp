/*
 * Sets up icon lists and caption buttons for dialogs, drawing icons through the application and
 * texts through CLoadStr.
 */
#include "program/ui/ManagerControls.h"

#include "platform/framework/Icon.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

void CreateTreeIcons(CImageList& images, std::initializer_list<UINT> icons) {
    const int side = dlgscale::X(16);
    // A list that already exists is left alone, so a repeated call does not append the icons
    // twice.
    if (images.IsCreated() || !images.Create(side, side, ILC_MASK | ILC_COLOR32, 16, 16)) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    for (UINT icon : icons) {
        HICON handle = app ? app->LoadIconPL(icon) : nullptr;
        images.Add(handle); // the list keeps a copy
        if (handle) ::DestroyIcon(handle);
    }
}

std::unique_ptr<CBtn> MakeLargeButton(CWnd* parent, UINT id, UINT text) {
    auto button = std::make_unique<CBtn>();
    // Icon 0 leaves the button with its caption alone; the final 1 keeps pressing enabled.
    button->Initialize(parent, id, 0, CString(), 0, 0, 1);
    button->SetWindowText(CLoadStr(text).GetString());
    button->EnableLargeFont(TRUE);
    return button;
}
