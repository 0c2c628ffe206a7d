// The manager's window: the tree with its state icons, the add, remove and properties commands
// and the taps on a node's icon.
#include "program/map/CBackGndMgrDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWinApp.h"
#include "platform/system/Files.h"
#include "program/drawing/CMapServices.h"
#include "program/map/CBackGndDXFDlg.h"
#include "program/map/CBackGndImageDlg.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/map/CDwgConverter.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/ManagerControls.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

enum Text : UINT {
    kAddText = 15006,
    kRemoveText = 15007,
    kPropertiesText = 15008,
    kAlreadyLoaded = 15018,
    kUnsupported = 15278,
    kNoProperties = 15640,
    kConflict = 16514,
    kReplace = 16515,
    kOtherName = 16516,
    kCannotDelete = 16517,
    kCannotCopy = 16518,
    kSameFile = 16820,
    kEnterName = 16821,
    kAlternativeCaption = 26296,
    kTitle = 28839,
    kBrowseTitle = 28841,
    kNothingToRemove = 28845,
};

constexpr const wchar_t* kHelpPage = L"DXF_Layer_Manager.htm";
constexpr UINT kShowMenuCommand = 2589;
constexpr int kButtonLayoutSecondOnly = 2;
// Answers of AskFileConflict that AddLayer acts on. The others are -1 for no conflict, 0 for
// giving up and CPrompt::kThirdResult for another name.
constexpr int kAnswerReplace = 1;
constexpr int kAnswerStandard = 2;

// True for a folder of that name as well, since only the presence of attributes is tested.
bool exists(const CString& path) {
    return GetFileAttributes(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

// A file of the extension removed once, or an empty text when it does not occur exactly once.
CString withoutOnce(const CString& name, const wchar_t* extension) {
    // The search runs on a lower-case copy, but the result is cut from the name itself and keeps
    // its case: "Site.DWG" without ".dwg" gives "Site".
    CString lower = name;
    lower.MakeLower();
    const int at = lower.Find(extension);
    if (at < 0 || lower.Find(extension, at + 1) >= 0) return CString();
    return name.Left(at) + name.Mid(at + int(std::wcslen(extension)));
}

// The same choice in two notations: a comma-separated list of patterns, and pairs of description
// and pattern separated by bars.
struct Filters {
    const wchar_t* browser;
    const wchar_t* standard;
};
// Indexed by the layer type in AddLayer, so the rows follow the order of the type constants. In
// the first row the order of the groups matters too, because OnAdd picks one by its position.
const Filters kFilters[] = {
    {L"*.dwg,*.dxf,*.dgn,*.xml,*.jpg,*.tif",
     L"AutoCAD Dwg/Dxf + Dgn(*.dwg;*.dxf;*.dgn)|*.dwg;*.dxf;*.dgn| LandXML (*.xml)|*.xml| Jpeg Image "
     L"(*.jpg)|*.jpg| Tiff Image (*.tif)|*.tif||"},
    {L"*.dwg,*.dxf,*.dgn", L"AutoCad Dwg/Dxf + Dgn(*.dwg;*.dxf;*.dgn)|*.dwg;*.dxf;*.dgn||"},
    {L"*.xml", L"LandXML (*.xml)|*.xml||"},
    {L"*.jpg,*.tif", L"Jpeg Image (*.jpg)|*.jpg| Tiff Image (*.tif)|*.tif||"},
};

} // namespace

// The one manager, built at the first call and kept until the program ends. Closing its window
// does not destroy the object.
CBackGndMgrDlg& CBackGndMgrDlg::Get() {
    static CBackGndMgrDlg manager;
    return manager;
}

BOOL CBackGndMgrDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kButtonLayoutSecondOnly);
    SetCancelButton(CLoadStr(kAlternativeCaption), 0, 0);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    const UINT ids[3] = {kAddButton, kRemoveButton, kPropertiesButton};
    const UINT texts[3] = {kAddText, kRemoveText, kPropertiesText};
    for (int i = 0; i < 3; ++i)
        buttons_[i] = MakeLargeButton(this, ids[i], texts[i]);
    CreateTreeIcons(images_, {kIconHidden, kIconShown, kIconPartly, kIconRoot});
    if (images_.IsCreated()) tree_.SetImageList(&images_, TVSIL_NORMAL);
    // The roots come before SyncTree, the same order that OpenManager and AddLayer keep by testing
    // rootsBuilt_.
    ensureRoots();
    SetLayoutPending();
    SyncTree();
    return TRUE;
}

void CBackGndMgrDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    // Attaches tree_ to its control. Before this the tree has no window handle, which the other
    // methods test for.
    DDX_Control(dx, kTree, tree_);
}

