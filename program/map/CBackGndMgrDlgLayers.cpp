// The layer list: its records, its saving in and restoring from the project INI file, the drawing
// and database layers, visibility and extents.
#include "program/map/CBackGndMgrDlg.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/NDCModel.h"
#include "program/dxf/NDCDxf.h"
#include "program/map/CBackGndServices.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <cwchar>

namespace {

enum Text : UINT {
    kProjectRoot = 28837,
    kDatabase = 28838,
    kNoCodeLayer = 28840,
    kDrawingsRoot = 28842,
    kLandXMLRoot = 28843,
    kImagesRoot = 28844,
};

// Station set-ups are drawn for the total station, its demo and the laser distance meter.
bool drawsStation(int instrumentType) {
    return instrumentType == 2 || instrumentType == 3 || instrumentType == 256;
}

// Changes the separators only, so that "a/b" and "a\b" compare equal; letter case is kept.
CString normalised(const CString& path) {
    CString text = path;
    text.Replace(L"/", L"\\");
    return text;
}

int hexDigit(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    return -1;
}

// The number in the given count of hex digits from position at, or -1.
long hexNumber(const CString& text, int at, int digits) {
    // An escape cut off by the end of the text is refused here: in "%4" two digits are wanted and
    // one is left, so the result is -1 and nothing is read past the end.
    if (at + digits > text.GetLength()) return -1;
    long value = 0;
    for (int i = at; i < at + digits; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The escapes of CBackGndMgrDlg::EscapeName: a marker after the "%" and the count of digits.
struct NameEscape {
    const wchar_t* marker;
    int digits;
    long highest;
};
// The empty marker fits after any "%", but "u" and "U" are no hex digits, so such an escape fails
// the first row and reaches its own. Rows go from short to long because EscapeName takes the first
// whose highest value holds the character.
constexpr NameEscape kNameEscapes[] = {{L"", 2, 0xFF}, {L"u", 4, 0xFFFF}, {L"U", 6, 0x10FFFF}};

// The character of the escape that starts with the "%" at text[at], or -1; length is the count of
// characters after the "%".
long escapedCharacter(const CString& text, int at, int& length) {
    for (const NameEscape& e : kNameEscapes) {
        const int marker = int(std::wcslen(e.marker));
        if (text.Mid(at + 1, marker) != e.marker) continue;
        const long value = hexNumber(text, at + 1 + marker, e.digits);
        // Six digits can spell numbers above 0x10FFFF, which are no characters; such text is not
        // taken as an escape.
        if (value < 0 || value > e.highest) continue;
        length = marker + e.digits;
        return value;
    }
    return -1;
}

// A "%" that starts no valid escape is kept as an ordinary character, so "50% off" reads back
// unchanged.
CString unescapeName(const CString& text) {
    CString name;
    for (int i = 0; i < text.GetLength(); ++i) {
        int length = 0;
        const long value = text[i] == L'%' ? escapedCharacter(text, i, length) : -1;
        if (value < 0) {
            name += text[i];
            continue;
        }
        name += wchar_t(value);
        // Skips what followed the "%", while the loop's own step takes the "%" itself. In "A%2CB"
        // the escape at index 1 has length 2, so i becomes 3 and the next character read is the
        // "B" at 4.
        i += length;
    }
    return name;
}

bool contains(const std::vector<CString>& names, const CString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

NDCModel* model() {
    return CMapServices::Current().GetMapModel();
}

std::vector<NDCModel::FeatureSegment> featureSegments() {
    NDCModel* m = model();
    // Without a model the list is empty, and refreshFeatures relies on this: it uses its model
    // pointer only inside the loop over these segments.
    return m ? m->GetFeatureSegments() : std::vector<NDCModel::FeatureSegment>();
}

} // namespace

CBackGndMgrDlg::CBackGndMgrDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kAddButton, [this] { OnAdd(); });
    MapCommand(kRemoveButton, [this] { OnRemove(); });
    MapCommand(kPropertiesButton, [this] { OnProperties(); });
    // A result of zero leaves the click to the tree control's own handling.
    MapNotify(NM_CLICK, kTree, [](NMHDR*, LRESULT* result) { *result = 0; });
    MapNotify(NM_DBLCLK, kTree, [this](NMHDR*, LRESULT*) {
        const RecTree* node = selectedNode();
        if (node && (node->kind == RecTree::kDrawingNode || node->kind == RecTree::kImageNode))
            OnProperties();
    });
}

CBackGndMgrDlg::~CBackGndMgrDlg() {
    // Empties the tree and takes the window down while the members they use still exist.
    ClearLayers();
}

CString CBackGndMgrDlg::FileNameOf(const CString& path) {
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and the whole text is the name.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

// Fields count from 0: in "1,40" field 1 is 40 and field 2 gives -1. A field that does not begin
// with a number, or is empty, gives -1 too, so callers cannot tell a written -1 from a missing
// value.
int CBackGndMgrDlg::GetConfigField(const CString& text, int n) {
    if (text.IsEmpty() || n < 0) return -1;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.Find(L',', start);
        if (start < 0) return -1;
        ++start;
    }
    const wchar_t* field = text.GetString() + start;
    wchar_t* end = nullptr;
    const long value = std::wcstol(field, &end, 10);
    return end == field ? -1 : int(value);
}

CString CBackGndMgrDlg::EscapeName(const CString& name) {
    CString text;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t ch = name[i];
        if (ch >= 0x20 && ch < 0x7F && ch != L',' && ch != L'=' && ch != L'%') {
            text += ch;
            continue;
        }
        for (const NameEscape& e : kNameEscapes) {
            if (long(ch) > e.highest) continue;
            // The width of the number comes from the table row, with zeros in front: a comma
            // becomes "%2C", and U+0416 becomes "%u0416". Reading back depends on this fixed count
            // of digits.
            text.AppendFormat(L"%%%s%0*lX", e.marker, e.digits, long(ch));
            break;
        }
    }
    return text;
}

