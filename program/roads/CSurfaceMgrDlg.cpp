/*
 * Keeps a three-level tree (set, surface, display item) in step with the background manager's
 * surface sets; item data holds a set pointer, a surface pointer or a display number, which
 * handlers cast back by the item's depth. An icon tap changes flags on the surface object itself,
 * UpdateSurfaces then brings the drawing in line, and UpdateCheckImages reads the flags back into
 * the icons. The shared clicked_ narrows UpdateSurfaces to one surface, and changing it clears the
 * surface library's manager, so a surface that is to show must be reloaded afterwards. Tree items
 * don't own what they point to, so they are dropped along with their set.
 */
#include "program/roads/CSurfaceMgrDlg.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/WaitCursor.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/roads/CSurfaceSettingDlg.h"
#include "program/roads/CSurfaceVolumeDlg.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "program/ui/DialogScale.h"
#include "program/ui/ManagerControls.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>
#include <string>

namespace {

enum Text : UINT {
    kSettingsText = 15077,
    kVolumeText = 15634,
    kLoadText = 15635,
    kExportText = 15636,
    kUnloadText = 15637,
    kWriteTitle = 22003,
    kLoadTitle = 22004,
    kAlternativeCaption = 26296,
    kLoadNameRefused = 26560,
    kFileNameRefused = 26561,
    kSurfaceNameRefused = 26562,
    kTitle = 28785,
    kContourText = 28786,
    kTinText = 28787,
    kTinFaceText = 28788,
    kStatisticsTitle = 28789,
    kCannotBuild = 28790,
    kNotBuilt = 28791,
    kNoSurface = 28792,
    kAskName = 28793,
    kNothingSelected = 28845,
    kInvalidName = 16178,
};

constexpr UINT kIconOff = 2843;
constexpr UINT kIconOn = 2841;
constexpr UINT kIconSome = 2842;
constexpr UINT kIconSet = 2844;
constexpr const wchar_t* kHelpPage = L"surface_sets.htm";
constexpr const wchar_t* kPattern = L"*.vfb";
constexpr const wchar_t* kFilter = L"Surface files (*.vfb)|*.vfb||";
constexpr const wchar_t* kRefusedInName = L" -";
constexpr UINT kShowMenuCommand = 2589;
constexpr int kButtonLayoutSecondOnly = 2;
constexpr UINT kBrowseOpen = 2;
constexpr UINT kBrowseSave = 20;

// Counts the displays that are on, 0 to 3: callers read 0 as hidden and 3 as fully shown, which
// gives the surface icon its three states.
int shownFlags(const SurfaceQV& surface) {
    return (surface.linesVisible() ? 1 : 0) + (surface.edgesVisible() ? 1 : 0) +
           (surface.facesVisible() ? 1 : 0);
}

// A number other than kContour or kTin is answered with the face flag, so callers must pass a
// DisplayItem.
bool flagOf(const SurfaceQV& surface, int item) {
    if (item == CSurfaceMgrDlg::kContour) return surface.linesVisible();
    if (item == CSurfaceMgrDlg::kTin) return surface.edgesVisible();
    return surface.facesVisible();
}

void setFlag(SurfaceQV& surface, int item, bool on) {
    if (item == CSurfaceMgrDlg::kContour) on ? surface.setLinesVisible() : surface.resetLinesVisible();
    if (item == CSurfaceMgrDlg::kTin) on ? surface.setEdgesVisible() : surface.resetEdgesVisible();
    if (item == CSurfaceMgrDlg::kTinFace) on ? surface.setFacesVisible() : surface.resetFacesVisible();
}

void setAllFlags(SurfaceQV& surface, bool on) {
    for (int item : {CSurfaceMgrDlg::kContour, CSurfaceMgrDlg::kTin, CSurfaceMgrDlg::kTinFace})
        setFlag(surface, item, on);
}

// The current surface is stored and compared in this form, so comparisons with GetCurrentSurface
// go through here and not through getName().
CString libraryName(SurfaceQV& surface) {
    return CString::FromUtf8(surface.getNameChar());
}

// Without an application object or a stake manager the call does nothing.
void setStakeSurface(int on) {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr) stake->SetStakeSurface(on);
}

// Looks for a space directly followed by a hyphen: "Hill -2" and "Hill - 2" are refused, "Hill-2"
// passes.
bool hasRefusedPair(const CString& text) {
    return text.Find(kRefusedInName) >= 0;
}

// The handheld's 8-bit form: the low byte of each character.
std::string lowBytes(const CString& text) {
    std::string out;
    // Characters up to U+00FF keep their value; above that only the low byte is left, so U+0141
    // becomes 0x41.
    for (wchar_t c : text.str())
        out += char(unsigned(c) & 0xFFu);
    return out;
}