void CBackGndMgrDlg::OnLayout(const CRect& body) {
    const int h = GetButtonHeight();
    const int most = dlgscale::X(100);
    // Three buttons and the footer button share the width. With a body from 0 to 400 and a limit
    // of 100, d is 400 / 4 - 1 = 99: the buttons span 1 to 100, 101 to 200 and 201 to 300, and the
    // footer button takes 301 to 399.
    const int d = std::min((body.right - body.left) / 4 - 1, most);
    // The button row begins at the body's last pixel row and extends below it; the tree ends one
    // pixel above the row.
    const int top = body.bottom - 1;
    for (int i = 0; i < 3; ++i)
        if (buttons_[i] && buttons_[i]->GetSafeHwnd())
            buttons_[i]->MoveWindow(
                CRect(body.left + 1 + i * (d + 1), top, body.left + 1 + i * (d + 1) + d, top + h));
    if (CBtn* footer = GetFooterButton(IDCANCEL))
        footer->MoveWindow(CRect(body.left + 3 * d + 4, top, body.right - 1, top + h));
    if (tree_.GetSafeHwnd())
        tree_.MoveWindow(
            CRect(body.left + 1, body.top + 1, body.right - 1, body.top + 1 + body.Height() - 3));
}

BOOL CBackGndMgrDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN && tree_.GetSafeHwnd() && msg->hwnd == tree_.GetSafeHwnd()) {
        UINT flags = 0;
        // The coordinates are signed 16-bit halves of lParam, hence the casts to short.
        const POINT p{short(LOWORD(msg->lParam)), short(HIWORD(msg->lParam))};
        const HTREEITEM item = tree_.HitTest(p, &flags);
        // Only a hit on the icon toggles; a tap on the label just selects. The message is passed
        // on in both cases, so the tree still handles the click itself.
        if (item && (flags & TVHT_ONITEMICON))
            if (auto* node = reinterpret_cast<RecTree*>(tree_.GetItemData(item))) ToggleNode(*node);
    }
    return CXGDialog::PreTranslateMessage(msg);
}

// Drops the current alignment if it comes from this document, so that none stays current from a
// collection that has been hidden. An alignment of another file is left alone.
void CBackGndMgrDlg::clearAlignmentOf(const CString& documentPath) {
    CBackGndServices& services = CBackGndServices::Current();
    AlignmentQV* current = services.GetCurrentAlignment();
    if (!current) return;
    const CString file = CBackgroundManager::DocumentFileOf(current);
    if (!file.IsEmpty() && file == documentPath) services.ClearCurrentAlignment();
}

// A node with children hands the opposite of its own state down to them; its own checked value is
// not written here. A file that is shown, wholly or in part, with a nonzero value therefore has
// all its layers switched off.
void CBackGndMgrDlg::ToggleNode(RecTree& node) {
    auto setChildren = [&](int kind, int checked) {
        // Children are found by kind and by the key they share with the file's node, not by their
        // place in the tree.
        for (const auto& child : nodes_)
            if (child->kind == kind && child->key == node.key) {
                child->checked = checked;
                if (kind == RecTree::kCollectionNode && !checked) clearAlignmentOf(node.key);
            }
    };
    switch (node.kind) {
    case RecTree::kDrawingNode:
        setChildren(RecTree::kDrawingLayerNode, node.checked ? 0 : 1);
        break;
    case RecTree::kDatabaseNode:
        setChildren(RecTree::kDatabaseLayerNode, node.checked ? 0 : 1);
        break;
    case RecTree::kLandXMLNode:
        setChildren(RecTree::kCollectionNode, node.checked ? 0 : 1);
        break;
    case RecTree::kImageNode:
    case RecTree::kDrawingLayerNode:
    case RecTree::kDatabaseLayerNode:
        node.checked = node.checked ? 0 : 1;
        break;
    case RecTree::kCollectionNode:
        node.checked = node.checked ? 0 : 1;
        if (!node.checked) clearAlignmentOf(node.key);
        break;
    default:
        // Roots and other kinds have nothing to toggle, so the refresh is skipped too.
        return;
    }
    RefreshVisibility();
}

void CBackGndMgrDlg::OpenManager(int show, int add, int layerType) {
    if (rootsBuilt_) SyncTree();
    // If adding was asked for and no layer came of it, the window is not brought up.
    if (add == 1 && !AddLayer(layerType, 0)) return;
    ShowModeless(show);
    ensureRoots();
}

// Null when the window does not exist, when nothing is selected or when the item carries no node.
// The pointer belongs to nodes_ and is valid only until that node is deleted.
RecTree* CBackGndMgrDlg::selectedNode() const {
    const HTREEITEM item = tree_.GetSafeHwnd() ? tree_.GetSelectedItem() : nullptr;
    return item ? reinterpret_cast<RecTree*>(tree_.GetItemData(item)) : nullptr;
}