// Splits first and unescapes after, so an escaped comma does not divide a name: "1,A%2CB" with one
// field skipped gives the single name "A,B".
std::vector<CString> CBackGndMgrDlg::ConfigNames(const CString& text, int skipFirst) {
    std::vector<CString> names;
    int start = 0;
    // The comparison includes the end of the text, so an empty text yields one empty name when
    // nothing is skipped, and a trailing comma yields an empty last name.
    for (int field = 0; start <= text.GetLength(); ++field) {
        int end = text.Find(L',', start);
        if (end < 0) end = text.GetLength();
        if (field >= skipFirst) names.push_back(unescapeName(text.Mid(start, end - start)));
        start = end + 1;
    }
    return names;
}

// An empty key accepts the first node of the kind, which suits the roots, of which buildRoots
// makes one each. The pointer belongs to nodes_ and is good only until that node is deleted.
RecTree* CBackGndMgrDlg::FindNode(int kind, const CString& key) const {
    for (const auto& node : nodes_)
        if (node->kind == kind && (key.IsEmpty() || node->key == key)) return node.get();
    return nullptr;
}

// Counts down over the layer nodes in the order of nodes_, which sorting the tree does not change.
// An index past the end, or a negative one, gives null. GetLayerFile and GetLayerConfig both use
// it, so one index means the same layer in both while the list is unchanged.
RecTree* CBackGndMgrDlg::layerAt(int index) const {
    for (const auto& node : nodes_)
        if (node->IsLayer() && index-- == 0) return node.get();
    return nullptr;
}

CString CBackGndMgrDlg::GetLayerFile(int index) const {
    const RecTree* node = layerAt(index);
    if (!node) return CString();
    // Only a file that lies in the project folder itself is written by its name.
    const CString folder = normalised(CBackGndServices::Current().GetProjectFolder());
    const CString key = normalised(node->key);
    // With the folder "C:\Jobs\Site1\" the file "C:\Jobs\Site1\plan.dxf" is written as "plan.dxf",
    // while "C:\Jobs\Site1\old\plan.dxf" keeps its full path because of the further backslash.
    // LoadLayer puts the folder back in front of a bare name.
    if (!folder.IsEmpty() && key.Left(folder.GetLength()) == folder &&
        key.Find(L'\\', folder.GetLength()) < 0)
        return key.Mid(folder.GetLength());
    return node->key;
}