CString onOff(bool on) {
    return on ? L"on" : L"off";
}

// The spelling must stay in step with the keys in shownIn, which reads this text back. Contours
// and faces on give "Contour=on,TIN=off,TINFace=on".
CString configurationText(bool contour, bool tin, bool face) {
    CString text;
    text.Format(L"Contour=%s,TIN=%s,TINFace=%s", onOff(contour).GetString(), onOff(tin).GetString(),
                onOff(face).GetString());
    return text;
}

CString configurationOf(const SurfaceQV& surface) {
    return configurationText(surface.linesVisible(), surface.edgesVisible(), surface.facesVisible());
}

// The keys are indexed by DisplayItem, so item must be 0 to 2. "TIN=on" can't match inside
// "TINFace=on", because there "TIN" is followed by "F". An empty text, or one without the key,
// reads as off.
bool shownIn(const CString& configuration, int item) {
    const wchar_t* keys[] = {L"Contour=on", L"TIN=on", L"TINFace=on"};
    return configuration.Find(keys[item]) >= 0;
}

} // namespace

int SurfaceSetCount() {
    const CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager();
    return layers ? layers->GetSurfacesCount() : 0;
}

// Without a background manager the result is null and key is left as the caller set it.
Surfaces* SurfaceSetAt(int index, CString* key) {
    const CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager();
    return layers ? layers->GetSurfaces(index, key) : nullptr;
}

// A null set, or one that is not a SurfacesQV, gives an empty list, which lets OnUnload pass a set
// it did not find. Surfaces that are not SurfaceQV objects are left out.
std::vector<SurfaceQV*> SurfacesOf(Surfaces* set) {
    std::vector<SurfaceQV*> out;
    if (auto* group = dynamic_cast<SurfacesQV*>(set))
        group->GetSurfaces().ForEach([&](const CString&, Surface* surface) {
            if (auto* qv = dynamic_cast<SurfaceQV*>(surface)) out.push_back(qv);
        });
    return out;
}

CSurfaceMgrDlg::CSurfaceMgrDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kSettingsButton, [this] { OnSettings(); });
    MapCommand(kVolumeButton, [this] { OnVolume(); });
    MapCommand(kLoadButton, [this] { OnLoad(); });
    MapCommand(kExportButton, [this] { OnExport(); });
    MapCommand(kUnloadButton, [this] { OnUnload(); });
    // The zero result lets the tree go on with its own handling of the click; icon taps have
    // already been taken out in PreTranslateMessage.
    MapNotify(NM_CLICK, kTree, [](NMHDR*, LRESULT* result) { *result = 0; });
    MapNotify(NM_DBLCLK, kTree, [this](NMHDR*, LRESULT* result) {
        OnTreeDblClk();
        *result = 0;
    });
}

CSurfaceMgrDlg::~CSurfaceMgrDlg() = default;

CSurfaceMgrDlg& CSurfaceMgrDlg::Get() {
    static CSurfaceMgrDlg manager;
    return manager;
}

BOOL CSurfaceMgrDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kButtonLayoutSecondOnly);
    SetCancelButton(CLoadStr(kAlternativeCaption), 0, 0);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    const UINT ids[5] = {kSettingsButton, kVolumeButton, kLoadButton, kExportButton, kUnloadButton};
    const UINT texts[5] = {kSettingsText, kVolumeText, kLoadText, kExportText, kUnloadText};
    // The two arrays run in parallel, so an entry added to one needs its partner in the other.
    // Their order is that of buttons_, not of the screen, which OnLayout decides.
    for (int i = 0; i < 5; ++i)
        buttons_[i] = MakeLargeButton(this, ids[i], texts[i]);
    // The order must match the Image enum, since the tree refers to the icons by position:
    // kImageSome is 2 and picks the third entry.
    CreateTreeIcons(images_, {kIconOff, kIconOn, kIconSome, kIconSet});
    // The tree control does not take over the list, so images_ is a member and has to last as long
    // as the tree shows it.
    if (images_.IsCreated()) tree_.SetImageList(&images_, TVSIL_NORMAL);
    UpdateData(FALSE);
    // With no set selected yet, this leaves the unload button disabled from the start.
    UpdateUnloadButton();
    return TRUE;
}

void CSurfaceMgrDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    // tree_ has no window until this exchange has run, which is why many methods test GetSafeHwnd
    // first: the manager object can be used before its dialog is made.
    DDX_Control(dx, kTree, tree_);
}

