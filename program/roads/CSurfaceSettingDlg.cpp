/*
 * Copies the surface library's settings into dialog members on opening and writes them back on OK.
 * Lengths pass through surfaceunits both ways, so the edits hold text while the library holds
 * numbers. The three check boxes that govern edits read the controls into the members first and
 * then let enableEdits derive which fields are open. The colour and face settings go through
 * CSurfaceMgrServices instead of the library.
 */
#include "program/roads/CSurfaceSettingDlg.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/CDataExchange.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/roads/SurfaceUnits.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTitle = 15077;
constexpr const wchar_t* kHelpPage = L"Surface_Settings.htm";
// The order must match the Edit enum and the values array in OnInitDialog, as one index serves the
// ids, the texts and the edit controls.
constexpr UINT kEditIds[5] = {CSurfaceSettingDlg::kInterval, CSurfaceSettingDlg::kMinElev,
                              CSurfaceSettingDlg::kMaxElev, CSurfaceSettingDlg::kGridSize,
                              CSurfaceSettingDlg::kMaxSide};
enum Edit { kIntervalEdit, kMinEdit, kMaxEdit, kGridEdit, kSideEdit };

// Called while the base class is being constructed, so it uses no dialog state. A screen of 800 by
// 480 gets the wide template; a square one, or a run without an application object, gets the
// ordinary one.
UINT templateForScreen() {
    CQVBaseApp* app = CQVBaseApp::Current();
    const bool wide = app && app->GetScreenWidth() > app->GetScreenHeight();
    return wide ? CSurfaceSettingDlg::kWideTemplate : CSurfaceSettingDlg::kTemplate;
}

} // namespace

CSurfaceSettingDlg::CSurfaceSettingDlg(CWnd* parent) : CXGDialog(templateForScreen(), parent) {
    MapCommand(kGridMode, [this] { OnGridMode(); });
    MapCommand(kMaxSideUsed, [this] { OnMaxSide(); });
    MapCommand(kFilter, [this] { OnFilterElev(); });
}

BOOL CSurfaceSettingDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    const double values[5] = {vfGetContourInterval(), vfGetMinElev(), vfGetMaxElev(), vfGetGridSize(),
                              vfGetMaxside()};
    for (int i = 0; i < 5; ++i)
        texts_[i] = surfaceunits::Length(values[i]);
    CSurfaceMgrServices& services = CSurfaceMgrServices::Current();
    preserve_ = services.GetPreserveTin() ? 1 : 0;
    colours_ = services.GetSurfaceColours() ? 1 : 0;
    filter_ = vfGetFilterElev() == 1 ? 1 : 0;
    for (int i = 0; i < 5; ++i) {
        edits_[i].SubclassDlgItem(kEditIds[i], this);
        edits_[i].Init(CEditEx::kKeypad, nullptr);
    }
    gridMode_ = vfGetTinOrTgrid() == 1 ? 1 : 0;
    // The library has no separate switch for the longest side: zero stands for no limit, so the
    // check box is derived from the value.
    maxSideUsed_ = vfGetMaxside() != 0 ? 1 : 0;
    UpdateData(FALSE);
    enableEdits();
    return TRUE;
}

void CSurfaceSettingDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < 5; ++i)
        DDX_Text(dx, int(kEditIds[i]), texts_[i]);
    DDX_Check(dx, kFilter, filter_);
    DDX_Check(dx, kGridMode, gridMode_);
    DDX_Check(dx, kMaxSideUsed, maxSideUsed_);
    DDX_Check(dx, kColours, colours_);
    DDX_Check(dx, kPreserve, preserve_);
}

void CSurfaceSettingDlg::enableEdits() {
    auto enable = [this](UINT id, bool on) {
        if (CWnd* edit = GetDlgItem(int(id))) edit->EnableWindow(on);
    };
    enable(kGridSize, gridMode_ == 1);
    enable(kMaxSide, maxSideUsed_ == 1);
    enable(kMinElev, filter_ == 1);
    enable(kMaxElev, filter_ == 1);
}

void CSurfaceSettingDlg::OnGridMode() {
    // Without this read, enableEdits would work from the state before the click.
    UpdateData(TRUE);
    enableEdits();
}

void CSurfaceSettingDlg::OnMaxSide() {
    UpdateData(TRUE);
    enableEdits();
}

void CSurfaceSettingDlg::OnFilterElev() {
    UpdateData(TRUE);
    enableEdits();
}

void CSurfaceSettingDlg::OnOK() {
    // When the exchange fails, nothing has been set yet and the dialog stays open.
    if (!UpdateData(TRUE)) return;
    // Disabled fields are taken too, whatever the filter and the mode.
    vfSetContourInterval(surfaceunits::ParseLength(texts_[kIntervalEdit], vfGetContourInterval()));
    vfSetMinElev(surfaceunits::ParseLength(texts_[kMinEdit], vfGetMinElev()));
    vfSetMaxElev(surfaceunits::ParseLength(texts_[kMaxEdit], vfGetMaxElev()));
    vfSetGridSize(surfaceunits::ParseLength(texts_[kGridEdit], vfGetGridSize()));
    vfSetFilterElev(filter_);
    // Clearing the box sends 0, so a former limit of 50 is not kept and the next opening shows the
    // box cleared.
    vfSetMaxside(maxSideUsed_ == 1 ? surfaceunits::ParseLength(texts_[kSideEdit], vfGetMaxside()) : 0);
    vfSetTinOrTgrid(gridMode_ == 1 ? 1 : 0);
    CSurfaceMgrServices::Current().SetSurfaceSettings(colours_, preserve_);
    CXGDialog::OnOK();
}