// A picture gives "shown,percent", a drawing its text flag and then its hidden layers, the others
// just the hidden parts. Since only hidden names are written, a part unknown at the time of saving
// comes up shown. LoadLayer's branches read the same forms.
CString CBackGndMgrDlg::GetLayerConfig(int index) const {
    const RecTree* node = layerAt(index);
    if (!node) return CString();
    CString text;
    if (node->kind == RecTree::kImageNode) {
        text.Format(L"%d,%d", node->checked ? 1 : 0, node->percent);
        return text;
    }
    if (node->kind == RecTree::kDrawingNode) text.Format(L"%d", node->textFlag);
    const int childKind = node->kind == RecTree::kDrawingNode    ? RecTree::kDrawingLayerNode
                          : node->kind == RecTree::kDatabaseNode ? RecTree::kDatabaseLayerNode
                                                                 : RecTree::kCollectionNode;
    // The text flag already stands in front for a drawing, so its first hidden name needs a comma
    // too: "1,Trees". For other layers the first name starts the text.
    bool first = node->kind != RecTree::kDrawingNode;
    for (const auto& child : nodes_) {
        if (child->kind != childKind || child->key != node->key || child->checked) continue;
        if (!first) text += L",";
        text += EscapeName(child->label);
        first = false;
    }
    return text;
}

void CBackGndMgrDlg::LoadLayer(const CString& path, const CString& fileName, const CString& extension,
                               const CString& configuration) {
    CString full = path;
    // A dot without a backslash marks a name shortened by GetLayerFile. The database key has no
    // dot, so it stays as it is and still matches the comparison below.
    if (path.Find(L'.') >= 0 && path.Find(L'\\') < 0)
        full = CBackGndServices::Current().GetProjectFolder() + path;
    // Brings in the nodes of the point codes now present, as ApplyDatabaseConfig can hide only
    // nodes that are in the list.
    if (rootsBuilt_) SyncTree();
    EnsureWindow();
    CString lower = extension;
    lower.MakeLower();
    if (full == kDatabaseKey)
        ApplyDatabaseConfig(configuration);
    else if (lower == L".dxf")
        AddDxfLayer(full, 0, configuration);
    else if (lower == L".xml")
        AddLandXMLLayer(full, configuration, 0, 0);
    else if (lower == L".jpg" || lower == L".tif")
        AddImageLayer(full, lower, configuration);
}

void CBackGndMgrDlg::EnsureWindow() {
    // The window comes before the roots: addNode makes a tree item only when the tree exists, and
    // a node added without one does not get it later.
    if (!GetSafeHwnd()) ShowModeless(0);
    ensureRoots();
}

void CBackGndMgrDlg::ensureRoots() {
    if (!rootsBuilt_) buildRoots();
}

void CBackGndMgrDlg::buildRoots() {
    RecTree& project =
        addNode(std::make_unique<RecTree>(RecTree::kProjectRoot, CLoadStr(kProjectRoot), CString()), nullptr);
    RecTree& database = addNode(
        std::make_unique<RecTree>(RecTree::kDatabaseNode, CLoadStr(kDatabase), kDatabaseKey), &project);
    // This node is made here because SyncTree passes over the points without a code. It shares the
    // database key, like the code nodes added later.
    addNode(std::make_unique<RecTree>(RecTree::kDatabaseLayerNode, CLoadStr(kNoCodeLayer), kDatabaseKey),
            &database);
    // Stands until refreshParts derives the icon from the parts.
    setImage(database, RecTree::kHidden);
    addNode(std::make_unique<RecTree>(RecTree::kDrawingsRoot, CLoadStr(kDrawingsRoot), CString()), nullptr);
    addNode(std::make_unique<RecTree>(RecTree::kLandXMLRoot, CLoadStr(kLandXMLRoot), CString()), nullptr);
    addNode(std::make_unique<RecTree>(RecTree::kImagesRoot, CLoadStr(kImagesRoot), CString()), nullptr);
    if (tree_.GetSafeHwnd()) tree_.Expand(project.item, TVE_EXPAND);
    rootsBuilt_ = 1;
    SetLayoutPending();
}

RecTree& CBackGndMgrDlg::addNode(std::unique_ptr<RecTree> node, RecTree* parent, bool first) {
    // The reference is taken before the pointer is moved away. It stays good while nodes_ grows,
    // since the vector moves the unique_ptrs and not the nodes; the tree's item data depends on
    // the same thing.
    RecTree& added = *node;
    added.image = added.IsRoot() ? RecTree::kRoot : added.checked ? RecTree::kShown : RecTree::kHidden;
    if (tree_.GetSafeHwnd()) {
        added.item =
            tree_.InsertItem(added.label.GetString(), added.image, added.image,
                             parent && parent->item ? parent->item : TVI_ROOT, first ? TVI_FIRST : TVI_LAST);
        tree_.SetItemData(added.item, DWORD_PTR(&added));
    }
    nodes_.push_back(std::move(node));
    return added;
}