void CSurfaceMgrDlg::OnLayout(const CRect& body) {
    const int h = GetButtonHeight();
    const int gap = dlgscale::X(1);
    // Six columns share the row, each at most 100 scaled units wide. With a scale of 1 and a body
    // from 0 to 480, width is 480 / 6 - 1 = 79 and the buttons start at 1, 81, 161, 241 and 321.
    const int width = std::min((body.right - body.left) / 6 - gap, dlgscale::X(100));
    // The row starts at the lower edge of the body and extends below it, so the tree can use the
    // body down to one gap above the row.
    const int top = body.bottom - 1;
    // The footer row from the left: settings, volumes, load, unload, export, then close.
    const UINT order[5] = {kSettingsButton, kVolumeButton, kLoadButton, kUnloadButton, kExportButton};
    int x = body.left + gap;
    for (UINT id : order) {
        // A missing button still takes up its column, because x moves on either way.
        if (CWnd* button = GetDlgItem(int(id))) button->MoveWindow(CRect(x, top, x + width, top + h));
        x += width + gap;
    }
    // The close button takes what is left of the row: from 401 to 479 in the 480 wide example, and
    // more once the other buttons have reached their width limit.
    if (CBtn* footer = GetFooterButton(IDCANCEL))
        footer->MoveWindow(CRect(x, top, body.right - gap, top + h));
    if (tree_.GetSafeHwnd())
        tree_.MoveWindow(CRect(body.left + gap, body.top + gap, body.right - gap, body.bottom - 1 - gap));
}

// Null while no project document is open; callers test for it before they load or unload.
SurfacesCollectionQV* CSurfaceMgrDlg::projectSurfaces() const {
    LXDocQV* project = CBackGndServices::Current().GetProjectDocument();
    return project ? &project->GetSurfaces() : nullptr;
}

void CSurfaceMgrDlg::Refresh() {
    fillTree(treeFilled_);
    treeFilled_ = 1;
}

// Compares addresses without following them, so it also works for a set that is about to go. Sets
// are inserted only when non-null, so a null argument finds nothing.
HTREEITEM CSurfaceMgrDlg::FindSetItem(const Surfaces* set) const {
    if (!tree_.GetSafeHwnd()) return nullptr;
    for (HTREEITEM item = tree_.GetRootItem(); item; item = tree_.GetNextSiblingItem(item))
        if (reinterpret_cast<const Surfaces*>(tree_.GetItemData(item)) == set) return item;
    return nullptr;
}

// Searches the second level only. The display items below it carry the numbers 0 to 2 as item
// data, which must not be taken for surface pointers.
HTREEITEM CSurfaceMgrDlg::FindSurfaceItem(const SurfaceQV* surface) const {
    if (!tree_.GetSafeHwnd()) return nullptr;
    for (HTREEITEM set = tree_.GetRootItem(); set; set = tree_.GetNextSiblingItem(set))
        for (HTREEITEM item = tree_.GetChildItem(set); item; item = tree_.GetNextSiblingItem(item))
            if (reinterpret_cast<const SurfaceQV*>(tree_.GetItemData(item)) == surface) return item;
    return nullptr;
}

// Gives -1 when the tree cannot read the item, which is not a valid Image number.
int CSurfaceMgrDlg::GetItemImage(HTREEITEM item) const {
    TVITEM info{};
    info.mask = TVIF_IMAGE | TVIF_HANDLE;
    info.hItem = item;
    return tree_.GetItem(&info) ? info.iImage : -1;
}

// Removes a set's root together with its children, and accepts null. The children are looked at
// first, while they still exist, so that clicked_ does not keep pointing to a surface of the
// removed set. Their pointers are only compared, never followed, because dropStaleSets comes here
// for sets the manager no longer lists.
void CSurfaceMgrDlg::forgetSetItem(HTREEITEM item) {
    if (!item) return;
    for (HTREEITEM child = tree_.GetChildItem(item); child; child = tree_.GetNextSiblingItem(child))
        if (reinterpret_cast<const SurfaceQV*>(tree_.GetItemData(child)) == clicked_) clicked_ = nullptr;
    tree_.DeleteItem(item);
}

void CSurfaceMgrDlg::dropStaleSets() {
    std::vector<const Surfaces*> sets;
    for (int i = 0; i < SurfaceSetCount(); ++i)
        sets.push_back(SurfaceSetAt(i));
    for (HTREEITEM item = tree_.GetRootItem(); item;) {
        // The next sibling is fetched first, because forgetSetItem may delete this item and make
        // its handle useless.
        const HTREEITEM next = tree_.GetNextSiblingItem(item);
        const auto* set = reinterpret_cast<const Surfaces*>(tree_.GetItemData(item));
        if (std::find(sets.begin(), sets.end(), set) == sets.end()) forgetSetItem(item);
        item = next;
    }
}