void CBackGndMgrDlg::OnAdd() {
    const RecTree* node = selectedNode();
    // The index is the position of a group in the combined filter: 1 drawings, 2 LandXML, 3 Jpeg.
    // With a LandXML node selected the browser opens on *.xml; the 0 for other selections becomes
    // 1 in AddLayer.
    int index = 0;
    if (node && (node->kind == RecTree::kDrawingsRoot || node->kind == RecTree::kDrawingNode)) index = 1;
    if (node && (node->kind == RecTree::kLandXMLRoot || node->kind == RecTree::kLandXMLNode)) index = 2;
    if (node && (node->kind == RecTree::kImagesRoot || node->kind == RecTree::kImageNode)) index = 3;
    AddLayer(kAllKinds, index);
}

// Ignores case, as Windows file names do. For a converted drawing the key to ask for is the path
// of the DXF, not that of the DWG or DGN.
int CBackGndMgrDlg::IsLayerLoaded(const CString& key) const {
    return std::any_of(nodes_.begin(), nodes_.end(),
                       [&](const auto& node) { return node->key.CompareNoCase(key) == 0; })
               ? 1
               : 0;
}

int CBackGndMgrDlg::AskFileConflict(const CString& chosen, const CString& target) {
    // No question is needed when the chosen file is already the project's own copy or when the
    // name is still free.
    if (chosen.CompareNoCase(target) == 0 || !exists(target)) return -1;
    CString text;
    text.Format(CLoadStr(kConflict).GetString(), FileNameOf(target).GetString());
    CPrompt prompt(GetTitle(), this);
    prompt.SetOkButton(CLoadStr(kReplace));
    prompt.SetThirdButton(CLoadStr(kOtherName));
    switch (prompt.ShowTextAllButtons(text)) {
    case 1:
        return kAnswerReplace;
    case CPrompt::kThirdResult:
        return CPrompt::kThirdResult;
    case 0:
        return kAnswerStandard;
    default:
        return 0;
    }
}

// Lets the user choose a file, brings a copy into the project folder and hands over to the method
// for its type. Returns 0 when the user gives up or a step before that handover fails, which
// OpenManager uses to decide whether to show the window.
int CBackGndMgrDlg::AddLayer(int layerType, int filterIndex) {
    if (rootsBuilt_) SyncTree();
    EnsureWindow();
    // An unknown type falls back to all kinds, which also keeps the index into kFilters in range.
    const int type = layerType >= kAllKinds && layerType <= kImages ? layerType : kAllKinds;
    CFileBrowse browse;
    browse.SetTitle(CLoadStr(kBrowseTitle));
    browse.SetFlags(2);
    browse.SetFilter(kFilters[type].browser, kFilters[type].standard);
    browse.SetFilterIndex(type == kAllKinds && filterIndex >= 1 && filterIndex <= 3 ? filterIndex : 1);
    browse.SetInitialDir(CBackGndServices::Current().GetDataFolder());
    if (browse.DoModal() != IDOK) return 0;

    const CString chosen = browse.GetPathName();
    const CString name = FileNameOf(chosen);
    CString extension = CSurveyUtility::GetFileExtension(name);
    extension.MakeLower();
    const CString folder = CBackGndServices::Current().GetProjectFolder();
    CString target = folder + name;
    // These formats are not loaded directly. From here on target is the drawing's copy and
    // layerPath the DXF made from it: "Site.dwg" leads to "Site.dxf" in the project folder.
    const bool converted = extension == L".dwg" || extension == L".dgn";
    CString layerPath = target;
    if (converted) {
        CString stem = withoutOnce(name, L".dwg");
        if (stem.IsEmpty()) stem = withoutOnce(name, L".dgn");
        layerPath = folder + stem + L".dxf";
    }
    // Applies only when the file was picked in the project folder itself. One of the same name
    // from elsewhere goes on to the conflict question.
    if (chosen == target && IsLayerLoaded(layerPath)) {
        message(CLoadStr(kAlreadyLoaded));
        return 0;
    }
    auto copyTo = [&](const CString& to) {
        // TRUE makes the copy fail if the destination exists. Replacing therefore has to delete
        // first, and another name that is already taken ends in the message.
        if (CopyFile(chosen.GetString(), to.GetString(), TRUE)) return true;
        message(to + L"\n\n" + CLoadStr(kCannotCopy));
        return false;
    };
    const int answer = AskFileConflict(chosen, target);
    if (answer == 0) return 0;
    if (answer == kAnswerReplace) {
        // For a converted drawing the DXF of the replaced file goes as well, so that no result of
        // the old drawing stays behind.
        for (const CString& old :
             converted ? std::vector<CString>{target, layerPath} : std::vector<CString>{target})
            if (exists(old) && !DeleteFile(old.GetString())) {
                message(old + L"\n\n" + CLoadStr(kCannotDelete));
                return 0;
            }
        if (!copyTo(target)) return 0;
    } else if (answer == CPrompt::kThirdResult) {
        CString text;
        text.Format(CLoadStr(kEnterName).GetString(), name.GetString());
        CPrompt prompt(GetTitle(), this);
        if (prompt.AskText(text, converted ? target : layerPath, 0) != 1) return 0;
        const CString entered = prompt.GetInputText();
        // Guards against copying the file onto itself.
        if (entered == chosen) {
            message(entered + L"\n\n" + CLoadStr(kSameFile));
            return 0;
        }
        if (!copyTo(entered)) return 0;
        (converted ? target : layerPath) = entered;
    }
    const CString& copy = converted ? target : layerPath;
    // Covers the case without a conflict, where nothing has been copied yet. After kAnswerStandard
    // the existing project file is found here and used without copying.
    if (!exists(copy) && !copyTo(copy)) return 0;

    if (extension == L".dxf")
        AddDxfLayer(layerPath, 1, CString());
    else if (converted)
        ConvertDrawing(target);
    else if (extension == L".xml")
        AddLandXMLLayer(layerPath, CString(), 0, 1);
    else if (extension == L".jpg" || extension == L".tif")
        AddImageLayer(chosen, extension, CString());
    else {
        message(chosen + L"\n\n" + CLoadStr(kUnsupported));
        return 0;
    }
    return 1;
}