// The tree item goes first, because its data points at the node. The control removes child items
// along with it, but the child nodes stay in nodes_ with their old handles, so children have to be
// deleted before their parent.
void CBackGndMgrDlg::deleteNode(RecTree* node) {
    if (node->item && tree_.GetSafeHwnd()) tree_.DeleteItem(node->item);
    std::erase_if(nodes_, [node](const auto& p) { return p.get() == node; });
}

void CBackGndMgrDlg::setImage(RecTree& node, int image) {
    // Roots keep their own icon whatever is asked for. The image is recorded in the node even when
    // there is no tree.
    node.image = node.IsRoot() ? int(RecTree::kRoot) : image;
    if (node.item && tree_.GetSafeHwnd()) tree_.SetItemImage(node.item, node.image, node.image);
}

// The items are deleted before the nodes their data points to. Clearing rootsBuilt_ makes the next
// EnsureWindow build the roots again for the new list.
void CBackGndMgrDlg::ClearLayers() {
    if (tree_.GetSafeHwnd()) tree_.DeleteAllItems();
    nodes_.clear();
    DestroyModeless();
    rootsBuilt_ = 0;
}

// Only clears marks: a name that is not in the list leaves its node as it was, and a name without
// a node is ignored. Nothing changes on the screen until the next refresh.
void CBackGndMgrDlg::applyHiddenNames(int childKind, const CString& key, const std::vector<CString>& hidden) {
    for (const auto& node : nodes_)
        if (node->kind == childKind && node->key == key && contains(hidden, node->label)) node->checked = 0;
}

void CBackGndMgrDlg::ApplyDatabaseConfig(const CString& configuration) {
    if (configuration.IsEmpty()) return;
    applyHiddenNames(RecTree::kDatabaseLayerNode, kDatabaseKey, ConfigNames(configuration, 0));
    RefreshVisibility();
}

void CBackGndMgrDlg::SyncTree() {
    RecTree* database = FindNode(RecTree::kDatabaseNode);
    // Without the roots there are no layers to go through, so the extents are those of the point
    // groups alone.
    if (!FindNode(RecTree::kProjectRoot) || !database) {
        extents_ = LayerExtents();
        addSegmentExtents(CBackGndServices::Current().GetPointGroupSegment());
        return;
    }
    const CString noCode = NDCModel::NoCodeWord();
    const std::vector<NDCModel::FeatureSegment> features = featureSegments();
    for (const NDCModel::FeatureSegment& feature : features) {
        // Points without a code belong to the fixed node made by buildRoots and get no node of
        // their own.
        if (feature.code == noCode) continue;
        // Case is ignored, so "Tree" and "TREE" share one node; refreshFeatures has to compare in
        // the same way. Nodes are only added here, so a code no longer in use keeps its node and
        // its setting.
        const bool known = std::any_of(nodes_.begin(), nodes_.end(), [&](const auto& node) {
            return node->kind == RecTree::kDatabaseLayerNode && node->label.CompareNoCase(feature.code) == 0;
        });
        if (!known)
            addNode(std::make_unique<RecTree>(RecTree::kDatabaseLayerNode, feature.code, kDatabaseKey),
                    database);
    }
    // Sorts the rows of the tree only; nodes_ keeps its order.
    if (database->item && tree_.GetSafeHwnd()) tree_.SortChildren(database->item);
    refreshVisibility(features);
    repaint();
}