// Adds one root with its surfaces and three display items below each. The labels are the
// collection's keys. Surfaces and display items start with the off icon, so UpdateCheckImages has
// to follow, as it does in fillTree; the root keeps the set icon.
void CSurfaceMgrDlg::addSet(Surfaces* set, const CString& key) {
    const HTREEITEM root = tree_.InsertItem(key.GetString(), kImageSet, kImageSet);
    tree_.SetItemData(root, DWORD_PTR(set));
    for (const auto& [name, surface] : [&] {
             std::vector<std::pair<CString, SurfaceQV*>> members;
             if (auto* group = dynamic_cast<SurfacesQV*>(set))
                 group->GetSurfaces().ForEach([&](const CString& k, Surface* s) {
                     if (auto* qv = dynamic_cast<SurfaceQV*>(s)) members.emplace_back(k, qv);
                 });
             return members;
         }()) {
        const HTREEITEM item = tree_.InsertItem(name.GetString(), kImageOff, kImageOff, root);
        tree_.SetItemData(item, DWORD_PTR(surface));
        const UINT texts[3] = {kContourText, kTinText, kTinFaceText};
        // d is both the index into texts and the item data, so the texts must stay in DisplayItem
        // order; TapIcon later reads the number back to know which flag to switch.
        for (int d = kContour; d <= kTinFace; ++d) {
            const HTREEITEM display =
                tree_.InsertItem(CLoadStr(texts[d]).GetString(), kImageOff, kImageOff, item);
            tree_.SetItemData(display, DWORD_PTR(d));
        }
    }
    tree_.Expand(root, TVE_EXPAND);
}

void CSurfaceMgrDlg::fillTree(int incremental) {
    if (!tree_.GetSafeHwnd()) return;
    // Filling from scratch also drops the clicked surface, so the next UpdateSurfaces covers all
    // surfaces again. The incremental way keeps the items, the selection and clicked_ for sets
    // that still exist.
    if (!incremental) {
        tree_.DeleteAllItems();
        clicked_ = nullptr;
    } else {
        dropStaleSets();
    }
    for (int i = 0; i < SurfaceSetCount(); ++i) {
        CString key;
        Surfaces* set = SurfaceSetAt(i, &key);
        // A set that already has a root is left as it is, so repeated incremental fills add no
        // duplicates.
        if (!set || FindSetItem(set)) continue;
        // A root of the same name over another object is an old copy of the set.
        for (HTREEITEM item = tree_.GetRootItem(); item; item = tree_.GetNextSiblingItem(item))
            if (tree_.GetItemText(item) == set->getName()) {
                // The loop must end right after this, since item is deleted and can't be used to
                // find the next sibling.
                forgetSetItem(item);
                break;
            }
        addSet(set, key);
    }
    UpdateCheckImages();
    SetLayoutPending();
    if (GetSafeHwnd()) Invalidate();
}

// Derives the icons afresh from the surfaces' flags, so it can be called after any change of
// flags. Set roots are not touched.
void CSurfaceMgrDlg::UpdateCheckImages() {
    if (!tree_.GetSafeHwnd()) return;
    for (HTREEITEM set = tree_.GetRootItem(); set; set = tree_.GetNextSiblingItem(set))
        for (HTREEITEM item = tree_.GetChildItem(set); item; item = tree_.GetNextSiblingItem(item)) {
            auto* surface = reinterpret_cast<SurfaceQV*>(tree_.GetItemData(item));
            if (!surface || !tree_.ItemHasChildren(item)) {
                tree_.SetItemImage(item, kImageOff, kImageOff);
                continue;
            }
            for (HTREEITEM d = tree_.GetChildItem(item); d; d = tree_.GetNextSiblingItem(d)) {
                const int image = flagOf(*surface, int(tree_.GetItemData(d))) ? kImageOn : kImageOff;
                tree_.SetItemImage(d, image, image);
            }
            const int shown = shownFlags(*surface);
            // With contours and TIN edges on and faces off, shown is 2: the surface gets
            // kImageSome, while its display items get on, on and off.
            const int image = shown == 0 ? kImageOff : shown == 3 ? kImageOn : kImageSome;
            tree_.SetItemImage(item, image, image);
        }
}

void CSurfaceMgrDlg::UpdateUnloadButton() {
    CWnd* button = GetSafeHwnd() ? GetDlgItem(kUnloadButton) : nullptr;
    if (!button) return;
    const HTREEITEM item = tree_.GetSelectedItem();
    const bool root = item && !tree_.GetParentItem(item);
    // The item data was stored as a Surfaces pointer, so it is first read back as that type and
    // only then cast down. Reading it directly as SurfacesQV could give a wrong address if the
    // class has several bases.
    auto* set =
        root ? dynamic_cast<SurfacesQV*>(reinterpret_cast<Surfaces*>(tree_.GetItemData(item))) : nullptr;
    // Only a selected root whose set came from a file enables the button; a selected surface or
    // display item disables it.
    button->EnableWindow(set && !set->GetFileName().IsEmpty());
}