void CBackGndMgrDlg::ConvertDrawing(const CString& path) {
    CString dxf, error;
    int result = 0;
    {
        // The inner block destroys the converter before the DXF is loaded, so whatever it holds is
        // released by then.
        CDwgConverter converter;
        result = converter.ConvertToDxf(path, dxf, &error);
    }
    if (result == 1)
        AddDxfLayer(dxf, 1, CString());
    else if (!error.IsEmpty())
        message(error);
}

void CBackGndMgrDlg::removeLayer(RecTree& node) {
    // The nodes are collected first, so nodes_ is not being iterated while deleteNode removes
    // entries. Image nodes are not collected; OnRemove deals with them.
    std::vector<RecTree*> kept;
    for (const auto& other : nodes_)
        if (other->key == node.key &&
            (other->kind == RecTree::kDrawingNode || other->kind == RecTree::kDrawingLayerNode ||
             other->kind == RecTree::kLandXMLNode || other->kind == RecTree::kCollectionNode))
            kept.push_back(other.get());
    DXFCollectionQV& collection = CBackGndServices::Current().GetDxfCollection();
    for (RecTree* other : kept) {
        // The document pointer is read from the node, so the manager has to let go of the layer
        // before the nodes are deleted.
        if (other->kind == RecTree::kLandXMLNode && other->document)
            if (CBackgroundManager* manager = CBackGndServices::Current().GetBackgroundManager())
                manager->RemoveLayer(other->document);
    }
    // The drawing's layer objects go with their graphics, so a drawing added again starts afresh.
    if (node.kind == RecTree::kDrawingNode) collection.UnloadFile(node.key);
    // Runs from the last node to the first. The node passed in is among them, so it must not be
    // used after this loop.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        deleteNode(*it);
    CMapServices::Current().Redraw();
}

void CBackGndMgrDlg::OnRemove() {
    RecTree* node = selectedNode();
    if (node && (node->kind == RecTree::kDrawingNode || node->kind == RecTree::kLandXMLNode)) {
        removeLayer(*node);
    } else if (node && node->kind == RecTree::kImageNode) {
        // The graphics are found through the node and have to go first.
        RemoveImageGraphics(*node);
        deleteNode(node);
        CMapServices::Current().Redraw();
    } else {
        message(CLoadStr(kNothingToRemove));
    }
}

void CBackGndMgrDlg::OnProperties() {
    RecTree* node = selectedNode();
    if (node && node->kind == RecTree::kDrawingNode) {
        CBackGndDXFDlg dialog(this);
        if (dialog.Run(*node) == IDOK) {
            // The dialog only stores the flag in the node; this call carries it over to the
            // drawing before the map is redrawn.
            ApplyDxfTextFlag(*node);
            CMapServices::Current().Redraw();
        }
    } else if (node && node->kind == RecTree::kImageNode) {
        CBackGndImageDlg dialog(this);
        if (dialog.Run(*node) == IDOK) CMapServices::Current().Redraw();
    } else {
        message(CLoadStr(kNoProperties));
    }
}

void CBackGndMgrDlg::OnCancel() {
    // Closing the window is where the manager saves the project settings.
    CBackGndServices::Current().SaveProjectIni();
    CloseModeless();
    // Posted and not sent, so the main window handles the command only after this handler has
    // returned.
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, kShowMenuCommand, 0);
}