void CBackGndMgrDlg::AddDxfLayer(const CString& path, int warn, const CString& configuration) {
    CBackGndServices& services = CBackGndServices::Current();
    if (!services.CheckFreeMemory(kRequiredKB)) return;
    DXFCollectionQV& collection = services.GetDxfCollection();
    // Reading a drawing again replaces its layer objects: its old nodes must not outlive them.
    std::vector<RecTree*> stale;
    for (const auto& node : nodes_)
        if ((node->kind == RecTree::kDrawingNode || node->kind == RecTree::kDrawingLayerNode) &&
            node->key == path)
            stale.push_back(node.get());
    // Runs backwards because a drawing's layer nodes were added after the drawing: the children go
    // first, while their tree items still exist.
    for (auto it = stale.rbegin(); it != stale.rend(); ++it)
        deleteNode(*it);
    CString error;
    if (!collection.GetDxf().Read(model(), path, &error)) {
        message(error);
        return;
    }
    if (warn == 1) {
        CString report;
        if (collection.GetDxf().GetUnsupportedReport(report) && !report.IsEmpty()) message(report);
    }
    // Only a written 0 turns the text off. An empty configuration, or a first field that is no
    // number and so reads as -1, leaves it on.
    const int textFlag = configuration.IsEmpty() || GetConfigField(configuration, 0) != 0 ? 1 : 0;
    // Leaves out the text flag: "0,Trees,Walls" gives "Trees" and "Walls", and an empty
    // configuration gives no names.
    const std::vector<CString> hidden = ConfigNames(configuration, 1);
    RecTree* drawing = nullptr;
    for (DXFObjectQV* object : collection.Layers()) {
        // The collection holds the layers of all drawings read so far. The drawing's own node is
        // made at the first match, so a file without layers adds no row.
        if (object->getFile() != path) continue;
        if (!drawing) {
            drawing = &addNode(std::make_unique<RecTree>(RecTree::kDrawingNode, FileNameOf(path), path),
                               FindNode(RecTree::kDrawingsRoot));
            drawing->textFlag = textFlag;
        }
        auto node = std::make_unique<RecTree>(RecTree::kDrawingLayerNode, object->getName(), path);
        node->layer = object;
        // An "off" layer is drawn hidden by the reader while its object stays visible.
        const int drawn = object->isVisible() && object->GetDxfLayerVisible() ? 1 : 0;
        // A saved configuration decides alone, even for a layer that the drawing itself has off;
        // without one the state found by the reader counts.
        node->checked = configuration.IsEmpty() ? drawn : !contains(hidden, object->getName());
        if (!textFlag) {
            object->resetTextVisible();
            object->UpdateVisibility();
        }
        addNode(std::move(node), drawing);
    }
    if (drawing && drawing->item && tree_.GetSafeHwnd()) {
        tree_.SortChildren(drawing->item);
        if (RecTree* root = FindNode(RecTree::kDrawingsRoot); root && root->item)
            tree_.Expand(root->item, TVE_EXPAND);
    }
    collection.SetTextVisible(1);
    RefreshVisibility();
    repaint();
}

void CBackGndMgrDlg::ApplyDxfTextFlag(RecTree& drawing) {
    for (const auto& node : nodes_) {
        // The layers of a drawing are found by the path they share with it, whatever their own
        // checked state.
        if (node->kind != RecTree::kDrawingLayerNode || node->key != drawing.key || !node->layer) continue;
        if (drawing.textFlag == 1)
            node->layer->setTextVisible();
        else
            node->layer->resetTextVisible();
        node->layer->UpdateVisibility();
    }
}

void CBackGndMgrDlg::RefreshVisibility() {
    refreshVisibility(featureSegments());
}

void CBackGndMgrDlg::refreshVisibility(const std::vector<NDCModel::FeatureSegment>& features) {
    // Makes the next addExtents replace the old values instead of growing them. The steps below
    // then set what is visible and collect its bounds in one pass, and a single redraw follows at
    // the end.
    extents_.valid = 0;
    refreshParts(RecTree::kDrawingNode, RecTree::kDrawingLayerNode);
    refreshParts(RecTree::kLandXMLNode, RecTree::kCollectionNode);
    refreshImages();
    refreshParts(RecTree::kDatabaseNode, RecTree::kDatabaseLayerNode);
    refreshFeatures(features);
    CMapServices::Current().Redraw();
}

// A parent is shown with all its parts shown (or none), partly shown with some, hidden with none.
void CBackGndMgrDlg::refreshParts(int parentKind, int childKind) {
    for (const auto& parent : nodes_) {
        if (parent->kind != parentKind) continue;
        int parts = 0, shown = 0;
        for (const auto& child : nodes_) {
            if (child->kind != childKind || child->key != parent->key) continue;
            ++parts;
            // A drawing's part holds a layer and a LandXML part a collection. Database parts are
            // given neither, so here they are only counted and get their icon, and their segments
            // are left to refreshFeatures.
            Object* object = child->layer ? static_cast<Object*>(child->layer) : child->collection;
            if (child->checked) {
                ++shown;
                if (object) {
                    addSegmentExtents(object->getNDCkey());
                    if (!object->isVisible()) object->setVisible();
                }
            } else if (object && object->isVisible()) {
                object->resetVisible();
            }
            setImage(*child, child->checked ? RecTree::kShown : RecTree::kHidden);
        }
        // The parent's mark follows from its parts: with 1 of 3 shown it is checked and partly
        // shown, with 0 of 3 unchecked and hidden. With no parts at all, 0 equals 0 and it counts
        // as shown.
        parent->checked = shown > 0 || parts == 0;
        setImage(*parent, shown == parts ? RecTree::kShown
                          : shown > 0    ? RecTree::kPartlyShown
                                         : RecTree::kHidden);
    }
}