// Catches icon taps before the tree gets them. TRUE stops the message, so switching a display does
// not change the selection; a tap on a set's icon makes TapIcon return 0 and goes on to the tree.
BOOL CSurfaceMgrDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN && tree_.GetSafeHwnd() && msg->hwnd == tree_.GetSafeHwnd()) {
        UINT flags = 0;
        // The coordinates are signed 16-bit values: without the cast to short, 0xFFFF would be
        // read as 65535 and not as -1.
        const POINT p{short(LOWORD(msg->lParam)), short(HIWORD(msg->lParam))};
        const HTREEITEM item = tree_.HitTest(p, &flags);
        if (item && (flags & TVHT_ONITEMICON) && TapIcon(item)) return TRUE;
    }
    const BOOL handled = CXGDialog::PreTranslateMessage(msg);
    // No selection notification is mapped, so the button is brought up to date here as messages
    // pass through.
    UpdateUnloadButton();
    return handled;
}

// Another tap on the same surface keeps what the library holds. A change clears the library's
// manager, and it is then up to the caller to call reloadCurrentSurface if the surface is to show.
void CSurfaceMgrDlg::clickSurface(SurfaceQV* surface) {
    if (clicked_ == surface) return;
    clicked_ = surface;
    vfClearManager();
}

// The depth tells what was tapped: no parent is a set, a parent without a parent of its own means
// a surface, and anything deeper is a display item.
int CSurfaceMgrDlg::TapIcon(HTREEITEM item) {
    const HTREEITEM parent = tree_.GetParentItem(item);
    if (!parent) return 0; // a set
    const HTREEITEM grandParent = tree_.GetParentItem(parent);
    if (!grandParent) {
        auto* surface = reinterpret_cast<SurfaceQV*>(tree_.GetItemData(item));
        if (!surface) return 0;
        clickSurface(surface);
        // A surface icon switches all three displays together, and a partly shown surface goes off
        // first: with contours alone the count is 1, so the first tap hides everything and the
        // second shows all three.
        const bool on = shownFlags(*surface) == 0;
        setAllFlags(*surface, on);
        // The current surface and the stake setting follow the surface icon, both set when it goes
        // on and both cleared when it goes off. Tapping a display item changes neither.
        CSurfaceMgrServices::Current().SetCurrentSurface(on ? libraryName(*surface) : CString());
        setStakeSurface(on ? 1 : 0);
        if (on) reloadCurrentSurface();
    } else {
        auto* surface = reinterpret_cast<SurfaceQV*>(tree_.GetItemData(parent));
        if (!surface) return 0;
        // Must be read before clickSurface, which makes clicked_ equal to surface.
        const bool cleared = clicked_ != surface;
        clickSurface(surface);
        const int d = int(tree_.GetItemData(item));
        setFlag(*surface, d, !flagOf(*surface, d));
        // The library forgot the surface when it became the clicked one.
        if (cleared && shownFlags(*surface) > 0) reloadCurrentSurface();
    }
    // clicked_ is set by now, so only the tapped surface is updated. The icons come after, so that
    // they show the new flags.
    UpdateSurfaces(0);
    UpdateCheckImages();
    UpdateUnloadButton();
    return 1;
}

// Loads the clicked surface into the library again after clickSurface cleared it. A surface built
// from project points is rebuilt on its own, while one from a file needs its set to reread the
// file, which is done once after the set's surfaces have been gone through. With clicked_ null
// nothing matches.
void CSurfaceMgrDlg::reloadCurrentSurface() {
    for (int i = 0; i < SurfaceSetCount(); ++i) {
        Surfaces* set = SurfaceSetAt(i);
        bool reread = false;
        for (SurfaceQV* surface : SurfacesOf(set)) {
            if (surface != clicked_) continue;
            surface->setSurfaceLoaded(false);
            if (surface->getSourceType() == SurfaceQV::kLibraryFile) reread = true;
            if (surface->getSourceType() == SurfaceQV::kProjectPoints) surface->BuildFromProject(this);
        }
        if (auto* group = dynamic_cast<SurfacesQV*>(set); group && reread) group->RereadSurfaceFile();
    }
}

void CSurfaceMgrDlg::UpdateSurfaces(int force) {
    CWaitCursor wait;
    for (int i = 0; i < SurfaceSetCount(); ++i)
        for (SurfaceQV* surface : SurfacesOf(SurfaceSetAt(i))) {
            // No clicked surface means all surfaces are updated.
            if (clicked_ && surface != clicked_) continue;
            // A surface that can't be built is reported and skipped; the others still get their
            // turn.
            if (!surface->UpdateDisplay(force, this)) {
                message(CLoadStr(kCannotBuild));
                continue;
            }
            // Hidden surfaces are updated too, but only a shown one moves the map: a loaded file
            // surface is centred, one from project points fits the whole view.
            const bool shown = shownFlags(*surface) > 0;
            if (shown && surface->getSourceType() == SurfaceQV::kLibraryFile && surface->getSurfaceLoaded())
                centerOnSurface(*surface);
            if (shown && surface->getSourceType() == SurfaceQV::kProjectPoints)
                if (NDCView* view = CMapServices::Current().GetMapView()) view->FitWorld();
        }
}

