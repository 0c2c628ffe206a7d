#pragma once
// The background layer manager: the list of layers beneath the survey data (drawings, LandXML
// documents, pictures placed by their world files, and the point database's feature layers), its
// saving in and restoring from the project INI file, the visibility of each layer and part, the
// extents of what is shown, and the modeless dialog that shows the list as a tree. One object for
// the application; its window exists, hidden, whenever a project with layers is open.
//
// Configuration texts go into the project INI file joined by ","; a name holding a control
// character, "%", "," or "=" is written with those characters as "%XX", so no name can add INI
// lines or split into two names.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CTreeCtrl.h"
#include "program/drawing/NDCModel.h"
#include "program/map/RecTree.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CBtn;
class CHexPointCollection;
class Object;

struct LayerExtents {
    double maxNorth = -3.4028234663852886e38;
    double minNorth = 3.4028234663852886e38;
    double minEast = 3.4028234663852886e38;
    double maxEast = -3.4028234663852886e38;
    int valid = 0;
};

class CBackGndMgrDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2851;
    static constexpr UINT kTree = 1375;
    static constexpr UINT kAddButton = 1190;
    static constexpr UINT kRemoveButton = 1157;
    static constexpr UINT kPropertiesButton = 1151;
    static constexpr UINT kIconHidden = 2843;
    static constexpr UINT kIconShown = 2841;
    static constexpr UINT kIconPartly = 2842;
    static constexpr UINT kIconRoot = 2844;
    static constexpr const wchar_t* kDatabaseKey = L"Database";
    static constexpr double kRequiredKB = 10240;
    // Layer types of the add command.
    enum LayerType { kAllKinds = 0, kDrawings = 1, kLandXML = 2, kImages = 3 };

    CBackGndMgrDlg();
    ~CBackGndMgrDlg() override;
    // The application's manager, made on first use.
    static CBackGndMgrDlg& Get();

    // Layer list and project settings.
    void LoadLayer(const CString& path, const CString& fileName, const CString& extension,
                   const CString& configuration);
    CString GetLayerFile(int index) const;
    CString GetLayerConfig(int index) const;
    void RegisterProjectLandXML(const CString& path);
    void ClearLayers();
    void SyncTree();
    void RefreshVisibility();
    void GetLayerExtents(LayerExtents& out);
    void AddDxfLayer(const CString& path, int warn, const CString& configuration);
    void ApplyDxfTextFlag(RecTree& drawing);
    void ApplyDatabaseConfig(const CString& configuration);
    static CString FileNameOf(const CString& path);
    static int GetConfigField(const CString& text, int n);
    // The names of a configuration text as written: escaped and joined by ",". Printable ASCII
    // stays, but for "," (the separator), "=" and "%" (the escape); every other character is "%"
    // and two hex digits up to U+00FF, "%u" and four up to U+FFFF, "%U" and six above, so that a
    // name read from a drawing adds no INI line and reads back as it was in any file encoding.
    static CString EscapeName(const CString& name);
    static std::vector<CString> ConfigNames(const CString& text, int skipFirst);

    // Pictures.
    void AddImageLayer(const CString& path, const CString& extension, const CString& configuration);
    bool CreateImageTexture(const CString& path, const CString& extension, RecTree& node);
    int CountImageLayers() const;
    void RemoveImageGraphics(RecTree& node);

    // LandXML documents.
    void AddLandXMLLayer(const CString& path, const CString& configuration, int alreadyLoaded, int import);
    int ImportHexPoints(CHexPointCollection* points, int import);
    int HideSurfaceFaces(LXDocQV* document);

    // The dialog.
    void OpenManager(int show, int add, int layerType);
    int AddLayer(int layerType, int filterIndex);
    void ConvertDrawing(const CString& path);
    int AskFileConflict(const CString& chosen, const CString& target);
    int IsLayerLoaded(const CString& key) const;
    void OnAdd();
    void OnRemove();
    void OnProperties();
    // Runs the tap on a node's icon.
    void ToggleNode(RecTree& node);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;

    // For the screens and their tests.
    const std::vector<std::unique_ptr<RecTree>>& Nodes() const { return nodes_; }
    RecTree* FindNode(int kind, const CString& key = CString()) const;
    CTreeCtrl& GetTree() { return tree_; }
    int RootsBuilt() const { return rootsBuilt_; }
    const LayerExtents& Extents() const { return extents_; }
    // Makes the window, hidden, when there is none.
    void EnsureWindow();

protected:
    void OnLayout(const CRect& body) override;

private:
    RecTree* layerAt(int index) const;
    // The tree's selected node, null when none is (or there is no window).
    RecTree* selectedNode() const;
    RecTree& addNode(std::unique_ptr<RecTree> node, RecTree* parent, bool first = false);
    void deleteNode(RecTree* node);
    void setImage(RecTree& node, int image);
    void buildRoots();
    void ensureRoots();
    void applyHiddenNames(int childKind, const CString& key, const std::vector<CString>& hidden);
    void refreshParts(int parentKind, int childKind);
    void refreshImages();
    void refreshVisibility(const std::vector<NDCModel::FeatureSegment>& features);
    void refreshFeatures(const std::vector<NDCModel::FeatureSegment>& features);
    void addSegmentExtents(plg::Key segment);
    void addPointExtents(double easting, double northing);
    void addExtents(const LayerExtents& more);
    void message(const CString& text);
    void repaint();
    CString projectLandXmlName();
    void clearAlignmentOf(const CString& documentPath);
    void removeLayer(RecTree& node);

    std::vector<std::unique_ptr<RecTree>> nodes_;
    CTreeCtrl tree_;
    CImageList images_;
    std::unique_ptr<CBtn> buttons_[3];
    LayerExtents extents_;
    int rootsBuilt_ = 0;
    int imageCounter_ = 0;
};