// A code's node stands for the style segments of that code in every point collection; the no-code
// node for those of points without a usable code. A code's setting reaches its segments in all
// collections, so each code is set once.
void CBackGndMgrDlg::refreshFeatures(const std::vector<NDCModel::FeatureSegment>& features) {
    NDCModel* m = model();
    const CString noCodeLabel = CLoadStr(kNoCodeLayer);
    const CString noCode = NDCModel::NoCodeWord();
    std::vector<CString> set;
    for (const auto& child : nodes_) {
        if (child->kind != RecTree::kDatabaseLayerNode) continue;
        const bool noCodeNode = child->label == noCodeLabel;
        for (const NDCModel::FeatureSegment& feature : features) {
            // The fixed node takes only the points without a code. Any other node leaves those out
            // and takes its code in every spelling of upper and lower case.
            if (noCodeNode ? feature.code != noCode
                           : feature.code == noCode || feature.code.CompareNoCase(child->label) != 0)
                continue;
            // Compares exactly, so "Tree" and "TREE" are each set once although both belong to one
            // node. The bounds below are still added for each segment, not once for each code.
            if (!contains(set, feature.code)) {
                m->SetFeatureVisible(feature.code, child->checked);
                set.push_back(feature.code);
            }
            if (child->checked) addSegmentExtents(feature.segment);
        }
    }
}

void CBackGndMgrDlg::GetLayerExtents(LayerExtents& out) {
    CNDCUpdateLock lock;
    SyncTree();
    CBackGndServices& services = CBackGndServices::Current();
    // Added after SyncTree, which starts the extents afresh and would drop anything added before
    // it.
    if (drawsStation(services.GetInstrumentType())) addSegmentExtents(services.GetStationSegment());
    double e = 0, n = 0;
    if (services.GetTrackedPosition(e, n)) addPointExtents(e, n);
    // Extents that are a single point count as none. A line, equal in one direction only, stays
    // valid.
    if (extents_.valid && extents_.maxNorth == extents_.minNorth && extents_.maxEast == extents_.minEast)
        extents_.valid = 0;
    out = extents_;
}

void CBackGndMgrDlg::addSegmentExtents(plg::Key segment) {
    plg::Point low, high;
    // A null key or a segment without a bounding box leaves the extents untouched.
    if (!segment || !plg::ComputeBoundingCuboid(segment, low, high)) return;
    const NDCModel* m = model();
    const double e0 = m ? m->OriginEasting() : 0, n0 = m ? m->OriginNorthing() : 0;
    // The box is in local coordinates, so the model's origin is added: a low x of -10 with an
    // origin of 500,000 gives a least easting of 499,990.
    const double minE = std::min(low.x, high.x) + e0, maxE = std::max(low.x, high.x) + e0;
    const double minN = std::min(low.y, high.y) + n0, maxN = std::max(low.y, high.y) + n0;
    // The values are assigned by position and must follow the order of the LayerExtents members:
    // greatest and least northing, then least and greatest easting.
    addExtents({maxN, minN, minE, maxE, 1});
}

void CBackGndMgrDlg::addPointExtents(double easting, double northing) {
    const NDCModel* m = model();
    // While no origin is set the position counts as 0,0, not as its own coordinates.
    if (!m || !m->IsOriginSet()) easting = northing = 0;
    addExtents({northing, northing, easting, easting, 1});
}

// The first extents taken as they are, later ones grow them.
void CBackGndMgrDlg::addExtents(const LayerExtents& more) {
    if (!extents_.valid) {
        extents_ = more;
        return;
    }
    extents_.maxNorth = std::max(extents_.maxNorth, more.maxNorth);
    extents_.minNorth = std::min(extents_.minNorth, more.minNorth);
    extents_.minEast = std::min(extents_.minEast, more.minEast);
    extents_.maxEast = std::max(extents_.maxEast, more.maxEast);
}

void CBackGndMgrDlg::message(const CString& text) {
    CPrompt prompt(GetTitle(), this);
    prompt.ShowMessage(text);
}

void CBackGndMgrDlg::repaint() {
    if (GetSafeHwnd()) Invalidate();
}