void CSurfaceMgrDlg::centerOnSurface(SurfaceQV& surface) {
    double extents[6] = {};
    long counts[3] = {};
    float values[6] = {};
    char text[256] = {};
    long last = 0;
    // Without statistics there is no centre to compute, and the view stays where it is.
    if (!vfGetStats(surface.getNameChar(), extents, counts, values, text, 256, &last)) return;
    NDCView* view = CMapServices::Current().GetMapView();
    if (!view) return;
    Pnt centre;
    // extents holds one corner in 0 to 2 and the opposite one in 3 to 5, each as east, north,
    // elevation. Easts of 1000 and 1400 give a centre of 1200.
    centre.east = (extents[0] + extents[3]) / 2;
    centre.north = (extents[1] + extents[4]) / 2;
    centre.elev = (extents[2] + extents[5]) / 2;
    view->PanToPoint(centre, 0);
}

SurfaceQV* CSurfaceMgrDlg::GetSelectedSurface(int report) {
    const HTREEITEM item = tree_.GetSafeHwnd() ? tree_.GetSelectedItem() : nullptr;
    const HTREEITEM parent = item ? tree_.GetParentItem(item) : nullptr;
    HTREEITEM surfaceItem = nullptr;
    // A display item stands for the surface above it, a surface for itself; a selected set leaves
    // surfaceItem null.
    if (parent) surfaceItem = tree_.GetParentItem(parent) ? parent : item;
    auto* surface = surfaceItem ? reinterpret_cast<SurfaceQV*>(tree_.GetItemData(surfaceItem)) : nullptr;
    if (surface && surface->getSurfaceLoaded()) return surface;
    // Tells apart a surface that is selected but not loaded from a selection that names no
    // surface.
    if (report == 1) message(CLoadStr(surface ? kNotBuilt : kNoSurface));
    return nullptr;
}

void CSurfaceMgrDlg::message(const CString& text, const CString& title) {
    CPrompt prompt(title.IsEmpty() ? GetTitle() : title, this);
    prompt.ShowMessage(text);
}

void CSurfaceMgrDlg::OnSettings() {
    CSurfaceSettingDlg settings(this);
    // Settings can affect surfaces whose flags have not changed, hence the forced rebuild; it is
    // still limited to the clicked surface if there is one.
    if (settings.DoModal() == IDOK) UpdateSurfaces(1);
}

void CSurfaceMgrDlg::OnVolume() {
    CloseModeless();
    CSurfaceVolumeDlg& volumes = CSurfaceVolumeDlg::Get();
    volumes.ShowModeless(1);
    volumes.Refresh();
}

void CSurfaceMgrDlg::OnLoad() {
    SurfacesCollectionQV* collection = projectSurfaces();
    if (!collection) return;
    // Checked before the file dialog opens, so the user does not pick a file that would then be
    // refused.
    if (collection->HasFileSurfaces()) return message(kOneFileOnly);
    CFileBrowse browse;
    browse.SetTitle(CLoadStr(kLoadTitle));
    browse.SetFlags(kBrowseOpen);
    browse.SetFilter(kPattern, kFilter);
    browse.SetInitialDir(CBackGndServices::Current().GetDataFolder());
    if (browse.DoModal() != IDOK) return;
    const CString name = browse.GetFileName();
    if (hasRefusedPair(name)) return message(CLoadStr(kLoadNameRefused), CLoadStr(kLoadTitle));
    // The three zeros are the TIN, face and contour flags, so a file loaded by hand starts hidden.
    // The tree is filled only when the file was added.
    if (collection->AddSurfaceFile(browse.GetPathName(), name, 0, 0, 0)) fillTree(1);
}

