#pragma once
// The surface manager: one modeless dialog for the run with the tree of every surface set of the
// project (its own document's and each LandXML layer's), their surfaces and three display items
// per surface (contours, TIN edges, shaded faces). A tap on an icon switches the display and the
// current surface; the buttons open the settings and the volumes, load and unload the one surface
// file of the project and write a surface into a surface file. It keeps the loaded surface file in
// the project INI file ("File%02d", "Conf%02d" of group "LAYERS") and fills the surface lists of
// the other surface screens.
#include "platform/framework/CImageList.h"
#include "platform/framework/CTreeCtrl.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CBtn;
class CComboBox;
class Surfaces;
class SurfaceQV;
class SurfacesCollectionQV;
class SurfacesQV;

class CSurfaceMgrDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2039;
    enum Control : UINT {
        kTree = 1375,
        kSettingsButton = 1151,
        kVolumeButton = 1152,
        kLoadButton = 1153,
        kExportButton = 1263,
        kUnloadButton = 1157,
    };
    // Image numbers in the tree's image list.
    enum Image : int { kImageOff = 0, kImageOn = 1, kImageSome = 2, kImageSet = 3 };
    // Item data of the display items.
    enum DisplayItem : int { kContour = 0, kTin = 1, kTinFace = 2 };
    static constexpr const wchar_t* kOneFileOnly = L"Only one VFB file can be loaded at one time.";

    CSurfaceMgrDlg();
    ~CSurfaceMgrDlg() override;
    // The run's manager, made on first use without a window.
    static CSurfaceMgrDlg& Get();

    // Fills the tree: from scratch the first time, afterwards adding the sets it lacks.
    void Refresh();
    // The project document made its own surface set anew: the next Refresh fills from scratch.
    void ResetTreeFilled() { treeFilled_ = 0; }
    // Every built surface, with the current surface (or else the first) selected; the list is
    // disabled when empty.
    void FillSurfaceCombo(CComboBox& combo) const;
    // Every built surface, in set order.
    static std::vector<SurfaceQV*> BuiltSurfaces();
    // The combo box refilled when the manager closes; its dialog withdraws it before it goes.
    void SetComboToRefill(CComboBox* combo) { comboToRefill_ = combo; }
    void ReleaseCombo(const CComboBox* combo);

    // The project INI entries: the n-th set with a file (from 0), its path relative to the project
    // folder when inside it, and its display flags; empty past the last.
    CString GetSurfaceFile(int n) const;
    CString GetSurfaceFileConf(int n) const;
    // The display flags of the surfaces of the sets without a file (the LandXML documents'),
    // named "set|surface", for the project INI file: only those that show something, since a
    // document's surfaces are loaded hidden.
    struct SurfaceState {
        CString name;
        CString configuration;
    };
    std::vector<SurfaceState> GetDocumentSurfaceStates() const;
    // Shows a document surface as the project INI file kept it; an unknown name is left alone.
    void ApplyDocumentSurfaceState(const SurfaceState& state);
    // A surface file named in the project INI file, with its display flags.
    void LoadSurfaceFile(const CString& path, const CString& name, const CString& extension,
                         const CString& configuration);
    // The document is reset: the tree is emptied and the window goes.
    void Clear();

    // The commands.
    void OnSettings();
    void OnVolume();
    void OnLoad();
    void OnExport();
    void OnUnload();
    void OnTreeDblClk();
    // A tap on an item's icon; 1 when it switched something.
    int TapIcon(HTREEITEM item);
    // Rebuilds (force 1) or brings in line the shown surfaces, or only the clicked one.
    void UpdateSurfaces(int force);
    void UpdateCheckImages();
    void UpdateUnloadButton();
    // The selected item's surface when built; with report 1 a box says why there is none.
    SurfaceQV* GetSelectedSurface(int report);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;

    // For the screens and their tests.
    CTreeCtrl& GetTree() { return tree_; }
    const SurfaceQV* GetClickedSurface() const { return clicked_; }
    HTREEITEM FindSurfaceItem(const SurfaceQV* surface) const;
    HTREEITEM FindSetItem(const Surfaces* set) const;
    int GetItemImage(HTREEITEM item) const;

protected:
    void OnLayout(const CRect& body) override;

private:
    void fillTree(int incremental);
    void addSet(Surfaces* set, const CString& key);
    void dropStaleSets();
    void forgetSetItem(HTREEITEM item);
    void clickSurface(SurfaceQV* surface);
    void reloadCurrentSurface();
    void centerOnSurface(SurfaceQV& surface);
    void message(const CString& text, const CString& title = CString());
    SurfacesCollectionQV* projectSurfaces() const;
    // The sets with a file, in index order.
    std::vector<SurfacesQV*> fileSets() const;

    CTreeCtrl tree_;
    CImageList images_;
    std::unique_ptr<CBtn> buttons_[5];
    CComboBox* comboToRefill_ = nullptr;
    SurfaceQV* clicked_ = nullptr;
    int treeFilled_ = 0;
};

// The surface sets of the project, in index order (the background manager's, or none without it).
int SurfaceSetCount();
Surfaces* SurfaceSetAt(int index, CString* key = nullptr);
// The surfaces of a set in the set's order.
std::vector<SurfaceQV*> SurfacesOf(Surfaces* set);