void CSurfaceMgrDlg::OnUnload() {
    const HTREEITEM selected = tree_.GetSelectedItem();
    if (!selected) return message(CLoadStr(kNothingSelected));
    SurfacesCollectionQV* collection = projectSurfaces();
    if (!collection) return;
    if (!tree_.GetParentItem(selected))
        if (auto* set = reinterpret_cast<Surfaces*>(tree_.GetItemData(selected))) set->CacheUnload();
    // The set that goes is the first of the project's with file surfaces: its items go with it, and
    // the current and clicked surface when they were among its surfaces.
    Surfaces* removed = nullptr;
    collection->ForEach([&](const CString&, Surfaces* set) {
        // ForEach runs through all sets, so the test of removed is what keeps the first match.
        for (SurfaceQV* surface : SurfacesOf(set))
            if (!removed && surface->getSourceType() == SurfaceQV::kLibraryFile) removed = set;
    });
    // Has to run before RemoveFileSurfaces, while the set's surfaces can still be asked for their
    // names.
    for (SurfaceQV* surface : SurfacesOf(removed))
        if (libraryName(*surface) == CSurfaceMgrServices::Current().GetCurrentSurface()) {
            CSurfaceMgrServices::Current().SetCurrentSurface(CString());
            setStakeSurface(0);
        }
    // The tree items go before the surfaces they point to, and clicked_ is cleared with them. If
    // no set was found, both calls accept null and do nothing.
    forgetSetItem(FindSetItem(removed));
    collection->RemoveFileSurfaces(SurfaceQV::kLibraryFile);
    CMapServices::Current().Redraw();
    UpdateUnloadButton();
}

void CSurfaceMgrDlg::OnExport() {
    SurfaceQV* surface = GetSelectedSurface(1);
    if (!surface) return;
    CString text;
    text.Format(CLoadStr(kAskName).GetString(), surface->getName().GetString());
    CPrompt ask(GetTitle(), this);
    if (ask.AskText(text, CString(), 0) != 1) return;
    // This is the name stored inside the file, separate from the file's own name. A refused one
    // ends the export, whereas a refused file name brings the file dialog back.
    const CString stored = ask.GetInputText();
    if (hasRefusedPair(stored)) return message(CLoadStr(kSurfaceNameRefused));
    // Only a refused file name goes round again; cancelling, a failed write and a finished write
    // all leave the method.
    for (;;) {
        CFileBrowse browse;
        browse.SetTitle(CLoadStr(kWriteTitle));
        browse.SetFlags(kBrowseSave);
        browse.SetFilter(kPattern, kFilter);
        browse.SetInitialDir(CBackGndServices::Current().GetProjectFolder());
        if (browse.DoModal() != IDOK) return;
        if (hasRefusedPair(browse.GetFileName())) {
            message(CLoadStr(kFileNameRefused));
            continue;
        }
        const std::string name = lowBytes(stored);
        if (!vfWriteVFBfile(surface->getNameChar(), browse.GetPathName(), name.c_str())) {
            CString refused;
            refused.Format(CLoadStr(kInvalidName).GetString(), stored.GetString());
            return message(refused);
        }
        browse.ShowFileWrittenMessage();
        return;
    }
}

void CSurfaceMgrDlg::OnTreeDblClk() {
    // Asks without a report, so a double click on a set, or on a surface not loaded, shows no
    // message box.
    SurfaceQV* surface = GetSelectedSurface(0);
    if (!surface) return;
    CString text;
    surface->GetStatisticsText(text);
    CTextDlg viewer(this);
    viewer.Run(CLoadStr(kStatisticsTitle), text, 0, CString());
}

// The waiting list is refilled before its pointer is dropped; keeping the pointer would make a
// later close fill a combo box that may be gone by then.
void CSurfaceMgrDlg::OnCancel() {
    if (comboToRefill_) FillSurfaceCombo(*comboToRefill_);
    comboToRefill_ = nullptr;
    CBackGndServices::Current().SaveProjectIni();
    CloseModeless();
    // Posted rather than sent, so the frame handles the command after this handler has returned.
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, kShowMenuCommand, 0);
}

void CSurfaceMgrDlg::ReleaseCombo(const CComboBox* combo) {
    // Another dialog may have registered its own combo box since, and that one must stay.
    if (comboToRefill_ == combo) comboToRefill_ = nullptr;
}

std::vector<SurfaceQV*> CSurfaceMgrDlg::BuiltSurfaces() {
    std::vector<SurfaceQV*> out;
    for (int i = 0; i < SurfaceSetCount(); ++i)
        for (SurfaceQV* surface : SurfacesOf(SurfaceSetAt(i)))
            if (surface->getSurfaceLoaded()) out.push_back(surface);
    return out;
}

void CSurfaceMgrDlg::FillSurfaceCombo(CComboBox& combo) const {
    combo.ResetContent();
    const CString current = CSurfaceMgrServices::Current().GetCurrentSurface();
    for (SurfaceQV* surface : BuiltSurfaces()) {
        const int at = combo.AddString(surface->getName().GetString());
        combo.SetItemData(at, DWORD_PTR(surface));
        // The list shows getName(), but the match is made on the library's name, the form in which
        // the current surface is kept.
        if (!current.IsEmpty() && libraryName(*surface) == current) combo.SetCurSel(at);
    }
    combo.EnableWindow(combo.GetCount() > 0);
    // Reached with no selection when there is no current surface or it is not among the loaded
    // ones.
    if (combo.GetCount() > 0 && combo.GetCurSel() < 0) combo.SetCurSel(0);
}

std::vector<SurfacesQV*> CSurfaceMgrDlg::fileSets() const {
    std::vector<SurfacesQV*> out;
    for (int i = 0; i < SurfaceSetCount(); ++i)
        if (auto* set = dynamic_cast<SurfacesQV*>(SurfaceSetAt(i)); set && !set->GetFileName().IsEmpty())
            out.push_back(set);
    return out;
}

CString CSurfaceMgrDlg::GetSurfaceFile(int n) const {
    const std::vector<SurfacesQV*> sets = fileSets();
    if (n < 0 || n >= int(sets.size())) return CString();
    const CString path = sets[size_t(n)]->GetFileName();
    const CString folder = CBackGndServices::Current().GetProjectFolder();
    // The comparison ignores case, and the path must be longer than the folder, so the result
    // can't be empty. Folder "D:\Jobs\A\" and path "d:\jobs\a\hill.vfb" give "hill.vfb".
    if (!folder.IsEmpty() && path.GetLength() > folder.GetLength() &&
        path.Left(folder.GetLength()).CompareNoCase(folder) == 0)
        return path.Mid(folder.GetLength());
    return path;
}

CString CSurfaceMgrDlg::GetSurfaceFileConf(int n) const {
    const std::vector<SurfacesQV*> sets = fileSets();
    if (n < 0 || n >= int(sets.size())) return CString();
    const std::vector<SurfaceQV*> surfaces = SurfacesOf(sets[size_t(n)]);
    // One text stands for the whole file, taken from its last surface. A set without surfaces
    // gives all three as off, which differs from the empty text returned for an n out of range.
    return surfaces.empty() ? configurationText(false, false, false) : configurationOf(*surfaces.back());
}

std::vector<CSurfaceMgrDlg::SurfaceState> CSurfaceMgrDlg::GetDocumentSurfaceStates() const {
    std::vector<SurfaceState> out;
    for (int i = 0; i < SurfaceSetCount(); ++i) {
        CString key;
        auto* set = dynamic_cast<SurfacesQV*>(SurfaceSetAt(i, &key));
        // Sets with a file are left out here, as GetSurfaceFile and GetSurfaceFileConf cover them.
        if (!set || !set->GetFileName().IsEmpty()) continue;
        for (SurfaceQV* surface : SurfacesOf(set))
            if (shownFlags(*surface) > 0)
                out.push_back({key + L"|" + libraryName(*surface), configurationOf(*surface)});
    }
    return out;
}

void CSurfaceMgrDlg::ApplyDocumentSurfaceState(const SurfaceState& state) {
    for (int i = 0; i < SurfaceSetCount(); ++i) {
        CString key;
        auto* set = dynamic_cast<SurfacesQV*>(SurfaceSetAt(i, &key));
        if (!set || !set->GetFileName().IsEmpty()) continue;
        for (SurfaceQV* surface : SurfacesOf(set)) {
            // Must build the name exactly as GetDocumentSurfaceStates does, or kept states would
            // find no surface.
            if (key + L"|" + libraryName(*surface) != state.name) continue;
            for (int item : {kContour, kTin, kTinFace})
                setFlag(*surface, item, shownIn(state.configuration, item));
            if (!surface->UpdateDisplay(0, this)) message(CLoadStr(kCannotBuild));
        }
    }
    UpdateCheckImages();
}

void CSurfaceMgrDlg::LoadSurfaceFile(const CString& path, const CString& name, const CString&,
                                     const CString& configuration) {
    const int tin = shownIn(configuration, kTin) ? 1 : 0;
    const int face = shownIn(configuration, kTinFace) ? 1 : 0;
    const int contour = shownIn(configuration, kContour) ? 1 : 0;
    ShowModeless(0);
    SurfacesCollectionQV* collection = projectSurfaces();
    // The flags go in as TIN, face, contour, which is not the order of DisplayItem.
    // "Contour=on,TIN=off,TINFace=on" is passed as 0, 1, 1.
    if (!collection || !collection->AddSurfaceFile(path, name, tin, face, contour)) return;
    UpdateSurfaces(0);
}

// Drops the pointers into the old document (tree items, clicked surface) and the waiting combo
// box. With treeFilled_ at 0 the next Refresh fills from scratch. The items are deleted while the
// tree still has its window.
void CSurfaceMgrDlg::Clear() {
    if (tree_.GetSafeHwnd()) tree_.DeleteAllItems();
    clicked_ = nullptr;
    comboToRefill_ = nullptr;
    treeFilled_ = 0;
    DestroyModeless();
}
